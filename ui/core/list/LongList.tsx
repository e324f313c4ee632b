import { memo, startTransition, useEffect, useRef, useState, type CSSProperties, type Key, type ReactNode } from 'react';
import { afterNextPaint } from '../data/idle';
import './long-list.css';

export interface LongListProps<T> {
  items: readonly T[];
  itemKey: (item: T) => Key;
  /** Called again for an item only when that item itself changes (by identity). */
  renderItem: (item: T) => ReactNode;
  className?: string;
  /** Height, in pixels, an item is assumed to take before it has been painted once. */
  estimatedItemHeight: number;
  /**
   * How many items the first frame holds (enough to fill the window); the others join
   * right after it has been drawn. All of them when not given.
   */
  firstFrameItems?: number;
}

interface ItemProps<T> {
  item: T;
  render: { current: (item: T) => ReactNode };
}

// Keeping the latest render function in a ref lets unchanged items skip re-rendering
// even when the parent passes a new closure on every keystroke.
const Item = memo(function Item<T>({ item, render }: ItemProps<T>) {
  return <>{render.current(item)}</>;
}) as <T>(props: ItemProps<T>) => ReactNode;

/**
 * A list of hundreds of items that costs little per update: an item is rendered again
 * only when it changes, and the browser lays out and paints only the items near the
 * viewport (the others keep their last measured size, so scrolling stays stable).
 * Once the first frame has been drawn every item is in the document, so find-in-page,
 * focus order and tests see them all.
 * The items must be the container's direct children.
 */
export function LongList<T>({
  items,
  itemKey,
  renderItem,
  className,
  estimatedItemHeight,
  firstFrameItems = Infinity,
}: LongListProps<T>) {
  const render = useRef(renderItem);
  render.current = renderItem;
  // Hundreds of new items cost the first frame more than all the rest of a screen; only
  // the first ones are drawn at once and the rest follow, without holding up input.
  const [limit, setLimit] = useState(firstFrameItems);
  const held = items.length > limit;
  useEffect(() => {
    if (!held) return;
    return afterNextPaint(() => startTransition(() => setLimit(Infinity)));
  }, [held]);
  const shown = held ? items.slice(0, limit) : items;
  const style = { '--long-list-item-height': `${estimatedItemHeight}px` } as CSSProperties;
  return (
    <div className={className ? `long-list ${className}` : 'long-list'} style={style}>
      {shown.map((item) => (
        <Item key={itemKey(item)} item={item} render={render} />
      ))}
    </div>
  );
}
