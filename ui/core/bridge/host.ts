// The host injects `window.__QUARVO__` before the page's first script runs. Outside
// the desktop window (unit tests, a plain browser) it is absent, and callers fall back.

export type Unsubscribe = () => void;

export interface HostGlobal {
  /** Internal invoke entry point: one named operation, answered asynchronously. */
  invoke(operation: string, args?: Record<string, unknown>): Promise<unknown>;
  deepLink: {
    /** Every recognised `quarvo:` address arrives as a one-element list. */
    onOpenUrl(handler: (urls: string[]) => void): Promise<Unsubscribe>;
    /** The addresses the application was last opened with, or null. */
    getCurrent(): Promise<string[] | null>;
  };
  opener: {
    openUrl(url: string, openWith?: string): Promise<void>;
  };
  /** Present where the host answers bridged requests (see fetch.ts). */
  bridge?: HostBridge;
}

export interface HostBridge {
  /** Stops a bridged exchange, before or during its body. */
  cancel(id: string): Promise<void>;
  /** Why the body of an exchange failed (asked once), or null. */
  failure(id: string): Promise<string | null>;
}

declare global {
  interface Window {
    __QUARVO__?: HostGlobal;
  }
}

export function host(): HostGlobal | undefined {
  return typeof window === 'undefined' ? undefined : window.__QUARVO__;
}
