import { Info, Link } from 'lucide-react';
import { FormDialog, UnitField } from '../shared/DocumentsParts';
import type { Draft } from './rules';

export interface MaterialEditorDialogProps {
  draft: Draft;
  sending: boolean;
  error: string;
  onDraft: (draft: Draft) => void;
  onSubmit: () => void;
  onGuide: () => void;
  onClose: () => void;
}

export function MaterialEditorDialog({ draft, sending, error, onDraft, onSubmit, onGuide, onClose }: MaterialEditorDialogProps) {
  const set = <K extends keyof Draft>(key: K, value: Draft[K]) => onDraft({ ...draft, [key]: value });
  const reminder = (
    <button type="button" className="material-reminder" onClick={onGuide}>
      <Info size={20} aria-hidden="true" />
      <span>
        <strong>Primeira publicação?</strong>
        <small>Leia as instruções de inserção antes de continuar.</small>
      </span>
    </button>
  );
  return (
    <FormDialog
      eyebrow="BIBLIOTECA DO CLUBE"
      title="Novo material"
      error={error}
      sending={sending}
      submit="Publicar material"
      submitting="Publicando…"
      onSubmit={onSubmit}
      onClose={onClose}
      lead={reminder}
    >
        <label className="field">
          <span>Título</span>
          <input value={draft.titulo} onChange={(e) => set('titulo', e.target.value)} required />
        </label>
        <label className="field">
          <span>Categoria</span>
          <input value={draft.categoria} onChange={(e) => set('categoria', e.target.value)} required />
        </label>
        <label className="field wide">
          <span>Descrição</span>
          <textarea value={draft.descricao} onChange={(e) => set('descricao', e.target.value)} />
        </label>
        <label className="field wide">
          <span>Link do arquivo</span>
          <span className="material-link-input">
            <Link size={16} aria-hidden="true" />
            <input
              type="url"
              value={draft.link}
              placeholder="https://…"
              onChange={(e) => set('link', e.target.value)}
              required
            />
          </span>
        </label>
        <label className="field">
          <span>Público</span>
          <select value={draft.publico} onChange={(e) => set('publico', e.target.value)}>
            <option value="clube">Todo o clube</option>
            <option value="unidade">Uma unidade</option>
          </select>
        </label>
        {draft.publico === 'unidade' && <UnitField value={draft.unidade} onChange={(v) => set('unidade', v)} />}
    </FormDialog>
  );
}
