import { bridgeFetch } from '../bridge/fetch';
import { API_BASE_URL } from '../settings';
import { cached, resetCache, store } from './answerCache';
import {
  DATA_CHANGED,
  NETWORK_END,
  NETWORK_START,
  NETWORK_UPDATE,
  UNAUTHORIZED,
  publish,
  type NetworkPhase,
  type NetworkRecord,
} from './events';
import { session } from './session';

export { resetCache };

export const CONNECT_TIMEOUT_MS = 60000;
const RETRYABLE = new Set([408, 425, 429, 500, 502, 503, 504]);
const MAX_ATTEMPTS = 3;
const RETRY_WAITS_MS = [350, 900];

export const SESSION_EXPIRED = 'Sua sessão expirou. Entre novamente.';
export const API_TIMEOUT = 'A API demorou para responder. Tente atualizar a página.';
export const OFFLINE = 'Sem conexão com a internet.';

export class ApiError extends Error {
  readonly status: number;
  constructor(message: string, status: number) {
    super(message);
    this.name = 'ApiError';
    this.status = status;
  }
}

export interface RequestOptions {
  method?: string;
  body?: string;
  headers?: Record<string, string>;
}

export type Json = Record<string, unknown>;

/** An answer and whether it is JSON; byte blobs are never cached. */
interface Answer {
  value: unknown;
  json: boolean;
}

const inFlight = new Map<string, Promise<unknown>>();

function cacheKey(path: string): string {
  return `${session.token() ?? 'anonymous'}:${path}`;
}

function isOnline(): boolean {
  return typeof navigator === 'undefined' || navigator.onLine !== false;
}

function nonEmptyText(value: unknown): string | undefined {
  return typeof value === 'string' && value !== '' ? value : undefined;
}

/** A failure body that cannot be read counts as an empty object. */
async function readLooseJson(response: Response): Promise<Json> {
  try {
    const value: unknown = JSON.parse(await response.text());
    return value && typeof value === 'object' ? (value as Json) : {};
  } catch {
    return {};
  }
}

export function failureText(body: Json, status: number): string {
  const detail = body.detail;
  return (
    nonEmptyText(detail) ??
    (detail && typeof detail === 'object' && !Array.isArray(detail)
      ? nonEmptyText((detail as Json).message)
      : undefined) ??
    nonEmptyText(body.message) ??
    `Erro ${status}`
  );
}

const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

async function attempt(record: NetworkRecord, options: RequestOptions, n: number): Promise<Answer> {
  const update = (phase: NetworkPhase, at: number) => publish(NETWORK_UPDATE, { ...record, phase, attempt: at });
  const retry = async () => {
    update('retrying', n + 1);
    await sleep(RETRY_WAITS_MS[n]);
    update('connecting', n + 1);
    return attempt(record, options, n + 1);
  };
  const mayRetry = record.method === 'GET' && n < MAX_ATTEMPTS - 1;

  // Read on every attempt: a retry after a sign-out must go without the old token.
  const token = session.token();
  const headers: Record<string, string> = {};
  if (options.body !== undefined) headers['Content-Type'] = 'application/json';
  if (token) headers.Authorization = `Bearer ${token}`;
  Object.assign(headers, options.headers);

  let response: Response;
  try {
    response = await bridgeFetch(API_BASE_URL + record.path, {
      method: record.method,
      headers,
      body: options.body,
      connectTimeout: CONNECT_TIMEOUT_MS,
    });
  } catch {
    if (mayRetry) return retry();
    throw new ApiError(isOnline() ? API_TIMEOUT : OFFLINE, 0);
  }

  if (response.status === 401) {
    session.clear();
    publish(UNAUTHORIZED);
    throw new ApiError(SESSION_EXPIRED, 401);
  }
  if (response.status < 200 || response.status > 299) {
    if (mayRetry && RETRYABLE.has(response.status)) return retry();
    throw new ApiError(failureText(await readLooseJson(response), response.status), response.status);
  }

  update('processing', n);
  if ((response.headers.get('Content-Type') ?? '').includes('application/json')) {
    return { value: JSON.parse(await response.text()), json: true };
  }
  return { value: await response.blob(), json: false };
}

async function trackedSend(path: string, method: string, options: RequestOptions): Promise<Answer> {
  const record: NetworkRecord = { id: crypto.randomUUID(), path, method, phase: 'connecting', attempt: 0 };
  publish(NETWORK_START, record);
  try {
    return await attempt(record, options, 0);
  } finally {
    publish(NETWORK_END, record);
  }
}

/**
 * The page's only road to the back-end. Answers handed out for GET may be shared with
 * other callers through the cache: treat them as read-only.
 */
export async function request<T = unknown>(path: string, options: RequestOptions = {}): Promise<T> {
  const method = (options.method ?? 'GET').toUpperCase();
  if (method !== 'GET') {
    const answer = await trackedSend(path, method, options);
    resetCache();
    publish(DATA_CHANGED, { path, method });
    return answer.value as T;
  }

  const key = cacheKey(path);
  const hit = cached(key);
  if (hit) return hit.value as T;
  const pending = inFlight.get(key);
  if (pending) return pending as Promise<T>;

  const started = trackedSend(path, method, options).then(
    (answer) => {
      inFlight.delete(key);
      if (answer.json) store(key, answer.value);
      return answer.value;
    },
    (failure: unknown) => {
      inFlight.delete(key);
      throw failure;
    },
  );
  inFlight.set(key, started);
  return started as Promise<T>;
}

export function jsonPost(value: unknown): RequestOptions {
  return { method: 'POST', body: JSON.stringify(value) };
}

export function jsonPut(value: unknown): RequestOptions {
  return { method: 'PUT', body: JSON.stringify(value) };
}

export interface DirectAnswer {
  status: number;
  /** The answer's JSON object; an empty object when it has none or it does not parse. */
  body: Json;
}

/**
 * A POST straight to the back-end for the calls that open a session: no bearer token, no
 * cache, no retries, no network events, and a 401 is an answer like any other (a refused
 * password, not an expired session). A transport failure is handed on as the bridge gave it.
 */
export async function postDirect(path: string, body: unknown): Promise<DirectAnswer> {
  const response = await bridgeFetch(API_BASE_URL + path, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(body),
    connectTimeout: CONNECT_TIMEOUT_MS,
  });
  return { status: response.status, body: await readLooseJson(response) };
}
