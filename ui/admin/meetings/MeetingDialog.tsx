import { DateField, TimeField } from '../../core/frame/DateFields';
import { Field } from '../../core/frame/elements';
import { useEdited } from '../../core/frame/Modal';
import { FormDialog } from '../shared/FormDialog';
import type { MeetingForm } from './rules';

export interface MeetingDialogProps {
  editing: boolean;
  form: MeetingForm;
  onChange: (form: MeetingForm) => void;
  busy: boolean;
  error: string;
  onSave: () => void;
  onClose: () => void;
}

export function MeetingDialog({ editing, form, onChange, busy, error, onSave, onClose }: MeetingDialogProps) {
  const dirty = useEdited(form);
  const set = (key: keyof MeetingForm) => (value: string) => onChange({ ...form, [key]: value });
  return (
    <FormDialog
      eyebrow={editing ? 'EDITAR REUNIÃO' : 'NOVO ENCONTRO'}
      title={editing ? 'Atualizar planejamento' : 'Criar reunião'}
      formId="meeting-form"
      submitLabel={editing ? 'Salvar alterações' : 'Criar reunião'}
      savingLabel="Salvando…"
      saving={busy}
      error={error}
      dirty={dirty}
      onSubmit={onSave}
      onClose={onClose}
    >
      <Field label="Título *" wide>
        <input value={form.titulo} required maxLength={200} onChange={(e) => set('titulo')(e.target.value)} />
      </Field>
      <Field label="Data *">
        <DateField value={form.data} required onChange={set('data')} />
      </Field>
      <Field label="Início">
        <TimeField value={form.hora_inicio} onChange={set('hora_inicio')} />
      </Field>
      <Field label="Fim">
        <TimeField value={form.hora_fim} onChange={set('hora_fim')} />
      </Field>
      <Field label="Oração inicial">
        <input value={form.oracao_inicial} maxLength={120} onChange={(e) => set('oracao_inicial')(e.target.value)} />
      </Field>
      <Field label="Devocional">
        <input value={form.devocional} onChange={(e) => set('devocional')(e.target.value)} />
      </Field>
      <Field label="Oração final">
        <input value={form.oracao_final} maxLength={120} onChange={(e) => set('oracao_final')(e.target.value)} />
      </Field>
      {!editing && (
        <Field label="Primeira pauta (opcional)" wide>
          <input
            value={form.topico}
            placeholder="Você poderá adicionar outras depois"
            maxLength={200}
            onChange={(e) => set('topico')(e.target.value)}
          />
        </Field>
      )}
    </FormDialog>
  );
}
