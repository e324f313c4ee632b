import { useCallback, useMemo, useState } from 'react';
import type { Member } from '../../core/api/member';
import { useAction, useResource } from '../../core/data/resource';
import * as api from './api';
import { BLANK_DRAFT, counters, isAdmin, visibleReports, type Draft, type Report, type StatusFilter } from './rules';

const NONE: Report[] = [];

/** Both faces of the screen: the report form for everyone, the list for the master administrator. */
export function useProblemReports(member: Member | null) {
  const admin = isAdmin(member?.funcao);
  // Anyone else never asks for the list.
  const load = useCallback(() => (admin ? api.loadReports() : Promise.resolve(NONE)), [admin]);
  const reports = useResource(load, NONE, 'Falha ao carregar reportes.');
  const action = useAction();
  const [draft, setDraft] = useState<Draft>(BLANK_DRAFT);
  const [editorOpen, setEditorOpen] = useState(false);
  const [thanks, setThanks] = useState(false);
  const [search, setSearch] = useState('');
  const [status, setStatus] = useState<StatusFilter>('todos');

  const totals = useMemo(() => counters(reports.data), [reports.data]);
  const visible = useMemo(() => visibleReports(reports.data, status, search), [reports.data, status, search]);

  const reload = async () => {
    action.setError('');
    await reports.reload();
  };

  const send = async () => {
    if (!(await action.run(() => api.sendReport(draft), 'Não foi possível enviar o reporte.'))) return;
    setDraft(BLANK_DRAFT);
    setEditorOpen(false);
    setThanks(true);
  };

  const move = async (r: Report, next: 'em_analise' | 'resolvido') => {
    if (await action.run(() => api.setStatus(r.id, next), 'Falha ao atualizar reporte.')) await reload();
  };

  return {
    admin,
    reports: reports.data,
    loading: admin && reports.busy,
    error: action.error || reports.error,
    totals,
    visible,
    search,
    setSearch,
    status,
    setStatus,
    thanks,
    reload,
    move,
    editor: {
      open: editorOpen,
      draft,
      setDraft,
      sending: action.busy,
      start: () => {
        setEditorOpen(true);
        setThanks(false);
      },
      close: () => setEditorOpen(false),
      send,
    },
  };
}
