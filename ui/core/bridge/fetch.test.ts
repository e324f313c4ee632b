import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { bridgeFetch, EXCHANGE_PATH, HEAD_HEADER, REQUEST_HEADER } from './fetch';
import type { HostGlobal } from './host';

const BASE = 'http://127.0.0.1:8787';
type Sent = { description: Record<string, unknown>; body: Uint8Array | null; init: RequestInit };
type Answer = { head?: Record<string, unknown>; error?: string; body?: ReadableStream<Uint8Array> };

const enc = (text: string) => new TextEncoder().encode(text);
const decode = (bytes: Uint8Array | null) => (bytes === null ? null : new TextDecoder().decode(bytes));

// A native body that hands out the given pieces only when read; `pulls` counts reads.
function nativeBody(pieces: (Uint8Array | Error | 'wait')[]) {
  const queue = [...pieces];
  const state = { pulls: 0, cancelled: false };
  const stream = new ReadableStream<Uint8Array>(
    {
      pull(controller) {
        state.pulls++;
        const next = queue.shift();
        if (next === undefined) controller.close();
        else if (next === 'wait') return new Promise(() => undefined);
        else if (next instanceof Error) controller.error(next);
        else controller.enqueue(next);
      },
      cancel() {
        state.cancelled = true;
      },
    },
    { highWaterMark: 0 },
  );
  return { stream, state };
}

// The app origin's answer to a bridged request, from a script; every exchange and every
// steering call (cancel, failure) is recorded.
function fakeHost(
  answer: (sent: Sent) => Answer | Promise<Answer>,
  failureOf: (id: string, sent: Sent[]) => string | null = () => null,
) {
  const sent: Sent[] = [];
  const steering: [string, string][] = [];
  vi.stubGlobal(
    'fetch',
    vi.fn(async (path: string, init: RequestInit) => {
      expect(path).toBe(EXCHANGE_PATH);
      expect(init.method).toBe('POST');
      const header = (init.headers as Record<string, string>)[REQUEST_HEADER];
      const body = init.body ? new Uint8Array(init.body as ArrayBuffer) : null;
      const entry = { description: JSON.parse(decodeURIComponent(header)), body, init };
      sent.push(entry);
      const reply = await answer(entry);
      const meta = reply.error !== undefined ? { error: reply.error } : reply.head;
      return new Response(reply.body ?? null, { headers: { [HEAD_HEADER]: encodeURIComponent(JSON.stringify(meta)) } });
    }),
  );
  const host: HostGlobal = {
    invoke: vi.fn(async () => null),
    deepLink: { onOpenUrl: async () => () => undefined, getCurrent: async () => null },
    opener: { openUrl: async () => undefined },
    bridge: {
      cancel: vi.fn(async (id: string) => {
        steering.push(['cancel', id]);
      }),
      failure: vi.fn(async (id: string) => {
        steering.push(['failure', id]);
        return failureOf(id, sent);
      }),
    },
  };
  window.__QUARVO__ = host;
  const id = () => sent[0]?.description.id as string;
  return { sent, steering, id, cancels: () => steering.filter(([op]) => op === 'cancel').map(([, i]) => i) };
}

const head = (status: number, extra: Partial<{ headers: [string, string][]; url: string }> = {}) => ({
  status,
  statusText: status === 204 ? 'No Content' : 'OK',
  url: extra.url ?? `${BASE}/x`,
  headers: extra.headers ?? [['content-type', 'text/plain']],
});

const abortError = () => new DOMException('The operation was aborted.', 'AbortError');

beforeEach(() => {
  delete window.__QUARVO__;
});
afterEach(() => {
  delete window.__QUARVO__;
  vi.unstubAllGlobals();
});

