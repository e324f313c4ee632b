import type { FormEvent, ReactNode } from 'react';
import { Modal } from '../../core/frame/Modal';

export interface FormDialogProps {
  eyebrow: string;
  title: string;
  /** Ties the footer's submit button to the form, which sits in the scrolling body. */
  formId: string;
  submitLabel: ReactNode;
  /** The submit button's text while the change is under way. */
  savingLabel: string;
  saving: boolean;
  /** The form cannot be sent as it stands (besides what the engine's validation checks). */
  submitDisabled?: boolean;
  error: string;
  /** Unsaved edits that closing would lose: Escape then asks first. */
  dirty?: boolean;
  onSubmit: () => void;
  onClose: () => void;
  children: ReactNode;
}

/**
 * A dialog holding one form: the engine's own validation runs before `onSubmit`, and the
 * footer offers "Cancelar" and the submit button, disabled while saving.
 */
export function FormDialog(props: FormDialogProps) {
  const { eyebrow, title, formId, submitLabel, savingLabel, saving, submitDisabled, error, dirty, onSubmit, onClose, children } = props;
  const submit = (event: FormEvent) => {
    event.preventDefault();
    onSubmit();
  };
  const footer = (
    <>
      <button type="button" className="btn btn-ghost" onClick={onClose}>
        Cancelar
      </button>
      <button type="submit" form={formId} className="btn btn-primary" disabled={saving || submitDisabled}>
        {saving ? savingLabel : submitLabel}
      </button>
    </>
  );
  return (
    <Modal eyebrow={eyebrow} title={title} onClose={onClose} footer={footer} error={error} dirty={dirty}>
      <form id={formId} className="form-grid" onSubmit={submit}>
        {children}
      </form>
    </Modal>
  );
}
