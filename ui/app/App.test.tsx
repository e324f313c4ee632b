import { act, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { request, resetCache } from '../core/api/client';
import { TOKEN_KEY, USER_KEY, session } from '../core/api/session';
import { bridgeFetch } from '../core/bridge/fetch';
import { host, type HostGlobal } from '../core/bridge/host';
import { App } from './App';
import { BUSY_DIALOG_DELAY_MS } from './BusyOverlay';

vi.mock('../core/bridge/fetch', () => ({ bridgeFetch: vi.fn() }));
vi.mock('../core/bridge/host', () => ({ host: vi.fn() }));

const fetchMock = vi.mocked(bridgeFetch);
const hostMock = vi.mocked(host);

const DESBRAVADOR = { matricula: 2024000006, nome: 'Davi Lima', email: 'd@x', funcao: 'Desbravador', unidade: 'Águias', codigo_clube: 'CLB1' };
const DIRETOR = { matricula: 2024000001, nome: 'Diana Reis', email: 'r@x', funcao: 'Diretor de Clube', unidade: '', codigo_clube: 'CLB1' };

const json = (body: unknown, status = 200) =>
  new Response(JSON.stringify(body), { status, headers: { 'Content-Type': 'application/json' } });

/** A tiny back-end: routes by method and path; unknown routes answer 404. */
function backEnd(routes: Record<string, () => Response | Promise<Response>>) {
  fetchMock.mockImplementation(async (url, init) => {
    const path = url.replace(/^https?:\/\/[^/]+/, '');
    const route = routes[`${init?.method ?? 'GET'} ${path}`];
    return route ? route() : json({ detail: 'não encontrado' }, 404);
  });
}

function fakeHost(current: string[] | null = null) {
  let handler: ((urls: string[]) => void) | undefined;
  const value = {
    deepLink: {
      onOpenUrl: vi.fn(async (h: (urls: string[]) => void) => {
        handler = h;
        return () => (handler = undefined);
      }),
      getCurrent: vi.fn(async () => current),
    },
    opener: { openUrl: vi.fn(async () => undefined) },
  };
  hostMock.mockReturnValue(value as unknown as HostGlobal);
  // Asynchronous, so that what the delivery starts (the member's refresh) settles inside it.
  return { value, deliver: (urls: string[]) => act(async () => handler?.(urls)) };
}

const link = (token: string, member: unknown) =>
  `quarvo://auth#access_token=${token}&usuario=${encodeURIComponent(typeof member === 'string' ? member : JSON.stringify(member))}`;

beforeEach(() => {
  localStorage.clear();
  resetCache();
  fetchMock.mockReset();
  hostMock.mockReset();
  vi.stubGlobal('fetch', vi.fn(async () => new Response('[{"sigla":"AD 001"}]')));
});

afterEach(() => {
  vi.unstubAllGlobals();
});

/** Types the four fields of the sign-in form. */
async function typeSignIn(user: ReturnType<typeof userEvent.setup>, matricula: string, email: string, nascimento: string, senha: string) {
  await user.type(screen.getByLabelText('Matricula'), matricula);
  await user.type(screen.getByLabelText('Email'), email);
  await user.type(screen.getByLabelText('Data de nascimento'), nascimento);
  await user.type(screen.getByLabelText('Senha'), senha);
}

const sidebarName = (name: string) => screen.findByText(name, { selector: '.sidebar-member strong' });

describe('page root', () => {
  it('shows the shell at once for a stored session and refreshes the member from /auth/me', async () => {
    session.save('tok', DESBRAVADOR);
    backEnd({ 'GET /auth/me': () => json({ ...DESBRAVADOR, nome: 'Davi Lima Neto' }) });
    render(<App />);
    expect(screen.getByText('Davi Lima', { selector: '.sidebar-member strong' })).toBeInTheDocument();
    await sidebarName('Davi Lima Neto');
    expect(session.user()?.nome).toBe('Davi Lima Neto');
    expect(fetchMock.mock.calls[0][1]?.headers).toMatchObject({ Authorization: 'Bearer tok' });
    // The catalogue file is read once, after the first frame.
    await waitFor(() => expect(fetch).toHaveBeenCalledWith('/catalog.json'));
    expect(fetch).toHaveBeenCalledTimes(1);
  });

  it('sends a member without a club to the onboarding, where confirming a contact comes first', async () => {
    const noClub = { ...DESBRAVADOR, codigo_clube: '' };
    session.save('tok', noClub);
    backEnd({
      'GET /auth/me': () => json(noClub),
      'GET /onboarding/profile': () => json({ nome: 'Davi Lima', email: 'd@x', telefone: '11 9', matricula: 2024000006, verificado_email: false, verificado_sms: false }),
    });
    const user = userEvent.setup();
    render(<App />);
    expect(await screen.findByRole('heading', { name: 'Confirme seu contato' })).toBeInTheDocument();
    // The settings tab still shows the confirmation panel before the account is confirmed.
    await user.click(screen.getByRole('button', { name: 'Configurações' }));
    expect(screen.getByText('Escolha como deseja confirmar')).toBeInTheDocument();
    const confirm = screen.getByRole('button', { name: 'Confirmar minha conta' });
    await user.type(screen.getByPlaceholderText('Código recebido'), '123');
    expect(confirm).toBeDisabled();
    await user.type(screen.getByPlaceholderText('Código recebido'), '4');
    expect(confirm).toBeEnabled();
  });

  it('shows the shell at once after a club is activated, the member now its director', async () => {
    const noClub = { ...DESBRAVADOR, codigo_clube: '' };
    session.save('tok', noClub);
    backEnd({
      'GET /auth/me': () => json(noClub),
      'GET /onboarding/profile': () => json({ nome: 'Davi Lima', matricula: 2024000006, verificado_email: false, verificado_sms: true }),
      'GET /onboarding/clubs?scope=cidade': () => json({ clubes: [{ codigo: 'AV1', nome: 'Clube Aventura', tipo: 'aventureiros' }] }),
      'POST /onboarding/clubs/activate': () => json({ message: 'Clube ativado.', codigo_clube: 'NOVO01' }),
    });
    const user = userEvent.setup();
    render(<App />);
    expect(await screen.findByRole('heading', { name: 'Clube Aventura' })).toBeInTheDocument();
    expect(screen.getByText('A', { selector: '.onboarding-badge' })).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Ativar clube' }));
    await user.type(screen.getByPlaceholderText('Código de ativação'), 'ATIVA-1');
    await user.click(screen.getAllByRole('button', { name: 'Ativar clube' }).at(-1)!);
    await sidebarName('Davi Lima');
    expect(session.user()).toMatchObject({ codigo_clube: 'NOVO01', funcao: 'Diretor de Clube' });
    const sent = fetchMock.mock.calls.find(([url]) => url.endsWith('/onboarding/clubs/activate'));
    expect(JSON.parse(String(sent?.[1]?.body))).toEqual({ codigo_ativacao: 'ATIVA-1' });
  });

  it('waits for the member of a token that has none, then shows the shell', async () => {
    localStorage.setItem(TOKEN_KEY, 'tok');
    let answer!: (r: Response) => void;
    fetchMock.mockImplementation(() => new Promise((resolve) => (answer = resolve)));
    render(<App />);
    expect(screen.getByText('Carregando sua sessão…')).toBeInTheDocument();
    await waitFor(() => expect(fetchMock).toHaveBeenCalled());
    await act(async () => answer(json(DIRETOR)));
    await sidebarName('Diana Reis');
  });

  it('lets a member retry or leave when the member cannot be loaded', async () => {
    localStorage.setItem(TOKEN_KEY, 'tok');
    backEnd({ 'GET /auth/me': () => json({ detail: 'Manutenção' }, 400) });
    render(<App />);
    expect(await screen.findByText('Manutenção')).toBeInTheDocument();
    backEnd({ 'GET /auth/me': () => json(DESBRAVADOR) });
    await userEvent.setup().click(screen.getByRole('button', { name: 'Tentar novamente' }));
    await sidebarName('Davi Lima');
  });

  it('returns to the sign-in form when /auth/me answers 401', async () => {
    session.save('revoked', DESBRAVADOR);
    backEnd({ 'GET /auth/me': () => json({ detail: 'Token inválido' }, 401) });
    render(<App />);
    expect(await screen.findByRole('button', { name: 'Entrar no QUARVO' })).toBeInTheDocument();
    expect(localStorage.getItem(TOKEN_KEY)).toBeNull();
  });

  it('signs in through the form and shows what the role allows', async () => {
    backEnd({
      'POST /auth/login': () => json({ access_token: 'new', usuario: DIRETOR }),
      'GET /auth/me': () => json(DIRETOR),
    });
    render(<App />);
    const user = userEvent.setup();
    await user.type(screen.getByLabelText('Matricula'), ' 2024000001 ');
    await user.type(screen.getByLabelText('Email'), ' diretor@demo.quarvo.test ');
    await user.type(screen.getByLabelText('Data de nascimento'), '12/03/1985 ');
    await user.type(screen.getByLabelText('Senha'), ' quarvo123');
    await user.click(screen.getByRole('button', { name: 'Entrar no QUARVO' }));
    await sidebarName('Diana Reis');
    expect(JSON.parse(fetchMock.mock.calls[0][1]!.body as string)).toEqual({
      matricula: 2024000001,
      email: 'diretor@demo.quarvo.test',
      ano_nascimento: '12/03/1985',
      senha: ' quarvo123',
    });
    expect(screen.getByRole('button', { name: 'Direção' })).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Administração' })).toBeNull();
    expect(localStorage.getItem(TOKEN_KEY)).toBe('new');
  });

  it('shows the back-end detail of a refused sign-in and stores nothing', async () => {
    backEnd({ 'POST /auth/login': () => json({ detail: 'Credenciais inválidas' }, 401) });
    render(<App />);
    const user = userEvent.setup();
    await user.type(screen.getByLabelText('Matricula'), 'abc');
    await user.type(screen.getByLabelText('Email'), 'a@b.c');
    await user.type(screen.getByLabelText('Data de nascimento'), '1');
    await user.type(screen.getByLabelText('Senha'), 'x');
    await user.click(screen.getByRole('button', { name: 'Entrar no QUARVO' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Credenciais inválidas');
    expect(JSON.parse(fetchMock.mock.calls[0][1]!.body as string).matricula).toBeNull();
    expect(localStorage.getItem(TOKEN_KEY)).toBeNull();
    expect(localStorage.getItem(USER_KEY)).toBeNull();
  });

  it('asks for the two-step code when the back-end wants it and sends it with the same call', async () => {
    let calls = 0;
    backEnd({
      'POST /auth/login': () =>
        ++calls === 1
          ? json({ detail: 'Informe o código de seis dígitos.', totp_required: true }, 401)
          : json({ access_token: 'two-step', usuario: DIRETOR }),
      'GET /auth/me': () => json(DIRETOR),
    });
    render(<App />);
    const user = userEvent.setup();
    expect(screen.queryByLabelText('Código de seis dígitos')).toBeNull();
    await typeSignIn(user, '2024000001', 'diretor@demo.quarvo.test', '12/03/1985', 'quarvo123');
    await user.click(screen.getByRole('button', { name: 'Entrar no QUARVO' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Informe o código de seis dígitos.');
    expect(localStorage.getItem(TOKEN_KEY)).toBeNull();

    const code = screen.getByLabelText('Código de seis dígitos');
    await user.type(code, '12 ab 3456789');
    expect(code).toHaveValue('123456');
    await user.click(screen.getByRole('button', { name: 'Entrar no QUARVO' }));
    await sidebarName('Diana Reis');
    expect(JSON.parse(fetchMock.mock.calls[1][1]!.body as string)).toEqual({
      matricula: 2024000001,
      email: 'diretor@demo.quarvo.test',
      ano_nascimento: '12/03/1985',
      senha: 'quarvo123',
      code: '123456',
    });
    expect(localStorage.getItem(TOKEN_KEY)).toBe('two-step');
  });

  it('keeps the code field away from an ordinary refusal', async () => {
    backEnd({ 'POST /auth/login': () => json({ detail: 'Credenciais inválidas' }, 401) });
    render(<App />);
    const user = userEvent.setup();
    await typeSignIn(user, '1', 'a@b.c', '1', '1');
    await user.click(screen.getByRole('button', { name: 'Entrar no QUARVO' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Credenciais inválidas');
    expect(screen.queryByLabelText('Código de seis dígitos')).toBeNull();
  });

  it('falls back to its own text when the bridge reports a transport failure', async () => {
    fetchMock.mockRejectedValue('Could not connect');
    render(<App />);
    const user = userEvent.setup();
    for (const label of ['Matricula', 'Email', 'Data de nascimento', 'Senha']) await user.type(screen.getByLabelText(label), label === 'Email' ? 'a@b.c' : '1');
    await user.click(screen.getByRole('button', { name: 'Entrar no QUARVO' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Não foi possível entrar.');
  });

  it('registers and goes to the onboarding', async () => {
    const created = { ...DESBRAVADOR, nome: 'Nova Pessoa', codigo_clube: null };
    backEnd({
      'POST /onboarding/register': () => json({ access_token: 'reg', usuario: created }),
      'GET /auth/me': () => json(created),
    });
    render(<App />);
    const user = userEvent.setup();
    await user.click(screen.getByRole('button', { name: 'Criar uma conta' }));
    for (const key of ['nome', 'email', 'telefone', 'bairro', 'cidade', 'estado', 'senha', 'confirmar'])
      await user.type(screen.getByLabelText(key), key === 'email' ? 'n@x.com' : key === 'confirmar' ? 'senha' : key);
    await user.type(screen.getByLabelText('data nascimento'), '02/01/2011');
    await user.click(screen.getByRole('button', { name: 'Criar conta e verificar' }));
    expect(await screen.findByText('Nova Pessoa', { selector: '.onboarding-who strong' })).toBeInTheDocument();
    const sent = JSON.parse(fetchMock.mock.calls[0][1]!.body as string);
    expect(sent).not.toHaveProperty('confirmar');
    expect(sent.data_nascimento).toBe('2011-01-02');
  });

  it('enters visitor mode and leaves it through the Dashboard link', async () => {
    render(<App />);
    const user = userEvent.setup();
    await user.click(screen.getByRole('button', { name: 'Explorar especialidades offline' }));
    expect(screen.getByText('Modo visitante')).toBeInTheDocument();
    // The screen's code loads when it is first opened.
    expect(await screen.findByRole('heading', { name: 'Especialidades' }, { timeout: 4000 })).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Dashboard' }));
    expect(screen.getByRole('button', { name: 'Entrar no QUARVO' })).toBeInTheDocument();
    expect(fetchMock).not.toHaveBeenCalled();
  });

  it('shows the catalogue failure on the sign-in form', async () => {
    vi.stubGlobal('fetch', vi.fn(async () => new Response('<!doctype html>')));
    render(<App />);
    expect(await screen.findByRole('alert')).toHaveTextContent('O catálogo offline não pôde ser aberto.');
  });

  it('signs out from the sidebar, telling the back-end with the old token even when it lacks the route', async () => {
    session.save('tok', DESBRAVADOR);
    backEnd({ 'GET /auth/me': () => json(DESBRAVADOR) }); // POST /auth/logout answers 404
    render(<App />);
    await userEvent.setup().click(await screen.findByRole('button', { name: 'Sair da conta' }));
    expect(screen.getByRole('button', { name: 'Entrar no QUARVO' })).toBeInTheDocument();
    expect(localStorage.getItem(TOKEN_KEY)).toBeNull();
    const logout = fetchMock.mock.calls.find(([url, init]) => url.endsWith('/auth/logout') && init?.method === 'POST');
    expect(logout?.[1]?.headers).toMatchObject({ Authorization: 'Bearer tok' });
    await waitFor(() => expect(screen.queryByRole('alert')).toBeNull());
  });

  it('leaves the sign-in form empty after a sign-out: nothing of the member before, the password least of all', async () => {
    backEnd({
      'POST /auth/login': () => json({ access_token: 'new', usuario: DIRETOR }),
      'GET /auth/me': () => json(DIRETOR),
    });
    render(<App />);
    const user = userEvent.setup();
    await user.type(screen.getByLabelText('Matricula'), '2024000001');
    await user.type(screen.getByLabelText('Email'), 'diretor@demo.quarvo.test');
    await user.type(screen.getByLabelText('Data de nascimento'), '12/03/1985');
    await user.type(screen.getByLabelText('Senha'), 'quarvo123');
    await user.click(screen.getByRole('button', { name: 'Entrar no QUARVO' }));
    await sidebarName('Diana Reis');
    await user.click(screen.getByRole('button', { name: 'Sair da conta' }));
    for (const label of ['Matricula', 'Email', 'Data de nascimento', 'Senha']) expect(screen.getByLabelText(label)).toHaveValue('');
  });

  it("starts the next member on the dashboard, with nothing of the member before's last view", async () => {
    session.save('tok', DESBRAVADOR);
    backEnd({
      'GET /auth/me': () => json(DESBRAVADOR),
      'POST /auth/login': () => json({ access_token: 'new', usuario: DIRETOR }),
    });
    render(<App />);
    const user = userEvent.setup();
    await sidebarName('Davi Lima');
    await user.click(screen.getByRole('button', { name: 'Clube' }));
    await user.click(screen.getByRole('button', { name: 'Especialidades' }));
    await user.type(await screen.findByLabelText('Buscar por nome, área ou sigla…'), 'fogo');
    await user.click(screen.getByRole('button', { name: 'Sair da conta' }));

    await typeSignIn(user, '2024000001', 'diretor@demo.quarvo.test', '12/03/1985', 'quarvo123');
    await user.click(screen.getByRole('button', { name: 'Entrar no QUARVO' }));
    await sidebarName('Diana Reis');
    expect(screen.getByRole('heading', { name: 'Q.U.A.R.V.O — Dashboard' })).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Dashboard' })).toHaveAttribute('aria-current', 'page');
    await user.click(screen.getByRole('button', { name: 'Clube' }));
    await user.click(screen.getByRole('button', { name: 'Especialidades' }));
    expect(await screen.findByLabelText('Buscar por nome, área ou sigla…')).toHaveValue('');
  });

  it('empties the answer cache when the window becomes visible again', async () => {
    session.save('tok', DESBRAVADOR);
    backEnd({ 'GET /auth/me': () => json({ ...DESBRAVADOR, nome: 'Davi' }), 'GET /ranking': () => json([]) });
    render(<App />);
    await sidebarName('Davi');
    await act(() => request('/ranking'));
    await act(() => request('/ranking'));
    expect(fetchMock.mock.calls.filter(([url]) => url.endsWith('/ranking'))).toHaveLength(1);
    act(() => document.dispatchEvent(new Event('visibilitychange')));
    await act(() => request('/ranking'));
    expect(fetchMock.mock.calls.filter(([url]) => url.endsWith('/ranking'))).toHaveLength(2);
  });
});

describe('busy dialog', () => {
  it('shows the newest request, the others line, and goes when the last ends', async () => {
    session.save('tok', DESBRAVADOR);
    backEnd({ 'GET /auth/me': () => json(DESBRAVADOR) });
    render(<App />);
    await sidebarName('Davi Lima');
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());

    const fire = (type: string, detail: object) => act(() => window.dispatchEvent(new CustomEvent(type, { detail })));
    const rec = (id: string, method: string, path: string) => ({ id, method, path, phase: 'connecting', attempt: 0 });
    fire('quarvo:network-start', rec('1', 'GET', '/auth/me'));
    fire('quarvo:network-start', rec('2', 'DELETE', '/treasury/4?x=1'));
    fire('quarvo:network-start', rec('3', 'GET', '/usuarios'));
    // The bar shows at once, the dialog only once the requests have lasted a moment.
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(screen.getByRole('progressbar')).toHaveAccessibleName('Carregando dados dos membros');
    const dialog = () => screen.getByRole('dialog');
    expect(await screen.findByRole('dialog')).toHaveTextContent('Carregando dados dos membros');
    expect(dialog()).toHaveTextContent('2 outras operações em andamento');

    fire('quarvo:network-update', { ...rec('3', 'GET', '/usuarios'), phase: 'retrying', attempt: 1 });
    expect(dialog()).toHaveTextContent('A API não respondeu. Preparando a tentativa 2 de 3…');
    fire('quarvo:network-end', rec('3', 'GET', '/usuarios'));
    expect(dialog()).toHaveTextContent('Removendo dados financeiros');
    expect(dialog()).toHaveTextContent('/treasury/4');
    expect(dialog()).not.toHaveTextContent('x=1');
    expect(dialog()).toHaveTextContent('1 outra operação em andamento');
    expect(screen.getByRole('progressbar')).toHaveAccessibleName('Removendo dados financeiros');

    fire('quarvo:network-end', rec('2', 'DELETE', '/treasury/4?x=1'));
    fire('quarvo:network-end', rec('1', 'GET', '/auth/me'));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(screen.getByRole('progressbar')).toHaveAccessibleName('Sem operação em andamento');
  });

  it('never shows the dialog for a request that answers quickly', async () => {
    session.save('tok', DESBRAVADOR);
    backEnd({ 'GET /auth/me': () => json(DESBRAVADOR) });
    render(<App />);
    await sidebarName('Davi Lima');
    await waitFor(() => expect(screen.queryByRole('progressbar', { busy: true })).toBeNull());
    const fire = (type: string) =>
      act(() => window.dispatchEvent(new CustomEvent(type, { detail: { id: 'q', method: 'GET', path: '/tasks', phase: 'connecting', attempt: 0 } })));
    fire('quarvo:network-start');
    await act(() => new Promise((resolve) => setTimeout(resolve, 150)));
    expect(screen.queryByRole('dialog')).toBeNull();
    fire('quarvo:network-end');
    await act(() => new Promise((resolve) => setTimeout(resolve, BUSY_DIALOG_DELAY_MS + 200)));
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});

describe('chat sign-in', () => {
  /** Starts a chat sign-in from the form; gives the state the page put in the authorize address. */
  async function startChatSignIn(value: ReturnType<typeof fakeHost>['value']) {
    const user = userEvent.setup();
    await user.click(screen.getByRole('button', { name: 'Entrar com Discord ↗' }));
    const address = String((value.opener.openUrl.mock.calls.at(-1) as unknown[] | undefined)?.[0]);
    return new URL(address).searchParams.get('state')!;
  }

  it('refuses an address the app was started with, since no sign-in of its own asked for it', async () => {
    fakeHost([link('dl', DIRETOR)]);
    render(<App />);
    expect(await screen.findByRole('alert')).toHaveTextContent('O retorno do Discord não pôde ser validado.');
    expect(session.token()).toBeNull();
  });

  it('signs the running window in when the return of its own sign-in arrives', async () => {
    const { value, deliver } = fakeHost();
    const refreshed = { ...DESBRAVADOR, nome: 'Davi Lima Neto' };
    backEnd({ 'GET /auth/me': () => json(refreshed) });
    render(<App />);
    await waitFor(() => expect(hostMock).toHaveBeenCalled());
    const state = await startChatSignIn(value);
    expect(state).toMatch(/^[0-9a-f]{32}$/);
    await deliver(['quarvo://auth#access_token=only']);
    expect(screen.getByRole('button', { name: 'Entrar no QUARVO' })).toBeInTheDocument();
    await deliver([`${link('dl2', DESBRAVADOR)}&state=${state}`]);
    // The member the link carried is brought up to date like any other new session.
    await sidebarName('Davi Lima Neto');
    expect(session.user()).toEqual(refreshed);
  });

  it.each([
    ['no state', ''],
    ['a state it never issued', '&state=0123456789abcdef0123456789abcdef'],
  ])('refuses a return with %s', async (_case, suffix) => {
    const { value, deliver } = fakeHost();
    render(<App />);
    await waitFor(() => expect(hostMock).toHaveBeenCalled());
    await startChatSignIn(value);
    await deliver([`${link('forged', DIRETOR)}${suffix}`]);
    expect(screen.getByRole('alert')).toHaveTextContent('O retorno do Discord não pôde ser validado.');
    expect(session.token()).toBeNull();
  });

  it('accepts each state once and forgets it after ten minutes', async () => {
    const { value, deliver } = fakeHost();
    backEnd({ 'GET /auth/me': () => json(DESBRAVADOR), 'POST /auth/logout': () => json({ ok: true }) });
    render(<App />);
    await waitFor(() => expect(hostMock).toHaveBeenCalled());
    const state = await startChatSignIn(value);
    await deliver([`${link('first', DESBRAVADOR)}&state=${state}`]);
    await sidebarName('Davi Lima');
    const user = userEvent.setup();
    await user.click(screen.getByRole('button', { name: 'Sair da conta' }));
    await deliver([`${link('replayed', DESBRAVADOR)}&state=${state}`]);
    expect(screen.getByRole('alert')).toHaveTextContent('O retorno do Discord não pôde ser validado.');
    expect(session.token()).toBeNull();

    const late = await startChatSignIn(value);
    const now = Date.now();
    const clock = vi.spyOn(Date, 'now').mockReturnValue(now + 10 * 60 * 1000 + 1);
    await deliver([`${link('late', DESBRAVADOR)}&state=${late}`]);
    clock.mockRestore();
    expect(session.token()).toBeNull();
  });

  it('reports a return whose usuario is not JSON', async () => {
    const { deliver } = fakeHost();
    render(<App />);
    await waitFor(() => expect(hostMock).toHaveBeenCalled());
    await deliver([link('x', '{broken')]);
    expect(screen.getByRole('alert')).toHaveTextContent('O retorno do Discord não pôde ser validado.');
    expect(session.token()).toBeNull();
  });

  it('opens the authorize page through the host opener, with a fallback text on failure', async () => {
    const { value } = fakeHost();
    render(<App />);
    const user = userEvent.setup();
    await user.click(screen.getByRole('button', { name: 'Entrar com Discord ↗' }));
    expect(value.opener.openUrl).toHaveBeenCalledWith(expect.stringMatching(/\/api\/auth\/discord\/authorize\?source=desktop&state=[0-9a-f]{32}$/));
    value.opener.openUrl.mockRejectedValueOnce('Not allowed to open url');
    await user.click(screen.getByRole('button', { name: 'Entrar com Discord ↗' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Não foi possível abrir o login do Discord.');
  });
});
