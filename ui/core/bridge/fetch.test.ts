import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { bridgeFetch } from './fetch';
import type { HostGlobal } from './host';

const BASE = 'http://127.0.0.1:8787';
type Call = { operation: string; args: Record<string, unknown> };

const enc = (text: string) => new TextEncoder().encode(text);
const piece = (bytes: Uint8Array | string, flag: 0 | 1) => {
  const raw = typeof bytes === 'string' ? enc(bytes) : bytes;
  const withFlag = new Uint8Array(raw.length + 1);
  withFlag.set(raw);
  withFlag[raw.length] = flag;
  let text = '';
  for (const byte of withFlag) text += String.fromCharCode(byte);
  return btoa(text);
};
const decodeData = (data: unknown) =>
  typeof data === 'string' ? new TextDecoder().decode(Uint8Array.from(atob(data), (c) => c.charCodeAt(0))) : data;

// A host whose operations answer from a script; every call is recorded.
function fakeHost(script: Partial<Record<string, (args: Record<string, unknown>) => unknown>>) {
  const calls: Call[] = [];
  const invoke = vi.fn(async (operation: string, args: Record<string, unknown> = {}) => {
    calls.push({ operation, args });
    const answer = script[operation];
    if (!answer) return null;
    return answer(args);
  });
  const host: HostGlobal = {
    invoke,
    deepLink: { onOpenUrl: async () => () => undefined, getCurrent: async () => null },
    opener: { openUrl: async () => undefined },
  };
  window.__QUARVO__ = host;
  return { calls, ops: () => calls.map((c) => c.operation) };
}

const head = (status: number, extra: Partial<{ headers: [string, string][]; url: string }> = {}) => ({
  status,
  statusText: status === 204 ? 'No Content' : 'OK',
  url: extra.url ?? `${BASE}/x`,
  headers: extra.headers ?? [['content-type', 'text/plain']],
  rid: 7,
});

function piecesFrom(list: string[]) {
  const queue = [...list];
  return () => queue.shift();
}

beforeEach(() => {
  delete window.__QUARVO__;
});
afterEach(() => {
  delete window.__QUARVO__;
});

