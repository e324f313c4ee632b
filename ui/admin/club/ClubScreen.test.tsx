import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Member } from '../../core/api/member';
import { ClubScreen } from './ClubScreen';

const request = vi.hoisted(() => vi.fn());
vi.mock('../../core/api/client', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/api/client')>()),
  request,
}));

const DIRECTOR: Member = { matricula: 2024000001, nome: 'Diretor Demo', email: '', funcao: 'Diretor de Clube', codigo_clube: 'DEMO01' };

const thirteen = Array.from({ length: 13 }, (_, i) => ({
  matricula: 2024000100 + i,
  nome: `Águia ${String(i + 1).padStart(2, '0')}`,
  funcao: 'Desbravador',
  unidade: 'Águias',
}));
const ANA = { matricula: 2024000011, nome: '  ana   maria souza', funcao: '', unidade: 'Leões', email: 'ana@x.test', zezozuvorod: 12 };
const DIRECTOR_ROW = { matricula: 2024000001, nome: 'Diretor Demo', funcao: 'Diretor de Clube', unidade: '' };

let failures: Record<string, Error>;
// A club far bigger than a window's worth of cards: 300 members in 60 units.
let big = false;
const bigUnits = Array.from({ length: 60 }, (_, u) => ({ id: 100 + u, nome: `Unidade ${String(u + 1).padStart(2, '0')}` }));
const bigMembers = Array.from({ length: 300 }, (_, i) => ({
  matricula: 2025000000 + i,
  nome: `Membro ${String(i).padStart(3, '0')}`,
  funcao: 'Desbravador',
  unidade: bigUnits[i % bigUnits.length].nome,
}));

function answer(path: string, options?: { method?: string }) {
  const key = `${options?.method ?? 'GET'} ${path}`;
  if (failures[key]) return Promise.reject(failures[key]);
  if (key === 'GET /usuarios/clube') return Promise.resolve({ usuarios: big ? bigMembers : [...thirteen, ANA, DIRECTOR_ROW] });
  if (key === 'GET /unidades') return Promise.resolve({ unidades: big ? bigUnits : [{ id: 1, nome: 'Águias' }, { id: 2, nome: 'Leões' }, { nome: 'Falcões & Cia', ativa: false }] });
  if (key === 'GET /usuarios/me/clube') return Promise.resolve({ clube: { nome_clube: 'Clube Demo', codigo: 'DEMO01' } });
  if (key === 'GET /zezozuvorod/resumo') return Promise.resolve({ unidades: [{ nome: 'Águias', saldo_total: 40 }, { nome: 'Leões', saldo_total: -3 }] });
  return Promise.resolve({ ok: true });
}

function sent(method: string, path: string): Record<string, unknown> | undefined {
  const call = request.mock.calls.find(([p, o]) => p === path && o?.method === method);
  return call ? (JSON.parse((call[1].body as string) ?? '{}') as Record<string, unknown>) : undefined;
}

const writes = () => request.mock.calls.filter(([, o]) => o?.method && o.method !== 'GET');

beforeEach(() => {
  request.mockReset();
  request.mockImplementation(answer);
  failures = {};
  big = false;
  vi.spyOn(window, 'confirm').mockReturnValue(true);
});
afterEach(() => vi.restoreAllMocks());

const openAdmin = async (tool: string) => {
  await userEvent.click(await screen.findByRole('tab', { name: /Administração/ }));
  await userEvent.click(screen.getByRole('button', { name: new RegExp(tool) }));
};

