// The club's card grids as club.css lays them out: the narrowest a card gets, the
// shortest it is and the gap between cards (for the first frame), and the height a card
// usually takes (reserved for cards away from the viewport until they are painted once).
export interface CardGrid {
  minWidth: number;
  minHeight: number;
  gap: number;
  usualHeight: number;
}

export const UNIT_PANELS: CardGrid = { minWidth: 290, minHeight: 150, gap: 12, usualHeight: 484 };
export const MEMBER_CARDS: CardGrid = { minWidth: 320, minHeight: 64, gap: 10, usualHeight: 84 };
export const ADMIN_CARDS: CardGrid = { minWidth: 250, minHeight: 150, gap: 12, usualHeight: 205 };

/**
 * How many cards of the grid a window of this inner size can show at once: never fewer
 * than it does, as if the grid were as wide as the window and began at its top. The first
 * frame holds that many; the others follow right after it.
 */
export function cardsFillingWindow(grid: CardGrid, width = window.innerWidth, height = window.innerHeight): number {
  const columns = Math.max(1, Math.floor((width + grid.gap) / (grid.minWidth + grid.gap)));
  const rows = Math.max(1, Math.ceil(height / (grid.minHeight + grid.gap)));
  return columns * rows;
}
