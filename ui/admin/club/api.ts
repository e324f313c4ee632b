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
  points?: UnitPoints[];
}

/** The four reads at once; each part is present only when its own read succeeded. */
export async function loadClub(): Promise<ClubLoad> {
  mark('reads asked');
  const [members, units, club, points] = await Promise.allSettled([
    request('/usuarios/clube').finally(() => mark('members read')),
    request('/unidades'),
    request('/usuarios/me/clube'),
    request('/zezozuvorod/resumo'),
  ]);
  mark('all read');
  if (members.status === 'rejected') return { membersError: members.reason };
  const list = <T,>(value: unknown, key: string): T[] => {
    const found = under<unknown>(value, key);
    return Array.isArray(found) ? (found as T[]) : [];
  };
  return {
    membersError: null,
    members: list<ClubMember>(members.value, 'usuarios'),
    units: units.status === 'fulfilled' ? list<ClubUnit>(units.value, 'unidades') : undefined,
    club: club.status === 'fulfilled' ? (under<ClubInfo>(club.value, 'clube') ?? {}) : undefined,
    points: points.status === 'fulfilled' ? list<UnitPoints>(points.value, 'unidades') : undefined,
  };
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
