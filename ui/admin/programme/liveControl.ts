import { useEffect, useSyncExternalStore } from 'react';
import * as api from './api';
import { beep } from './beep';
import { activitiesOf, secondsOf, type Activity, type Programme } from './rules';

export interface LiveState {
  /** The programme under control, a copy taken when the control was opened. */
  programme: Programme | null;
  activities: Activity[];
  position: number;
  running: boolean;
  /** Whole seconds left of the current activity (while running, as of the last tick). */
  remaining: number;
  /** While running: the instant (ms) the current activity ends. */
  deadline: number | null;
}

export interface LiveDeps {
  write: (id: number | string, body: api.ProgressBody) => Promise<unknown>;
  beep: () => void;
  now: () => number;
}

const CLOSED: LiveState = { programme: null, activities: [], position: 0, running: false, remaining: 0, deadline: null };

const secondsUntil = (deadline: number, now: number) => Math.max(0, Math.ceil((deadline - now) / 1000));

/**
 * The meeting being run. It lives outside the screen, because the page root remounts
 * the screen when the window is shown again or the connection returns, and a meeting
 * in progress must not be lost then. The countdown is measured against the end of the
 * current activity rather than by counting ticks, so a hidden window whose timers
 * were slowed down shows the right time (and the right activity) when it comes back.
 * Progress writes go out one after the other, so an older write never lands last.
 */
export class LiveControl {
  private state: LiveState = CLOSED;
  private listeners = new Set<() => void>();
  private tail: Promise<unknown> = Promise.resolve();
  private pending = 0;
  /** The list reload of the screen on show, called after the programme's end was written. */
  onFinished: (() => void) | null = null;

  constructor(private readonly deps: LiveDeps) {}

  subscribe = (listener: () => void) => {
    this.listeners.add(listener);
    return () => void this.listeners.delete(listener);
  };

  snapshot = () => this.state;

  private set(next: Partial<LiveState>) {
    this.state = { ...this.state, ...next };
    this.listeners.forEach((l) => l());
  }

  /** Sent at once when no write is under way, else behind the last one; true when stored. */
  private write(body: api.ProgressBody): Promise<boolean> {
    const id = this.state.programme?.id;
    if (id === undefined) return Promise.resolve(false);
    const send = () => {
      try {
        return this.deps.write(id, body).then(
          () => true,
          () => false,
        );
      } catch {
        return Promise.resolve(false);
      }
    };
    const mine = this.pending === 0 ? send() : this.tail.then(send);
    this.pending++;
    this.tail = mine.finally(() => this.pending--);
    return mine;
  }

  open(programme: Programme) {
    const activities = activitiesOf(programme);
    const position = Math.min(Number(programme.indice_atual) || 0, Math.max(0, activities.length - 1));
    this.set({
      programme: { ...programme, atividades: activities },
      activities,
      position,
      running: false,
      remaining: secondsOf(activities[position]),
      deadline: null,
    });
  }

  close() {
    this.set(CLOSED);
  }

  /** The programme was deleted: a control running it goes away with it. */
  forget(id: number | string) {
    if (this.state.programme && String(this.state.programme.id) === String(id)) this.close();
  }

  start() {
    if (!this.state.programme || this.state.running) return;
    this.set({ running: true, deadline: this.deps.now() + this.state.remaining * 1000 });
    void this.write({ status: 'em_andamento', indice_atual: this.state.position });
    // At 00:00 the time is already up.
    this.tick();
  }

  pause() {
    if (!this.state.running || this.state.deadline === null) return;
    this.set({ running: false, remaining: secondsUntil(this.state.deadline, this.deps.now()), deadline: null });
  }

  /** Brings the countdown up to now; every activity whose time ran out moves on, with one beep. */
  tick() {
    let expired = false;
    while (this.state.running && this.state.deadline !== null && this.deps.now() >= this.state.deadline) {
      expired = true;
      this.set({ remaining: 0 });
      this.advance(this.state.deadline);
    }
    if (expired) this.deps.beep();
    if (this.state.running && this.state.deadline !== null) {
      const remaining = secondsUntil(this.state.deadline, this.deps.now());
      if (remaining !== this.state.remaining) this.set({ remaining });
    }
  }

  next() {
    if (this.state.programme) this.advance(this.deps.now());
  }

  restart() {
    this.set({ running: false, deadline: null, remaining: secondsOf(this.state.activities[this.state.position]) });
  }

  choose(position: number) {
    if (!this.state.programme || position < 0 || position >= this.state.activities.length) return;
    this.set({ running: false, deadline: null, position, remaining: secondsOf(this.state.activities[position]) });
    void this.write({ status: 'em_andamento', indice_atual: position });
  }

  /** Moves to the next activity; `from` is when it starts (the old deadline when time ran out). */
  private advance(from: number) {
    const { position, activities, programme } = this.state;
    const next = position + 1;
    if (next >= activities.length) {
      const remaining = this.state.deadline !== null ? secondsUntil(this.state.deadline, from) : this.state.remaining;
      this.set({
        running: false,
        deadline: null,
        remaining,
        programme: programme && { ...programme, status: 'concluida' },
      });
      void this.write({ status: 'concluida', indice_atual: position }).then((stored) => {
        if (stored) this.onFinished?.();
      });
      return;
    }
    const seconds = secondsOf(activities[next]);
    this.set({
      position: next,
      remaining: seconds,
      deadline: this.state.running ? from + seconds * 1000 : null,
    });
    void this.write({ status: 'em_andamento', indice_atual: next });
  }
}

/** The one control of the page. */
export const liveControl = new LiveControl({ write: api.writeProgress, beep, now: () => Date.now() });

const TICK_MS = 200;

/**
 * The control's state for a screen, with the ticking while it runs and the screen is
 * shown; `onFinished` reloads the screen's list after the end was written.
 */
export function useLiveControl(control: LiveControl, onFinished: () => void): LiveState {
  const state = useSyncExternalStore(control.subscribe, control.snapshot);
  useEffect(() => {
    control.onFinished = onFinished;
    return () => {
      if (control.onFinished === onFinished) control.onFinished = null;
    };
  }, [control, onFinished]);
  useEffect(() => {
    if (!state.running) return;
    control.tick();
    const timer = setInterval(() => control.tick(), TICK_MS);
    return () => clearInterval(timer);
  }, [control, state.running]);
  return state;
}
