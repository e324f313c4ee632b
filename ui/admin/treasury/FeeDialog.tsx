import type { FormEvent } from 'react';
import { Field } from '../../core/frame/elements';
import { Modal } from '../../core/frame/Modal';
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

const FORM_ID = 'treasury-fee-form';

export function FeeDialog({ form, saving, error, onForm, onSave, onClose }: FeeDialogProps) {
  const set = <K extends keyof FeeForm>(key: K, value: FeeForm[K]) => onForm({ ...form, [key]: value });
  const submit = (event: FormEvent) => {
    event.preventDefault();
    onSave();
  };
  const footer = (
    <>
      <button type="button" className="btn btn-ghost" onClick={onClose}>
        Cancelar
      </button>
      <button type="submit" form={FORM_ID} className="btn btn-primary" disabled={saving}>
        {saving ? 'Registrando…' : 'Confirmar pagamento'}
      </button>
    </>
  );
  // What was typed survives closing, so Escape and the backdrop need not ask.
  return (
    <Modal eyebrow="MENSALIDADE" title="Registrar pagamento" onClose={onClose} footer={footer} error={error}>
      <form id={FORM_ID} className="form-grid" onSubmit={submit}>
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
          <input
            type="number"
            min={0.01}
            step={0.01}
            inputMode="decimal"
            required
            value={form.valor}
            onChange={(e) => set('valor', e.target.value)}
          />
        </Field>
        <Field label="Período">
          <MonthField required value={form.periodo} onChange={(periodo) => set('periodo', periodo)} />
        </Field>
      </form>
    </Modal>
  );
}
