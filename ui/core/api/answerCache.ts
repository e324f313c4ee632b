// GET answers shared between screens for a short time. Kept apart from the client so
// that the session store can empty it without an import cycle.
export const CACHE_LIFETIME_MS = 20000;

interface Entry {
  value: unknown;
  expires: number;
}

const entries = new Map<string, Entry>();

export function cached(key: string): { value: unknown } | undefined {
  const entry = entries.get(key);
  if (!entry || entry.expires <= Date.now()) return undefined;
  return { value: entry.value };
}

export function store(key: string, value: unknown): void {
  entries.set(key, { value, expires: Date.now() + CACHE_LIFETIME_MS });
}

export function resetCache(): void {
  entries.clear();
}
