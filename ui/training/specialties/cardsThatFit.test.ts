import { cardsThatFit } from './cardsThatFit';

describe('cards the first frame of the catalogue holds', () => {
  test.each([
    // width, height, columns × rows the style sheets give such a window
    [1440, 900, 4 * 8],
    [1024, 680, 2 * 5],
    [1920, 1080, 5 * 10],
    // the workspace stops growing at 1600 pixels
    [2560, 900, 5 * 8],
    // without the sidebar the grid takes the whole width, under the menu button
    [900, 680, 3 * 5],
  ])('%i × %i holds %i cards', (width, height, cards) => {
    expect(cardsThatFit(width, height)).toBe(cards);
  });

  test('a window too low for a whole row still gets one', () => {
    expect(cardsThatFit(1440, 100)).toBe(4);
  });
});
