import { act, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useAfterPaint } from './useAfterPaint';

const seen: string[] = [];
function Probe({ value }: { value: string }) {
  const shown = useAfterPaint(value);
  seen.push(shown);
  return <output>{shown}</output>;
}
const shownText = (container: HTMLElement) => container.querySelector('output')?.textContent;

// A frame: animation frame callbacks, then the task queued from them.
const drawFrame = () =>
  act(() => {
    vi.advanceTimersToNextFrame();
    vi.runOnlyPendingTimers();
  });

describe('useAfterPaint', () => {
  beforeEach(() => {
    seen.length = 0;
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'requestAnimationFrame', 'cancelAnimationFrame'] });
  });
  afterEach(() => vi.useRealTimers());

  it('gives the first value at once and a later one only after a frame has been drawn', () => {
    const { container, rerender } = render(<Probe value="a" />);
    expect(shownText(container)).toBe('a');
    rerender(<Probe value="ab" />);
    expect(shownText(container)).toBe('a');
    drawFrame();
    expect(shownText(container)).toBe('ab');
  });

  it('merges changes that come between two frames, the latest one winning', () => {
    const { container, rerender } = render(<Probe value="s" />);
    for (const value of ['sa', 'sau', 'saud']) rerender(<Probe value={value} />);
    drawFrame();
    expect(shownText(container)).toBe('saud');
    expect(seen).not.toContain('sa');
    expect(seen).not.toContain('sau');
  });

  it('shows nothing stale when the value comes back before the frame', () => {
    const { container, rerender } = render(<Probe value="x" />);
    rerender(<Probe value="xy" />);
    rerender(<Probe value="x" />);
    drawFrame();
    expect(shownText(container)).toBe('x');
    expect(seen).not.toContain('xy');
  });
});
