import type { FormEvent } from 'react';
import { Field } from '../../core/frame/elements';
import { Modal, useEdited } from '../../core/frame/Modal';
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

const FORM_ID = 'treasury-movement-form';

export function MovementDialog({ editing, form, unitLocked, saving, error, onForm, onSave, onClose }: MovementDialogProps) {
  const edited = useEdited(form);
  const set = <K extends keyof MovementForm>(key: K, value: MovementForm[K]) => onForm({ ...form, [key]: value });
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
        {saving ? 'Salvando…' : 'Salvar movimentação'}
      </button>
    </>
  );
  return (
    <Modal
      eyebrow="REGISTRO FINANCEIRO"
      title={editing ? 'Editar movimentação' : 'Nova movimentação'}
      onClose={onClose}
      footer={footer}
      error={error}
      dirty={edited}
    >
      <form id={FORM_ID} className="form-grid" onSubmit={submit}>
        <Field label="Tipo">
          <select value={form.tipo} onChange={(e) => set('tipo', e.target.value)}>
            <option value="receita">Receita</option>
            <option value="despesa">Despesa</option>
          </select>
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
      </form>
    </Modal>
  );
}
