import { SixDigitField } from '../../core/frame/SixDigitField';
import { ConfirmDialog } from './ConfirmDialog';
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
  return (
    <ConfirmDialog
      eyebrow="AUTENTICADOR"
      title={enabled ? 'Desativar 2FA' : 'Ativar 2FA'}
      formId="settings-two-step"
      confirmLabel={enabled ? 'Desativar proteção' : 'Ativar proteção'}
      blocked={busy || state.code.length !== 6}
      error={error}
      onClose={onClose}
      onConfirm={onConfirm}
    >
      {state.secret && (
        <div className="settings-key">
          <p>Adicione esta chave ao Google Authenticator, Microsoft Authenticator ou aplicativo semelhante.</p>
          <strong className="settings-key-secret">{state.secret}</strong>
          {state.uri && <small className="settings-key-uri">{state.uri}</small>}
        </div>
      )}
      <SixDigitField value={state.code} onChange={onCode} />
    </ConfirmDialog>
  );
}
