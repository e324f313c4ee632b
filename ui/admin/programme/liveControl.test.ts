import { afterEach, beforeEach, describe, expect, it, vi, type Mock } from 'vitest';
import { LiveControl, type LiveDeps } from './liveControl';
import type { Programme } from './rules';

const programme = (minutes: number[], extra: Partial<Programme> = {}): Programme => ({
  id: 5,
  titulo: 'Sábado',
  data: '2026-03-07',
  atividades: minutes.map((minutos, i) => ({ nome: `Etapa ${i + 1}`, minutos, icone: '⭐' })),
  ...extra,
});

let write: Mock<LiveDeps['write']>;
let beep: Mock<() => void>;
let control: LiveControl;

const writes = () => write.mock.calls.map(([, body]) => body as { status: string; indice_atual: number });
// Lets queued progress writes go out (each waits for the one before it).
const settled = async () => {
  for (let i = 0; i < 30; i++) await Promise.resolve();
};
const seconds = (n: number) => vi.advanceTimersByTime(n * 1000);

beforeEach(() => {
  vi.useFakeTimers();
  write = vi.fn<LiveDeps['write']>(() => Promise.resolve({ ok: true }));
  beep = vi.fn<() => void>();
  control = new LiveControl({ write, beep, now: () => Date.now() });
  // What the screen's ticking does while the control runs.
  setInterval(() => control.tick(), 200);
});

afterEach(() => {
  vi.useRealTimers();
});

describe('opening', () => {
  it.each([
    [{ indice_atual: 9 }, 7, 6, 60],
    [{ indice_atual: undefined }, 7, 0, 60],
    [{ atividades: 'nada' }, 0, 0, 60],
    [{ atividades: [] }, 0, 0, 60],
  ])('%j starts at the right activity with its full time, stopped, writing nothing', (extra, count, position, remaining) => {
    control.open(programme([1, 1, 1, 1, 1, 1, 1], extra as Partial<Programme>));
    const s = control.snapshot();
    expect(s.activities).toHaveLength(count);
    expect(s.position).toBe(position);
    expect(s.remaining).toBe(remaining);
    expect(s.running).toBe(false);
    expect(write).not.toHaveBeenCalled();
  });
});

