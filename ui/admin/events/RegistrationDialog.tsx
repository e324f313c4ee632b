import { DateField } from '../../core/frame/DateFields';
import { FixedModal } from '../../core/frame/FixedModal';
import type { ClubEvent, RegistrationForm, SavedGuardian } from './rules';

export interface RegistrationDialogProps {
  event: ClubEvent;
  form: RegistrationForm;
  guardians: readonly SavedGuardian[];
  busy: boolean;
  error: string;
  onForm: (form: RegistrationForm) => void;
  onConfirm: () => void;
  onClose: () => void;
}

export function RegistrationDialog({ event, form, guardians, busy, error, onForm, onConfirm, onClose }: RegistrationDialogProps) {
  const set = <K extends keyof RegistrationForm>(key: K, value: RegistrationForm[K]) => onForm({ ...form, [key]: value });
  const footer = (
    <>
      <button type="button" className="btn btn-ghost" onClick={onClose}>
        Cancelar
      </button>
      <button type="button" className="btn btn-primary" onClick={onConfirm} disabled={busy}>
        Confirmar interesse
      </button>
    </>
  );
  return (
    <FixedModal eyebrow="CONFIRMAR PARTICIPAÇÃO" title={event.titulo ?? ''} onClose={onClose} footer={footer} error={error}>
      <div className="form-grid">
        <label className="field wide">
          <span>Responsável</span>
          <select value={form.responsavel_id} onChange={(e) => set('responsavel_id', e.target.value)}>
            <option value="none">Não levarei responsável</option>
            {guardians.map((g) => (
              <option key={String(g.id)} value={String(g.id)}>
                {g.nome}
              </option>
            ))}
            <option value="new">Cadastrar outro responsável</option>
          </select>
        </label>
        {form.responsavel_id === 'new' && (
          <>
            <label className="field">
              <span>Nome do responsável</span>
              <input value={form.responsavel_nome} onChange={(e) => set('responsavel_nome', e.target.value)} />
            </label>
            <label className="field">
              <span>CPF</span>
              <input value={form.responsavel_cpf} onChange={(e) => set('responsavel_cpf', e.target.value)} />
            </label>
            <label className="field">
              <span>Telefone</span>
              <input value={form.responsavel_telefone} onChange={(e) => set('responsavel_telefone', e.target.value)} />
            </label>
            <label className="field">
              <span>Data de nascimento</span>
              <DateField value={form.responsavel_nascimento} onChange={(iso) => set('responsavel_nascimento', iso)} />
            </label>
            <label className="events-check wide">
              <input
                type="checkbox"
                checked={form.salvar_responsavel}
                onChange={(e) => set('salvar_responsavel', e.target.checked)}
              />
              <span>Salvar para eventos futuros</span>
            </label>
          </>
        )}
      </div>
      <h3 className="events-section">Dados do participante</h3>
      <div className="form-grid">
        <label className="field">
          <span>Nome</span>
          <input value={form.desbravador_nome} onChange={(e) => set('desbravador_nome', e.target.value)} />
        </label>
        <label className="field">
          <span>CPF</span>
          <input value={form.desbravador_cpf} onChange={(e) => set('desbravador_cpf', e.target.value)} />
        </label>
        <label className="field">
          <span>Telefone</span>
          <input value={form.desbravador_telefone} onChange={(e) => set('desbravador_telefone', e.target.value)} />
        </label>
        <label className="field">
          <span>Nascimento</span>
          <DateField value={form.desbravador_nascimento} onChange={(iso) => set('desbravador_nascimento', iso)} />
        </label>
      </div>
    </FixedModal>
  );
}
