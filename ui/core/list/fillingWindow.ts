// A grid of items as its style sheet lays it out: the narrowest an item gets, the
// shortest it is and the gap between items (for the first frame), and the height an item
// usually takes (reserved for items away from the viewport until they are painted once).
export interface ItemGrid {
  minWidth: number;
  minHeight: number;
  gap: number;
  usualHeight: number;
}

// As many columns as a grid as wide as the window holds.
const columnsIn = (grid: ItemGrid, width: number): number => Math.max(1, Math.floor((width + grid.gap) / (grid.minWidth + grid.gap)));

/**
 * How many items of the grid a window of this inner size can show at once: never fewer
 * than it does, as if the grid were as wide as the window and began at its top. A long
 * list's first frame holds that many; the others follow right after it.
 */
export function itemsFillingWindow(grid: ItemGrid, width = window.innerWidth, height = window.innerHeight): number {
  const rows = Math.max(1, Math.ceil(height / (grid.minHeight + grid.gap)));
  return columnsIn(grid, width) * rows;
}

/**
 * The same for a grid whose items differ much in height: `heightOf` gives the least an
 * item takes, and a row is as tall as its tallest item. Counting every item as the
 * shortest one would fill the first frame with far more rows than the window shows.
 */
export function itemsFillingWindowOf<T>(
  grid: ItemGrid,
  items: readonly T[],
  heightOf: (item: T) => number,
  width = window.innerWidth,
  height = window.innerHeight,
): number {
  const columns = columnsIn(grid, width);
  let filled = 0;
  let count = 0;
  while (filled < height && count < items.length) {
    const row = items.slice(count, count + columns);
    filled += Math.max(grid.minHeight, ...row.map(heightOf)) + grid.gap;
    count += row.length;
  }
  return Math.max(count, 1);
}
