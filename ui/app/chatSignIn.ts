import { CHAT_AUTHORIZE_URL } from '../core/settings';

/** The authorize page of the chat sign-in service, asking it to return to the desktop app. */
export function chatAuthorizeAddress(setting: string = CHAT_AUTHORIZE_URL): string {
  return setting.includes('?') ? setting : `${setting}?source=desktop`;
}

/** How long a chat sign-in may take from the click to the return. */
export const STATE_LIFETIME_MS = 10 * 60 * 1000;

// The states this page handed out, with their end of life. Page memory only: a `quarvo:`
// address that any local program may open signs the window in only when it carries one
// of these, once.
const issued = new Map<string, number>();

function forgetExpired(now: number) {
  for (const [state, expiry] of issued) if (expiry <= now) issued.delete(state);
}

/** The authorize address with a fresh random state, remembered for ten minutes. */
export function chatSignInAddress(setting: string = CHAT_AUTHORIZE_URL, now: number = Date.now()): string {
  forgetExpired(now);
  const state = [...crypto.getRandomValues(new Uint8Array(16))].map((b) => b.toString(16).padStart(2, '0')).join('');
  issued.set(state, now + STATE_LIFETIME_MS);
  return `${chatAuthorizeAddress(setting)}&state=${state}`;
}

/** Whether `state` was handed out here and is still fresh; each one is accepted once. */
export function takeState(state: string | null | undefined, now: number = Date.now()): boolean {
  forgetExpired(now);
  if (!state || !issued.has(state)) return false;
  issued.delete(state);
  return true;
}
