import type { ReactNode } from 'react';
import { EmptyState, LoadingCard } from '../frame/elements';
import { PageHeader } from '../frame/PageHeader';
import { ModuleIcon } from '../modules/ModuleIcon';

export interface TrainingHeaderProps {
  page: string;
  eyebrow: string;
  title: string;
  description: string;
  onRefresh: () => void;
  /** The create button, shown only to those who may create. */
  create: { label: string; onClick: () => void } | null;
}

/** The screen's header: refresh always, create where the role allows. */
export function TrainingHeader({ page, eyebrow, title, description, onRefresh, create }: TrainingHeaderProps) {
  return (
    <PageHeader
      page={page}
      eyebrow={eyebrow}
      title={title}
      description={description}
      actions={
        <>
          <button type="button" className="btn btn-ghost" onClick={onRefresh}>
            Atualizar
          </button>
          {create && (
            <button type="button" className="btn btn-primary" onClick={create.onClick}>
              {create.label}
            </button>
          )}
        </>
      }
    />
  );
}

export interface TrainingGridProps {
  /** Nothing is loaded yet, so a loading card stands in for the grid. */
  loading: boolean;
  loadingText: string;
  empty: boolean;
  emptyTitle: string;
  emptyText: string;
  children: ReactNode;
}

/** The cards, or why there are none. */
export function TrainingGrid({ loading, loadingText, empty, emptyTitle, emptyText, children }: TrainingGridProps) {
  if (loading) return <LoadingCard text={loadingText} />;
  if (empty) return <EmptyState symbol="✓" title={emptyTitle} text={emptyText} />;
  return <section className="training-grid">{children}</section>;
}

export interface TrainingStatsProps {
  /** The module whose badge marks each figure. */
  icon: string;
  stats: [label: string, value: number][];
}

/** The row of counters at the top of the tasks and tests screens. */
export function TrainingStats({ icon, stats }: TrainingStatsProps) {
  return (
    <section className="training-stats">
      {stats.map(([label, value]) => (
        <div key={label} className="training-stat panel">
          <ModuleIcon name={icon} size={20} />
          <span>{label}</span>
          <strong>{value}</strong>
        </div>
      ))}
    </section>
  );
}

export interface TrainingToolbarProps<F extends string> {
  searchPlaceholder: string;
  search: string;
  onSearch: (text: string) => void;
  filters: [value: F, label: string][];
  filter: F;
  onFilter: (filter: F) => void;
}

/** Search text and one filter list over the cards. */
export function TrainingToolbar<F extends string>({
  searchPlaceholder,
  search,
  onSearch,
  filters,
  filter,
  onFilter,
}: TrainingToolbarProps<F>) {
  return (
    <section className="training-toolbar">
      <input type="search" placeholder={searchPlaceholder} value={search} onChange={(e) => onSearch(e.target.value)} />
      <select aria-label="Filtro" value={filter} onChange={(e) => onFilter(e.target.value as F)}>
        {filters.map(([value, label]) => (
          <option key={value} value={value}>
            {label}
          </option>
        ))}
      </select>
    </section>
  );
}

export interface ReviewButtonProps {
  total: unknown;
  onOpen: () => void;
}

/** A card's way into the answers: disabled while nobody has answered. */
export function ReviewButton({ total, onOpen }: ReviewButtonProps) {
  return Number(total) ? (
    <button type="button" className="btn btn-ghost small" onClick={onOpen}>
      {`Corrigir (${total})`}
    </button>
  ) : (
    <button type="button" className="btn btn-ghost small" disabled>
      Sem respostas :(
    </button>
  );
}
