import { describe, expect, it } from 'vitest';
import { itemsFillingWindow, itemsFillingWindowOf, type ItemGrid } from './fillingWindow';

// Three columns of at least 290 px fit a 1000 px window; rows are at least 100 px.
const GRID: ItemGrid = { minWidth: 290, minHeight: 100, gap: 10, usualHeight: 300 };

describe('items of different heights filling a window', () => {
  it.each([
    ['all as short as the shortest: as many as counting them alike', Array(40).fill(100), 600, 18],
    ['tall items: only the rows that reach the window’s foot', Array(40).fill(400), 600, 6],
    ['a row is as tall as its tallest item', [100, 100, 500, 100, 100, 100, 100, 100, 100], 600, 6],
    ['a tall item in the second row', [100, 100, 100, 100, 700, 100, 100], 600, 6],
    ['an item shorter than the grid’s least counts as the least', Array(40).fill(20), 600, 18],
    ['fewer items than the window holds: all of them', [400, 400], 900, 2],
    ['no items: still one, as the list needs', [], 900, 1],
  ])('%s', (_, heights, windowHeight, expected) => {
    expect(itemsFillingWindowOf(GRID, heights as number[], (h) => h, 1000, windowHeight)).toBe(expected);
  });

  it('never counts fewer than the same grid counted with its least height', () => {
    const shortest = Array(100).fill(GRID.minHeight);
    for (const [width, height] of [[1440, 900], [1024, 680], [300, 200]]) {
      expect(itemsFillingWindowOf(GRID, shortest, (h) => h, width, height)).toBe(itemsFillingWindow(GRID, width, height));
    }
  });
});
