import { Search } from 'lucide-react';
import { useEffect, useId, useState, type FormEvent, type ReactNode } from 'react';
import { Modal } from '../../core/frame/Modal';
import { ModuleIcon } from '../../core/modules/ModuleIcon';
import { loadUnitNames } from './units';
import './documents.css';

export interface HeroProps {
  module: string;
  eyebrow: string;
  title: string;
  text: string;
  actions: ReactNode;
}

/** The band at the top of each communication screen: its module tile, headings and actions. */
export function Hero({ module, eyebrow, title, text, actions }: HeroProps) {
  return (
    <header className="panel docs-hero">
      <span className="docs-hero-tile">
        <ModuleIcon name={module} size={31} />
      </span>
      <div className="docs-hero-text">
        <span className="eyebrow">{eyebrow}</span>
        <h1>{title}</h1>
        <p>{text}</p>
      </div>
      <div className="docs-hero-actions">{actions}</div>
    </header>
  );
}

export interface Counter {
  icon: ReactNode;
  value: number;
  label: string;
}

export function Counters({ items }: { items: readonly Counter[] }) {
  return (
    <section className={`docs-counters cols-${items.length}`} aria-label="Resumo">
      {items.map((item) => (
        <div key={item.label} className="panel docs-counter">
          <span className="docs-counter-icon" aria-hidden="true">
            {item.icon}
          </span>
          <strong>{item.value}</strong>
          <span>{item.label}</span>
        </div>
      ))}
    </section>
  );
}

export interface PillsProps<T extends string> {
  label: string;
  options: readonly (readonly [T, string])[];
  active: T;
  onSelect: (value: T) => void;
}

/** A row of rounded choice buttons; the active one is pressed. */
export function Pills<T extends string>({ label, options, active, onSelect }: PillsProps<T>) {
  return (
    <div className="docs-pills" role="group" aria-label={label}>
      {options.map(([value, text]) => (
        <button
          key={value}
          type="button"
          className={`docs-pill${value === active ? ' active' : ''}`}
          aria-pressed={value === active}
          onClick={() => onSelect(value)}
        >
          {text}
        </button>
      ))}
    </div>
  );
}

export interface UnitFieldProps {
  value: string;
  onChange: (value: string) => void;
}

/** The required "Unidade" text field, suggesting the club's units as it is typed. */
export function UnitField({ value, onChange }: UnitFieldProps) {
  const listId = useId();
  const [names, setNames] = useState<string[]>([]);
  useEffect(() => {
    let live = true;
    // Suggestions only: without them the unit is still typed by hand.
    loadUnitNames().then(
      (list) => live && setNames(list),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, []);
  return (
    <label className="field">
      <span>Unidade</span>
      <input value={value} onChange={(e) => onChange(e.target.value)} list={listId} required />
      <datalist id={listId}>
        {names.map((nome) => (
          <option key={nome} value={nome} />
        ))}
      </datalist>
    </label>
  );
}

export interface SearchFieldProps {
  label: string;
  placeholder: string;
  value: string;
  onChange: (value: string) => void;
}

/** The toolbar's search box with its magnifier. */
export function SearchField({ label, placeholder, value, onChange }: SearchFieldProps) {
  return (
    <label className="docs-search">
      <Search size={17} aria-hidden="true" />
      <input type="search" aria-label={label} placeholder={placeholder} value={value} onChange={(e) => onChange(e.target.value)} />
    </label>
  );
}

export interface FormDialogProps {
  eyebrow: string;
  title: string;
  error: string;
  sending: boolean;
  /** The submit button's text, and its text while sending. */
  submit: string;
  submitting: string;
  submitIcon?: ReactNode;
  onSubmit: () => void;
  onClose: () => void;
  /** Shown above the form, outside it. */
  lead?: ReactNode;
  children: ReactNode;
}

/**
 * An editor in a dialog: a click outside, "×" or "Cancelar" closes it and the caller keeps
 * the draft; the web view's own validation runs before onSubmit.
 */
export function FormDialog(props: FormDialogProps) {
  const { eyebrow, title, error, sending, submit, submitting, submitIcon, onSubmit, onClose, lead, children } = props;
  const formId = useId();
  const send = (event: FormEvent) => {
    event.preventDefault();
    onSubmit();
  };
  const footer = (
    <>
      <button type="button" className="btn btn-ghost" onClick={onClose}>
        Cancelar
      </button>
      <button type="submit" form={formId} className="btn btn-primary small" disabled={sending}>
        {submitIcon}
        {sending ? submitting : submit}
      </button>
    </>
  );
  return (
    <Modal eyebrow={eyebrow} title={title} onClose={onClose} footer={footer} error={error}>
      {lead}
      <form id={formId} className="form-grid" onSubmit={send}>
        {children}
      </form>
    </Modal>
  );
}
