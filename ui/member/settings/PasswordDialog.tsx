import { ConfirmDialog } from './ConfirmDialog';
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
  return (
    <ConfirmDialog
      eyebrow="SEGURANÇA"
      title="Alterar senha"
      formId="settings-password"
      confirmLabel="Confirmar alteração"
      blocked={busy || form.nova_senha.length < MIN_PASSWORD}
      error={error}
      onClose={onClose}
      onConfirm={onConfirm}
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
    </ConfirmDialog>
  );
}
