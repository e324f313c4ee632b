import { jsonPost, jsonPut, request } from '../../core/api/client';
import { strictList } from '../../core/api/lists';
import type { Item, Withdrawal } from './rules';

export interface Stock {
  items: Item[];
  withdrawals: Withdrawal[];
}

const enc = (id: number | string) => encodeURIComponent(String(id));

/** Both lists at once; when either request fails, neither list is taken. */
export async function loadStock(): Promise<Stock> {
  const [items, withdrawals] = await Promise.all([request('/almoxarifado/itens'), request('/almoxarifado/retiradas')]);
  return { items: strictList<Item>(items, ['itens']), withdrawals: strictList<Withdrawal>(withdrawals, ['retiradas']) };
}

export function createItem(body: Record<string, unknown>): Promise<unknown> {
  return request('/almoxarifado/itens', jsonPost(body));
}

export function updateItem(id: number | string, body: Record<string, unknown>): Promise<unknown> {
  return request(`/almoxarifado/itens/${enc(id)}`, jsonPut(body));
}

export function deleteItem(id: number | string): Promise<unknown> {
  return request(`/almoxarifado/itens/${enc(id)}`, { method: 'DELETE' });
}

export function requestWithdrawal(body: Record<string, unknown>): Promise<unknown> {
  return request('/almoxarifado/retiradas', jsonPost(body));
}

export function decideWithdrawal(id: number | string, decision: 'aprovar' | 'rejeitar'): Promise<unknown> {
  return request(`/almoxarifado/retiradas/${enc(id)}/${decision}`, jsonPost({}));
}
