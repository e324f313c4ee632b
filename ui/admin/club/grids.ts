import type { ItemGrid } from '../../core/list/fillingWindow';
import { PAGE_SIZE, type UnitGroup } from './rules';

// The club's card grids as club.css lays them out.
export const UNIT_PANELS: ItemGrid = { minWidth: 290, minHeight: 150, gap: 12, usualHeight: 484 };
export const MEMBER_CARDS: ItemGrid = { minWidth: 320, minHeight: 64, gap: 10, usualHeight: 84 };
export const ADMIN_CARDS: ItemGrid = { minWidth: 250, minHeight: 150, gap: 12, usualHeight: 205 };

// A member's line in a unit panel, its gap included, at the least it takes.
const MEMBER_LINE = 54;

/** The least a unit panel takes: the empty panel's, and a line for each member of its page. */
export const panelHeight = (group: UnitGroup): number => UNIT_PANELS.minHeight + Math.min(group.members.length, PAGE_SIZE) * MEMBER_LINE;
