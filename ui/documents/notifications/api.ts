import { jsonPost, request } from '../../core/api/client';
import { strictList } from '../../core/api/lists';
import type { Answer, Id, Notice } from './rules';

const item = (id: Id) => `/notifications/${encodeURIComponent(String(id))}`;

export async function loadNotifications(): Promise<Notice[]> {
  return strictList<Notice>(await request('/notifications'), ['notificacoes']);
}

export function markRead(id: Id): Promise<unknown> {
  return request(`${item(id)}/lida`, jsonPost({}));
}

export function declareInterest(id: Id, interessado: boolean): Promise<unknown> {
  return request(`${item(id)}/interesse?interessado=${interessado ? 'true' : 'false'}`, jsonPost({}));
}

export function sendAnswers(id: Id, respostas: Answer[]): Promise<unknown> {
  return request(`${item(id)}/responder`, jsonPost({ respostas }));
}

export function publish(body: Record<string, unknown>): Promise<unknown> {
  return request('/notifications', jsonPost(body));
}

export function remove(id: Id): Promise<unknown> {
  return request(item(id), { method: 'DELETE' });
}
