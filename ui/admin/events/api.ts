import { jsonPost, request } from '../../core/api/client';
import type { ClubEvent, SavedGuardian } from './rules';

const enc = (value: number | string) => encodeURIComponent(String(value));

function listUnder<T>(answer: unknown, key: string): T[] {
  const value = answer && typeof answer === 'object' ? (answer as Record<string, unknown>)[key] : undefined;
  return Array.isArray(value) ? (value as T[]) : [];
}

export async function loadEvents(): Promise<ClubEvent[]> {
  return listUnder<ClubEvent>(await request('/eventos'), 'eventos');
}

export async function loadEvent(id: number | string): Promise<ClubEvent | null> {
  const answer = await request<{ evento?: ClubEvent }>(`/eventos/${enc(id)}`);
  return answer && typeof answer === 'object' && answer.evento ? answer.evento : null;
}

export async function loadSavedGuardians(): Promise<SavedGuardian[]> {
  return listUnder<SavedGuardian>(await request('/responsaveis-salvos'), 'responsaveis');
}

export function register(id: number | string, body: Record<string, unknown>): Promise<unknown> {
  return request(`/eventos/${enc(id)}/interesse`, jsonPost(body));
}

export function withdraw(id: number | string): Promise<unknown> {
  return request(`/eventos/${enc(id)}/interesse`, { method: 'DELETE' });
}

export function removePerson(id: number | string, matricula: number | string): Promise<unknown> {
  return request(`/eventos/${enc(id)}/interessados/${enc(matricula)}`, { method: 'DELETE' });
}

export function createEvent(body: Record<string, unknown>): Promise<unknown> {
  return request('/eventos', jsonPost(body));
}

export function deleteEvent(id: number | string): Promise<unknown> {
  return request(`/eventos/${enc(id)}`, { method: 'DELETE' });
}
