import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { bridgeFetch } from '../../core/bridge/fetch';
import { API_BASE_URL } from '../../core/settings';
import { resetCache } from '../../core/api/client';
import { TOKEN_KEY, session } from '../../core/api/session';
import { register, signIn } from './api';

vi.mock('../../core/bridge/fetch', () => ({ bridgeFetch: vi.fn() }));

const fetchMock = vi.mocked(bridgeFetch);

function json(body: unknown, status = 200): Response {
  return new Response(JSON.stringify(body), { status, headers: { 'Content-Type': 'application/json; charset=utf-8' } });
}

/** Each bridge call takes the next reply; a string stands for a transport failure. */
function replies(...list: (Response | string)[]) {
  for (const reply of list) {
    fetchMock.mockImplementationOnce(async () => {
      if (typeof reply === 'string') throw reply;
      return reply;
    });
  }
}

const EVENTS = ['quarvo:network-start', 'quarvo:network-update', 'quarvo:network-end', 'quarvo:unauthorized', 'quarvo:data-changed'];
let events: string[] = [];
const record = (event: Event) => events.push(event.type);

function headersOf(call: number): Record<string, string> {
  return (fetchMock.mock.calls[call][1]?.headers ?? {}) as Record<string, string>;
}

const MEMBER = { matricula: 2024000006, nome: 'Ana Souza', email: 'a@b.c', funcao: 'Desbravador', codigo_clube: 'C1' };

beforeEach(() => {
  localStorage.clear();
  resetCache();
  fetchMock.mockReset();
  events = [];
  EVENTS.forEach((name) => window.addEventListener(name, record));
});

afterEach(() => {
  EVENTS.forEach((name) => window.removeEventListener(name, record));
});

describe('sign-in and registration', () => {
  it('signs in without token, cache, retries or events, and saves the session', async () => {
    localStorage.setItem(TOKEN_KEY, 'stale');
    replies(json({ access_token: 'new', usuario: MEMBER }));
    const member = await signIn({ matricula: 2024000006, email: 'a@b.c', ano_nascimento: '09/09/2012', senha: 'x' });
    expect(member).toEqual(MEMBER);
    expect(fetchMock.mock.calls[0][0]).toBe(`${API_BASE_URL}/auth/login`);
    expect(fetchMock.mock.calls[0][1]).toMatchObject({ method: 'POST', connectTimeout: 60000, headers: { 'Content-Type': 'application/json' } });
    expect(JSON.parse(fetchMock.mock.calls[0][1]!.body as string)).toEqual({ matricula: 2024000006, email: 'a@b.c', ano_nascimento: '09/09/2012', senha: 'x' });
    expect(headersOf(0)).not.toHaveProperty('Authorization');
    expect(session.token()).toBe('new');
    expect(session.user()).toEqual(MEMBER);
    expect(events).toEqual([]);
  });

  it.each([
    { call: 'signIn', reply: json({ detail: 'Senha incorreta' }, 401), message: 'Senha incorreta', status: 401 },
    { call: 'signIn', reply: json({}, 503), message: 'Não foi possível entrar.', status: 503 },
    { call: 'signIn', reply: new Response('<html>', { status: 500 }), message: 'Não foi possível entrar.', status: 500 },
    { call: 'register', reply: json({ detail: 'E-mail já cadastrado' }, 409), message: 'E-mail já cadastrado', status: 409 },
    { call: 'register', reply: json({ detail: { message: 'x' } }, 422), message: 'Não foi possível criar a conta.', status: 422 },
    { call: 'signIn', reply: json({ usuario: MEMBER }), message: 'Não foi possível entrar.', status: 200 },
  ])('$call refused with $status gives "$message" and leaves the session alone', async ({ call, reply, message, status }) => {
    session.save('kept', MEMBER);
    replies(reply);
    const attempt = call === 'signIn' ? signIn({ matricula: 1, email: '', ano_nascimento: '', senha: '' }) : register({} as never);
    await expect(attempt).rejects.toMatchObject({ message, status });
    expect(session.token()).toBe('kept');
    expect(session.user()).toEqual(MEMBER);
    expect(events).toEqual([]);
    expect(fetchMock).toHaveBeenCalledTimes(1);
  });

  it('hands a transport failure on as the bridge reported it', async () => {
    replies('Connection refused');
    await expect(register({} as never)).rejects.toBe('Connection refused');
  });
});
