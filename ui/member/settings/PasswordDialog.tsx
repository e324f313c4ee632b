import { Modal } from '../../core/frame/Modal';
import { MIN_PASSWORD } from './rules';
import type { PasswordForm } from './useSettings';

export interface PasswordDialogProps {
  form: PasswordForm;
  onChange: (form: PasswordForm) => void;
  busy: boolean;
  error: string;
  onClose: () => void;
  onConfirm: () => void;
}

const FIELDS: [keyof PasswordForm, string, string][] = [
  ['senha_atual', 'Senha atual', 'current-password'],
  ['nova_senha', 'Nova senha', 'new-password'],
  ['confirmar', 'Confirmar nova senha', 'new-password'],
];

export function PasswordDialog({ form, onChange, busy, error, onClose, onConfirm }: PasswordDialogProps) {
  const blocked = busy || form.nova_senha.length < MIN_PASSWORD;
  return (
    <Modal
      eyebrow="SEGURANÇA"
      title="Alterar senha"
      onClose={onClose}
      error={error}
      footer={
        <>
          <button type="button" className="btn btn-ghost" onClick={onClose}>
            Cancelar
          </button>
          <button type="submit" form="settings-password" className="btn btn-primary" disabled={blocked}>
            Confirmar alteração
          </button>
        </>
      }
    >
      <form
        id="settings-password"
        className="settings-dialog-form"
        onSubmit={(event) => {
          event.preventDefault();
          if (!blocked) onConfirm();
        }}
      >
        {FIELDS.map(([key, label, autoComplete]) => (
          <label key={key} className="field">
            <span>{label}</span>
            <input
              type="password"
              name={key}
              required
              minLength={key === 'senha_atual' ? undefined : MIN_PASSWORD}
              autoComplete={autoComplete}
              value={form[key]}
              onChange={(event) => onChange({ ...form, [key]: event.target.value })}
            />
          </label>
        ))}
      </form>
    </Modal>
  );
}
