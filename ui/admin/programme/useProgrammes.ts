import { useCallback, useState } from 'react';
import { useListLoader } from '../../core/api/lists';
import { failureMessage } from '../../core/data/resource';
import * as api from './api';
import { liveControl, useLiveControl } from './liveControl';
import { activitiesOf, defaultProgramme, deletePrompt, todayUtc, type Activity, type Programme } from './rules';

export interface ProgrammeDraft {
  titulo: string;
  data: string;
  atividades: Activity[];
}

const freshDraft = (): ProgrammeDraft => ({ titulo: 'Reunião regular', data: todayUtc(), atividades: defaultProgramme() });

/** The programme screen's list, dialog and changes; the live control lives in `liveControl`. */
export function useProgrammes() {
  const list = useListLoader<Programme>(api.PROGRAMMES_PATH, ['reunioes']);
  const { reload } = list;
  const onFinished = useCallback(() => void reload(), [reload]);
  const live = useLiveControl(liveControl, onFinished);
  const [notice, setNotice] = useState('');
  // A failed save: shown inside the open dialog and on the page, never as a notice.
  const [failure, setFailure] = useState('');
  const [dialogOpen, setDialogOpen] = useState(false);
  const [editing, setEditing] = useState<Programme | null>(null);
  const [draft, setDraft] = useState<ProgrammeDraft>(freshDraft);
  const [saving, setSaving] = useState(false);

  const plan = () => {
    setEditing(null);
    setDraft(freshDraft());
    setDialogOpen(true);
  };

  const edit = (programme: Programme) => {
    setEditing(programme);
    setDraft({
      titulo: programme.titulo ?? '',
      data: programme.data ?? '',
      atividades: activitiesOf(programme).map((a) => ({ ...a })),
    });
    setDialogOpen(true);
  };

  const closeDialog = () => {
    setFailure('');
    setDialogOpen(false);
    setEditing(null);
  };

  const save = async () => {
    if (saving || draft.atividades.length === 0) return;
    setSaving(true);
    setFailure('');
    const body: api.ProgrammeBody = {
      titulo: draft.titulo,
      data: draft.data,
      atividades: draft.atividades.map((a) => ({ ...a, minutos: Number(a.minutos) })),
    };
    try {
      if (editing) await api.updateProgramme(editing.id, body);
      else await api.createProgramme(body);
      setNotice(editing ? 'Roteiro atualizado.' : 'Roteiro criado.');
      closeDialog();
      await reload();
    } catch (caught) {
      setFailure(failureMessage(caught, 'Não foi possível salvar o roteiro.'));
    } finally {
      setSaving(false);
    }
  };

  const remove = async (programme: Programme) => {
    if (!window.confirm(deletePrompt(programme))) return;
    try {
      await api.deleteProgramme(programme.id);
      liveControl.forget(programme.id);
      setNotice('Roteiro excluído.');
      await reload();
    } catch (caught) {
      setFailure(failureMessage(caught, 'Não foi possível excluir.'));
    }
  };

  return {
    ...list,
    live,
    control: liveControl,
    notice,
    dismissNotice: () => setNotice(''),
    failure,
    dialogOpen,
    editing,
    draft,
    setDraft,
    saving,
    plan,
    edit,
    closeDialog,
    save,
    remove,
  };
}
