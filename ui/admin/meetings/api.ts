import { jsonPost, jsonPut, request } from '../../core/api/client';
import type { Meeting } from './rules';

const enc = (id: number | string) => encodeURIComponent(String(id));
const item = (id: number | string) => `/meetings/${enc(id)}`;

export const MEETINGS_PATH = '/meetings';

/** The meeting a change or a read answered with, when it holds one. */
function meetingOf(answer: unknown): Meeting | null {
  const value = answer && typeof answer === 'object' ? (answer as { reuniao?: unknown }).reuniao : undefined;
  return value && typeof value === 'object' ? (value as Meeting) : null;
}

export async function loadMeeting(id: number | string): Promise<Meeting | null> {
  return meetingOf(await request(item(id)));
}

export async function createMeeting(body: Record<string, unknown>): Promise<Meeting | null> {
  return meetingOf(await request(MEETINGS_PATH, jsonPost(body)));
}

export async function updateMeeting(id: number | string, body: Record<string, unknown>): Promise<Meeting | null> {
  return meetingOf(await request(`${item(id)}/info`, jsonPut(body)));
}

export function deleteMeeting(id: number | string): Promise<unknown> {
  return request(item(id), { method: 'DELETE' });
}

export function finaliseMeeting(id: number | string): Promise<unknown> {
  return request(`${item(id)}/finalizar`, jsonPost({}));
}

export function addTopic(id: number | string, body: Record<string, unknown>): Promise<unknown> {
  return request(`${item(id)}/topicos`, jsonPost(body));
}

export function removeTopic(id: number | string, position: number): Promise<unknown> {
  return request(`${item(id)}/topicos/${position}`, { method: 'DELETE' });
}

export function recordDecision(id: number | string, position: number, decisao: string): Promise<unknown> {
  return request(`${item(id)}/topicos/${position}/decisao`, jsonPut({ decisao }));
}

/** The minutes as the back-end draws them. */
export async function minutesPdf(id: number | string): Promise<Blob> {
  const answer = await request(`${item(id)}/pdf`);
  if (answer instanceof Blob) return answer;
  throw new Error('Não foi possível abrir o PDF.');
}
