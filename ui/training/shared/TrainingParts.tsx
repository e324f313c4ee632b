import type { ReactNode } from 'react';
import { EmptyState, ErrorLine, LoadingCard, Page, SuccessLine } from '../../core/frame/elements';
import { PageHeader } from '../../core/frame/PageHeader';
import { ModuleIcon } from '../../core/modules/ModuleIcon';
import './training.css';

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

/** What a training page needs from its screen's state (see useTrainingScreen). */
export interface TrainingPageState<F extends string> {
  error: string;
  success: string;
  dismissSuccess: () => void;
  refresh: () => void;
  search: string;
  setSearch: (text: string) => void;
  filter: F;
  setFilter: (filter: F) => void;
  loading: boolean;
  busy: boolean;
  more: boolean;
  loadMore: () => void;
}

export interface TrainingPageProps<F extends string> {
  className: string;
  header: Omit<TrainingHeaderProps, 'onRefresh'>;
  state: TrainingPageState<F>;
  stats: TrainingStatsProps;
  toolbar: Pick<TrainingToolbarProps<F>, 'searchPlaceholder' | 'filters'>;
  grid: Omit<TrainingGridProps, 'loading' | 'children'>;
  /** The cards of the listed items. */
  cards: ReactNode;
  /** The screen's dialogs. */
  children: ReactNode;
}

/** The page of the tasks and tests screens: header, lines, counters, search, cards and dialogs. */
export function TrainingPage<F extends string>({ className, header, state, stats, toolbar, grid, cards, children }: TrainingPageProps<F>) {
  return (
    <Page className={`training-screen ${className}`}>
      <TrainingHeader {...header} onRefresh={state.refresh} />
      <ErrorLine message={state.error} />
      <SuccessLine message={state.success} onDismiss={state.dismissSuccess} />
      <TrainingStats {...stats} />
      <TrainingToolbar {...toolbar} search={state.search} onSearch={state.setSearch} filter={state.filter} onFilter={state.setFilter} />
      <TrainingGrid {...grid} loading={state.loading}>
        {cards}
      </TrainingGrid>
      {state.more && (
        <button type="button" className="btn btn-ghost training-more" disabled={state.busy} onClick={state.loadMore}>
          Carregar mais
        </button>
      )}
      {children}
    </Page>
  );
}
