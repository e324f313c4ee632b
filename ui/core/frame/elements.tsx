import type { FormEvent, ReactNode } from 'react';
import { ModuleIcon } from '../modules/ModuleIcon';
import './elements.css';

export function Page({ children, className }: { children: ReactNode; className?: string }) {
  return <div className={`page${className ? ` ${className}` : ''}`}>{children}</div>;
}

export function ErrorLine({ message }: { message: string }) {
  if (!message) return null;
  return (
    <div className="error-line" role="alert">
      {message}
    </div>
  );
}

export function SuccessLine({ message, onDismiss }: { message: string; onDismiss?: () => void }) {
  if (!message) return null;
  return (
    <div className="success-line" role="status">
      <span>{message}</span>
      {onDismiss && (
        <button type="button" className="line-dismiss" onClick={onDismiss} aria-label="Fechar">
          ×
        </button>
      )}
    </div>
  );
}

export function LoadingCard({ text = 'Carregando dados…' }: { text?: string }) {
  return (
    <div className="loading-card" role="status" aria-live="polite">
      <div className="loading-tile">
        <img src="/quarvo-logo.svg" alt="" />
      </div>
      <div className="loading-bar" />
      <p>{text}</p>
    </div>
  );
}

export function EmptyState({ symbol, title, text }: { symbol: ReactNode; title: string; text?: string }) {
  return (
    <div className="empty-state">
      <div className="empty-symbol" aria-hidden="true">
        {symbol}
      </div>
      <h3>{title}</h3>
      {text && <p>{text}</p>}
    </div>
  );
}

export interface CompactEmptyProps {
  icon: string;
  title: string;
  text?: string;
  onClick?: () => void;
}

export function CompactEmpty({ icon, title, text, onClick }: CompactEmptyProps) {
  const body = (
    <>
      <ModuleIcon name={icon} size={22} />
      <span className="compact-empty-text">
        <strong>{title}</strong>
        {text && <small>{text}</small>}
      </span>
      {onClick && (
        <span className="compact-empty-more" aria-hidden="true">
          ›
        </span>
      )}
    </>
  );
  return onClick ? (
    <button type="button" className="compact-empty clickable" onClick={onClick}>
      {body}
    </button>
  ) : (
    <div className="compact-empty">{body}</div>
  );
}

export function LoadingNote({ text = 'Carregando…' }: { text?: string }) {
  return (
    <div className="loading-note" role="status" aria-live="polite">
      {text}
    </div>
  );
}

export interface ModalProps {
  eyebrow?: string;
  title: string;
  onClose: () => void;
  footer?: ReactNode;
  children: ReactNode;
  /** Forms pass false, so that a stray click beside the panel cannot throw typed work away. */
  closeOnBackdrop?: boolean;
}

export function Modal({ eyebrow, title, onClose, footer, children, closeOnBackdrop = true }: ModalProps) {
  return (
    <div className="modal-backdrop" onClick={closeOnBackdrop ? onClose : undefined}>
      <section
        className="modal-panel"
        role="dialog"
        aria-modal="true"
        aria-label={title}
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
        <div className="modal-body">{children}</div>
        {footer && <footer className="modal-footer">{footer}</footer>}
      </section>
    </div>
  );
}

export function FormGrid({ children, onSubmit }: { children: ReactNode; onSubmit?: (event: FormEvent) => void }) {
  return onSubmit ? (
    <form className="form-grid" onSubmit={onSubmit}>
      {children}
    </form>
  ) : (
    <div className="form-grid">{children}</div>
  );
}

export function Field({ label, wide, children }: { label: string; wide?: boolean; children: ReactNode }) {
  return (
    <label className={`field${wide ? ' wide' : ''}`}>
      <span>{label}</span>
      {children}
    </label>
  );
}
