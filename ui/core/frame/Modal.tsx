import { useEffect, useRef, useState, type ReactNode } from 'react';
import { ErrorLine } from './elements';
import './Modal.css';

export const DISCARD_CHANGES = 'Descartar as alterações não salvas?';

const FOCUSABLE = [
  'a[href]',
  'button:not([disabled])',
  'input:not([disabled]):not([type="hidden"])',
  'select:not([disabled])',
  'textarea:not([disabled])',
  '[tabindex]:not([tabindex="-1"])',
].join(',');

// Dialogs open over one another (a grading window over the answers, a report over the
// roll call): only the newest one answers the keyboard.
const openDialogs: HTMLElement[] = [];

function focusables(panel: HTMLElement): HTMLElement[] {
  return [...panel.querySelectorAll<HTMLElement>(FOCUSABLE)].filter((el) => !el.closest('[inert]'));
}

/** Keeps a value captured when a dialog opens, to tell later whether it was edited. */
export function useEdited<T>(value: T): boolean {
  const [first] = useState(() => JSON.stringify(value));
  return JSON.stringify(value) !== first;
}

export interface ModalProps {
  eyebrow?: string;
  title: string;
  onClose: () => void;
  footer?: ReactNode;
  children: ReactNode;
  /** A failure of what the dialog does; shown inside it, above its content. */
  error?: string;
  /** Unsaved edits: Escape then asks before closing. */
  dirty?: boolean;
  /** Forms pass false, so that a stray click beside the panel cannot throw typed work away. */
  closeOnBackdrop?: boolean;
}

/**
 * The one modal dialog: takes focus when it opens, keeps Tab inside, gives focus back when
 * it closes, closes on Escape (asking first when it holds unsaved edits), and keeps its
 * header and footer in place while the body scrolls.
 */
export function Modal({ eyebrow, title, onClose, footer, children, error = '', dirty = false, closeOnBackdrop = true }: ModalProps) {
  const panel = useRef<HTMLElement>(null);
  // The latest close and edit state, read by the key handler that is set up once.
  const latest = useRef({ onClose, dirty });
  useEffect(() => {
    latest.current = { onClose, dirty };
  });

  useEffect(() => {
    const element = panel.current;
    if (!element) return;
    const opener = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    openDialogs.push(element);
    const body = element.querySelector<HTMLElement>('.modal-body');
    (focusables(body ?? element)[0] ?? element).focus();

    const onKey = (event: KeyboardEvent) => {
      if (openDialogs[openDialogs.length - 1] !== element) return;
      if (event.key === 'Escape') {
        event.preventDefault();
        if (!latest.current.dirty || window.confirm(DISCARD_CHANGES)) latest.current.onClose();
        return;
      }
      if (event.key !== 'Tab') return;
      const list = focusables(element);
      if (list.length === 0) {
        event.preventDefault();
        element.focus();
        return;
      }
      const first = list[0];
      const last = list[list.length - 1];
      const inside = element.contains(document.activeElement);
      if (event.shiftKey && (document.activeElement === first || !inside)) {
        event.preventDefault();
        last.focus();
      } else if (!event.shiftKey && (document.activeElement === last || !inside)) {
        event.preventDefault();
        first.focus();
      }
    };
    document.addEventListener('keydown', onKey);
    return () => {
      document.removeEventListener('keydown', onKey);
      openDialogs.splice(openDialogs.indexOf(element), 1);
      if (opener && opener.isConnected) opener.focus();
      else openDialogs[openDialogs.length - 1]?.focus();
    };
  }, []);

  return (
    <div className="modal-backdrop" onClick={closeOnBackdrop ? onClose : undefined}>
      <section
        ref={panel}
        className="modal-panel"
        role="dialog"
        aria-modal="true"
        aria-label={title}
        tabIndex={-1}
        onClick={(event) => event.stopPropagation()}
      >
        <header className="modal-header">
          <div>
            {eyebrow && <span className="eyebrow">{eyebrow}</span>}
            <h2>{title}</h2>
          </div>
          <button type="button" className="modal-close" onClick={onClose} aria-label="Fechar">
            ×
          </button>
        </header>
        {error && (
          <div className="modal-error">
            <ErrorLine message={error} />
          </div>
        )}
        <div className="modal-body">{children}</div>
        {footer && <footer className="modal-footer">{footer}</footer>}
      </section>
    </div>
  );
}
