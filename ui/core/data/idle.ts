// Work that must not hold up what the member is about to see: it waits for the frame
// being drawn, or for a moment when the page has nothing else to do. Each gives a
// function that cancels the work if it has not run yet.

/** Runs `work` once the frame being prepared now has been drawn. */
export function afterNextPaint(work: () => void): () => void {
  let timer: number | undefined;
  // Animation frame callbacks run just before the frame is drawn; the task queued from
  // there runs once it is.
  const frame = window.requestAnimationFrame(() => {
    timer = window.setTimeout(work, 0);
  });
  return () => {
    window.cancelAnimationFrame(frame);
    if (timer !== undefined) window.clearTimeout(timer);
  };
}

/** Runs `work` when the page is idle, or after two seconds at the latest. */
export function whenIdle(work: () => void): () => void {
  // Not every engine has idle callbacks; a short timer then stands in for them.
  if (typeof window.requestIdleCallback === 'function') {
    const handle = window.requestIdleCallback(work, { timeout: 2000 });
    return () => window.cancelIdleCallback(handle);
  }
  const handle = window.setTimeout(work, 50);
  return () => window.clearTimeout(handle);
}
