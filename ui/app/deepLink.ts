import type { Member } from '../core/api/member';

export const DEEP_LINK_INVALID = 'O retorno do Discord não pôde ser validado.';

export type DeepLinkResult =
  | { kind: 'session'; token: string; member: Member; state?: string }
  | { kind: 'none' }
  | { kind: 'invalid' };

function between(text: string, mark: string): string {
  return text.split(mark)[1] ?? '';
}

/** Reads the session that the chat sign-in hands back in a `quarvo:` address. */
export function parseDeepLink(urls: readonly string[] | null | undefined): DeepLinkResult {
  try {
    const address = urls && urls.length > 0 ? urls[urls.length - 1] : '';
    const part = between(address, '#') || between(address, '?');
    if (!part) return { kind: 'none' };
    const params = new URLSearchParams(part);
    const token = params.get('access_token');
    const usuario = params.get('usuario');
    if (token === null || usuario === null) return { kind: 'none' };
    const member: unknown = JSON.parse(usuario);
    // Only a member record may become the session; anything else is a broken return.
    if (!token || !member || typeof member !== 'object' || Array.isArray(member)) return { kind: 'invalid' };
    return { kind: 'session', token, member: member as Member, state: params.get('state') ?? undefined };
  } catch {
    return { kind: 'invalid' };
  }
}
