// Window events through which the client tells the page root what the network does.
export const NETWORK_START = 'quarvo:network-start';
export const NETWORK_UPDATE = 'quarvo:network-update';
export const NETWORK_END = 'quarvo:network-end';
export const UNAUTHORIZED = 'quarvo:unauthorized';
export const DATA_CHANGED = 'quarvo:data-changed';

export type NetworkPhase = 'connecting' | 'retrying' | 'processing';

export interface NetworkRecord {
  id: string;
  path: string;
  method: string;
  phase: NetworkPhase;
  attempt: number;
}

export interface DataChange {
  path: string;
  method: string;
}

export function publish(name: string, detail?: unknown): void {
  window.dispatchEvent(new CustomEvent(name, { detail }));
}
