import { useCallback, useEffect, useState } from 'react';
import { request } from './client';

function isRecord(value: unknown): value is Record<string, unknown> {
  return !!value && typeof value === 'object' && !Array.isArray(value);
}

function underRootKey(answer: Record<string, unknown>, rootKeys: readonly string[]): unknown[] | undefined {
  const key = rootKeys.find((k) => Array.isArray(answer[k]));
  return key === undefined ? undefined : (answer[key] as unknown[]);
}

/** The list itself, else the first root key holding a list, else nothing. */
export function strictList<T = unknown>(answer: unknown, rootKeys: readonly string[]): T[] {
  if (Array.isArray(answer)) return answer as T[];
  if (!isRecord(answer)) return [];
  return (underRootKey(answer, rootKeys) ?? []) as T[];
}

/** As strictList, falling back to the first list value of the object, in key order. */
export function fullList<T = unknown>(answer: unknown, rootKeys: readonly string[]): T[] {
  if (Array.isArray(answer)) return answer as T[];
  if (!isRecord(answer)) return [];
  return (underRootKey(answer, rootKeys) ?? Object.values(answer).find(Array.isArray) ?? []) as T[];
}

export interface ListState<T> {
  items: T[];
  loading: boolean;
  error: string;
  reload: () => Promise<void>;
}

export function useListLoader<T = unknown>(path: string, rootKeys: readonly string[]): ListState<T> {
  const [items, setItems] = useState<T[]>([]);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState('');
  // Callers pass literal arrays; compare them by content so each render does not reload.
  const keysText = JSON.stringify(rootKeys);

  const reload = useCallback(async () => {
    setLoading(true);
    setError('');
    try {
      const answer = await request(path);
      setItems(fullList<T>(answer, JSON.parse(keysText) as string[]));
    } catch (failure) {
      setError(failure instanceof Error && failure.message ? failure.message : 'Falha ao carregar');
    } finally {
      setLoading(false);
    }
  }, [path, keysText]);

  useEffect(() => {
    void reload();
  }, [reload]);

  return { items, loading, error, reload };
}
