import { lowerPt } from '../../core/text/lowerPt';

export const QUESTIONS = [
  ['presente', 'Presente?'],
  ['classe_em_dia', 'Classe em dia?'],
  ['ano_biblico', 'Está estudando para o Ano Bíblico?'],
  ['trouxe_biblia', 'Trouxe a Bíblia?'],
  ['farda_completa', 'Fardamento completo?'],
  ['material_completo', 'Trouxe os materiais do dia?'],
] as const;

export type QuestionKey = (typeof QUESTIONS)[number][0];
export type Report = Record<QuestionKey, boolean>;
export type Marks = Record<string, Report>;

export function defaultReport(): Report {
  return {
    presente: false,
    classe_em_dia: false,
    ano_biblico: false,
    trouxe_biblia: false,
    farda_completa: false,
    material_completo: false,
  };
}

export interface MemberSummary {
  matricula: number | string;
  nome: string;
}

export interface AttendanceRecord {
  id: number | string;
  data: string;
  tipo: string;
  unidade: string;
  horario_inicio?: string | null;
  horario_fim?: string | null;
  presentes?: (number | string)[];
  faltosos?: (number | string)[];
  presentes_detalhes?: MemberSummary[];
  faltosos_detalhes?: MemberSummary[];
  /** Set when the lists hold only the reader's own line (a member outside the unit's leaders). */
  total_presentes?: number;
  total_faltosos?: number;
  relatorios?: Record<string, Partial<Report>>;
  pode_editar_relatorios?: boolean;
  criado_por?: number | null;
  [field: string]: unknown;
}

export interface Statistics {
  presenca_total?: unknown;
  faltas_total?: unknown;
  presenca_media?: unknown;
  /** Roll calls in the whole history, of which only some pages may be loaded. */
  total_registros?: unknown;
}

export type DetailTab = 'todos' | 'presentes' | 'faltosos';

export const ALL_UNITS = 'todas';

function withoutDiacritics(text: string): string {
  return text.normalize('NFD').replace(/\p{M}/gu, '').toLowerCase();
}

const TAKER_WORDS = [
  'capitao',
  'conselheiro',
  'diretor',
  'secretario de clube',
  'tesoureiro de clube',
  'almoxarife de clube',
  'administrador master',
];
const ALL_UNITS_WORDS = TAKER_WORDS.filter((w) => w !== 'capitao');

/** May see "+ Nova frequência". */
export function isRollTaker(funcao: string | null | undefined): boolean {
  const text = funcao ?? '';
  if (/capit[aã]o|conselheiro|diretor|master/i.test(text)) return true;
  const folded = withoutDiacritics(text);
  return TAKER_WORDS.some((w) => folded.includes(w));
}

/** May pick "Todas as unidades"; a captain alone may not. */
export function mayChooseAllUnits(funcao: string | null | undefined): boolean {
  const folded = withoutDiacritics(funcao ?? '');
  return ALL_UNITS_WORDS.some((w) => folded.includes(w));
}

/** Only roll calls of meeting kind carry individual reports. */
export function isMeetingKind(tipo: string | null | undefined): boolean {
  return /reuniao|reunião|clube/i.test(tipo ?? '');
}

function nonZero(value: unknown): number | undefined {
  return typeof value === 'number' && value !== 0 && Number.isFinite(value) ? value : undefined;
}

/** Halves up, as every percentage on the page. */
export function roundHalfUp(value: number): number {
  return Math.floor(value + 0.5);
}

export interface Totals {
  presences: number;
  absences: number;
  average: number;
  records: number;
}

/** How many were present and absent: the back-end's totals, or the lists when it sends them whole. */
export function presentCount(record: AttendanceRecord): number {
  return typeof record.total_presentes === 'number' ? record.total_presentes : (record.presentes?.length ?? 0);
}

export function absentCount(record: AttendanceRecord): number {
  return typeof record.total_faltosos === 'number' ? record.total_faltosos : (record.faltosos?.length ?? 0);
}

/**
 * The back-end's figures when it gives them, else counted from the loaded records. The
 * history comes in pages, so the number of records is the back-end's count of the whole
 * history when it sends one.
 */
export function totals(stats: Statistics, records: readonly AttendanceRecord[]): Totals {
  const presences = nonZero(stats.presenca_total) ?? records.reduce((n, r) => n + presentCount(r), 0);
  const absences = nonZero(stats.faltas_total) ?? records.reduce((n, r) => n + absentCount(r), 0);
  const counted = presences + absences === 0 ? 0 : roundHalfUp((presences / (presences + absences)) * 100);
  return {
    presences,
    absences,
    average: nonZero(stats.presenca_media) ?? counted,
    records: nonZero(stats.total_registros) ?? records.length,
  };
}

export function matchesSearch(record: AttendanceRecord, search: string): boolean {
  if (search === '') return true;
  return lowerPt([record.tipo, record.unidade, record.data].join(' ')).includes(lowerPt(search));
}

export function isPresent(record: AttendanceRecord, matricula: number | string): boolean {
  const key = String(matricula);
  return (record.presentes ?? []).some((m) => String(m) === key);
}

export function detailList(record: AttendanceRecord, tab: DetailTab): MemberSummary[] {
  const present = record.presentes_detalhes ?? [];
  const absent = record.faltosos_detalhes ?? [];
  if (tab === 'presentes') return present;
  if (tab === 'faltosos') return absent;
  return [...present, ...absent];
}

/** The stored report, or the default one with presence taken from the lists. */
export function storedReport(record: AttendanceRecord, matricula: number | string): Report {
  const stored = record.relatorios?.[String(matricula)];
  if (stored) return { ...defaultReport(), ...stored };
  return { ...defaultReport(), presente: isPresent(record, matricula) };
}

/** Present and absent registration numbers (as the roll gives them), in roll order. */
export function splitRoll(
  members: readonly MemberSummary[],
  marks: Marks,
): { presentes: (number | string)[]; faltosos: (number | string)[] } {
  const presentes: (number | string)[] = [];
  const faltosos: (number | string)[] = [];
  for (const m of members) (marks[String(m.matricula)]?.presente ? presentes : faltosos).push(m.matricula);
  return { presentes, faltosos };
}

/** One default report per roll member, keyed by registration number as text. */
export function freshMarks(members: readonly MemberSummary[]): Marks {
  const marks: Marks = {};
  for (const m of members) marks[String(m.matricula)] = defaultReport();
  return marks;
}

/** The saved record keeps the member lists it was shown with. */
export function mergeSaved(selected: AttendanceRecord, answer: Partial<AttendanceRecord> | undefined): AttendanceRecord {
  return {
    ...selected,
    ...(answer ?? {}),
    presentes_detalhes: selected.presentes_detalhes,
    faltosos_detalhes: selected.faltosos_detalhes,
  };
}

export function localDate(data: string): Date {
  return new Date(`${data}T00:00:00`);
}

export function capitalised(text: string): string {
  return text ? text[0].toLocaleUpperCase('pt-BR') + text.slice(1) : text;
}

export function originTag(record: AttendanceRecord): string {
  return !record.criado_por ? 'DISCORD' : 'QUARVO / APP';
}

export function timeLine(record: AttendanceRecord): string {
  return `${record.unidade} · ${record.horario_inicio || '—'} — ${record.horario_fim || '—'}`;
}

/** Today as the UTC calendar date. */
export function todayUtc(): string {
  return new Date().toISOString().slice(0, 10);
}
