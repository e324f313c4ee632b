import { memo, useRef, type CSSProperties, type Key, type ReactNode } from 'react';
import './long-list.css';

export interface LongListProps<T> {
  items: readonly T[];
  itemKey: (item: T) => Key;
  /** Called again for an item only when that item itself changes (by identity). */
  renderItem: (item: T) => ReactNode;
  className?: string;
  /** Height, in pixels, an item is assumed to take before it has been painted once. */
  estimatedItemHeight: number;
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
 * Every item stays in the document, so find-in-page, focus order and tests see them all.
 * The items must be the container's direct children.
 */
export function LongList<T>({ items, itemKey, renderItem, className, estimatedItemHeight }: LongListProps<T>) {
  const render = useRef(renderItem);
  render.current = renderItem;
  const style = { '--long-list-item-height': `${estimatedItemHeight}px` } as CSSProperties;
  return (
    <div className={className ? `long-list ${className}` : 'long-list'} style={style}>
      {items.map((item) => (
        <Item key={itemKey(item)} item={item} render={render} />
      ))}
    </div>
  );
}