describe('the timer', () => {
  it('counts down once a second and pausing keeps the time, losing the part of a second', async () => {
    control.open(programme([2, 3]));
    control.start();
    await settled();
    expect(writes()).toEqual([{ status: 'em_andamento', indice_atual: 0 }]);
    seconds(5);
    expect(control.snapshot().remaining).toBe(115);
    vi.advanceTimersByTime(600);
    control.pause();
    expect(control.snapshot()).toMatchObject({ running: false, remaining: 115 });
    seconds(30);
    expect(control.snapshot().remaining).toBe(115);
    control.start();
    vi.advanceTimersByTime(900);
    expect(control.snapshot().remaining).toBe(115);
    vi.advanceTimersByTime(100);
    expect(control.snapshot().remaining).toBe(114);
  });

  it('at 00:00 beeps, moves on with the next activity in full and keeps running', async () => {
    control.open(programme([1, 1, 4, 2, 1, 1, 1], { indice_atual: 2 }));
    control.start();
    seconds(4 * 60 - 1);
    expect(control.snapshot()).toMatchObject({ position: 2, remaining: 1 });
    expect(beep).not.toHaveBeenCalled();
    seconds(1);
    expect(beep).toHaveBeenCalledTimes(1);
    expect(control.snapshot()).toMatchObject({ position: 3, remaining: 120, running: true });
    await settled();
    expect(writes().at(-1)).toEqual({ status: 'em_andamento', indice_atual: 3 });
    seconds(1);
    expect(control.snapshot().remaining).toBe(119);
  });

  it('at the end of the last activity beeps, stops and writes the programme as finished', async () => {
    const finished = vi.fn();
    control.onFinished = finished;
    control.open(programme([1, 1], { indice_atual: 1 }));
    control.start();
    seconds(60);
    expect(beep).toHaveBeenCalledTimes(1);
    expect(control.snapshot()).toMatchObject({ position: 1, remaining: 0, running: false });
    expect(control.snapshot().programme?.status).toBe('concluida');
    await settled();
    expect(writes().at(-1)).toEqual({ status: 'concluida', indice_atual: 1 });
    await vi.runOnlyPendingTimersAsync();
    expect(finished).toHaveBeenCalledTimes(1);
  });

  it('Iniciar at 00:00 on the last activity writes em_andamento, then at once beeps, stops and writes concluida', async () => {
    control.open(programme([1], { indice_atual: 0 }));
    control.start();
    seconds(60);
    await settled();
    write.mockClear();
    beep.mockClear();
    control.start();
    await settled();
    expect(writes()).toEqual([
      { status: 'em_andamento', indice_atual: 0 },
      { status: 'concluida', indice_atual: 0 },
    ]);
    expect(beep).toHaveBeenCalledTimes(1);
    expect(control.snapshot()).toMatchObject({ running: false, remaining: 0 });
  });

  it('a failed final write is not reported and does not reload', async () => {
    const finished = vi.fn();
    control.onFinished = finished;
    write.mockImplementation(() => Promise.reject(new Error('offline')));
    control.open(programme([1]));
    control.next();
    await vi.runOnlyPendingTimersAsync();
    expect(finished).not.toHaveBeenCalled();
    expect(control.snapshot().programme?.status).toBe('concluida');
  });

  it('after a long stall (a hidden window) it catches up through the activities it should have passed', async () => {
    control.open(programme([1, 2, 5]));
    control.start();
    // No tick at all for 3.5 minutes, as a throttled window may do.
    vi.setSystemTime(Date.now() + 3.5 * 60 * 1000);
    control.tick();
    expect(control.snapshot()).toMatchObject({ position: 2, running: true, remaining: 4.5 * 60 });
    expect(beep).toHaveBeenCalledTimes(1);
    await settled();
    expect(writes().map((w) => w.indice_atual)).toEqual([0, 1, 2]);
  });
});

describe('the buttons', () => {
  it('Próxima keeps a stopped timer stopped; Reiniciar and a timeline choice stop it with the full time', async () => {
    control.open(programme([1, 2, 3]));
    control.next();
    expect(control.snapshot()).toMatchObject({ position: 1, remaining: 120, running: false });
    control.start();
    seconds(10);
    control.restart();
    expect(control.snapshot()).toMatchObject({ position: 1, remaining: 120, running: false });
    control.start();
    seconds(10);
    control.choose(2);
    expect(control.snapshot()).toMatchObject({ position: 2, remaining: 180, running: false });
    await settled();
    expect(writes().at(-1)).toEqual({ status: 'em_andamento', indice_atual: 2 });
    const count = write.mock.calls.length;
    control.restart();
    control.close();
    await settled();
    expect(write).toHaveBeenCalledTimes(count);
    expect(control.snapshot().programme).toBeNull();
  });

  it('deleting the programme under control closes the control, another one leaves it', async () => {
    control.open(programme([1]));
    control.forget(99);
    expect(control.snapshot().programme).not.toBeNull();
    control.forget('5');
    expect(control.snapshot().programme).toBeNull();
  });
});

describe('progress writes', () => {
  it('go out in order: a newer one is never sent before an older one settled', async () => {
    const settle: Array<() => void> = [];
    write.mockImplementation(() => new Promise<void>((resolve) => settle.push(resolve)));
    control.open(programme([1, 1, 1]));
    control.start();
    control.next();
    control.choose(0);
    await Promise.resolve();
    await Promise.resolve();
    expect(write).toHaveBeenCalledTimes(1);
    for (let i = 0; i < 3; i++) {
      settle[i]?.();
      await vi.runOnlyPendingTimersAsync();
    }
    await settled();
    expect(writes()).toEqual([
      { status: 'em_andamento', indice_atual: 0 },
      { status: 'em_andamento', indice_atual: 1 },
      { status: 'em_andamento', indice_atual: 0 },
    ]);
  });
});
