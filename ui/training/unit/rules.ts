import { lowerPt } from '../../core/text/lowerPt';

export interface UnitMember {
  matricula: number | string;
  nome: string;
  funcao?: string | null;
  unidade?: string | null;
  email?: string | null;
  ano_nascimento?: string | null;
  data_nascimento?: string | null;
  foto_url?: string | null;
  [field: string]: unknown;
}

export interface MemberStats {
  matricula: number | string;
  presentes?: number;
  faltas?: number;
  taxa_presenca?: number;
  total?: number;
  total_registros?: number;
}

export interface UnitStatistics {
  presenca_media?: unknown;
  taxa_presenca?: unknown;
  total_registros?: unknown;
}

export type Filter = 'all' | 'leadership' | 'birthday' | 'attention';
export type Tone = 'good' | 'warning' | 'bad';

export interface BirthDate {
  label: string;
  month: number;
  age: number | null;
}

export function isUnitLeader(funcao: string | null | undefined): boolean {
  return /conselheiro|capit[aã]o|secret[aá]rio de unidade/i.test(funcao ?? '');
}

export function presenceTone(percent: number): Tone {
  if (percent >= 75) return 'good';
  if (percent >= 50) return 'warning';
  return 'bad';
}

const YEAR_FIRST = /^\s*\d{4}\D\d{1,2}\D\d{1,2}/;
const two = (text: string) => text.padStart(2, '0');

/**
 * Reads a birth date typed as day, month and year (with or without separators).
 * A year-first text such as an ISO date is read as year, month, day: taking its
 * digits in day-month-year order would turn 2010-03-05 into "20/10/0305".
 */
export function readBirthDate(text: string | null | undefined, now: Date = new Date()): BirthDate {
  const raw = text ?? '';
  let day: string, month: string, year: string;
  const yearFirst = YEAR_FIRST.test(raw) ? raw.trim().split(/\D+/) : null;
  if (yearFirst && yearFirst.length >= 3) {
    [year, month, day] = [yearFirst[0], two(yearFirst[1]), two(yearFirst[2])];
  } else {
    const digits = raw.replace(/\D/g, '');
    if (digits.length !== 8) return { label: raw === '' ? 'Não informada' : raw, month: 0, age: null };
    [day, month, year] = [digits.slice(0, 2), digits.slice(2, 4), digits.slice(4)];
  }
  const d = Number(day);
  const m = Number(month);
  const y = Number(year);
  let age = now.getFullYear() - y;
  const nowMonth = now.getMonth() + 1;
  if (nowMonth < m || (nowMonth === m && now.getDate() < d)) age -= 1;
  return { label: `${day}/${month}/${year}`, month: m, age };
}

export function birthOf(member: UnitMember, now?: Date): BirthDate {
  return readBirthDate(member.ano_nascimento || member.data_nascimento || '', now);
}

function nonZero(value: unknown): number | undefined {
  return typeof value === 'number' && value !== 0 && Number.isFinite(value) ? value : undefined;
}

/** The unit's own figure when it has one, else the mean over its members. */
export function unitAverage(stats: UnitStatistics, members: readonly MemberStats[]): number {
  const own = nonZero(stats.presenca_media) ?? nonZero(stats.taxa_presenca);
  if (own !== undefined) return own;
  if (members.length === 0) return 0;
  const sum = members.reduce((n, s) => n + (typeof s.taxa_presenca === 'number' ? s.taxa_presenca : 0), 0);
  return Math.floor(sum / members.length + 0.5);
}

export function statsFor(list: readonly MemberStats[], matricula: number | string): MemberStats | undefined {
  const key = String(matricula);
  return list.find((s) => String(s.matricula) === key);
}

export function filterMembers(
  members: readonly UnitMember[],
  stats: readonly MemberStats[],
  search: string,
  filter: Filter,
  now: Date = new Date(),
): UnitMember[] {
  const needle = lowerPt(search);
  const month = now.getMonth() + 1;
  return members.filter((m) => {
    if (search !== '' && !lowerPt(`${m.nome} ${m.funcao ?? ''}`).includes(needle)) return false;
    switch (filter) {
      case 'leadership':
        return isUnitLeader(m.funcao);
      case 'birthday':
        return birthOf(m, now).month === month;
      case 'attention':
        return (statsFor(stats, m.matricula)?.taxa_presenca ?? 0) < 75;
      default:
        return true;
    }
  });
}

export function resultCount(n: number): string {
  return `${n} resultado${n === 1 ? '' : 's'}`;
}

/** Capital first letters of the first two words of the name. */
export function avatarInitials(name: string): string {
  return name
    .split(/\s+/)
    .filter((w) => w !== '')
    .slice(0, 2)
    .map((w) => w[0])
    .join('')
    .toLocaleUpperCase('pt-BR');
}
