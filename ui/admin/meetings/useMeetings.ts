import { useMemo, useState } from 'react';
import { useListLoader } from '../../core/api/lists';
import { failureMessage } from '../../core/data/resource';
import { saveFile } from '../../core/frame/saveFile';
import * as api from './api';
import {
  counters,
  createBody,
  deletePrompt,
  emptyMeetingForm,
  emptyTopicForm,
  infoBody,
  meetingFormOf,
  nextMeeting,
  todayUtc,
  visibleMeetings,
  type Filter,
  type Meeting,
  type MeetingForm,
  type TopicForm,
} from './rules';

/** The meetings screen's list, dialogs and changes; the components only lay them out. */
export function useMeetings() {
  const list = useListLoader<Meeting>(api.MEETINGS_PATH, ['reunioes', 'meetings']);
  const { items, reload } = list;
  const [detail, setDetail] = useState<Meeting | null>(null);
  const [search, setSearch] = useState('');
  const [filter, setFilter] = useState<Filter>('todas');
  const [notice, setNotice] = useState('');
  // A failed change: shown inside the open dialog and on the page, never as a notice.
  const [failure, setFailure] = useState('');
  const [busy, setBusy] = useState(false);
  const [dialogOpen, setDialogOpen] = useState(false);
  const [editing, setEditing] = useState<Meeting | null>(null);
  const [form, setForm] = useState<MeetingForm>(emptyMeetingForm);
  const [topicOpen, setTopicOpen] = useState(false);
  const [topicForm, setTopicForm] = useState<TopicForm>(emptyTopicForm);
  const [decisionAt, setDecisionAt] = useState<number | null>(null);
  const [decision, setDecision] = useState('');

  const visible = useMemo(() => visibleMeetings(items, filter, search), [items, filter, search]);
  const figures = counters(items);
  const next = nextMeeting(items, todayUtc());

  /** Runs one change with the busy flag; a failure becomes `failure`. */
  const withBusy = async (work: () => Promise<void>, fallback: string) => {
    setBusy(true);
    setFailure('');
    try {
      await work();
    } catch (caught) {
      setNotice('');
      setFailure(failureMessage(caught, fallback));
    } finally {
      setBusy(false);
    }
  };

  const refreshDetail = async (id: Meeting['id']) => {
    const fresh = await api.loadMeeting(id);
    if (fresh) setDetail(fresh);
    await reload();
  };

  const show = (m: Meeting | null) => {
    setDetail(m);
    setFailure('');
    setTopicOpen(false);
    setDecisionAt(null);
  };

  const openNew = () => {
    setEditing(null);
    setForm(emptyMeetingForm());
    setFailure('');
    setDialogOpen(true);
  };

  const openEdit = (m: Meeting) => {
    setEditing(m);
    setForm(meetingFormOf(m));
    setFailure('');
    setDialogOpen(true);
  };

  const closeDialog = () => {
    setDialogOpen(false);
    setEditing(null);
    setFailure('');
  };

  const save = () =>
    withBusy(async () => {
      const answer = editing ? await api.updateMeeting(editing.id, infoBody(form)) : await api.createMeeting(createBody(form));
      setNotice(editing ? 'Reunião atualizada.' : 'Reunião criada e adicionada à agenda.');
      closeDialog();
      await reload();
      if (answer) show(answer);
    }, 'Não foi possível salvar a reunião.');

  const remove = (m: Meeting) => {
    if (!window.confirm(deletePrompt(m))) return;
    void withBusy(async () => {
      await api.deleteMeeting(m.id);
      show(null);
      setNotice('Reunião excluída.');
      await reload();
    }, 'Não foi possível excluir.');
  };

  const finalise = (m: Meeting) => {
    if (!window.confirm('Finalizar esta reunião e encerrar todas as pautas?')) return;
    void withBusy(async () => {
      await api.finaliseMeeting(m.id);
      setNotice('Reunião finalizada e pronta para ata.');
      show(null);
      await reload();
    }, 'Não foi possível finalizar.');
  };

  const addTopic = (m: Meeting) =>
    withBusy(async () => {
      await api.addTopic(m.id, { ...topicForm });
      setTopicForm(emptyTopicForm());
      setTopicOpen(false);
      await refreshDetail(m.id);
    }, 'Não foi possível adicionar a pauta.');

  const removeTopic = async (m: Meeting, index: number) => {
    if (!window.confirm('Remover esta pauta?')) return;
    try {
      await api.removeTopic(m.id, index);
      await refreshDetail(m.id);
    } catch (caught) {
      setFailure(failureMessage(caught, 'Não foi possível remover a pauta.'));
    }
  };

  const openDecision = (m: Meeting, index: number) => {
    setDecisionAt(index);
    setDecision(m.topicos?.[index]?.decisao ?? '');
  };

  const saveDecision = (m: Meeting) => {
    if (decisionAt === null) return Promise.resolve();
    const at = decisionAt;
    return withBusy(async () => {
      await api.recordDecision(m.id, at, decision);
      setDecisionAt(null);
      setDecision('');
      await refreshDetail(m.id);
    }, 'Não foi possível registrar a decisão.');
  };

  const minutes = (m: Meeting) =>
    withBusy(async () => {
      saveFile(await api.minutesPdf(m.id), `ata-${m.id}.pdf`);
      setNotice('PDF baixado com sucesso.');
    }, 'Não foi possível abrir o PDF.');

  return {
    ...list,
    visible,
    figures,
    next,
    detail,
    show,
    search,
    setSearch,
    filter,
    setFilter,
    notice,
    dismissNotice: () => setNotice(''),
    failure,
    busy,
    dialogOpen,
    editing,
    form,
    setForm,
    openNew,
    openEdit,
    closeDialog,
    save,
    remove,
    finalise,
    topicOpen,
    toggleTopic: () => setTopicOpen((open) => !open),
    topicForm,
    setTopicForm,
    addTopic,
    removeTopic,
    decisionAt,
    decision,
    setDecision,
    openDecision,
    closeDecision: () => setDecisionAt(null),
    saveDecision,
    minutes,
  };
}

export type MeetingsState = ReturnType<typeof useMeetings>;
