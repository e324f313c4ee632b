import { Modal } from '../../core/frame/Modal';
import { sixDigits } from './rules';
import type { TwoStepDialog as TwoStepState } from './useSettings';

export interface TwoStepDialogProps {
  state: TwoStepState;
  enabled: boolean;
  busy: boolean;
  error: string;
  onCode: (code: string) => void;
  onClose: () => void;
  onConfirm: () => void;
}

export function TwoStepDialog({ state, enabled, busy, error, onCode, onClose, onConfirm }: TwoStepDialogProps) {
  const blocked = busy || state.code.length !== 6;
  return (
    <Modal
      eyebrow="AUTENTICADOR"
      title={enabled ? 'Desativar 2FA' : 'Ativar 2FA'}
      onClose={onClose}
      error={error}
      footer={
        <>
          <button type="button" className="btn btn-ghost" onClick={onClose}>
            Cancelar
          </button>
          <button type="submit" form="settings-two-step" className="btn btn-primary" disabled={blocked}>
            {enabled ? 'Desativar proteção' : 'Ativar proteção'}
          </button>
        </>
      }
    >
      <form
        id="settings-two-step"
        className="settings-dialog-form"
        onSubmit={(event) => {
          event.preventDefault();
          if (!blocked) onConfirm();
        }}
      >
        {state.secret && (
          <div className="settings-key">
            <p>Adicione esta chave ao Google Authenticator, Microsoft Authenticator ou aplicativo semelhante.</p>
            <strong className="settings-key-secret">{state.secret}</strong>
            {state.uri && <small className="settings-key-uri">{state.uri}</small>}
          </div>
        )}
        <label className="field">
          <span>Código de seis dígitos</span>
          <input
            name="code"
            type="text"
            inputMode="numeric"
            autoComplete="one-time-code"
            value={state.code}
            onChange={(event) => onCode(sixDigits(event.target.value))}
          />
        </label>
      </form>
    </Modal>
  );
}
