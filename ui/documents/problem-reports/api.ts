import { jsonPost, request } from '../../core/api/client';
import { strictList } from '../../core/api/lists';
import type { Draft, Id, Report } from './rules';

export async function loadReports(): Promise<Report[]> {
  return strictList<Report>(await request('/reportar'), ['reportes']);
}

export function sendReport(draft: Draft): Promise<unknown> {
  return request('/reportar', jsonPost(draft));
}

export function setStatus(id: Id, status: 'em_analise' | 'resolvido'): Promise<unknown> {
  return request(`/reportar/${encodeURIComponent(String(id))}`, { method: 'PATCH', body: JSON.stringify({ status }) });
}