describe('the club structure', () => {
  it('shows a panel per unit, pages of six and the empty units', async () => {
    render(<ClubScreen member={DIRECTOR} />);
    const eagles = await screen.findByRole('article', { name: 'Águias' });
    expect(screen.getByRole('heading', { name: 'Clube Demo' })).toBeTruthy();
    expect(within(eagles).getByText('13 membros')).toBeTruthy();
    const visible = () => within(eagles).getAllByRole('listitem').length;
    expect(visible()).toBe(6);
    expect(within(eagles).getByText('Página 1 de 3')).toBeTruthy();
    expect((within(eagles).getByRole('button', { name: 'Página anterior' }) as HTMLButtonElement).disabled).toBe(true);
    await userEvent.click(within(eagles).getByRole('button', { name: 'Próxima página' }));
    expect(visible()).toBe(6);
    await userEvent.click(within(eagles).getByRole('button', { name: 'Próxima página' }));
    expect(visible()).toBe(1);
    expect(within(eagles).getByText('Página 3 de 3')).toBeTruthy();
    expect((within(eagles).getByRole('button', { name: 'Próxima página' }) as HTMLButtonElement).disabled).toBe(true);

    const empty = screen.getByRole('article', { name: 'Falcões & Cia' });
    expect(within(empty).getByText('Nenhum membro nesta unidade')).toBeTruthy();
    expect(within(empty).getByText('Página 1 de 1')).toBeTruthy();
    const order = screen.getAllByRole('article').map((a) => a.getAttribute('aria-label'));
    expect(order).toEqual(['Águias', 'Falcões & Cia', 'Leões', 'Sem unidade']);
    expect(screen.getByText('15 pessoas')).toBeTruthy();
  });

  it('opens a profile with initials, the role fallback and the points', async () => {
    render(<ClubScreen member={DIRECTOR} />);
    const lions = await screen.findByRole('article', { name: 'Leões' });
    expect(within(lions).getByText('AM')).toBeTruthy();
    await userEvent.click(within(lions).getByRole('button', { name: /ana maria souza/ }));
    const profile = screen.getByRole('region', { name: 'Perfil do membro' });
    expect(within(profile).getByText('Membro · Leões')).toBeTruthy();
    expect(within(profile).getByText('12')).toBeTruthy();
    expect(within(profile).getByText('ana@x.test')).toBeTruthy();
    await userEvent.click(within(profile).getByRole('button', { name: 'Voltar para o clube' }));
    expect(screen.getByRole('region', { name: 'Unidades e membros' })).toBeTruthy();
  });

  it('reports a failed members load and keeps quiet about the others', async () => {
    failures['GET /usuarios/clube'] = new Error('Sem acesso.');
    render(<ClubScreen member={DIRECTOR} />);
    expect((await screen.findByRole('alert')).textContent).toBe('Sem acesso.');
    failures = { 'GET /zezozuvorod/resumo': new Error('x') };
    await userEvent.click(screen.getByRole('button', { name: 'Atualizar' }));
    await screen.findByRole('article', { name: 'Águias' });
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('draws its frame, with places for the figures, before the members have been read', async () => {
    let answerMembers = (_value: unknown) => {};
    request.mockImplementation((path: string, options?: { method?: string }) =>
      path === '/usuarios/clube' ? new Promise((resolve) => (answerMembers = resolve)) : answer(path, options),
    );
    render(<ClubScreen member={DIRECTOR} />);
    const counters = screen.getByRole('region', { name: 'Resumo' });
    const structure = screen.getByRole('region', { name: 'Unidades e membros' });
    expect(within(structure).getByRole('heading', { name: 'Unidades e membros' })).toBeTruthy();
    expect(within(structure).getByRole('status').textContent).toBe('Organizando o clube…');
    expect(counters.getAttribute('aria-busy')).toBe('true');
    expect(counters.textContent).toBe('–Membros–Unidades–Equipe de direção');
    expect(screen.queryAllByRole('article')).toEqual([]);

    answerMembers({ usuarios: [...thirteen, ANA, DIRECTOR_ROW] });
    await screen.findByRole('article', { name: 'Águias' });
    expect(counters.textContent).toBe('15Membros3Unidades1Equipe de direção');
    expect(counters.getAttribute('aria-busy')).toBe('false');
    expect(within(structure).queryByRole('status')).toBeNull();
    expect(screen.getByText('15 pessoas')).toBeTruthy();
  });
});

describe("the units' points, read apart from the club", () => {
  // Holds every read of the points' summary until the test answers it, in order.
  const holdPoints = () => {
    const held: ((value: unknown) => void)[] = [];
    request.mockImplementation((path: string, options?: { method?: string }) =>
      path === '/zezozuvorod/resumo' ? new Promise((resolve) => held.push(resolve)) : answer(path, options),
    );
    return held;
  };
  const summary = (eagles: number) => ({ unidades: [{ nome: 'Águias', saldo_total: eagles }, { nome: 'Leões', saldo_total: -3 }] });
  const board = () => screen.queryAllByRole('listitem').map((c) => `${c.getAttribute('aria-label')} ${c.querySelector('strong')?.textContent}`);
  const waiting = () => screen.getByRole('status').textContent;

  it('draws the unit panels before the points come, and the board shows them once they have', async () => {
    const held = holdPoints();
    render(<ClubScreen member={DIRECTOR} />);
    await screen.findByRole('article', { name: 'Águias' });
    expect(held).toHaveLength(1);
    await openAdmin('Zezozuvorod');
    expect(waiting()).toBe('Lendo os saldos das unidades…');
    expect(board()).toEqual([]);
    held[0](summary(40));
    await waitFor(() => expect(board()).toEqual(['Águias 40', 'Leões -3']));
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('never passes an earlier summary off as the current one: not during a refresh, nor when it lands late', async () => {
    const held = holdPoints();
    render(<ClubScreen member={DIRECTOR} />);
    await openAdmin('Zezozuvorod');
    held[0](summary(40));
    await waitFor(() => expect(board()).toEqual(['Águias 40', 'Leões -3']));
    const list = () => screen.getByRole('list', { name: 'Zezozuvorod das unidades' });
    expect(list().getAttribute('aria-busy')).toBeNull();

    // While a refresh reads the points again, the cards of the last summary stay on the
    // board, marked as being updated.
    const refresh = screen.getByRole('button', { name: 'Atualizar' });
    await userEvent.click(refresh);
    await waitFor(() => expect(waiting()).toBe('Atualizando os saldos das unidades…'));
    expect(list().getAttribute('aria-busy')).toBe('true');
    expect(board()).toEqual(['Águias 40', 'Leões -3']);
    // A second refresh before the first one's summary came: only the newest may show.
    await userEvent.click(refresh);
    await waitFor(() => expect(held).toHaveLength(3));
    held[2](summary(55));
    await waitFor(() => expect(board()).toEqual(['Águias 55', 'Leões -3']));
    expect(screen.queryByRole('status')).toBeNull();
    expect(list().getAttribute('aria-busy')).toBeNull();
    held[1](summary(40));
    await new Promise((settle) => setTimeout(settle, 20));
    expect(board()).toEqual(['Águias 55', 'Leões -3']);
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('says so when the summary cannot be read, instead of keeping the one read before', async () => {
    render(<ClubScreen member={DIRECTOR} />);
    await openAdmin('Zezozuvorod');
    await waitFor(() => expect(board()).toEqual(['Águias 40', 'Leões -3']));
    failures['GET /zezozuvorod/resumo'] = new Error('Falha');
    await userEvent.click(screen.getByRole('button', { name: 'Atualizar' }));
    await waitFor(() => expect(waiting()).toBe('Não foi possível ler os saldos das unidades. Use “Atualizar” para tentar de novo.'));
    expect(board()).toEqual([]);
    expect(screen.queryByRole('alert')).toBeNull();
    // Trying again: the failure is not shown as if it were the new read's.
    failures = {};
    const held = holdPoints();
    await userEvent.click(screen.getByRole('button', { name: 'Atualizar' }));
    await waitFor(() => expect(waiting()).toBe('Lendo os saldos das unidades…'));
    await waitFor(() => expect(held).toHaveLength(1));
    held[0](summary(40));
    await waitFor(() => expect(board()).toEqual(['Águias 40', 'Leões -3']));
  });
});

describe('a club bigger than the window', () => {
  it('draws the unit panels a window holds first, then every one in order', async () => {
    big = true;
    render(<ClubScreen member={DIRECTOR} />);
    const names = () => screen.queryAllByRole('article').map((a) => a.getAttribute('aria-label'));
    await screen.findByRole('article', { name: 'Unidade 01' });
    // Three columns fit 1024 px, and a panel with five members is over 400 px tall: two
    // rows fill the 768 px window, where counting panels as empty ones would give 15.
    expect([window.innerWidth, window.innerHeight]).toEqual([1024, 768]);
    expect(names()).toEqual(bigUnits.slice(0, 6).map((u) => u.nome));
    await waitFor(() => expect(names()).toEqual(bigUnits.map((u) => u.nome)));
    expect(screen.getByText('300 pessoas')).toBeTruthy();
  });

  it('narrows the members to a search in order, keeping the cards that stay listed, and widens back', async () => {
    big = true;
    render(<ClubScreen member={DIRECTOR} />);
    await openAdmin('Gerenciar');
    const cards = () => screen.getAllByRole('listitem').map((c) => c.getAttribute('aria-label'));
    await waitFor(() => expect(cards()).toEqual(bigMembers.map((m) => m.nome)));
    const kept = screen.getByRole('listitem', { name: 'Membro 123' });
    const search = screen.getByRole('searchbox', { name: 'Buscar membros' });
    await userEvent.type(search, 'membro 12');
    await waitFor(() => expect(cards()).toEqual(bigMembers.slice(120, 130).map((m) => m.nome)));
    expect(screen.getByRole('listitem', { name: 'Membro 123' })).toBe(kept);
    await userEvent.selectOptions(screen.getByRole('combobox', { name: 'Unidade' }), 'Unidade 04');
    await waitFor(() => expect(cards()).toEqual(['Membro 123']));
    await userEvent.clear(search);
    await userEvent.selectOptions(screen.getByRole('combobox', { name: 'Unidade' }), 'todas');
    await waitFor(() => expect(cards()).toHaveLength(300));
    expect(screen.getByRole('listitem', { name: 'Membro 123' })).toBe(kept);
    await userEvent.click(within(kept).getByRole('button', { name: 'Editar' }));
    expect(within(screen.getByRole('dialog')).getByDisplayValue('Membro 123')).toBeTruthy();
  });
});

describe('the administration', () => {
  it('edits a member and sends the form', async () => {
    render(<ClubScreen member={DIRECTOR} />);
    await openAdmin('Gerenciar');
    await userEvent.type(screen.getByPlaceholderText('Buscar nome, cargo ou matrícula…'), 'ANA');
    const card = screen.getByRole('listitem', { name: 'ana maria souza' });
    await userEvent.click(within(card).getByRole('button', { name: 'Editar' }));
    const dialog = screen.getByRole('dialog');
    await userEvent.selectOptions(within(dialog).getByRole('combobox'), 'Águias');
    await userEvent.type(within(dialog).getAllByRole('textbox')[1], 'Capitã');
    await userEvent.click(within(dialog).getByRole('button', { name: 'Salvar alterações' }));
    expect(sent('PUT', '/usuarios/2024000011/editar')).toEqual({ nome: '  ana   maria souza', funcao: 'Capitã', unidade: 'Águias' });
    expect(await screen.findByText('Dados do membro atualizados.')).toBeTruthy();
  });

  it('creates, edits and deletes units by their key', async () => {
    render(<ClubScreen member={DIRECTOR} />);
    await openAdmin('Unidades');
    await userEvent.click(screen.getByRole('button', { name: 'Nova unidade' }));
    let dialog = screen.getByRole('dialog');
    const [nome, lider] = within(dialog).getAllByRole('textbox');
    await userEvent.type(nome, 'Panteras');
    await userEvent.type(lider, '2024000008');
    await userEvent.type(within(dialog).getAllByRole('textbox')[2], 'Nova');
    await userEvent.click(within(dialog).getByRole('button', { name: 'Salvar unidade' }));
    expect(sent('POST', '/unidades/criar')).toEqual({ nome: 'Panteras', descricao: 'Nova', lider: '2024000008', clube: 'DEMO01' });
    expect(await screen.findByText('Unidade criada.')).toBeTruthy();

    expect(within(await screen.findByRole('listitem', { name: 'Águias' })).getByText('13 membros')).toBeTruthy();
    const unnamed = await screen.findByRole('listitem', { name: 'Falcões & Cia' });
    expect(within(unnamed).getByText('Inativa')).toBeTruthy();
    await userEvent.click(within(unnamed).getByRole('button', { name: 'Editar' }));
    dialog = screen.getByRole('dialog');
    // The description is required: the form's own check stops an empty one.
    await userEvent.click(within(dialog).getByRole('button', { name: 'Salvar unidade' }));
    expect(writes()).toHaveLength(1);
    await userEvent.type(within(dialog).getAllByRole('textbox')[2], 'Sem chave');
    await userEvent.click(within(dialog).getByRole('button', { name: 'Salvar unidade' }));
    expect(sent('PUT', '/unidades/Falc%C3%B5es%20%26%20Cia/editar')).toEqual({ nome: 'Falcões & Cia', descricao: 'Sem chave', lider: '' });

    vi.mocked(window.confirm).mockReturnValueOnce(false);
    const eagles = await screen.findByRole('listitem', { name: 'Águias' });
    await userEvent.click(within(eagles).getByRole('button', { name: 'Excluir' }));
    expect(window.confirm).toHaveBeenCalledWith('Excluir a unidade \u201CÁguias\u201D?');
    expect(sent('DELETE', '/unidades/1')).toBeUndefined();
    failures['DELETE /unidades/1'] = new Error('A unidade Águias ainda tem 13 membros.');
    await userEvent.click(within(eagles).getByRole('button', { name: 'Excluir' }));
    expect(sent('DELETE', '/unidades/1')).toEqual({});
    expect((await screen.findByRole('alert')).textContent).toBe('A unidade Águias ainda tem 13 membros.');
  });

  it('adds and removes points, removal always as a penalty, and a blank reason sends nothing', async () => {
    render(<ClubScreen member={DIRECTOR} />);
    await openAdmin('Zezozuvorod');
    const eagles = await screen.findByRole('listitem', { name: 'Águias' });
    expect(within(eagles).getByText('40')).toBeTruthy();
    const selected = () => screen.getAllByRole('listitem').filter((c) => c.classList.contains('selected')).map((c) => c.getAttribute('aria-label'));
    expect(selected()).toEqual([]);
    await userEvent.click(within(eagles).getByRole('button', { name: 'Adicionar' }));
    expect(selected()).toEqual(['Águias']);
    let form = screen.getByRole('form', { name: 'Adicionar Zezozuvorod' });
    const quantity = within(form).getByRole('spinbutton');
    await userEvent.clear(quantity);
    await userEvent.type(quantity, '10');
    await userEvent.selectOptions(within(form).getByRole('combobox'), 'evento');
    await userEvent.type(within(form).getByRole('textbox'), '   ');
    await userEvent.click(within(form).getByRole('button', { name: 'Confirmar movimentação' }));
    expect(writes()).toEqual([]);
    await userEvent.type(within(form).getByRole('textbox'), 'Gincana ');
    await userEvent.click(within(form).getByRole('button', { name: 'Confirmar movimentação' }));
    expect(sent('POST', '/zezozuvorod/unidade/adicionar')).toEqual({ unidade: 'Águias', quantidade: 10, motivo: 'Gincana', tipo: 'evento' });
    expect(await screen.findByText('Zezozuvorod adicionados à unidade Águias.')).toBeTruthy();

    await userEvent.click(within(await screen.findByRole('listitem', { name: 'Leões' })).getByRole('button', { name: 'Remover' }));
    form = screen.getByRole('form', { name: 'Remover Zezozuvorod' });
    expect(selected()).toEqual(['Leões']);
    expect(within(form).queryByRole('combobox')).toBeNull();
    const amount = within(form).getByRole('spinbutton');
    await userEvent.clear(amount);
    await userEvent.type(amount, '5');
    await userEvent.type(within(form).getByRole('textbox'), 'Atraso');
    failures['POST /zezozuvorod/unidade/remover'] = new Error('');
    await userEvent.click(within(form).getByRole('button', { name: 'Confirmar movimentação' }));
    expect(sent('POST', '/zezozuvorod/unidade/remover')).toEqual({ unidade: 'Leões', quantidade: 5, motivo: 'Atraso', tipo: 'penalidade' });
    expect((await screen.findByRole('alert')).textContent).toBe('Não foi possível registrar a movimentação.');
    expect(screen.getByRole('form', { name: 'Remover Zezozuvorod' })).toBeTruthy();
  });
});
