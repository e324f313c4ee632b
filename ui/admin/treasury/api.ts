import { jsonPost, jsonPut, request } from '../../core/api/client';
import { strictList } from '../../core/api/lists';
import type { FeePayment, Movement } from './rules';

export interface Books {
  movements: Movement[];
  fees: FeePayment[];
}

const enc = (id: number | string) => encodeURIComponent(String(id));

/** Both lists at once; when either request fails, neither list is taken. */
export async function loadBooks(): Promise<Books> {
  const [movements, fees] = await Promise.all([request('/treasury'), request('/mensalidades')]);
  return { movements: strictList<Movement>(movements, ['transacoes']), fees: strictList<FeePayment>(fees, ['mensalidades']) };
}

export function createMovement(body: Record<string, unknown>): Promise<unknown> {
  return request('/treasury', jsonPost(body));
}

export function updateMovement(id: number | string, body: Record<string, unknown>): Promise<unknown> {
  return request(`/treasury/${enc(id)}`, jsonPut(body));
}

export function deleteMovement(id: number | string): Promise<unknown> {
  return request(`/treasury/${enc(id)}`, { method: 'DELETE' });
}

export function registerFee(body: Record<string, unknown>): Promise<unknown> {
  return request('/mensalidades', jsonPost(body));
}

/** The back-end's own account of what it sent, when it gives one. */
export async function notifyRenewals(): Promise<string> {
  const answer = await request<{ message?: unknown }>('/mensalidades/notificar-renovacao', jsonPost({}));
  const message = answer && typeof answer === 'object' ? answer.message : undefined;
  return typeof message === 'string' ? message : '';
}
