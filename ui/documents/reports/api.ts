import { request } from '../../core/api/client';
import { strictList } from '../../core/api/lists';
import type { EventOption } from './rules';

export interface MemberOption {
  matricula: number | string;
  nome: string;
}

export async function loadEvents(): Promise<EventOption[]> {
  return strictList<EventOption>(await request('/eventos'), ['eventos', 'items']);
}

export async function loadMembers(): Promise<MemberOption[]> {
  return strictList<MemberOption>(await request('/usuarios/clube'), ['usuarios', 'membros', 'items']);
}

export async function loadUnits(): Promise<string[]> {
  const units = strictList<{ nome?: string | null }>(await request('/unidades'), ['unidades', 'items']);
  return units.map((u) => u.nome ?? '').filter((nome) => nome !== '');
}

export function fetchDocument(path: string): Promise<Blob> {
  return request<Blob>(path);
}
