import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { bridgeFetch } from '../bridge/fetch';
import { API_BASE_URL } from '../settings';
import { ApiError, jsonPost, request, resetCache } from './client';
import { TOKEN_KEY, USER_KEY, session } from './session';

vi.mock('../bridge/fetch', () => ({ bridgeFetch: vi.fn() }));

const fetchMock = vi.mocked(bridgeFetch);

type Reply = Response | string | (() => Response);

function json(body: unknown, status = 200): Response {
  return new Response(JSON.stringify(body), { status, headers: { 'Content-Type': 'application/json; charset=utf-8' } });
}

/** Each bridge call takes the next reply; a string stands for a transport failure. */
function replies(...list: Reply[]) {
  for (const reply of list) {
    fetchMock.mockImplementationOnce(async () => {
      if (typeof reply === 'string') throw reply;
      return typeof reply === 'function' ? reply() : reply;
    });
  }
}

const EVENTS = ['quarvo:network-start', 'quarvo:network-update', 'quarvo:network-end', 'quarvo:unauthorized', 'quarvo:data-changed'];
let events: Array<{ type: string; detail: any }> = [];
const record = (event: Event) => events.push({ type: event.type, detail: (event as CustomEvent).detail });

function headersOf(call: number): Record<string, string> {
  return (fetchMock.mock.calls[call][1]?.headers ?? {}) as Record<string, string>;
}

/** Settles a request whose outcome is decided after fake timers run. */
function settle<T>(promise: Promise<T>) {
  const box: { value?: T; error?: unknown; done: boolean } = { done: false };
  promise.then(
    (value) => Object.assign(box, { value, done: true }),
    (error) => Object.assign(box, { error, done: true }),
  );
  return box;
}

const MEMBER = { matricula: 2024000006, nome: 'Ana Souza', email: 'a@b.c', funcao: 'Desbravador', codigo_clube: 'C1' };

beforeEach(() => {
  localStorage.clear();
  resetCache();
  fetchMock.mockReset();
  events = [];
  EVENTS.forEach((name) => window.addEventListener(name, record));
  vi.useFakeTimers();
});

