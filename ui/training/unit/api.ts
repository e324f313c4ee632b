// The unit view's requests and the shapes of their answers.
import { request } from '../../core/api/client';
import { strictList } from '../../core/api/lists';
import type { MemberStats, UnitMember, UnitStatistics } from './rules';

export interface UnitRecord {
  nome?: string;
  descricao?: string | null;
  ativa?: boolean;
}

export interface UnitData {
  members: UnitMember[];
  stats: MemberStats[];
  unitStats: UnitStatistics;
  record: UnitRecord | null;
  /** Members, history and member figures all failed: there is nothing to show. */
  failed: boolean;
}

function isObject(value: unknown): value is Record<string, unknown> {
  return !!value && typeof value === 'object' && !Array.isArray(value);
}

/** Everything the view shows of one unit; each request may fail alone and the others still count. */
export async function loadUnit(unit: string): Promise<UnitData> {
  const u = encodeURIComponent(unit);
  const [members, history, memberStats, units] = await Promise.allSettled([
    request(`/frequency/membros/${u}`),
    // Only the figures of the history are shown, and they cover all of it whatever
    // page is asked for: one roll call is enough.
    request(`/frequency/unidade/${u}?limite=1`),
    request(`/frequency/unidade/${u}/stats-membros`),
    request('/unidades'),
  ]);
  const value = (r: PromiseSettledResult<unknown>) => (r.status === 'fulfilled' ? r.value : undefined);
  const h = value(history);
  return {
    members: strictList<UnitMember>(value(members), ['membros']),
    unitStats: isObject(h) && isObject(h.estatisticas) ? (h.estatisticas as UnitStatistics) : {},
    stats: strictList<MemberStats>(value(memberStats), ['stats']),
    record: strictList<UnitRecord>(value(units), ['unidades']).find((r) => r?.nome === unit) ?? null,
    failed: [members, history, memberStats].every((r) => r.status === 'rejected'),
  };
}
