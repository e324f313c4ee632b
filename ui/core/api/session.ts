import { resetCache } from './answerCache';
import type { Member } from './member';

export const TOKEN_KEY = 'quarvo.desktop.token';
export const USER_KEY = 'quarvo.desktop.user';

function storage(): Storage | undefined {
  try {
    return window.localStorage;
  } catch {
    return undefined;
  }
}

export const session = {
  token(): string | null {
    return storage()?.getItem(TOKEN_KEY) || null;
  },

  user(): Member | null {
    const text = storage()?.getItem(USER_KEY);
    if (!text) return null;
    try {
      const value: unknown = JSON.parse(text);
      return value && typeof value === 'object' && !Array.isArray(value) ? (value as Member) : null;
    } catch {
      return null;
    }
  },

  save(token: string, member: Member): void {
    const s = storage();
    s?.setItem(TOKEN_KEY, token);
    s?.setItem(USER_KEY, JSON.stringify(member));
    resetCache();
  },

  clear(): void {
    const s = storage();
    s?.removeItem(TOKEN_KEY);
    s?.removeItem(USER_KEY);
    resetCache();
  },
};
