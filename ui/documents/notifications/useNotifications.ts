import { useMemo, useState } from 'react';
import type { Member } from '../../core/api/member';
import { useAction, useResource } from '../../core/data/resource';
import * as api from './api';
import {
  answersFor,
  BLANK_DRAFT,
  counters,
  isManager,
  isRead,
  publishBody,
  visibleNotices,
  type Draft,
  type Filter,
  type Notice,
  type QuestionDraft,
} from './rules';

const NONE: Notice[] = [];
const READ_FAILED = 'Falha ao marcar como lida.';

/** The notice board's data, filters, typed answers and changes; the screen only lays them out. */
export function useNotifications(member: Member | null) {
  const matricula = member?.matricula;
  const notices = useResource(api.loadNotifications, NONE, 'Falha ao carregar notificações.');
  const action = useAction();
  const [success, setSuccess] = useState('');
  const [filter, setFilter] = useState<Filter>('todas');
  const [typed, setTyped] = useState<Record<string, string>>({});
  const [editorOpen, setEditorOpen] = useState(false);
  const [draft, setDraft] = useState<Draft>(BLANK_DRAFT);
  const [questions, setQuestions] = useState<QuestionDraft[]>([]);

  const totals = useMemo(() => counters(notices.data, matricula), [notices.data, matricula]);
  const visible = useMemo(() => visibleNotices(notices.data, filter, matricula), [notices.data, filter, matricula]);

  // Every load starts with a clean error line, whatever failed before it.
  const reload = async () => {
    action.setError('');
    await notices.reload();
  };

  const markRead = async (n: Notice) => {
    if (isRead(n, matricula)) return;
    if (await action.run(() => api.markRead(n.id), READ_FAILED)) await reload();
  };

  // One at a time in list order; the first failure ends the run and nothing reloads.
  const readAll = async () => {
    const unread = notices.data.filter((n) => !isRead(n, matricula));
    for (const n of unread) {
      if (!(await action.run(() => api.markRead(n.id), READ_FAILED))) return;
    }
    await reload();
  };

  const declareInterest = async (n: Notice, interessado: boolean) => {
    if (await action.run(() => api.declareInterest(n.id, interessado), 'Falha ao registrar interesse.')) await reload();
  };

  const sendAnswers = async (n: Notice) => {
    if (!(await action.run(() => api.sendAnswers(n.id, answersFor(n, typed)), 'Falha ao enviar respostas.'))) return;
    setSuccess('Respostas enviadas.');
    // Reloaded either way, so the form shows as answered at once.
    if (isRead(n, matricula)) await reload();
    else await markRead(n);
  };

  const publish = async () => {
    if (!(await action.run(() => api.publish(publishBody(draft, questions)), 'Falha ao enviar notificação.'))) return;
    setDraft(BLANK_DRAFT);
    setQuestions([]);
    setEditorOpen(false);
    setSuccess('Notificação enviada.');
    await reload();
  };

  const remove = async (n: Notice) => {
    if (!window.confirm(`Remover a notificação \u201C${n.titulo ?? ''}\u201D?`)) return;
    if (!(await action.run(() => api.remove(n.id), 'Falha ao remover notificação.'))) return;
    setSuccess('Notificação removida.');
    await reload();
  };

  return {
    matricula,
    manager: isManager(member?.funcao),
    notices: notices.data,
    loading: notices.busy,
    error: action.error || notices.error,
    success,
    dismissSuccess: () => setSuccess(''),
    totals,
    visible,
    filter,
    setFilter,
    typed,
    type: (key: string, value: string) => setTyped((shown) => ({ ...shown, [key]: value })),
    reload,
    markRead,
    readAll,
    declareInterest,
    sendAnswers,
    remove,
    editor: {
      open: editorOpen,
      draft,
      setDraft,
      questions,
      setQuestions,
      sending: action.busy,
      start: () => setEditorOpen(true),
      close: () => setEditorOpen(false),
      publish,
    },
  };
}