describe('bridgeFetch request', () => {
  it('fails at once with an already set signal and calls nothing', async () => {
    const host = fakeHost(() => ({ head: head(204) }));
    const controller = new AbortController();
    controller.abort();
    const failure = await bridgeFetch(`${BASE}/x`, { signal: controller.signal }).catch((e) => e);
    expect(failure).toBeInstanceOf(Error);
    expect(failure.message).toBe('Request cancelled');
    expect(host.sent).toEqual([]);
    expect(host.steering).toEqual([]);
  });

  it('sends the options headers over derived ones, once, and the body as bytes', async () => {
    const host = fakeHost(() => ({ head: head(204) }));
    await bridgeFetch(`${BASE}/membros`, {
      method: 'post',
      headers: { 'Content-Type': 'application/json', Authorization: 'Bearer t' },
      body: '{"a":1}',
      connectTimeout: 60000,
    });
    const { description, body, init } = host.sent[0];
    expect(description.method).toBe('POST');
    expect(description.url).toBe(`${BASE}/membros`);
    expect(description.connectTimeout).toBe(60000);
    expect(typeof description.id).toBe('string');
    const headers = description.headers as [string, string][];
    expect(headers.filter(([n]) => n.toLowerCase() === 'content-type')).toEqual([['content-type', 'application/json']]);
    expect(headers).toContainEqual(['authorization', 'Bearer t']);
    expect(decode(body)).toBe('{"a":1}');
    expect(init.cache).toBe('no-store');
  });

  it('adds the content type the request derives when the options give none', async () => {
    const host = fakeHost(() => ({ head: head(204) }));
    await bridgeFetch(`${BASE}/x`, { method: 'PUT', body: 'texto' });
    expect(host.sent[0].description.headers).toEqual([['content-type', 'text/plain;charset=UTF-8']]);
  });

  it('sends an empty body as no body, no connect time-out unless given, and a new id each time', async () => {
    const host = fakeHost(() => ({ head: head(204) }));
    await bridgeFetch(`${BASE}/x`, { method: 'POST', body: '' });
    await bridgeFetch(`${BASE}/x`);
    for (const { description, body } of host.sent) {
      expect(body).toBeNull();
      expect('connectTimeout' in description).toBe(false);
    }
    expect(host.sent[0].description.id).not.toBe(host.sent[1].description.id);
  });

  it('passes the host failure text on unchanged', async () => {
    fakeHost(() => ({ error: 'url not allowed on the configured scope: http://127.0.0.1:8788/' }));
    await expect(bridgeFetch('http://127.0.0.1:8788/')).rejects.toBe(
      'url not allowed on the configured scope: http://127.0.0.1:8788/',
    );
    fakeHost(() => ({ error: "Failed to connect to 127.0.0.1 port 8787 after 0 ms: Couldn't connect to server" }));
    await expect(bridgeFetch(`${BASE}/x`)).rejects.toMatch(/Couldn't connect to server/);
  });

  it('fails plainly without the host', async () => {
    await expect(bridgeFetch(`${BASE}/x`)).rejects.toThrow('HTTP bridge not available');
  });
});

describe('bridgeFetch cancellation', () => {
  it('cancels when the signal fires while the request is on its way', async () => {
    const controller = new AbortController();
    const host = fakeHost(() => {
      controller.abort();
      throw abortError();
    });
    const failure = await bridgeFetch(`${BASE}/x`, { signal: controller.signal }).catch((e) => e);
    expect(failure).toBeInstanceOf(Error);
    expect(failure.message).toBe('Request cancelled');
    expect(host.cancels()).toEqual([host.id()]);
  });

  it('cancels a running exchange when the signal fires before the head', async () => {
    const controller = new AbortController();
    const host = fakeHost(
      (sent) =>
        new Promise((_, reject) => sent.init.signal?.addEventListener('abort', () => reject(abortError()))),
    );
    const pending = bridgeFetch(`${BASE}/x`, { signal: controller.signal }).catch((e) => e);
    await vi.waitFor(() => expect(host.sent).toHaveLength(1));
    controller.abort();
    const failure = await pending;
    expect(failure).toBeInstanceOf(Error);
    expect(failure.message).toBe('Request cancelled');
    expect(host.cancels()).toEqual([host.id()]);
  });

  it('errors the body with the plain text and cancels it when the signal fires', async () => {
    const controller = new AbortController();
    const native = nativeBody([enc('abc'), 'wait']);
    const host = fakeHost(() => ({ head: head(200), body: native.stream }));
    const response = await bridgeFetch(`${BASE}/x`, { signal: controller.signal });
    const reader = response.body!.getReader();
    expect(new TextDecoder().decode((await reader.read()).value)).toBe('abc');
    controller.abort();
    await expect(reader.read()).rejects.toBe('Request cancelled');
    expect(host.cancels()).toEqual([host.id()]);
  });
});

describe('bridgeFetch response', () => {
  it('has no body for the statuses that carry none', async () => {
    for (const status of [204, 205, 304]) {
      const native = nativeBody([enc('never')]);
      fakeHost(() => ({ head: head(status), body: native.stream }));
      const response = await bridgeFetch(`${BASE}/x`);
      expect(response.status).toBe(status);
      expect(response.body).toBeNull();
      expect(await response.text()).toBe('');
      expect(native.state.pulls).toBe(0);
    }
  });

  it('streams the body piece by piece, only on demand', async () => {
    const big = new Uint8Array(200_000).map((_, i) => (i * 13) & 0xff);
    const native = nativeBody([big.subarray(0, 65536), big.subarray(65536)]);
    const host = fakeHost(() => ({
      head: head(200, { headers: [['content-type', 'application/pdf']] }),
      body: native.stream,
    }));
    const response = await bridgeFetch(`${BASE}/relatorio.pdf`);
    await Promise.resolve();
    expect(native.state.pulls).toBe(0);
    const bytes = new Uint8Array(await response.arrayBuffer());
    expect(bytes).toEqual(big);
    expect(native.state.pulls).toBe(3);
    expect(host.cancels()).toEqual([]);
  });

  it('errors the stream with the host text of a failed read and cancels the body', async () => {
    const native = nativeBody([enc('ab'), new TypeError('Load failed')]);
    // The host kept the reason under the exchange's id.
    const host = fakeHost(
      () => ({ head: head(200), body: native.stream }),
      (id, sent) => (id === sent[0].description.id ? 'Recv failure: Connection reset by peer' : null),
    );
    const response = await bridgeFetch(`${BASE}/x`);
    await expect(response.text()).rejects.toBe('Recv failure: Connection reset by peer');
    expect(host.cancels()).toEqual([host.id()]);
  });

  it('cancels the body when the consumer cancels the stream', async () => {
    const native = nativeBody([enc('abc'), 'wait']);
    const host = fakeHost(() => ({ head: head(200), body: native.stream }));
    const response = await bridgeFetch(`${BASE}/x`);
    await response.body!.cancel();
    expect(host.cancels()).toEqual([host.id()]);
    expect(native.state.cancelled).toBe(true);
  });

  it('keeps the final address and headers, read-only, also on a clone', async () => {
    fakeHost(() => ({
      head: head(200, { url: `${BASE}/final`, headers: [['x-total', '3']] }),
      body: nativeBody([enc('{}')]).stream,
    }));
    const response = await bridgeFetch(`${BASE}/start`);
    expect(response.url).toBe(`${BASE}/final`);
    expect(response.statusText).toBe('OK');
    expect(response.headers.get('x-total')).toBe('3');
    expect(response.headers.has(HEAD_HEADER)).toBe(false);
    expect(() => {
      (response as { url: string }).url = 'x';
    }).toThrow();
    expect(() => {
      (response as { headers: Headers }).headers = new Headers();
    }).toThrow();
    const copy = response.clone();
    expect(copy.url).toBe(`${BASE}/final`);
    expect(copy.headers.get('x-total')).toBe('3');
    expect(await copy.text()).toBe('{}');
  });
});
