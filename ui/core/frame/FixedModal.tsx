import { Modal, type ModalProps } from './elements';

/** The modal dialog for forms: only "×" (and the caller's own "Cancelar") close it. */
export function FixedModal(props: Omit<ModalProps, 'closeOnBackdrop'>) {
  return <Modal {...props} closeOnBackdrop={false} />;
}
