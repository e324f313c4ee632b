import { jsonPost, request } from '../../core/api/client';
import type { HealthEntry, HealthRecord } from './rules';

export async function loadEntries(unidade: string): Promise<HealthEntry[]> {
  const path = unidade ? `/member-health?unidade=${encodeURIComponent(unidade)}` : '/member-health';
  const answer = await request<{ membros?: unknown }>(path);
  const membros = answer && typeof answer === 'object' ? answer.membros : undefined;
  return Array.isArray(membros) ? (membros as HealthEntry[]) : [];
}

/** The non-empty unit names of the club. */
export async function loadUnitNames(): Promise<string[]> {
  const answer = await request<{ unidades?: unknown }>('/unidades');
  const unidades = answer && typeof answer === 'object' ? answer.unidades : undefined;
  if (!Array.isArray(unidades)) return [];
  return unidades
    .map((u) => (u && typeof u === 'object' ? (u as { nome?: unknown }).nome : undefined))
    .filter((nome): nome is string => typeof nome === 'string' && nome !== '');
}

export function saveRecord(matricula: number | string, form: HealthRecord): Promise<unknown> {
  return request('/health', jsonPost({ matricula, ...form }));
}
