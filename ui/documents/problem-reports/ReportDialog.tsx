import { Send } from 'lucide-react';
import type { FormEvent } from 'react';
import { Modal } from '../../core/frame/Modal';
import { CATEGORIES, ORIGINS, PRIORITIES, type Draft } from './rules';

export interface ReportDialogProps {
  draft: Draft;
  sending: boolean;
  error: string;
  onDraft: (draft: Draft) => void;
  onSubmit: () => void;
  onClose: () => void;
}

const FORM_ID = 'report-editor';

export function ReportDialog({ draft, sending, error, onDraft, onSubmit, onClose }: ReportDialogProps) {
  const set = <K extends keyof Draft>(key: K, value: Draft[K]) => onDraft({ ...draft, [key]: value });
  const choice = (label: string, key: 'origem' | 'categoria' | 'prioridade', options: typeof ORIGINS) => (
    <label className="field">
      <span>{label}</span>
      <select value={draft[key]} onChange={(e) => set(key, e.target.value)}>
        {options.map(([value, text]) => (
          <option key={value} value={value}>
            {text}
          </option>
        ))}
      </select>
    </label>
  );
  const submit = (event: FormEvent) => {
    event.preventDefault();
    onSubmit();
  };
  const footer = (
    <>
      <button type="button" className="btn btn-ghost" onClick={onClose}>
        Cancelar
      </button>
      <button type="submit" form={FORM_ID} className="btn btn-primary small" disabled={sending}>
        <Send size={15} aria-hidden="true" />
        {sending ? 'Enviando…' : 'Enviar reporte'}
      </button>
    </>
  );
  return (
    <Modal eyebrow="CANAL DIRETO COM A EQUIPE" title="Novo reporte" onClose={onClose} footer={footer} error={error}>
      <form id={FORM_ID} className="form-grid report-form" onSubmit={submit}>
        {choice('Onde aconteceu?', 'origem', ORIGINS)}
        {choice('Tipo', 'categoria', CATEGORIES)}
        {choice('Prioridade', 'prioridade', PRIORITIES)}
        <label className="field wide">
          <span>Título</span>
          <input value={draft.titulo} placeholder="Resuma o problema" onChange={(e) => set('titulo', e.target.value)} required />
        </label>
        <label className="field wide">
          <span>O que aconteceu?</span>
          <textarea value={draft.descricao} onChange={(e) => set('descricao', e.target.value)} required />
        </label>
        <label className="field wide">
          <span>Como podemos repetir o problema?</span>
          <textarea
            value={draft.passos}
            placeholder="Descreva os passos e a mensagem exibida"
            onChange={(e) => set('passos', e.target.value)}
          />
        </label>
      </form>
    </Modal>
  );
}
