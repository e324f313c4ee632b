import { Field } from '../../core/frame/elements';
import { useEdited } from '../../core/frame/Modal';
import { FormDialog } from '../shared/FormDialog';
import type { ItemForm } from './rules';

export interface ItemDialogProps {
  editing: boolean;
  form: ItemForm;
  unitLocked: boolean;
  saving: boolean;
  error: string;
  onForm: (form: ItemForm) => void;
  onSave: () => void;
  onClose: () => void;
}

export function ItemDialog({ editing, form, unitLocked, saving, error, onForm, onSave, onClose }: ItemDialogProps) {
  const edited = useEdited(form);
  const set = <K extends keyof ItemForm>(key: K, value: ItemForm[K]) => onForm({ ...form, [key]: value });
  return (
    <FormDialog
      eyebrow="INVENTÁRIO"
      title={editing ? 'Editar item' : 'Novo item'}
      formId="inventory-item-form"
      submitLabel="Salvar item"
      savingLabel="Salvando…"
      saving={saving}
      error={error}
      dirty={edited}
      onSubmit={onSave}
      onClose={onClose}
    >
      <Field label="Nome">
        <input required maxLength={120} value={form.nome} onChange={(e) => set('nome', e.target.value)} />
      </Field>
      <Field label="Quantidade">
        <input
          type="number"
          min={0}
          step={1}
          inputMode="numeric"
          required
          value={form.quantidade}
          onChange={(e) => set('quantidade', e.target.value)}
        />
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
