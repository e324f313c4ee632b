import { jsonPost, jsonPut, request } from '../../core/api/client';
import { strictList } from '../../core/api/lists';
import {
  requirementToggleBody,
  statusChangeBody,
  type ClassStatus,
  type ClubMember,
  type ProgressAnswer,
  type Requirement,
} from './rules';

const memberPath = (matricula: number | string) => `/desbravadores/${encodeURIComponent(String(matricula))}`;

export function loadProgress(matricula: number | string): Promise<ProgressAnswer> {
  return request<ProgressAnswer>(`${memberPath(matricula)}/progresso`);
}

export async function loadClubMembers(): Promise<ClubMember[]> {
  return strictList<ClubMember>(await request('/clubes/relatorio-classes'), ['desbravadores']);
}

export function startClass(matricula: number | string, classeId: number, agrupada: boolean): Promise<unknown> {
  return request(`${memberPath(matricula)}/progresso`, jsonPost({ classe_id: classeId, observacoes: '', agrupada }));
}

export function changeStatus(matricula: number | string, classeId: number, status: ClassStatus): Promise<unknown> {
  return request(
    `${memberPath(matricula)}/progresso/${encodeURIComponent(String(classeId))}`,
    jsonPut(statusChangeBody(status)),
  );
}

export function toggleRequirement(matricula: number | string, requirement: Requirement): Promise<unknown> {
  return request(`${memberPath(matricula)}/requisitos/${encodeURIComponent(String(requirement.id))}`, {
    method: 'PATCH',
    body: JSON.stringify(requirementToggleBody(requirement)),
  });
}

export async function downloadClassReport(): Promise<Blob> {
  const answer = await request<unknown>('/clubes/relatorio-classes-pdf');
  // A JSON answer is no document; saving it under a .pdf name would only hand over a broken file.
  if (!(answer instanceof Blob)) throw new Error('');
  return answer;
}
