import { lowerPt } from '../text/lowerPt';

// How the generic screen reads any module's records: it knows nothing of their
// shape, so every rule here works on plain JSON.

export type GenericRecord = Record<string, unknown>;

function isObject(value: unknown): value is Record<string, unknown> {
  return !!value && typeof value === 'object' && !Array.isArray(value);
}

/** Never shown in the details, whatever module the record comes from. */
export const HIDDEN_FIELDS: ReadonlySet<string> = new Set([
  'senha',
  'senha_hash',
  'token',
  'access_token',
  'refresh_token',
  'totp_secret',
  'codigo_hash',
  'destino_hash',
]);

/**
 * The records of an answer: the answer when it is a list; else the first root key holding
 * a list; else the one list among its values; else the answer object as the only record.
 */
export function extractRecords(answer: unknown, rootKeys: readonly string[] = []): unknown[] {
  if (Array.isArray(answer)) return answer;
  if (!isObject(answer)) return [];
  const key = rootKeys.find((k) => Array.isArray(answer[k]));
  if (key !== undefined) return answer[key] as unknown[];
  const lists = Object.values(answer).filter(Array.isArray);
  if (lists.length === 1) return lists[0];
  // An object holding several lists under unknown keys is not a record list.
  if (lists.length > 1) return [];
  return [answer];
}

/** Present and neither empty text, 0 nor false. */
export function isSet(value: unknown): boolean {
  return value !== undefined && value !== null && value !== '' && value !== 0 && value !== false;
}

export function displayText(value: unknown): string {
  if (value === undefined || value === null || value === '') return '—';
  if (value === true) return 'Sim';
  if (value === false) return 'Não';
  if (Array.isArray(value)) return `${value.length} registro(s)`;
  if (typeof value === 'object') return 'Ver detalhes';
  return String(value);
}

function firstSet(record: GenericRecord, keys: readonly string[]): unknown {
  const key = keys.find((k) => isSet(record[k]));
  return key === undefined ? undefined : record[key];
}

export function recordTitle(record: GenericRecord): string {
  const title = firstSet(record, ['titulo', 'nome', 'especialidade', 'unidade', 'assunto']);
  if (title !== undefined) return displayText(title);
  return `Registro ${record.id === undefined || record.id === null ? '' : String(record.id)}`;
}

export function recordKicker(record: GenericRecord, label: string): string {
  return displayText(firstSet(record, ['status', 'categoria', 'funcao']) ?? label);
}

export function recordLine(record: GenericRecord): string {
  return displayText(firstSet(record, ['descricao', 'data', 'unidade', 'email']));
}

/** "data_nascimento" → "Data Nascimento". */
export function fieldLabel(key: string): string {
  return key
    .replace(/_/g, ' ')
    .split(' ')
    .map((word) => (word ? word[0].toLocaleUpperCase('pt-BR') + word.slice(1) : word))
    .join(' ');
}

export interface DetailCell {
  key: string;
  label: string;
  text: string;
  /** Objects and lists fill a whole row with their indented JSON text. */
  wide: boolean;
}

export function detailCells(record: GenericRecord): DetailCell[] {
  return Object.entries(record)
    .filter(([key]) => !HIDDEN_FIELDS.has(key))
    .map(([key, value]) => {
      const wide = value !== null && typeof value === 'object';
      return { key, label: fieldLabel(key), text: wide ? JSON.stringify(value, null, 2) : displayText(value), wide };
    });
}

/** Records whose JSON text holds the search, both lower-cased by Portuguese rules. */
export function searchRecords<T>(records: readonly T[], search: string): T[] {
  const term = lowerPt(search.trim());
  if (!term) return [...records];
  return records.filter((r) => lowerPt(JSON.stringify(r) ?? '').includes(term));
}

export function countText(n: number): string {
  return `${n} ${n === 1 ? 'registro' : 'registros'}`;
}

/** A record to show as a card: objects as they are, anything else under "valor". */
export function asRecord(value: unknown): GenericRecord {
  return isObject(value) ? value : { valor: value };
}
