import type { ReactNode } from 'react';
import { Modal } from '../../core/frame/Modal';

export interface ConfirmDialogProps {
  eyebrow: string;
  title: string;
  /** Ties the footer's button to the form, which sits in the scrolling body. */
  formId: string;
  confirmLabel: string;
  /** The confirm button is disabled (and Enter sends nothing) while this holds. */
  blocked: boolean;
  error: string;
  onClose: () => void;
  onConfirm: () => void;
  children: ReactNode;
}

/** A security dialog of the account screen: one form, "Cancelar" and its confirm button. */
export function ConfirmDialog({ eyebrow, title, formId, confirmLabel, blocked, error, onClose, onConfirm, children }: ConfirmDialogProps) {
  return (
    <Modal
      eyebrow={eyebrow}
      title={title}
      onClose={onClose}
      error={error}
      footer={
        <>
          <button type="button" className="btn btn-ghost" onClick={onClose}>
            Cancelar
          </button>
          <button type="submit" form={formId} className="btn btn-primary" disabled={blocked}>
            {confirmLabel}
          </button>
        </>
      }
    >
      <form
        id={formId}
        className="settings-dialog-form"
        onSubmit={(event) => {
          event.preventDefault();
          if (!blocked) onConfirm();
        }}
      >
        {children}
      </form>
    </Modal>
  );
}
