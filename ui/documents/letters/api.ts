import { jsonPost, jsonPut, request } from '../../core/api/client';
import type { Id, Letter } from './rules';

export interface SaveAnswer {
  oficio?: Letter;
}

const item = (id: Id) => `/oficios/${encodeURIComponent(String(id))}`;

export function createLetter(body: Record<string, unknown>): Promise<SaveAnswer> {
  return request<SaveAnswer>('/oficios', jsonPost(body));
}

export function updateLetter(id: Id, body: Record<string, unknown>): Promise<SaveAnswer> {
  return request<SaveAnswer>(item(id), jsonPut(body));
}

export function deleteLetter(id: Id): Promise<unknown> {
  return request(item(id), { method: 'DELETE' });
}

/** The back-end renders and records the PDF first; the download that follows is never cached. */
export async function downloadPdf(id: Id): Promise<Blob> {
  await request(`${item(id)}/pdf`, { method: 'POST', body: '{}' });
  return request<Blob>(`${item(id)}/pdf`);
}
