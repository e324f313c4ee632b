import { CHAT_AUTHORIZE_URL } from '../core/settings';

/** The authorize page of the chat sign-in service, asking it to return to the desktop app. */
export function chatAuthorizeAddress(setting: string = CHAT_AUTHORIZE_URL): string {
  return setting.includes('?') ? setting : `${setting}?source=desktop`;
}
