// The grid's geometry as the style sheets lay it out (shell.css, PageHeader.css,
// specialties.css); kept close to it so that the first frame holds every card the
// window shows and none that it does not.
const SIDEBAR = 248;
const NARROW = 920;
const ROOT_MIN_WIDTH = 960;
const WORKSPACE_MAX = 1600;
const CARD_MIN_WIDTH = 260;
const CARD_HEIGHT = 82;
const GAP = 12;
// Workspace padding, compact header, gaps and search field above the grid.
const ABOVE_GRID = { wide: 20 + 132 + 16 + 46 + 16, narrow: 70 + 132 + 16 + 46 + 16 };

/** How many cards of the catalogue's grid a window of this inner size shows before scrolling. */
export function cardsThatFit(width: number, height: number): number {
  const wide = width > NARROW;
  const sides = wide ? 2 * 24 : width > 640 ? 2 * 14 : 2 * 10;
  const gridWidth = Math.min(Math.max(width, ROOT_MIN_WIDTH) - (wide ? SIDEBAR : 0), WORKSPACE_MAX) - sides;
  const columns = Math.max(1, Math.floor((gridWidth + GAP) / (CARD_MIN_WIDTH + GAP)));
  const rows = Math.max(1, Math.ceil((height - (wide ? ABOVE_GRID.wide : ABOVE_GRID.narrow)) / (CARD_HEIGHT + GAP)));
  return columns * rows;
}
