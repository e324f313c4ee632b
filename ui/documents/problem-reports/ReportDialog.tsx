import { Send } from 'lucide-react';
import { FormDialog } from '../shared/DocumentsParts';
import { CATEGORIES, ORIGINS, PRIORITIES, type Draft } from './rules';

export interface ReportDialogProps {
  draft: Draft;
  sending: boolean;
  error: string;
  onDraft: (draft: Draft) => void;
  onSubmit: () => void;
  onClose: () => void;
}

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
  return (
    <FormDialog
      eyebrow="CANAL DIRETO COM A EQUIPE"
      title="Novo reporte"
      error={error}
      sending={sending}
      submit="Enviar reporte"
      submitting="Enviando…"
      submitIcon={<Send size={15} aria-hidden="true" />}
      onSubmit={onSubmit}
      onClose={onClose}
    >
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
    </FormDialog>
  );
}
