import { Modal, type ModalProps } from './Modal';

/** The modal dialog for forms: only "×", Escape (which asks first about edits) and the caller's own "Cancelar" close it. */
export function FixedModal(props: Omit<ModalProps, 'closeOnBackdrop'>) {
  return <Modal {...props} closeOnBackdrop={false} />;
}
