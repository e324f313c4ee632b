import type { ModalProps } from './elements';

/**
 * The modal dialog for forms: the same panel as `Modal`, but a click on the
 * backdrop does not close it, so a stray click cannot throw typed work away. Only
 * "×" (and the caller's own "Cancelar") close it.
 */
export function FixedModal({ eyebrow, title, onClose, footer, children }: ModalProps) {
  return (
    <div className="modal-backdrop">
      <section className="modal-panel" role="dialog" aria-modal="true" aria-label={title}>
        <header className="modal-header">
          <div>
            {eyebrow && <span className="eyebrow">{eyebrow}</span>}
            <h2>{title}</h2>
          </div>
          <button type="button" className="modal-close" onClick={onClose} aria-label="Fechar">
            ×
          </button>
        </header>
        <div className="modal-body">{children}</div>
        {footer && <footer className="modal-footer">{footer}</footer>}
      </section>
    </div>
  );
}
