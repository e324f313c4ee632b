import { DateField, TimeField } from '../../core/frame/DateFields';
import { FixedModal } from '../../core/frame/FixedModal';
import type { EventForm } from './rules';

export interface NewEventDialogProps {
  form: EventForm;
  busy: boolean;
  error: string;
  onForm: (form: EventForm) => void;
  onCreate: () => void;
  onClose: () => void;
}

export function NewEventDialog({ form, busy, error, onForm, onCreate, onClose }: NewEventDialogProps) {
  const set = <K extends keyof EventForm>(key: K, value: EventForm[K]) => onForm({ ...form, [key]: value });
  const footer = (
    <>
      <button type="button" className="btn btn-ghost" onClick={onClose}>
        Cancelar
      </button>
      <button type="button" className="btn btn-primary" onClick={onCreate} disabled={busy}>
        Criar evento
      </button>
    </>
  );
  return (
    <FixedModal eyebrow="NOVO EVENTO" title="Planejar programação" onClose={onClose} footer={footer} error={error}>
      <div className="form-grid">
        <label className="field">
          <span>Título</span>
          <input value={form.titulo} onChange={(e) => set('titulo', e.target.value)} required />
        </label>
        <label className="field">
          <span>Local</span>
          <input value={form.local} onChange={(e) => set('local', e.target.value)} />
        </label>
        <label className="field">
          <span>Data</span>
          <DateField value={form.data} onChange={(iso) => set('data', iso)} />
        </label>
        <label className="field">
          <span>Horário</span>
          <TimeField value={form.hora} onChange={(time) => set('hora', time)} />
        </label>
        <label className="field">
          <span>Quantidade de vagas</span>
          <input type="number" min={0} value={form.vagas} onChange={(e) => set('vagas', e.target.value)} />
        </label>
        <label className="events-check">
          <input type="checkbox" checked={form.onibus} onChange={(e) => set('onibus', e.target.checked)} />
          <span>Terá ônibus</span>
        </label>
        <label className="field wide">
          <span>Descrição</span>
          <textarea value={form.descricao} onChange={(e) => set('descricao', e.target.value)} />
        </label>
      </div>
    </FixedModal>
  );
}
