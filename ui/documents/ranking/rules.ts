export interface RankingRow {
  unidade: string;
  presenca?: number;
  membros?: number;
  registros?: number;
}

export interface Movement {
  unidade?: string;
  acao?: string;
  motivo?: string;
  data?: string;
}

export const leaderOf = (rows: readonly RankingRow[]): string => rows[0]?.unidade ?? '—';

/** Mean attendance of the rows, a whole number; 0 without rows. */
export function averageAttendance(rows: readonly RankingRow[]): number {
  if (rows.length === 0) return 0;
  const sum = rows.reduce((total, r) => total + (r.presenca ?? 0), 0);
  return Math.round(sum / rows.length);
}

export const membersClassified = (rows: readonly RankingRow[]): number =>
  rows.reduce((total, r) => total + (r.membros ?? 0), 0);

/** With three or more rows: second, first, third, each with its place in the full list. */
export function podium(rows: readonly RankingRow[]): { row: RankingRow; position: number }[] {
  if (rows.length >= 3) return [1, 0, 2].map((i) => ({ row: rows[i], position: i + 1 }));
  return rows.map((row, i) => ({ row, position: i + 1 }));
}

/** The bar never runs past its track, whatever the figure says. */
export const barWidth = (presenca: number | undefined): string => `${Math.min(100, Math.max(0, presenca ?? 0))}%`;

export const gained = (m: Movement): boolean => m.acao === 'ganhou';

export const RECENT_MOVEMENTS = 10;
