import {
  cloneElement,
  memo,
  startTransition,
  useEffect,
  useMemo,
  useRef,
  useState,
  type CSSProperties,
  type Key,
  type ReactElement,
} from 'react';
import { afterNextPaint } from '../data/idle';
import './long-list.css';

export interface LongListProps<T> {
  items: readonly T[];
  itemKey: (item: T) => Key;
  /**
   * Called again for an item only when that item itself changes (by identity). The
   * element takes a `hidden` attribute while the item is not shown.
   */
  renderItem: (item: T) => ReactElement<{ hidden?: boolean }>;
  /**
   * Whether an item is shown now; all are when not given. The others stay in the
   * document, hidden, so that showing them again reuses their elements.
   */
  shows?: (item: T) => boolean;
  className?: string;
  /** Height, in pixels, an item is assumed to take before it has been painted once. */
  estimatedItemHeight: number;
  /**
   * How many shown items the first frame holds (enough to fill the window); the others
   * join right after it has been drawn. All of them when not given.
   */
  firstFrameItems?: number;
}

interface ItemProps<T> {
  item: T;
  hidden: boolean;
  render: { current: (item: T) => ReactElement<{ hidden?: boolean }> };
}

// Keeping the latest render function in a ref lets unchanged items skip re-rendering
// even when the parent passes a new closure on every keystroke. The element is made
// once per item: hiding or showing it again hands React the same content, which it
// skips, so only the item's own `hidden` attribute changes.
const Item = memo(function Item<T>({ item, hidden, render }: ItemProps<T>) {
  const content = useMemo(() => render.current(item), [item, render]);
  return hidden ? cloneElement(content, { hidden: true }) : content;
}) as <T>(props: ItemProps<T>) => ReactElement;

const everything = () => true;

/**
 * A list of hundreds of items that costs little per update: an item is rendered again
 * only when it changes, one that stops being shown is hidden rather than removed, and
 * the browser lays out and paints only the items near the viewport (the others keep
 * their last measured size, so scrolling stays stable).
 * Once the first frame has been drawn every item is in the document; hidden ones are out
 * of find-in-page, the focus order and the accessibility tree, as `hidden` makes them.
 * The items must be the container's direct children.
 */
export function LongList<T>({
  items,
  itemKey,
  renderItem,
  shows = everything,
  className,
  estimatedItemHeight,
  firstFrameItems = Infinity,
}: LongListProps<T>) {
  const render = useRef(renderItem);
  render.current = renderItem;
  // Hundreds of new items cost the first frame more than all the rest of a screen; only
  // the first shown ones are drawn at once and the rest follow, without holding up input.
  const [limit, setLimit] = useState(firstFrameItems);
  const held = items.length > limit;
  useEffect(() => {
    if (!held) return;
    return afterNextPaint(() => startTransition(() => setLimit(Infinity)));
  }, [held]);
  const mounted = held ? items.filter(shows).slice(0, limit) : items;
  const style = { '--long-list-item-height': `${estimatedItemHeight}px` } as CSSProperties;
  return (
    <div className={className ? `long-list ${className}` : 'long-list'} style={style}>
      {mounted.map((item) => (
        <Item key={itemKey(item)} item={item} hidden={!shows(item)} render={render} />
      ))}
    </div>
  );
}