afterEach(() => {
  EVENTS.forEach((name) => window.removeEventListener(name, record));
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('GET answers cache', () => {
  it.each([
    { later: 10_000, calls: 1 },
    { later: 19_999, calls: 1 },
    { later: 20_000, calls: 2 },
    { later: 25_000, calls: 2 },
  ])('a second GET $later ms later makes $calls network call(s)', async ({ later, calls }) => {
    localStorage.setItem(TOKEN_KEY, 'tok');
    replies(json([{ id: 1 }]), json([{ id: 2 }]));
    const first = await request('/usuarios');
    events = [];
    vi.advanceTimersByTime(later);
    const second = await request('/usuarios');
    expect(fetchMock).toHaveBeenCalledTimes(calls);
    if (calls === 1) {
      expect(second).toBe(first);
      expect(events).toEqual([]);
    } else {
      expect(second).toEqual([{ id: 2 }]);
    }
  });

  it('keys entries by token or "anonymous" and the path with its query', async () => {
    replies(json('anon'), json('tok'), json('other query'));
    expect(await request('/x?a=1')).toBe('anon');
    expect(headersOf(0)).not.toHaveProperty('Authorization');

    localStorage.setItem(TOKEN_KEY, 'T'); // written behind the store's back: the cache survives
    expect(await request('/x?a=1')).toBe('tok');
    expect(headersOf(1).Authorization).toBe('Bearer T');

    localStorage.removeItem(TOKEN_KEY);
    expect(await request('/x?a=1')).toBe('anon');
    expect(await request('/x?a=2')).toBe('other query');
    expect(fetchMock).toHaveBeenCalledTimes(3);
  });

  it('shares one request between identical GETs in flight', async () => {
    let release!: (r: Response) => void;
    fetchMock.mockImplementationOnce(() => new Promise<Response>((resolve) => (release = resolve)));
    const a = request('/usuarios');
    const b = request('/usuarios');
    release(json([{ nome: 'A' }]));
    const [ra, rb] = await Promise.all([a, b]);
    expect(ra).toBe(rb);
    expect(fetchMock).toHaveBeenCalledTimes(1);
    expect(events.map((e) => e.type)).toEqual(['quarvo:network-start', 'quarvo:network-update', 'quarvo:network-end']);
  });

  it('returns a non-JSON answer as a blob and never caches it', async () => {
    const pdf = () => new Response(new Uint8Array([37, 80, 68, 70]), { headers: { 'Content-Type': 'application/pdf' } });
    replies(pdf, pdf);
    const first = (await request('/relatorios/1/pdf')) as Blob;
    expect(typeof first.arrayBuffer).toBe('function');
    expect(new Uint8Array(await first.arrayBuffer())).toEqual(new Uint8Array([37, 80, 68, 70]));
    await request('/relatorios/1/pdf');
    expect(fetchMock).toHaveBeenCalledTimes(2);
  });

  it('fails with the parser error on a JSON answer that does not parse, without retry or cache', async () => {
    const broken = () => new Response('{nope', { headers: { 'Content-Type': 'application/json' } });
    replies(broken, json({ ok: true }));
    await expect(request('/x')).rejects.toBeInstanceOf(SyntaxError);
    expect(fetchMock).toHaveBeenCalledTimes(1);
    expect(await request('/x')).toEqual({ ok: true });
  });
});

describe('retries', () => {
  it('GET answered 503, 503, 200: third answer, exact events and waits', async () => {
    replies(json({}, 503), json({}, 503), json({ done: true }));
    const box = settle(request('/tarefas'));
    await vi.advanceTimersByTimeAsync(349);
    expect(fetchMock).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(fetchMock).toHaveBeenCalledTimes(2);
    await vi.advanceTimersByTimeAsync(899);
    expect(fetchMock).toHaveBeenCalledTimes(2);
    await vi.advanceTimersByTimeAsync(1);
    expect(fetchMock).toHaveBeenCalledTimes(3);
    await vi.runAllTimersAsync();
    expect(box.value).toEqual({ done: true });

    const start = events[0].detail;
    expect(start).toEqual({ id: expect.any(String), path: '/tarefas', method: 'GET', phase: 'connecting', attempt: 0 });
    expect(events.map((e) => [e.type.replace('quarvo:network-', ''), e.detail.phase, e.detail.attempt])).toEqual([
      ['start', 'connecting', 0],
      ['update', 'retrying', 1],
      ['update', 'connecting', 1],
      ['update', 'retrying', 2],
      ['update', 'connecting', 2],
      ['update', 'processing', 2],
      ['end', 'connecting', 0],
    ]);
    expect(new Set(events.map((e) => e.detail.id))).toEqual(new Set([start.id]));
  });

  it('gives every request a fresh id', async () => {
    replies(json(1), json(2));
    await request('/a');
    await request('/b');
    const ids = events.filter((e) => e.type === 'quarvo:network-start').map((e) => e.detail.id);
    expect(ids[0]).not.toBe(ids[1]);
  });

  it.each([
    { name: 'GET 503 three times, body with detail', replies: [503, 503, 503], detail: 'Fora do ar', method: 'GET', message: 'Fora do ar', status: 503, calls: 3 },
    { name: 'GET 503 three times, empty body', replies: [503, 503, 503], method: 'GET', message: 'Erro 503', status: 503, calls: 3 },
    { name: 'GET 404', replies: [404], method: 'GET', message: 'Erro 404', status: 404, calls: 1 },
    { name: 'POST 503', replies: [503], method: 'POST', message: 'Erro 503', status: 503, calls: 1 },
    { name: 'DELETE 500', replies: [500], method: 'delete', message: 'Erro 500', status: 500, calls: 1 },
  ])('$name fails with "$message" after $calls call(s)', async (c) => {
    const last = c.replies.length - 1;
    replies(...c.replies.map((status, i) => (i === last && c.detail ? json({ detail: c.detail }, status) : new Response('', { status }))));
    const box = settle(request('/treasury', { method: c.method, body: c.method === 'GET' ? undefined : '{}' }));
    await vi.runAllTimersAsync();
    expect(box.error).toBeInstanceOf(ApiError);
    expect(box.error).toMatchObject({ message: c.message, status: c.status });
    expect(fetchMock).toHaveBeenCalledTimes(c.calls);
  });

  it('retries a transport failure, then tells a slow API from an offline page', async () => {
    replies('connection refused', 'connection refused', 'connection refused');
    let box = settle(request('/usuarios'));
    await vi.runAllTimersAsync();
    expect(box.error).toMatchObject({ message: 'A API demorou para responder. Tente atualizar a página.', status: 0 });
    expect(fetchMock).toHaveBeenCalledTimes(3);

    vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(false);
    replies('no route');
    box = settle(request('/x', jsonPost({})));
    await vi.runAllTimersAsync();
    expect(box.error).toMatchObject({ message: 'Sem conexão com a internet.', status: 0 });
    expect(fetchMock).toHaveBeenCalledTimes(4);
  });

  it('reads the token anew at each attempt', async () => {
    localStorage.setItem(TOKEN_KEY, 'old');
    replies(json({}, 502), json({ fine: 1 }));
    const box = settle(request('/eventos'));
    await vi.advanceTimersByTimeAsync(0);
    localStorage.removeItem(TOKEN_KEY);
    await vi.runAllTimersAsync();
    expect(box.value).toEqual({ fine: 1 });
    expect(headersOf(0).Authorization).toBe('Bearer old');
    expect(headersOf(1)).not.toHaveProperty('Authorization');
  });
});

describe('failure texts', () => {
  it.each([
    { body: { detail: 'Matrícula não encontrada' }, status: 400, message: 'Matrícula não encontrada' },
    { body: { detail: { message: 'Sem permissão', code: 7 } }, status: 403, message: 'Sem permissão' },
    { body: { detail: [{ loc: ['body'], msg: 'x' }] }, status: 422, message: 'Erro 422' },
    { body: { detail: [], message: 'Dados inválidos' }, status: 422, message: 'Dados inválidos' },
    { body: { detail: '', message: 'Vazio ignorado' }, status: 409, message: 'Vazio ignorado' },
    { body: 'not json at all', status: 418, message: 'Erro 418' },
  ])('$status with $body gives "$message"', async ({ body, status, message }) => {
    replies(typeof body === 'string' ? new Response(body, { status }) : json(body, status));
    await expect(request('/x', { method: 'PATCH', body: '{}' })).rejects.toMatchObject({ message, status });
  });
});

describe('expired session', () => {
  it('401 clears both keys and the cache and publishes quarvo:unauthorized once', async () => {
    session.save('tok', MEMBER);
    replies(json({ cached: true }));
    await request('/ranking');
    localStorage.setItem(TOKEN_KEY, 'tok');
    replies(json({ detail: 'expired' }, 401));
    await expect(request('/usuarios')).rejects.toMatchObject({ message: 'Sua sessão expirou. Entre novamente.', status: 401 });
    expect(localStorage.getItem(TOKEN_KEY)).toBeNull();
    expect(localStorage.getItem(USER_KEY)).toBeNull();
    expect(events.filter((e) => e.type === 'quarvo:unauthorized')).toHaveLength(1);
    expect(fetchMock).toHaveBeenCalledTimes(2);

    localStorage.setItem(TOKEN_KEY, 'tok');
    replies(json({ cached: false }));
    expect(await request('/ranking')).toEqual({ cached: false });
  });
});

describe('changes', () => {
  it('a successful POST empties the cache and publishes quarvo:data-changed', async () => {
    replies(json(['a']), json({ id: 1 }, 201), json(['a', 'b']));
    await request('/treasury');
    expect(await request('/treasury', jsonPost({ valor: 10 }))).toEqual({ id: 1 });
    expect(fetchMock.mock.calls[1][1]).toMatchObject({ method: 'POST', body: '{"valor":10}', connectTimeout: 60000 });
    expect(headersOf(1)['Content-Type']).toBe('application/json');
    expect(events.find((e) => e.type === 'quarvo:data-changed')?.detail).toEqual({ path: '/treasury', method: 'POST' });
    expect(await request('/treasury')).toEqual(['a', 'b']);
  });

  it('a failed change empties nothing and publishes nothing', async () => {
    replies(json(['a']), json({ detail: 'não' }, 400));
    await request('/treasury');
    await expect(request('/treasury', { method: 'DELETE' })).rejects.toMatchObject({ message: 'não' });
    expect(events.some((e) => e.type === 'quarvo:data-changed')).toBe(false);
    expect(await request('/treasury')).toEqual(['a']);
    expect(fetchMock).toHaveBeenCalledTimes(2);
  });

  it('sends to base URL + path, with bearer token, content type only with a body, and extra headers last', async () => {
    localStorage.setItem(TOKEN_KEY, 'abc');
    replies(json({}), json({}));
    await request('/tasks/1', { method: 'put', body: '{}', headers: { 'X-Extra': '1' } });
    expect(fetchMock.mock.calls[0][0]).toBe(`${API_BASE_URL}/tasks/1`);
    expect(fetchMock.mock.calls[0][1]).toMatchObject({ method: 'PUT', connectTimeout: 60000 });
    expect(headersOf(0)).toEqual({ 'Content-Type': 'application/json', Authorization: 'Bearer abc', 'X-Extra': '1' });
    await request('/tasks/1', { method: 'DELETE' });
    expect(headersOf(1)).toEqual({ Authorization: 'Bearer abc' });
  });
});

describe('session store', () => {
  it.each([
    ['{not json', null],
    ['null', null],
    ['"text"', null],
    [JSON.stringify(MEMBER), MEMBER],
  ])('stored member %s reads as %j', (text, expected) => {
    localStorage.setItem(USER_KEY, text);
    expect(session.user()).toEqual(expected);
  });
});
