import type { SpecialtyRecord } from './api';
import { lowerPt } from '../../core/text/lowerPt';

/**
 * Whether a record is listed for the search text. The text is used as typed: no
 * trimming and no accent folding, so "saude" and "saúde" find different records.
 */
export function matchesSearch(record: SpecialtyRecord, search: string): boolean {
  if (search === '') return true;
  const haystack = lowerPt(`${record.nome ?? ''} ${record.area ?? ''} ${record.sigla ?? ''}`);
  return haystack.includes(lowerPt(search));
}

/** The records listed for the search text, in file order. */
export function filterRecords(records: readonly SpecialtyRecord[], search: string): SpecialtyRecord[] {
  return records.filter((record) => matchesSearch(record, search));
}
