import type { FormEvent, ReactNode } from 'react';
import { FixedModal } from '../../../core/frame/FixedModal';
import './questions.css';

export interface EditorFrameProps {
  eyebrow: string;
  title: string;
  /** Ties the footer's save button, outside the form, to the form. */
  formId: string;
  formClassName: string;
  saveLabel: string;
  busy: boolean;
  onSave: () => void;
  onClose: () => void;
  children: ReactNode;
}

/** The window around a task or test editor, with cancel and save in its footer. */
export function EditorFrame({ eyebrow, title, formId, formClassName, saveLabel, busy, onSave, onClose, children }: EditorFrameProps) {
  const submit = (event: FormEvent) => {
    event.preventDefault();
    onSave();
  };
  return (
    <FixedModal
      eyebrow={eyebrow}
      title={title}
      onClose={onClose}
      footer={
        <>
          <button type="button" className="btn btn-ghost" onClick={onClose}>
            Cancelar
          </button>
          <button type="submit" form={formId} className="btn btn-primary" disabled={busy}>
            {busy ? 'Salvando…' : saveLabel}
          </button>
        </>
      }
    >
      <form id={formId} className={formClassName} onSubmit={submit}>
        {children}
      </form>
    </FixedModal>
  );
}
