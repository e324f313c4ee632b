import type { ReactNode } from 'react';
import { ModuleIcon } from '../../core/modules/ModuleIcon';
import './screen-parts.css';

export interface ScreenHeroProps {
  /** The module whose icon heads the screen. */
  module: string;
  eyebrow: string;
  title: string;
  text: string;
  actions: ReactNode;
}

/** The heading band of an administration screen: icon, small heading, title, text and actions. */
export function ScreenHero({ module, eyebrow, title, text, actions }: ScreenHeroProps) {
  return (
    <header className="panel admin-hero">
      <span className="admin-hero-icon">
        <ModuleIcon name={module} size={31} />
      </span>
      <div className="admin-hero-text">
        <span className="eyebrow">{eyebrow}</span>
        <h1>{title}</h1>
        <p>{text}</p>
      </div>
      <div className="admin-hero-actions">{actions}</div>
    </header>
  );
}

export interface Tile {
  label: string;
  value: ReactNode;
  /** A colour for the value: income, expense, a warning. */
  tone?: 'good' | 'bad' | 'warn';
}

/** Summary figures in one row; `valueFirst` puts each number above its label. */
export function SummaryTiles({ tiles, valueFirst = false }: { tiles: readonly Tile[]; valueFirst?: boolean }) {
  return (
    <section className={`admin-tiles${valueFirst ? ' value-first' : ''}`} aria-label="Resumo">
      {tiles.map((tile) => (
        <div key={tile.label} className="panel admin-tile">
          <span className="admin-tile-label">{tile.label}</span>
          <strong className={tile.tone ? `tone-${tile.tone}` : undefined}>{tile.value}</strong>
        </div>
      ))}
    </section>
  );
}

export interface TabBarProps<T extends string> {
  label: string;
  tabs: readonly (readonly [T, string])[];
  active: T;
  onChange: (tab: T) => void;
}

/** A row of tabs; the page below it shows the active one. */
export function TabBar<T extends string>({ label, tabs, active, onChange }: TabBarProps<T>) {
  return (
    <div className="admin-tabs" role="tablist" aria-label={label}>
      {tabs.map(([value, text]) => (
        <button
          key={value}
          type="button"
          role="tab"
          aria-selected={value === active}
          className={value === active ? 'active' : undefined}
          onClick={() => onChange(value)}
        >
          {text}
        </button>
      ))}
    </div>
  );
}
