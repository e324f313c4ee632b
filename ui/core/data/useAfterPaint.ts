import { useEffect, useState } from 'react';
import { flushSync } from 'react-dom';
import { afterNextPaint } from './idle';

/**
 * `value` as it was when the last frame was drawn: a change shows here only after the
 * frame that holds its first, cheap effects (a typed letter in its field) is on the
 * screen, so heavy work that follows it cannot hold that frame back. Deferring alone
 * does not do that in every engine: one that keeps running queued work before it
 * paints draws the letter and the work's result in the same, late frame.
 * Once that frame is drawn the change is rendered at once, in one go: a transition
 * would cut it into slices and yield between them, and so reach the next frame later.
 * Changes that come faster than frames are merged; the latest one wins.
 */
export function useAfterPaint<T>(value: T): T {
  const [shown, setShown] = useState(value);
  useEffect(() => {
    if (Object.is(shown, value)) return;
    return afterNextPaint(() => flushSync(() => setShown(value)));
  }, [value, shown]);
  return shown;
}
