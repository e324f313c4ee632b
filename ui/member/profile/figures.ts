import { answeredBy, classFigures, ownMarks, percent, type Answerable, type AttendanceRecord, type ClassProgress } from '../shared/progress';

export interface AttendanceAnswer {
  estatisticas?: Record<string, unknown> | null;
  frequencias?: AttendanceRecord[] | null;
}

export interface AttendanceFigures {
  presences: number;
  absences: number;
  records: number;
  average: number;
}

function isSet(value: unknown): boolean {
  return value !== undefined && value !== null && value !== '';
}

function firstSet(stats: Record<string, unknown>, keys: string[]): number | undefined {
  const key = keys.find((k) => isSet(stats[k]));
  if (key === undefined) return undefined;
  const n = Number(stats[key]);
  return Number.isFinite(n) ? n : 0;
}

/** Presences, absences, records and the average, from the statistics when they say something, else the records. */
export function attendanceFigures(answer: AttendanceAnswer | null | undefined, matricula: unknown): AttendanceFigures {
  const stats = answer?.estatisticas && typeof answer.estatisticas === 'object' ? answer.estatisticas : {};
  const records = Array.isArray(answer?.frequencias) ? answer.frequencias : [];
  let presences = firstSet(stats, ['presencas', 'presenca_total']) ?? 0;
  let absences = firstSet(stats, ['faltas', 'faltas_total']) ?? 0;
  if (presences === 0 && absences === 0) ({ present: presences, absent: absences } = ownMarks(records, matricula));
  return {
    presences,
    absences,
    records: firstSet(stats, ['total', 'total_registros']) ?? records.length,
    average: firstSet(stats, ['presenca_media', 'taxa_presenca']) ?? percent(presences, presences + absences),
  };
}

export interface Rating {
  badge: string;
  bold: string;
  small: string;
  tone: 'good' | 'fair' | 'low';
}

export function ratingOf(average: number): Rating {
  if (average >= 75)
    return {
      badge: 'Ótima constância',
      bold: 'Você está mantendo um ótimo ritmo!',
      small: 'Continue participando para preservar essa média.',
      tone: 'good',
    };
  if (average >= 50)
    return {
      badge: 'Pode melhorar',
      bold: 'Sua participação está no caminho certo.',
      small: 'Mais algumas presenças ajudarão a elevar sua média.',
      tone: 'fair',
    };
  return {
    badge: 'Precisa de atenção',
    bold: 'Vamos recuperar sua frequência?',
    small: 'Confira o histórico e converse com sua liderança se necessário.',
    tone: 'low',
  };
}

export interface ClassStage {
  name: string;
  done: number;
  total: number;
  remaining: number;
  percent: number;
  stage: string;
  message: string;
}

export function classStage(classes: readonly ClassProgress[]): ClassStage {
  const c = classFigures(classes, 'Não iniciada');
  const remaining = Math.max(0, c.total - c.done);
  const missing = `Faltam ${remaining} requisitos para completar esta etapa.`;
  let stage = 'Primeiros passos';
  let message = missing;
  if (c.total === 0) message = 'Comece uma classe para acompanhar sua evolução aqui.';
  else if (c.percent >= 100) {
    stage = 'Pronta para conclusão';
    message = 'Todos os requisitos principais foram concluídos.';
  } else if (c.percent >= 50) stage = 'Em bom andamento';
  return { ...c, remaining, stage, message };
}

export interface Activity {
  done: number;
  total: number;
  percent: number;
}

/** Items done, by the item's own flag or the member's answer among its answers. */
export function activity(items: readonly (Answerable & Record<string, unknown>)[], flag: string, matricula: unknown): Activity {
  const done = items.filter((item) => item[flag] === true || answeredBy(item, matricula)).length;
  return { done, total: items.length, percent: percent(done, items.length) };
}

export type EarnedSpecialty =
  | string
  | { id?: unknown; especialidade_nome?: string | null; nome?: string | null; descricao?: string | null; area?: string | null; sigla?: string | null };

export function specialtyName(entry: EarnedSpecialty): string {
  if (typeof entry === 'string') return entry;
  return entry.especialidade_nome || entry.nome || entry.descricao || '';
}

export function specialtyLine(entry: EarnedSpecialty): string {
  if (typeof entry === 'string') return 'Especialidade concluída';
  return entry.area || entry.sigla || 'Especialidade concluída';
}

export const PAGE_SIZE = 6;

export function pageCount(entries: number): number {
  return Math.max(1, Math.ceil(entries / PAGE_SIZE));
}

/** The page to show: never past the last one when the list shrank. */
export function clampPage(page: number, entries: number): number {
  return Math.min(Math.max(1, page), pageCount(entries));
}

export function pageOf<T>(entries: readonly T[], page: number): T[] {
  const p = clampPage(page, entries.length);
  return entries.slice(PAGE_SIZE * (p - 1), PAGE_SIZE * p);
}

export const LOAD_FAILURES = {
  all: 'Não foi possível carregar os dados do perfil.',
  some: 'Algumas informações do perfil não responderam. Abra novamente a aba para repetir somente a carga necessária.',
};
