import { useCallback, useState } from 'react';
import type { Member } from '../../core/api/member';
import { failureMessage, useResource } from '../../core/data/resource';
import { saveFile } from '../../core/frame/saveFile';
import * as api from './api';
import {
  isClassLeader,
  reportFileName,
  selectedClass,
  type ClassProgress,
  type ClassStatus,
  type ClubMember,
  type ProgressAnswer,
  type Requirement,
} from './rules';

/** Start, status change and the PDF run one at a time; requirements are saved each on its own. */
export type RunningAction = 'start' | 'status' | 'pdf' | null;

const noMembers = async (): Promise<ClubMember[]> => [];

/** The classes screen's state: whose progress is shown, the open class, and the changes. */
export function useClasses(member: Member | null) {
  const own = Number(member?.matricula ?? 0);
  const leader = isClassLeader(member?.funcao);
  const [chosen, setChosen] = useState(own);
  const [selectedId, setSelectedId] = useState<number | null>(null);
  const [running, setRunning] = useState<RunningAction>(null);
  const [saving, setSaving] = useState<ReadonlySet<number>>(new Set());
  const [actionError, setActionError] = useState('');
  const [success, setSuccess] = useState('');

  // useResource lets only the newest load write, so a quick change of member never
  // shows an older member's answer.
  const loadChosen = useCallback(() => api.loadProgress(chosen), [chosen]);
  const progress = useResource<ProgressAnswer | null>(loadChosen, null, 'Não foi possível carregar o progresso.');
  // A failed club report leaves the selector with the member's own progress only.
  const clubMembers = useResource<ClubMember[]>(leader ? api.loadClubMembers : noMembers, [], '');

  // Only a load clears the error line; a failed action keeps it until then.
  const reload = async () => {
    setActionError('');
    await progress.reload();
  };

  function choose(matricula: number) {
    setSelectedId(null);
    setActionError('');
    setChosen(matricula);
  }

  async function act(kind: Exclude<RunningAction, null>, work: () => Promise<unknown>, done: string, fallback: string) {
    setRunning(kind);
    try {
      await work();
      setSuccess(done);
    } catch (failure) {
      setActionError(failureMessage(failure, fallback));
    } finally {
      setRunning(null);
    }
  }

  const start = (c: ClassProgress, agrupada: boolean) =>
    act(
      'start',
      async () => {
        await api.startClass(chosen, c.classe.id, agrupada);
        await reload();
      },
      agrupada ? 'Classes agrupadas iniciadas.' : 'Classe iniciada.',
      'Falha ao iniciar.',
    );

  const changeStatus = (c: ClassProgress, status: ClassStatus) =>
    act(
      'status',
      async () => {
        await api.changeStatus(chosen, c.classe.id, status);
        await reload();
      },
      'Situação atualizada.',
      'Falha ao atualizar.',
    );

  const downloadReport = () =>
    act('pdf', async () => saveFile(await api.downloadClassReport(), reportFileName()), 'Relatório gerado.', 'Falha ao gerar relatório.');

  async function toggle(requirement: Requirement) {
    setSaving((ids) => new Set(ids).add(requirement.id));
    try {
      await api.toggleRequirement(chosen, requirement);
      await reload();
      setSuccess('Requisito atualizado.');
    } catch (failure) {
      setActionError(failureMessage(failure, 'Falha ao atualizar requisito.'));
    } finally {
      setSaving((ids) => {
        const next = new Set(ids);
        next.delete(requirement.id);
        return next;
      });
    }
  }

  return {
    own,
    leader,
    chosen,
    choose,
    answer: progress.data,
    loading: progress.busy,
    error: actionError || progress.error,
    reload,
    clubMembers: clubMembers.data,
    selected: selectedClass(progress.data, selectedId),
    open: (c: ClassProgress) => setSelectedId(c.classe.id),
    close: () => setSelectedId(null),
    running,
    saving,
    busy: running !== null || saving.size > 0,
    success,
    dismissSuccess: () => setSuccess(''),
    start,
    changeStatus,
    downloadReport,
    toggle,
  };
}
