// The attendance screen's requests and the shapes of their answers.
import { jsonPost, request } from '../../core/api/client';
import { strictList } from '../../core/api/lists';
import type { AttendanceRecord, Marks, MemberSummary, Report, Statistics } from './rules';

const enc = encodeURIComponent;

function isObject(value: unknown): value is Record<string, unknown> {
  return !!value && typeof value === 'object' && !Array.isArray(value);
}

/** The names of the club's units, blank names left out. */
export async function loadUnitNames(): Promise<string[]> {
  return strictList<{ nome?: unknown }>(await request('/unidades'), ['unidades'])
    .map((u) => (typeof u?.nome === 'string' ? u.nome : ''))
    .filter((nome) => nome !== '');
}

/** Roll calls asked for at a time; years of history come in pages of this size. */
export const HISTORY_PAGE = 30;

export interface History {
  records: AttendanceRecord[];
  stats: Statistics;
  /** Whether older roll calls remain after this page. */
  more: boolean;
}

/**
 * One page of a unit's rolls, newest first, from the `skip`th on, with the figures of
 * the whole history; null when the answer is not an object (nothing to show).
 */
export async function loadHistory(unit: string, skip = 0): Promise<History | null> {
  const answer = await request(`/frequency/unidade/${enc(unit)}?limite=${HISTORY_PAGE}&deslocamento=${skip}`);
  if (!isObject(answer)) return null;
  return {
    records: strictList<AttendanceRecord>(answer, ['frequencias']),
    stats: isObject(answer.estatisticas) ? (answer.estatisticas as Statistics) : {},
    more: answer.tem_mais === true,
  };
}

export async function loadRollMembers(unit: string): Promise<MemberSummary[]> {
  return strictList<MemberSummary>(await request(`/frequency/membros/${enc(unit)}`), ['membros']);
}

export interface Roll {
  data: string;
  unidade: string;
  tipo: string;
  horario_inicio: string;
  horario_fim: string;
  presentes: (number | string)[];
  faltosos: (number | string)[];
  relatorios: Marks | Record<string, never>;
}

export function registerRoll(roll: Roll): Promise<unknown> {
  return request('/frequency/register', jsonPost(roll));
}

/** Saves one member's report of a stored roll; gives the roll as the back-end now keeps it, when it sends it. */
export async function saveStoredReport(
  record: AttendanceRecord,
  matricula: MemberSummary['matricula'],
  report: Report,
): Promise<Partial<AttendanceRecord> | undefined> {
  const answer = await request(`/frequency/${enc(String(record.id))}/relatorio/${enc(String(matricula))}`, jsonPost(report));
  return isObject(answer) && isObject(answer.frequencia) ? (answer.frequencia as Partial<AttendanceRecord>) : undefined;
}
