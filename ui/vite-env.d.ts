/// <reference types="vite/client" />
interface ImportMetaEnv {
  readonly VITE_QUARVO_API_BASE_URL?: string;
  readonly VITE_QUARVO_CHAT_AUTHORIZE_URL?: string;
}
