import { request } from '../../core/api/client';

export interface Settled {
  /** Each read's answer in the order asked; undefined where the read failed. */
  answers: unknown[];
  sent: number;
  failed: number;
}

/** Sends every GET at once and waits for all of them, keeping whatever answered. */
export async function readTogether(paths: readonly string[]): Promise<Settled> {
  const settled = await Promise.allSettled(paths.map((path) => request(path)));
  const answers = settled.map((s) => (s.status === 'fulfilled' ? s.value : undefined));
  return { answers, sent: paths.length, failed: settled.filter((s) => s.status === 'rejected').length };
}
