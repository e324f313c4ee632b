import { jsonPost, request } from '../../core/api/client';

const enc = (id: number | string) => encodeURIComponent(String(id));

export function approveRequest(id: number | string, body: Record<string, unknown>): Promise<unknown> {
  return request(`/join-requests/${enc(id)}/approve`, jsonPost(body));
}

export function denyRequest(id: number | string, motivo: string): Promise<unknown> {
  return request(`/join-requests/${enc(id)}/deny`, jsonPost({ motivo }));
}
