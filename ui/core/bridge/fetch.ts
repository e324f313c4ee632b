// Page half of the HTTP bridge: a fetch-like function whose transfers run in the host.
// The web view's own network stack never sees these requests, so cross-origin rules
// do not apply; the host admits only addresses under the back-end base URL.
import { host, type HostGlobal } from './host';

export type BridgeRequestInit = RequestInit & { connectTimeout?: number };

interface ResponseHead {
  status: number;
  statusText: string;
  url: string;
  headers: [string, string][];
  rid: number;
}

const CANCELLED = 'Request cancelled';
const NO_BODY_STATUSES = new Set([101, 103, 204, 205, 304]);

function cancelled(): Error {
  return new Error(CANCELLED);
}

function toBase64(bytes: Uint8Array): string {
  let text = '';
  const step = 0x2000;
  for (let i = 0; i < bytes.length; i += step) text += String.fromCharCode(...bytes.subarray(i, i + step));
  return btoa(text);
}

function fromBase64(text: string): Uint8Array {
  const raw = atob(text);
  const bytes = new Uint8Array(raw.length);
  for (let i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
  return bytes;
}

// Fire and forget: the page does not wait for the host to stop a transfer.
function release(h: HostGlobal, operation: string, rid: number): void {
  h.invoke(operation, { rid }).catch(() => undefined);
}

function bodyStream(h: HostGlobal, rid: number, signal: AbortSignal | undefined): ReadableStream<Uint8Array> {
  let finished = false;
  let onAbort: (() => void) | undefined;
  const finish = () => {
    finished = true;
    if (onAbort) signal?.removeEventListener('abort', onAbort);
  };
  return new ReadableStream<Uint8Array>(
    {
      start(controller) {
        if (!signal) return;
        onAbort = () => {
          if (finished) return;
          finish();
          controller.error(CANCELLED);
          release(h, 'http.cancelBody', rid);
        };
        if (signal.aborted) onAbort();
        else signal.addEventListener('abort', onAbort, { once: true });
      },
      async pull(controller) {
        if (finished) return;
        let piece: Uint8Array;
        try {
          piece = fromBase64((await h.invoke('http.readBody', { rid })) as string);
        } catch (failure) {
          if (finished) return;
          finish();
          controller.error(failure);
          release(h, 'http.cancelBody', rid);
          return;
        }
        if (finished) return;
        if (piece.length === 0 || piece[piece.length - 1] === 1) {
          finish();
          controller.close();
          return;
        }
        controller.enqueue(piece.subarray(0, piece.length - 1));
      },
      cancel() {
        if (finished) return;
        finish();
        release(h, 'http.cancelBody', rid);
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

export async function bridgeFetch(input: string, init?: BridgeRequestInit): Promise<Response> {
  const signal = init?.signal ?? undefined;
  if (signal?.aborted) throw cancelled();

  const { connectTimeout, ...options } = init ?? {};
  const headers = new Headers(options.headers);
  const request = new Request(input, options);
  const buffer = await request.arrayBuffer();
  const data = buffer.byteLength === 0 ? null : toBase64(new Uint8Array(buffer));
  // What the request derived (the content type of a text body, for one) fills in only
  // where the caller's own headers are silent.
  request.headers.forEach((value, name) => {
    if (!headers.has(name)) headers.set(name, value);
  });
  const headerList: [string, string][] = [];
  headers.forEach((value, name) => headerList.push([name, value]));

  if (signal?.aborted) throw cancelled();
  const h = host();
  if (!h) throw new Error('HTTP bridge not available');

  const clientConfig: Record<string, unknown> = { method: request.method, url: request.url, headers: headerList, data };
  if (connectTimeout !== undefined) clientConfig.connectTimeout = connectTimeout;
  const rid = (await h.invoke('http.send', { clientConfig })) as number;

  if (signal?.aborted) {
    release(h, 'http.cancel', rid);
    throw cancelled();
  }
  const onAbort = () => release(h, 'http.cancel', rid);
  signal?.addEventListener('abort', onAbort, { once: true });

  let head: ResponseHead;
  try {
    head = (await h.invoke('http.execute', { rid })) as ResponseHead;
  } catch (failure) {
    if (signal?.aborted) throw cancelled();
    throw failure;
  } finally {
    signal?.removeEventListener('abort', onAbort);
  }

  const body = NO_BODY_STATUSES.has(head.status) ? null : bodyStream(h, head.rid, signal);
  return responseFromHead(head, body);
}
