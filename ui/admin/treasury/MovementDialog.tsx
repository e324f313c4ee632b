import { Field } from '../../core/frame/elements';
import { useEdited } from '../../core/frame/Modal';
import { FormDialog } from '../shared/FormDialog';
import { AmountInput } from './AmountInput';
import type { MovementForm } from './rules';

export interface MovementDialogProps {
  editing: boolean;
  form: MovementForm;
  unitLocked: boolean;
  saving: boolean;
  error: string;
  onForm: (form: MovementForm) => void;
  onSave: () => void;
  onClose: () => void;
}

export function MovementDialog({ editing, form, unitLocked, saving, error, onForm, onSave, onClose }: MovementDialogProps) {
  const edited = useEdited(form);
  const set = <K extends keyof MovementForm>(key: K, value: MovementForm[K]) => onForm({ ...form, [key]: value });
  return (
    <FormDialog
      eyebrow="REGISTRO FINANCEIRO"
      title={editing ? 'Editar movimentação' : 'Nova movimentação'}
      formId="treasury-movement-form"
      submitLabel="Salvar movimentação"
      savingLabel="Salvando…"
      saving={saving}
      error={error}
      dirty={edited}
      onSubmit={onSave}
      onClose={onClose}
    >
      <Field label="Tipo">
        <select value={form.tipo} onChange={(e) => set('tipo', e.target.value)}>
          <option value="receita">Receita</option>
          <option value="despesa">Despesa</option>
        </select>
      </Field>
      <Field label="Valor">
        <AmountInput value={form.valor} onChange={(valor) => set('valor', valor)} />
      </Field>
      <Field label="Categoria">
        <input required maxLength={120} value={form.categoria} onChange={(e) => set('categoria', e.target.value)} />
      </Field>
      <Field label="Unidade">
        <input
          maxLength={120}
          value={form.unidade}
          disabled={unitLocked}
          placeholder="Clube"
          onChange={(e) => set('unidade', e.target.value)}
        />
      </Field>
      <Field label="Descrição" wide>
        <textarea rows={3} value={form.descricao} onChange={(e) => set('descricao', e.target.value)} />
      </Field>
    </FormDialog>
  );
}
