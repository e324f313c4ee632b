import { UserRound } from 'lucide-react';
import { Field } from '../../core/frame/elements';
import { FormDialog } from '../shared/FormDialog';
import type { WithdrawalForm } from './rules';

export interface WithdrawalDialogProps {
  form: WithdrawalForm;
  options: readonly { value: string; label: string }[];
  saving: boolean;
  error: string;
  onForm: (form: WithdrawalForm) => void;
  onSave: () => void;
  onClose: () => void;
}

// What was typed survives closing, so Escape and the backdrop need not ask first.
export function WithdrawalDialog({ form, options, saving, error, onForm, onSave, onClose }: WithdrawalDialogProps) {
  const set = <K extends keyof WithdrawalForm>(key: K, value: WithdrawalForm[K]) => onForm({ ...form, [key]: value });
  return (
    <FormDialog
      eyebrow="MOVIMENTAÇÃO DE ESTOQUE"
      title="Solicitar retirada"
      formId="inventory-withdrawal-form"
      submitLabel={
        <>
          <UserRound size={16} aria-hidden="true" />
          Solicitar retirada
        </>
      }
      savingLabel="Enviando…"
      saving={saving}
      error={error}
      onSubmit={onSave}
      onClose={onClose}
    >
      <Field label="Item">
        <select required value={form.item_id} onChange={(e) => set('item_id', e.target.value)}>
          <option value="">Selecione…</option>
          {options.map((o) => (
            <option key={o.value} value={o.value}>
              {o.label}
            </option>
          ))}
        </select>
      </Field>
      <Field label="Quantidade">
        <input
          type="number"
          min={1}
          step={1}
          inputMode="numeric"
          required
          value={form.quantidade}
          onChange={(e) => set('quantidade', e.target.value)}
        />
      </Field>
      <Field label="Matrícula do membro">
        <input
          required
          inputMode="numeric"
          autoComplete="off"
          value={form.membro_matricula}
          onChange={(e) => set('membro_matricula', e.target.value)}
        />
      </Field>
      <Field label="Nome do membro">
        <input maxLength={120} value={form.membro_nome} onChange={(e) => set('membro_nome', e.target.value)} />
      </Field>
    </FormDialog>
  );
}
