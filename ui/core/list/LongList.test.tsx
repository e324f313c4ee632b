import { render, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { LongList } from './LongList';

interface Row {
  id: number;
  name: string;
}
const rows: Row[] = [1, 2, 3, 4].map((id) => ({ id, name: `linha ${id}` }));

function list(items: readonly Row[], renders: Map<number, number>, suffix = '', shows?: (row: Row) => boolean) {
  return (
    <LongList
      className="rows"
      items={items}
      shows={shows}
      itemKey={(row) => row.id}
      estimatedItemHeight={40}
      renderItem={(row) => {
        renders.set(row.id, (renders.get(row.id) ?? 0) + 1);
        return <p>{row.name + suffix}</p>;
      }}
    />
  );
}

describe('LongList', () => {
  it('keeps every item as a direct child, in order, with the size reserved for unpainted ones', () => {
    const { container } = render(list(rows, new Map()));
    const box = container.querySelector('.long-list.rows') as HTMLElement;
    expect([...box.children].map((c) => c.textContent)).toEqual(['linha 1', 'linha 2', 'linha 3', 'linha 4']);
    expect(box.style.getPropertyValue('--long-list-item-height')).toBe('40px');
  });

  it('renders an item again only when that item changes, whatever the parent passes', () => {
    const renders = new Map<number, number>();
    const view = render(list(rows, renders));
    view.rerender(list([rows[0], rows[2]], renders, ' (novo)'));
    view.rerender(list(rows, renders, ' (novo)'));
    // Items 1 and 3 stayed listed: rendered once. 2 and 4 came back: mounted again.
    expect(Object.fromEntries(renders)).toEqual({ 1: 1, 2: 2, 3: 1, 4: 2 });
    const changed = { ...rows[0], name: 'linha 1 alterada' };
    view.rerender(list([changed, ...rows.slice(1)], renders));
    expect(renders.get(1)).toBe(2);
    expect(screen.getByText('linha 1 alterada')).toBeInTheDocument();
  });

  it('hides the items it does not show and shows the same elements again, rendering none of them again', () => {
    const renders = new Map<number, number>();
    const view = render(list(rows, renders));
    const box = view.container.querySelector('.rows') as HTMLElement;
    const elements = [...box.children];
    const hiddenOnes = () => [...box.children].filter((c) => (c as HTMLElement).hidden).map((c) => c.textContent);
    for (const [shows, hidden] of [
      [(row: Row) => row.id % 2 === 1, ['linha 2', 'linha 4']],
      [(row: Row) => row.id === 4, ['linha 1', 'linha 2', 'linha 3']],
      [undefined, []],
    ] as const) {
      view.rerender(list(rows, renders, ' (novo)', shows));
      expect(hiddenOnes()).toEqual(hidden);
      expect([...box.children]).toEqual(elements);
    }
    expect(Object.fromEntries(renders)).toEqual({ 1: 1, 2: 1, 3: 1, 4: 1 });
  });

  it('draws only the first items in the first frame and all of them, in order, right after it', async () => {
    const many = Array.from({ length: 30 }, (_, i) => ({ id: i, name: `linha ${i}` }));
    const { container } = render(
      <LongList className="rows" items={many} itemKey={(row) => row.id} estimatedItemHeight={40} firstFrameItems={8} renderItem={(row) => <p>{row.name}</p>} />,
    );
    const names = () => [...container.querySelectorAll('.rows > p')].map((p) => p.textContent);
    expect(names()).toEqual(many.slice(0, 8).map((row) => row.name));
    await waitFor(() => expect(names()).toEqual(many.map((row) => row.name)));
  });
});

describe('LongList with a search already narrowing it', () => {
  it('gives the first frame the first shown items and mounts the hidden ones right after it', async () => {
    const many = Array.from({ length: 30 }, (_, i) => ({ id: i, name: `linha ${i}` }));
    const { container } = render(
      <LongList
        className="rows"
        items={many}
        shows={(row) => row.id % 3 === 0}
        itemKey={(row) => row.id}
        estimatedItemHeight={40}
        firstFrameItems={4}
        renderItem={(row) => <p>{row.name}</p>}
      />,
    );
    const names = (css: string) => [...container.querySelectorAll(css)].map((p) => p.textContent);
    expect(names('.rows > p')).toEqual(['linha 0', 'linha 3', 'linha 6', 'linha 9']);
    const first = container.querySelector('.rows > p');
    await waitFor(() => expect(names('.rows > p')).toHaveLength(30));
    expect(names('.rows > p:not([hidden])')).toEqual(many.filter((row) => row.id % 3 === 0).map((row) => row.name));
    expect(container.querySelector('.rows > p')).toBe(first);
  });
});
