import { Field } from '../../core/frame/elements';
import { FormDialog } from '../shared/FormDialog';
import type { MemberForm, UnitForm } from './api';
import type { ClubUnit } from './rules';

export function MemberDialog({ form, units, saving, error, onForm, onSave, onClose }: { form: MemberForm; units: readonly ClubUnit[]; saving: boolean; error: string; onForm: (f: MemberForm) => void; onSave: () => void; onClose: () => void }) {
  return (
    <FormDialog eyebrow="MEMBRO DO CLUBE" title="Editar dados" formId="club-member-form" submitLabel="Salvar alterações" savingLabel="Salvando…" saving={saving} error={error} onSubmit={onSave} onClose={onClose}>
      <Field label="Nome" wide>
        <input required value={form.nome} onChange={(e) => onForm({ ...form, nome: e.target.value })} />
      </Field>
      <Field label="Função">
        <input value={form.funcao} onChange={(e) => onForm({ ...form, funcao: e.target.value })} />
      </Field>
      <Field label="Unidade">
        <select value={form.unidade} onChange={(e) => onForm({ ...form, unidade: e.target.value })}>
          <option value="">Sem unidade</option>
          {units.map((u) => (
            <option key={u.nome} value={u.nome}>
              {u.nome}
            </option>
          ))}
        </select>
      </Field>
    </FormDialog>
  );
}

export function UnitDialog({ editing, form, saving, error, onForm, onSave, onClose }: { editing: boolean; form: UnitForm; saving: boolean; error: string; onForm: (f: UnitForm) => void; onSave: () => void; onClose: () => void }) {
  return (
    <FormDialog eyebrow="ESTRUTURA DO CLUBE" title={editing ? 'Editar unidade' : 'Nova unidade'} formId="club-unit-form" submitLabel="Salvar unidade" savingLabel="Salvando…" saving={saving} error={error} onSubmit={onSave} onClose={onClose}>
      <Field label="Nome">
        <input required value={form.nome} onChange={(e) => onForm({ ...form, nome: e.target.value })} />
      </Field>
      <Field label="Matrícula do líder">
        <input inputMode="numeric" value={form.lider} onChange={(e) => onForm({ ...form, lider: e.target.value })} />
      </Field>
      <Field label="Descrição" wide>
        <textarea required rows={3} value={form.descricao} onChange={(e) => onForm({ ...form, descricao: e.target.value })} />
      </Field>
    </FormDialog>
  );
}
