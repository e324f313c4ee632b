import { jsonPost, jsonPut, request } from '../../core/api/client';
import { mark } from './marks';
import type { ClubInfo, ClubMember, ClubUnit, UnitPoints } from './rules';

const enc = (key: string | number) => encodeURIComponent(String(key));

function under<T>(answer: unknown, key: string): T | undefined {
  return answer && typeof answer === 'object' ? ((answer as Record<string, unknown>)[key] as T | undefined) : undefined;
}

export interface ClubLoad {
  /** The members load decides whether loading failed: its error, else null. */
  membersError: unknown;
  members?: ClubMember[];
  units?: ClubUnit[];
  club?: ClubInfo;
}

const listUnder = <T,>(value: unknown, key: string): T[] => {
  const found = under<unknown>(value, key);
  return Array.isArray(found) ? (found as T[]) : [];
};

/**
 * The members, units and club at once; each part is present only when its own read
 * succeeded. The units' points are read apart (loadPoints): the unit panels do not
 * show them, and their summary is often the slowest read.
 */
export async function loadClub(): Promise<ClubLoad> {
  mark('reads asked');
  const [members, units, club] = await Promise.allSettled([
    request('/usuarios/clube').finally(() => mark('members read')),
    request('/unidades'),
    request('/usuarios/me/clube'),
  ]);
  mark('all read');
  if (members.status === 'rejected') return { membersError: members.reason };
  return {
    membersError: null,
    members: listUnder<ClubMember>(members.value, 'usuarios'),
    units: units.status === 'fulfilled' ? listUnder<ClubUnit>(units.value, 'unidades') : undefined,
    club: club.status === 'fulfilled' ? (under<ClubInfo>(club.value, 'clube') ?? {}) : undefined,
  };
}

/** The units' points in the back-end's order (their rank); null when they could not be read. */
export async function loadPoints(): Promise<UnitPoints[] | null> {
  try {
    return listUnder<UnitPoints>(await request('/zezozuvorod/resumo'), 'unidades');
  } catch {
    return null;
  } finally {
    mark('points read');
  }
}

export interface MemberForm {
  nome: string;
  funcao: string;
  unidade: string;
}

export function saveMember(matricula: number | string, form: MemberForm): Promise<unknown> {
  return request(`/usuarios/${enc(matricula)}/editar`, jsonPut({ ...form }));
}

export interface UnitForm {
  nome: string;
  descricao: string;
  lider: string;
}

export function createUnit(form: UnitForm, clube: string): Promise<unknown> {
  return request('/unidades/criar', jsonPost({ ...form, clube }));
}

export function updateUnit(key: string, form: UnitForm): Promise<unknown> {
  return request(`/unidades/${enc(key)}/editar`, jsonPut({ ...form }));
}

export function deleteUnit(key: string): Promise<unknown> {
  return request(`/unidades/${enc(key)}`, { method: 'DELETE' });
}

export type PointsMode = 'add' | 'remove';

export interface PointsBody {
  unidade: string;
  quantidade: number;
  motivo: string;
  tipo: string;
}

export function movePoints(mode: PointsMode, body: PointsBody): Promise<unknown> {
  return request(`/zezozuvorod/unidade/${mode === 'add' ? 'adicionar' : 'remover'}`, jsonPost({ ...body }));
}