describe('bridgeFetch request', () => {
  it('fails at once with an already set signal and calls nothing', async () => {
    const host = fakeHost({});
    const controller = new AbortController();
    controller.abort();
    const failure = await bridgeFetch(`${BASE}/x`, { signal: controller.signal }).catch((e) => e);
    expect(failure).toBeInstanceOf(Error);
    expect(failure.message).toBe('Request cancelled');
    expect(host.calls).toEqual([]);
  });

  it('sends the options headers over derived ones, once, and the body as bytes', async () => {
    const host = fakeHost({ 'http.send': () => 1, 'http.execute': () => head(204) });
    await bridgeFetch(`${BASE}/membros`, {
      method: 'post',
      headers: { 'Content-Type': 'application/json', Authorization: 'Bearer t' },
      body: '{"a":1}',
      connectTimeout: 60000,
    });
    const config = host.calls[0].args.clientConfig as Record<string, unknown>;
    expect(host.calls[0].operation).toBe('http.send');
    expect(config.method).toBe('POST');
    expect(config.url).toBe(`${BASE}/membros`);
    expect(config.connectTimeout).toBe(60000);
    const headers = config.headers as [string, string][];
    expect(headers.filter(([n]) => n.toLowerCase() === 'content-type')).toEqual([['content-type', 'application/json']]);
    expect(headers).toContainEqual(['authorization', 'Bearer t']);
    expect(decodeData(config.data)).toBe('{"a":1}');
  });

  it('adds the content type the request derives when the options give none', async () => {
    const host = fakeHost({ 'http.send': () => 1, 'http.execute': () => head(204) });
    await bridgeFetch(`${BASE}/x`, { method: 'PUT', body: 'texto' });
    const headers = (host.calls[0].args.clientConfig as { headers: [string, string][] }).headers;
    expect(headers).toEqual([['content-type', 'text/plain;charset=UTF-8']]);
  });

  it('sends an empty body as null data and no connect time-out unless given', async () => {
    const host = fakeHost({ 'http.send': () => 1, 'http.execute': () => head(204) });
    await bridgeFetch(`${BASE}/x`, { method: 'POST', body: '' });
    await bridgeFetch(`${BASE}/x`);
    for (const call of host.calls.filter((c) => c.operation === 'http.send')) {
      const config = call.args.clientConfig as Record<string, unknown>;
      expect(config.data).toBeNull();
      expect('connectTimeout' in config).toBe(false);
    }
  });

  it('passes the host failure text on unchanged', async () => {
    fakeHost({
      'http.send': () => {
        throw 'url not allowed on the configured scope: http://127.0.0.1:8788/';
      },
    });
    await expect(bridgeFetch('http://127.0.0.1:8788/')).rejects.toBe(
      'url not allowed on the configured scope: http://127.0.0.1:8788/',
    );
    fakeHost({
      'http.send': () => 1,
      'http.execute': () => {
        throw 'Failed to connect to 127.0.0.1 port 8787 after 0 ms: Couldn\'t connect to server';
      },
    });
    await expect(bridgeFetch(`${BASE}/x`)).rejects.toMatch(/Couldn't connect to server/);
  });
});

describe('bridgeFetch cancellation', () => {
  it('cancels when the signal fires between send and execute', async () => {
    const controller = new AbortController();
    const host = fakeHost({
      'http.send': () => {
        controller.abort();
        return 3;
      },
    });
    const failure = await bridgeFetch(`${BASE}/x`, { signal: controller.signal }).catch((e) => e);
    expect(failure).toBeInstanceOf(Error);
    expect(failure.message).toBe('Request cancelled');
    expect(host.calls.map((c) => [c.operation, c.args.rid])).toEqual([
      ['http.send', undefined],
      ['http.cancel', 3],
    ]);
  });

  it('cancels a running exchange when the signal fires during execute', async () => {
    const controller = new AbortController();
    let rejectExecute: (reason: unknown) => void = () => undefined;
    const host = fakeHost({
      'http.send': () => 4,
      'http.execute': () =>
        new Promise((_, reject) => {
          rejectExecute = reject;
        }),
      'http.cancel': () => rejectExecute('Request cancelled'),
    });
    const pending = bridgeFetch(`${BASE}/x`, { signal: controller.signal }).catch((e) => e);
    await vi.waitFor(() => expect(host.ops()).toContain('http.execute'));
    controller.abort();
    const failure = await pending;
    expect(failure).toBeInstanceOf(Error);
    expect(failure.message).toBe('Request cancelled');
    expect(host.calls.find((c) => c.operation === 'http.cancel')?.args.rid).toBe(4);
  });

  it('errors the body with the plain text and cancels it when the signal fires', async () => {
    const controller = new AbortController();
    const host = fakeHost({
      'http.send': () => 1,
      'http.execute': () => head(200),
      'http.readBody': piecesFrom([piece('abc', 0)]),
    });
    const response = await bridgeFetch(`${BASE}/x`, { signal: controller.signal });
    const reader = response.body!.getReader();
    expect(new TextDecoder().decode((await reader.read()).value)).toBe('abc');
    controller.abort();
    await expect(reader.read()).rejects.toBe('Request cancelled');
    expect(host.calls.filter((c) => c.operation === 'http.cancelBody').map((c) => c.args.rid)).toEqual([7]);
  });
});

describe('bridgeFetch response', () => {
  it('has no body for the statuses that carry none', async () => {
    for (const status of [204, 205, 304]) {
      const host = fakeHost({ 'http.send': () => 1, 'http.execute': () => head(status) });
      const response = await bridgeFetch(`${BASE}/x`);
      expect(response.status).toBe(status);
      expect(response.body).toBeNull();
      expect(await response.text()).toBe('');
      expect(host.ops()).not.toContain('http.readBody');
    }
  });

  it('streams the body piece by piece, only on demand', async () => {
    const big = new Uint8Array(200_000).map((_, i) => (i * 13) & 0xff);
    const host = fakeHost({
      'http.send': () => 1,
      'http.execute': () => head(200, { headers: [['content-type', 'application/pdf']] }),
      'http.readBody': piecesFrom([piece(big.subarray(0, 65536), 0), piece(big.subarray(65536), 0), piece('', 1)]),
    });
    const response = await bridgeFetch(`${BASE}/relatorio.pdf`);
    await Promise.resolve();
    expect(host.ops()).not.toContain('http.readBody');
    const bytes = new Uint8Array(await response.arrayBuffer());
    expect(bytes).toEqual(big);
    expect(host.ops().filter((o) => o === 'http.readBody')).toHaveLength(3);
    expect(host.ops()).not.toContain('http.cancelBody');
  });

  it('errors the stream with a failed read and cancels the body', async () => {
    const host = fakeHost({
      'http.send': () => 1,
      'http.execute': () => head(200),
      'http.readBody': () => {
        throw 'Recv failure: Connection reset by peer';
      },
    });
    const response = await bridgeFetch(`${BASE}/x`);
    await expect(response.text()).rejects.toBe('Recv failure: Connection reset by peer');
    expect(host.ops()).toContain('http.cancelBody');
  });

  it('cancels the body when the consumer cancels the stream', async () => {
    const host = fakeHost({ 'http.send': () => 1, 'http.execute': () => head(200) });
    const response = await bridgeFetch(`${BASE}/x`);
    await response.body!.cancel();
    expect(host.calls.filter((c) => c.operation === 'http.cancelBody').map((c) => c.args.rid)).toEqual([7]);
  });

  it('keeps the final address and headers, read-only, also on a clone', async () => {
    fakeHost({
      'http.send': () => 1,
      'http.execute': () => head(200, { url: `${BASE}/final`, headers: [['x-total', '3']] }),
      'http.readBody': piecesFrom([piece('{}', 0), piece('', 1), piece('{}', 0), piece('', 1)]),
    });
    const response = await bridgeFetch(`${BASE}/start`);
    expect(response.url).toBe(`${BASE}/final`);
    expect(response.statusText).toBe('OK');
    expect(response.headers.get('x-total')).toBe('3');
    expect(() => {
      (response as { url: string }).url = 'x';
    }).toThrow();
    expect(() => {
      (response as { headers: Headers }).headers = new Headers();
    }).toThrow();
    const copy = response.clone();
    expect(copy.url).toBe(`${BASE}/final`);
    expect(copy.headers.get('x-total')).toBe('3');
  });
});
