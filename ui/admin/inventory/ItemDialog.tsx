import type { FormEvent } from 'react';
import { Field } from '../../core/frame/elements';
import { Modal, useEdited } from '../../core/frame/Modal';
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

const FORM_ID = 'inventory-item-form';

export function ItemDialog({ editing, form, unitLocked, saving, error, onForm, onSave, onClose }: ItemDialogProps) {
  const edited = useEdited(form);
  const set = <K extends keyof ItemForm>(key: K, value: ItemForm[K]) => onForm({ ...form, [key]: value });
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
        {saving ? 'Salvando…' : 'Salvar item'}
      </button>
    </>
  );
  return (
    <Modal
      eyebrow="INVENTÁRIO"
      title={editing ? 'Editar item' : 'Novo item'}
      onClose={onClose}
      footer={footer}
      error={error}
      dirty={edited}
    >
      <form id={FORM_ID} className="form-grid" onSubmit={submit}>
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
      </form>
    </Modal>
  );
}
