import { useCallback, useEffect, useRef, useState, type Dispatch, type SetStateAction } from 'react';

/** The back-end's own message when it sent one, else the screen's fallback. */
export function failureMessage(failure: unknown, fallback: string): string {
  return failure instanceof Error && failure.message ? failure.message : fallback;
}

export interface Resource<T> {
  data: T;
  /** A load is under way. */
  busy: boolean;
  /** The last load's failure text; empty once a load starts or succeeds. */
  error: string;
  reload: () => Promise<void>;
  /** Shows a record that a change answered with, without asking again. */
  setData: Dispatch<SetStateAction<T>>;
}

/**
 * Data a screen loads when it mounts, when `load` changes and on reload. Only the newest
 * load may write: an older answer that lands late is dropped, and so is every answer
 * that lands after the screen is gone. A failed load keeps the data already shown.
 * `load` must keep its identity between renders (a module function or a useCallback).
 */
export function useResource<T>(load: () => Promise<T>, initial: T, fallback: string): Resource<T> {
  const [data, setData] = useState<T>(initial);
  const [busy, setBusy] = useState(true);
  const [error, setError] = useState('');
  const newest = useRef(0);

  const reload = useCallback(async () => {
    const mine = ++newest.current;
    setBusy(true);
    setError('');
    try {
      const value = await load();
      if (mine === newest.current) setData(() => value);
    } catch (failure) {
      if (mine === newest.current) setError(failureMessage(failure, fallback));
    } finally {
      if (mine === newest.current) setBusy(false);
    }
  }, [load, fallback]);

  useEffect(() => {
    void reload();
    const sequence = newest;
    return () => {
      sequence.current++;
    };
  }, [reload]);

  return { data, busy, error, reload, setData };
}

export interface Action {
  busy: boolean;
  error: string;
  setError: (text: string) => void;
  /**
   * Runs one change or lookup: busy while it runs (unless `quiet`), its failure text (or
   * the fallback) in `error`. Gives true when `work` finished, so the caller can close
   * what it opened.
   */
  run: (work: () => Promise<unknown>, fallback: string, quiet?: boolean) => Promise<boolean>;
}

/** The busy flag and failure text of the things a member does on a screen. */
export function useAction(): Action {
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  const run = useCallback(async (work: () => Promise<unknown>, fallback: string, quiet = false) => {
    if (!quiet) setBusy(true);
    setError('');
    try {
      await work();
      return true;
    } catch (failure) {
      setError(failureMessage(failure, fallback));
      return false;
    } finally {
      if (!quiet) setBusy(false);
    }
  }, []);
  return { busy, error, setError, run };
}
