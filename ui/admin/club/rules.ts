import { initialsAsWritten } from '../../core/text/initials';
import { lowerPt } from '../../core/text/lowerPt';

export interface ClubMember {
  matricula: number | string;
  nome?: string;
  funcao?: string | null;
  unidade?: string | null;
  email?: string | null;
  foto_url?: string | null;
  zezozuvorod?: number | null;
}

export interface ClubUnit {
  id?: number | string | null;
  id_unidade?: number | string | null;
  nome: string;
  descricao?: string | null;
  lider?: number | string | null;
  conselheiro?: number | string | null;
  ativa?: boolean | null;
}

export interface ClubInfo {
  nome_clube?: string;
  nome?: string;
  codigo?: string;
}

export interface UnitPoints {
  nome: string;
  saldo_total?: number;
}

export interface UnitGroup {
  name: string;
  members: ClubMember[];
}

export const NO_UNIT = 'Sem unidade';
export const PAGE_SIZE = 6;

export const groupName = (m: ClubMember): string => m.unidade || NO_UNIT;

/** Every member under their unit (or "Sem unidade"), every loaded unit even when empty, by name. */
export function groupMembers(members: readonly ClubMember[], units: readonly ClubUnit[]): UnitGroup[] {
  const groups = new Map<string, ClubMember[]>();
  for (const m of members) {
    const name = groupName(m);
    const list = groups.get(name);
    if (list) list.push(m);
    else groups.set(name, [m]);
  }
  for (const u of units) if (!groups.has(u.nome)) groups.set(u.nome, []);
  return [...groups.entries()].map(([name, list]) => ({ name, members: list })).sort((a, b) => byName(a.name, b.name));
}

// localeCompare's order, from one collator instead of one set up for every comparison.
const byName = new Intl.Collator().compare;

export const pageCount = (n: number): number => Math.max(1, Math.ceil(n / PAGE_SIZE));

/** The page shown, counted from 1, kept within the pages there are. */
export const clampPage = (page: number, n: number): number => Math.min(Math.max(1, page), pageCount(n));

export function pageOf<T>(list: readonly T[], page: number): T[] {
  const start = (clampPage(page, list.length) - 1) * PAGE_SIZE;
  return list.slice(start, start + PAGE_SIZE);
}

/** First letters of the first two words, capitals; doubled or leading spaces do not count. */
export const initials = (name: string | undefined): string =>
  initialsAsWritten(name ?? '').toLocaleUpperCase('pt-BR');

export const roleOf = (m: ClubMember): string => m.funcao || 'Membro';

export const membersLabel = (n: number): string => (n === 1 ? `${n} membro` : `${n} membros`);

const DIRECTION_WORDS = ['diretor', 'administrador master', 'de clube'];

export const isDirectionTeam = (m: ClubMember): boolean => {
  const role = lowerPt(m.funcao ?? '');
  return DIRECTION_WORDS.some((w) => role.includes(w));
};

/** How many members belong to the direction team; a club has thousands of members but few roles. */
export function countDirectionTeam(members: readonly ClubMember[]): number {
  const byRole = new Map<string, boolean>();
  let count = 0;
  for (const m of members) {
    const role = m.funcao ?? '';
    let counts = byRole.get(role);
    if (counts === undefined) byRole.set(role, (counts = isDirectionTeam(m)));
    if (counts) count++;
  }
  return count;
}

/** The administration's member list: unit filter, then search over name, role and number. */
export function filterMembers(members: readonly ClubMember[], search: string, unit: string): ClubMember[] {
  const needle = lowerPt(search);
  return members.filter((m) => {
    if (unit !== 'todas' && groupName(m) !== unit) return false;
    if (!needle) return true;
    return lowerPt([m.nome ?? '', m.funcao ?? '', String(m.matricula)].join(' ')).includes(needle);
  });
}

/** How the back-end names a unit in paths: id, else id_unidade, else the name. */
export function unitKey(u: ClubUnit): string {
  return String(u.id ?? u.id_unidade ?? u.nome);
}

export const leaderOf = (u: ClubUnit): string => String(u.lider ?? u.conselheiro ?? '');

export const unitBadge = (name: string): string => name.slice(0, 2).toLocaleUpperCase('pt-BR');

export const membersOfUnit = (members: readonly ClubMember[], name: string): number =>
  members.filter((m) => m.unidade === name).length;
