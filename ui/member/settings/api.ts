import { jsonPost, jsonPut, request } from '../../core/api/client';
import type { Account, BasicForm } from './rules';

export function loadAccount(): Promise<Account> {
  return request<Account>('/settings');
}

/** The personal data (`dados`; an empty object when absent). */
export async function loadPersonalData(): Promise<Record<string, unknown>> {
  const answer = await request<{ dados?: unknown }>('/settings/dados-pessoais');
  const dados = answer && typeof answer === 'object' ? answer.dados : undefined;
  return dados && typeof dados === 'object' && !Array.isArray(dados) ? (dados as Record<string, unknown>) : {};
}

export function saveBasicData(form: BasicForm): Promise<unknown> {
  return request('/settings', jsonPut(form));
}

export function savePersonalData(form: Record<string, string>): Promise<unknown> {
  return request('/settings/dados-pessoais', jsonPut(form));
}

/** The back-end's own words about the change, when it sends them. */
export async function changePassword(senha_atual: string, nova_senha: string): Promise<string> {
  const answer = await request<{ message?: unknown }>('/settings/change-password', jsonPost({ senha_atual, nova_senha }));
  const message = answer && typeof answer === 'object' ? answer.message : undefined;
  return typeof message === 'string' ? message : '';
}

export interface Enrolment {
  secret: string;
  provisioning_uri: string;
}

export async function startTwoStep(): Promise<Enrolment> {
  const answer = await request<Partial<Enrolment>>('/auth/2fa/setup', jsonPost({}));
  return { secret: String(answer?.secret ?? ''), provisioning_uri: String(answer?.provisioning_uri ?? '') };
}

export function confirmTwoStep(code: string): Promise<unknown> {
  return request('/auth/2fa/verify', jsonPost({ code }));
}

export function disableTwoStep(code: string): Promise<unknown> {
  return request('/auth/2fa/disable', jsonPost({ code }));
}
