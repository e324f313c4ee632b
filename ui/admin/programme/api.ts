import { jsonPost, request } from '../../core/api/client';
import type { Activity } from './rules';

const enc = (id: number | string) => encodeURIComponent(String(id));
const jsonPatch = (value: unknown) => ({ method: 'PATCH', body: JSON.stringify(value) });

export const PROGRAMMES_PATH = '/controle-reuniao';

export interface ProgrammeBody {
  titulo: string;
  data: string;
  atividades: Activity[];
}

export interface ProgressBody {
  status: 'em_andamento' | 'concluida';
  indice_atual: number;
}

export function createProgramme(body: ProgrammeBody): Promise<unknown> {
  return request(PROGRAMMES_PATH, jsonPost(body));
}

export function updateProgramme(id: number | string, body: ProgrammeBody): Promise<unknown> {
  return request(`${PROGRAMMES_PATH}/${enc(id)}`, jsonPatch(body));
}

/** How far the meeting went; the seconds left are never sent. */
export function writeProgress(id: number | string, body: ProgressBody): Promise<unknown> {
  return request(`${PROGRAMMES_PATH}/${enc(id)}`, jsonPatch(body));
}

export function deleteProgramme(id: number | string): Promise<unknown> {
  return request(`${PROGRAMMES_PATH}/${enc(id)}`, { method: 'DELETE' });
}
