import type { SpecialtyRecord } from './api';
import { lowerPt } from '../../core/text/lowerPt';

/**
 * What the search looks into for a record: name, area code and sigla joined by single
 * blanks, lower-cased by Portuguese rules. Worth keeping per record: the list filters
 * all 493 of them on every keystroke.
 */
export function searchText(record: SpecialtyRecord): string {
  return lowerPt(`${record.nome ?? ''} ${record.area ?? ''} ${record.sigla ?? ''}`);
}

/**
 * The items whose search text holds the search as typed: no trimming and no accent
 * folding, so "saude" and "saúde" find different records. Order is kept.
 */
export function narrow<T extends { text: string }>(items: readonly T[], search: string): readonly T[] {
  const needle = lowerPt(search);
  return needle === '' ? items : items.filter((item) => item.text.includes(needle));
}

/** The records listed for the search text, in file order. */
export function filterRecords(records: readonly SpecialtyRecord[], search: string): SpecialtyRecord[] {
  return narrow(
    records.map((record) => ({ record, text: searchText(record) })),
    search,
  ).map(({ record }) => record);
}
