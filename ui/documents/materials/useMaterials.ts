import { useMemo, useState } from 'react';
import type { Member } from '../../core/api/member';
import { useAction, useResource } from '../../core/data/resource';
import { openExternal } from '../../core/frame/openExternal';
import * as api from './api';
import {
  ALL,
  BLANK_DRAFT,
  categories,
  counters,
  INCOMPLETE_LINK,
  isCompleteLink,
  isManager,
  visibleMaterials,
  type Draft,
  type Material,
} from './rules';

const NONE: Material[] = [];

/** The library's data, search, dialogs and changes; the screen only lays them out. */
export function useMaterials(member: Member | null) {
  const materials = useResource(api.loadMaterials, NONE, 'Falha ao carregar materiais.');
  const action = useAction();
  const [success, setSuccess] = useState('');
  const [search, setSearch] = useState('');
  const [category, setCategory] = useState(ALL);
  const [guideOpen, setGuideOpen] = useState(false);
  const [editorOpen, setEditorOpen] = useState(false);
  const [draft, setDraft] = useState<Draft>(BLANK_DRAFT);

  const pills = useMemo(() => categories(materials.data), [materials.data]);
  const totals = useMemo(() => counters(materials.data), [materials.data]);
  const visible = useMemo(() => visibleMaterials(materials.data, category, search), [materials.data, category, search]);

  const reload = async () => {
    action.setError('');
    await materials.reload();
  };

  const open = async (m: Material) => {
    await action.run(() => openExternal(m.link ?? ''), 'Não foi possível abrir esse material.', true);
  };

  const publish = async () => {
    if (!isCompleteLink(draft.link)) {
      action.setError(INCOMPLETE_LINK);
      return;
    }
    if (!(await action.run(() => api.publish(draft), 'Falha ao publicar material.'))) return;
    setDraft(BLANK_DRAFT);
    setEditorOpen(false);
    setSuccess('Material publicado com sucesso.');
    await reload();
  };

  const remove = async (m: Material) => {
    if (!window.confirm(`Remover o material \u201C${m.titulo ?? ''}\u201D?`)) return;
    if (!(await action.run(() => api.remove(m.id), 'Falha ao remover material.'))) return;
    setSuccess('Material removido.');
    await reload();
  };

  return {
    manager: isManager(member?.funcao),
    materials: materials.data,
    loading: materials.busy,
    error: action.error || materials.error,
    success,
    dismissSuccess: () => setSuccess(''),
    pills,
    totals,
    visible,
    search,
    setSearch,
    category,
    setCategory,
    reload,
    open,
    remove,
    guide: {
      open: guideOpen,
      show: () => setGuideOpen(true),
      close: () => setGuideOpen(false),
      // "Entendi": from the guide straight into the editor.
      proceed: () => {
        setGuideOpen(false);
        setEditorOpen(true);
      },
    },
    editor: {
      open: editorOpen,
      draft,
      setDraft,
      sending: action.busy,
      start: () => setEditorOpen(true),
      close: () => setEditorOpen(false),
      toGuide: () => {
        setEditorOpen(false);
        setGuideOpen(true);
      },
      publish,
    },
  };
}
