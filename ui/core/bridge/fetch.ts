// Page half of the HTTP bridge: a fetch-like function whose transfers run in the host.
// Each request goes to the app origin's own address EXCHANGE_PATH, described in one
// header; the host checks it against the back-end scope, performs it, and answers with
// the back-end's head in one header and its body bytes as they arrive. The web view's
// network stack never talks to the back-end itself, so cross-origin rules do not apply.
import { host, type HostBridge } from './host';

export type BridgeRequestInit = RequestInit & { connectTimeout?: number };

interface ResponseHead {
  status: number;
  statusText: string;
  url: string;
  headers: [string, string][];
}

export const EXCHANGE_PATH = '/__bridge';
export const REQUEST_HEADER = 'X-Quarvo-Bridge';
export const HEAD_HEADER = 'X-Quarvo-Head';

const CANCELLED = 'Request cancelled';
const NO_BODY_STATUSES = new Set([101, 103, 204, 205, 304]);

function cancelled(): Error {
  return new Error(CANCELLED);
}

let exchanges = 0;
function exchangeId(): string {
  exchanges += 1;
  return `${Date.now().toString(36)}-${exchanges.toString(36)}-${Math.random().toString(36).slice(2, 10)}`;
}

// Fire and forget: the page does not wait for the host to stop a transfer.
function release(bridge: HostBridge, id: string): void {
  bridge.cancel(id).catch(() => undefined);
}

// The web view reports a failed body only as a generic error; the host kept its text.
async function failureText(bridge: HostBridge, id: string, failure: unknown): Promise<unknown> {
  const text = await bridge.failure(id).catch(() => null);
  if (typeof text === 'string') return text;
  return failure instanceof Error ? failure.message : failure;
}

function bodyStream(
  bridge: HostBridge,
  id: string,
  native: ReadableStream<Uint8Array> | null,
  signal: AbortSignal | undefined,
): ReadableStream<Uint8Array> {
  const reader = native?.getReader();
  let finished = false;
  let onAbort: (() => void) | undefined;
  const finish = () => {
    finished = true;
    if (onAbort) signal?.removeEventListener('abort', onAbort);
  };
  const stop = () => {
    release(bridge, id);
    reader?.cancel().catch(() => undefined);
  };
  return new ReadableStream<Uint8Array>(
    {
      start(controller) {
        if (!signal) return;
        onAbort = () => {
          if (finished) return;
          finish();
          controller.error(CANCELLED);
          stop();
        };
        if (signal.aborted) onAbort();
        else signal.addEventListener('abort', onAbort, { once: true });
      },
      async pull(controller) {
        if (finished) return;
        let step: ReadableStreamReadResult<Uint8Array>;
        try {
          step = reader ? await reader.read() : { done: true, value: undefined };
        } catch (failure) {
          if (finished) return;
          finish();
          controller.error(await failureText(bridge, id, failure));
          stop();
          return;
        }
        if (finished) return;
        if (step.done) {
          finish();
          controller.close();
          return;
        }
        controller.enqueue(step.value);
      },
      cancel() {
        if (finished) return;
        finish();
        stop();
      },
    },
    // Read strictly on demand: nothing is pulled before the consumer asks.
    { highWaterMark: 0 },
  );
}

function responseFromHead(head: ResponseHead, body: ReadableStream<Uint8Array> | null): Response {
  // The Response constructor accepts only 200..599; an interim status keeps its number
  // on the object instead of failing the whole request.
  const constructible = head.status >= 200 && head.status <= 599;
  const response = new Response(body, {
    status: constructible ? head.status : 200,
    statusText: head.statusText,
    headers: head.headers,
  });
  return withHead(response, head, constructible);
}

function withHead(response: Response, head: ResponseHead, constructible: boolean): Response {
  const headers = response.headers;
  Object.defineProperty(response, 'url', { value: head.url, enumerable: true });
  Object.defineProperty(response, 'headers', { value: headers, enumerable: true });
  if (!constructible) {
    Object.defineProperty(response, 'status', { value: head.status, enumerable: true });
    Object.defineProperty(response, 'ok', { value: false, enumerable: true });
  }
  const clone = response.clone.bind(response);
  Object.defineProperty(response, 'clone', { value: () => withHead(clone(), head, constructible) });
  return response;
}

function readHead(answer: Response): ResponseHead {
  const text = answer.headers.get(HEAD_HEADER);
  const head = text === null ? null : (JSON.parse(decodeURIComponent(text)) as ResponseHead | { error: string });
  if (!head) throw new Error('HTTP bridge not available');
  // Failures reach the caller as the host's plain text, never as error objects.
  if ('error' in head) throw head.error;
  return head;
}

export async function bridgeFetch(input: string, init?: BridgeRequestInit): Promise<Response> {
  const signal = init?.signal ?? undefined;
  if (signal?.aborted) throw cancelled();

  const { connectTimeout, ...options } = init ?? {};
  const headers = new Headers(options.headers);
  const request = new Request(input, options);
  const buffer = await request.arrayBuffer();
  // What the request derived (the content type of a text body, for one) fills in only
  // where the caller's own headers are silent.
  request.headers.forEach((value, name) => {
    if (!headers.has(name)) headers.set(name, value);
  });
  const headerList: [string, string][] = [];
  headers.forEach((value, name) => headerList.push([name, value]));

  if (signal?.aborted) throw cancelled();
  const bridge = host()?.bridge;
  if (!bridge) throw new Error('HTTP bridge not available');

  const id = exchangeId();
  const description: Record<string, unknown> = { id, method: request.method, url: request.url, headers: headerList };
  if (connectTimeout !== undefined) description.connectTimeout = connectTimeout;

  const onAbort = () => release(bridge, id);
  signal?.addEventListener('abort', onAbort, { once: true });
  let head: ResponseHead;
  let answer: Response;
  try {
    answer = await fetch(EXCHANGE_PATH, {
      method: 'POST',
      headers: { [REQUEST_HEADER]: encodeURIComponent(JSON.stringify(description)) },
      body: buffer.byteLength === 0 ? null : buffer,
      cache: 'no-store',
      signal,
    });
    head = readHead(answer);
  } catch (failure) {
    if (signal?.aborted) throw cancelled();
    throw failure;
  } finally {
    signal?.removeEventListener('abort', onAbort);
  }

  if (NO_BODY_STATUSES.has(head.status)) {
    answer.body?.cancel().catch(() => undefined);
    return responseFromHead(head, null);
  }
  return responseFromHead(head, bodyStream(bridge, id, answer.body, signal));
}
