// What the health desk computes from the member entries.
import { lowerPt } from '../../core/text/lowerPt';

export interface HealthRecord {
  tipo_sanguineo: string;
  plano_saude: string;
  alergias: string;
  medicamentos: string;
  doencas_cronicas: string;
  cirurgias: string;
  contato_emergencia: string;
  telefone_emergencia: string;
  observacoes: string;
}

export interface HealthEntry {
  matricula: number | string;
  nome?: string;
  unidade?: string;
  dados?: Partial<HealthRecord> | null;
}

export type Filter = 'all' | 'registered' | 'pending' | 'attention';

export const BLANK_RECORD: HealthRecord = {
  tipo_sanguineo: '',
  plano_saude: '',
  alergias: '',
  medicamentos: '',
  doencas_cronicas: '',
  cirurgias: '',
  contato_emergencia: '',
  telefone_emergencia: '',
  observacoes: '',
};

export const BLOOD_TYPES = ['A+', 'A-', 'B+', 'B-', 'AB+', 'AB-', 'O+', 'O-'];

/** The record form, top to bottom: key, label and kind of input. */
export const RECORD_FIELDS: { key: keyof HealthRecord; label: string; kind: 'blood' | 'line' | 'text' }[] = [
  { key: 'tipo_sanguineo', label: 'Tipo sanguíneo', kind: 'blood' },
  { key: 'plano_saude', label: 'Plano de saúde', kind: 'line' },
  { key: 'alergias', label: 'Alergias', kind: 'text' },
  { key: 'medicamentos', label: 'Medicamentos em uso', kind: 'text' },
  { key: 'doencas_cronicas', label: 'Doenças crônicas', kind: 'text' },
  { key: 'cirurgias', label: 'Cirurgias anteriores', kind: 'text' },
  { key: 'contato_emergencia', label: 'Contato de emergência', kind: 'line' },
  { key: 'telefone_emergencia', label: 'Telefone de emergência', kind: 'line' },
  { key: 'observacoes', label: 'Observações importantes', kind: 'text' },
];

export const FILTERS: [Filter, string][] = [
  ['all', 'Todos'],
  ['registered', 'Com ficha'],
  ['pending', 'Sem ficha'],
  ['attention', 'Pontos de atenção'],
];

const CARETAKER_WORDS = ['padioleiro', 'conselheiro', 'diretor', 'administrador master'];

/** Whether the member's role looks after health records (the back-end decides for real). */
export function isCaretaker(funcao: string | null | undefined): boolean {
  const role = lowerPt(String(funcao ?? ''));
  return CARETAKER_WORDS.some((word) => role.includes(word));
}

export function hasRecord(entry: HealthEntry): boolean {
  return entry.dados !== undefined && entry.dados !== null;
}

const filled = (value: unknown) => typeof value === 'string' ? value !== '' : value !== undefined && value !== null;

export function needsAttention(entry: HealthEntry): boolean {
  const d = entry.dados;
  return !!d && (filled(d.alergias) || filled(d.doencas_cronicas) || filled(d.medicamentos));
}

export function passes(entry: HealthEntry, search: string, filter: Filter): boolean {
  if (search !== '') {
    const haystack = lowerPt(`${entry.nome ?? ''} ${entry.matricula ?? ''}`);
    if (!haystack.includes(lowerPt(search))) return false;
  }
  if (filter === 'registered') return hasRecord(entry);
  if (filter === 'pending') return !hasRecord(entry);
  if (filter === 'attention') return needsAttention(entry);
  return true;
}

export interface Figures {
  total: number;
  registered: number;
  pending: number;
  attention: number;
}

export function figures(entries: HealthEntry[]): Figures {
  const registered = entries.filter(hasRecord).length;
  return {
    total: entries.length,
    registered,
    pending: Math.max(0, entries.length - registered),
    attention: entries.filter(needsAttention).length,
  };
}

/** Capital initials of the first two words of the name. */
export function initials(nome: string | undefined): string {
  return String(nome ?? '')
    .split(/\s+/)
    .filter((word) => word !== '')
    .slice(0, 2)
    .map((word) => word[0])
    .join('')
    .toLocaleUpperCase('pt-BR');
}

/** A blank record overlaid with what the entry's record holds. */
export function formOf(entry: HealthEntry): HealthRecord {
  const form = { ...BLANK_RECORD };
  for (const { key } of RECORD_FIELDS) {
    const value = entry.dados?.[key];
    if (value !== undefined && value !== null) form[key] = String(value);
  }
  return form;
}
