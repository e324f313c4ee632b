import type { ItemGrid } from '../../core/list/fillingWindow';

// The club's card grids as club.css lays them out.
export const UNIT_PANELS: ItemGrid = { minWidth: 290, minHeight: 150, gap: 12, usualHeight: 484 };
export const MEMBER_CARDS: ItemGrid = { minWidth: 320, minHeight: 64, gap: 10, usualHeight: 84 };
export const ADMIN_CARDS: ItemGrid = { minWidth: 250, minHeight: 150, gap: 12, usualHeight: 205 };
