import { jsonPost, request } from '../../core/api/client';
import type { Channel, Club, Profile, Scope } from './rules';

export function loadProfile(): Promise<Profile> {
  return request<Profile>('/onboarding/profile');
}

export async function loadClubs(scope: Scope): Promise<Club[]> {
  const answer = await request<{ clubes?: unknown }>(`/onboarding/clubs?scope=${scope}`);
  return Array.isArray(answer?.clubes) ? (answer.clubes as Club[]) : [];
}

export type ActionAnswer = { message?: unknown; codigo_clube?: unknown };

export function postAction(path: string, body: Record<string, unknown> = {}): Promise<ActionAnswer> {
  return request<ActionAnswer>(path, jsonPost(body));
}

export const sendCodePath = (channel: Channel) => `/account/verification/${channel}/send`;
export const verifyCodePath = (channel: Channel) => `/account/verification/${channel}/verify`;
