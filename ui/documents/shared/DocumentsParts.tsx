import { useEffect, useId, useState, type ReactNode } from 'react';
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
