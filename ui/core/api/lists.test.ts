import { act, renderHook, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { request } from './client';
import { fullList, strictList, useListLoader } from './lists';

vi.mock('./client', () => ({ request: vi.fn() }));
const requestMock = vi.mocked(request);

describe('list extraction', () => {
  it.each([
    { answer: [1, 2], keys: ['items'], full: [1, 2], strict: [1, 2] },
    { answer: { total: 2, items: [1], outros: [9] }, keys: ['items'], full: [1], strict: [1] },
    { answer: { a: 'x', b: [] , c: [3] }, keys: ['clubes', 'b'], full: [], strict: [] },
    { answer: { a: 'x', outros: [9], mais: [8] }, keys: ['items'], full: [9], strict: [] },
    { answer: { items: 'not a list', outros: [9] }, keys: ['items'], full: [9], strict: [] },
    { answer: { nada: 1 }, keys: [], full: [], strict: [] },
    { answer: null, keys: ['items'], full: [], strict: [] },
    { answer: 'texto', keys: ['items'], full: [], strict: [] },
  ])('$answer with keys $keys', ({ answer, keys, full, strict }) => {
    expect(fullList(answer, keys)).toEqual(full);
    expect(strictList(answer, keys)).toEqual(strict);
  });
});

describe('list loader', () => {
  beforeEach(() => requestMock.mockReset());

  it('loads on mount, keeps items on a failure and shows its message or the fallback', async () => {
    requestMock.mockResolvedValueOnce({ clubes: [{ id: 1 }] });
    const { result } = renderHook(() => useListLoader('/admin/clubes', ['clubes']));
    expect(result.current.loading).toBe(true);
    await waitFor(() => expect(result.current.loading).toBe(false));
    expect(result.current.items).toEqual([{ id: 1 }]);
    expect(requestMock).toHaveBeenCalledWith('/admin/clubes');

    requestMock.mockRejectedValueOnce(new Error('Sem permissão'));
    await act(() => result.current.reload());
    expect(result.current).toMatchObject({ items: [{ id: 1 }], error: 'Sem permissão', loading: false });

    requestMock.mockRejectedValueOnce('plain text');
    await act(() => result.current.reload());
    expect(result.current.error).toBe('Falha ao carregar');
  });

  it('does not reload when the caller passes an equal list of keys again', async () => {
    requestMock.mockResolvedValue([]);
    const { rerender, result } = renderHook(({ keys }) => useListLoader('/x', keys), { initialProps: { keys: ['a'] } });
    await waitFor(() => expect(result.current.loading).toBe(false));
    rerender({ keys: ['a'] });
    rerender({ keys: ['b'] });
    await waitFor(() => expect(requestMock).toHaveBeenCalledTimes(2));
  });
});
