import type { SpecialtyRecord } from './api';

/** What the catalogue shows besides its records: the search text and the open specialty. */
export interface CatalogueView {
  search: string;
  selected: SpecialtyRecord | null;
}

/**
 * The catalogue's view, kept by the page root so that it outlives a change of module and
 * a fresh mount of the screen. It lives outside the root's own state: a keystroke in the
 * search draws the catalogue again, not the whole frame around it.
 */
export interface CatalogueViewStore {
  get: () => CatalogueView;
  set: (change: Partial<CatalogueView>) => void;
  subscribe: (listener: () => void) => () => void;
}

export const EMPTY_VIEW: CatalogueView = { search: '', selected: null };

export function catalogueViewStore(): CatalogueViewStore {
  let view = EMPTY_VIEW;
  const listeners = new Set<() => void>();
  return {
    get: () => view,
    set: (change) => {
      view = { ...view, ...change };
      listeners.forEach((listener) => listener());
    },
    subscribe: (listener) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}
