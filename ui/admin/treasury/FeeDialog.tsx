import { Field } from '../../core/frame/elements';
import { FormDialog } from '../shared/FormDialog';
import { AmountInput } from './AmountInput';
import { MonthField } from './MonthField';
import type { FeeForm } from './rules';

export interface FeeDialogProps {
  form: FeeForm;
  saving: boolean;
  error: string;
  onForm: (form: FeeForm) => void;
  onSave: () => void;
  onClose: () => void;
}

// What was typed survives closing, so Escape and the backdrop need not ask first.
export function FeeDialog({ form, saving, error, onForm, onSave, onClose }: FeeDialogProps) {
  const set = <K extends keyof FeeForm>(key: K, value: FeeForm[K]) => onForm({ ...form, [key]: value });
  return (
    <FormDialog
      eyebrow="MENSALIDADE"
      title="Registrar pagamento"
      formId="treasury-fee-form"
      submitLabel="Confirmar pagamento"
      savingLabel="Registrando…"
      saving={saving}
      error={error}
      onSubmit={onSave}
      onClose={onClose}
    >
      <Field label="Matrícula">
        <input
          required
          inputMode="numeric"
          autoComplete="off"
          value={form.matricula}
          onChange={(e) => set('matricula', e.target.value)}
        />
      </Field>
      <Field label="Valor">
        <AmountInput value={form.valor} onChange={(valor) => set('valor', valor)} />
      </Field>
      <Field label="Período">
        <MonthField required value={form.periodo} onChange={(periodo) => set('periodo', periodo)} />
      </Field>
    </FormDialog>
  );
}
