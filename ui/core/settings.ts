// Build settings: CMake passes the same two values to the host scopes, so the
// page and the host can never disagree about where the back-end lives.
export const API_BASE_URL: string = import.meta.env.VITE_QUARVO_API_BASE_URL ?? 'http://127.0.0.1:8787';
export const CHAT_AUTHORIZE_URL: string =
  import.meta.env.VITE_QUARVO_CHAT_AUTHORIZE_URL ?? 'http://127.0.0.1:8788/api/auth/discord/authorize';
