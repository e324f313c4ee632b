// A grid of items as its style sheet lays it out: the narrowest an item gets, the
// shortest it is and the gap between items (for the first frame), and the height an item
// usually takes (reserved for items away from the viewport until they are painted once).
export interface ItemGrid {
  minWidth: number;
  minHeight: number;
  gap: number;
  usualHeight: number;
}

/**
 * How many items of the grid a window of this inner size can show at once: never fewer
 * than it does, as if the grid were as wide as the window and began at its top. A long
 * list's first frame holds that many; the others follow right after it.
 */
export function itemsFillingWindow(grid: ItemGrid, width = window.innerWidth, height = window.innerHeight): number {
  const columns = Math.max(1, Math.floor((width + grid.gap) / (grid.minWidth + grid.gap)));
  const rows = Math.max(1, Math.ceil(height / (grid.minHeight + grid.gap)));
  return columns * rows;
}
