import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Member } from '../../core/api/member';
import { TreasuryScreen } from './TreasuryScreen';

const request = vi.hoisted(() => vi.fn());
vi.mock('../../core/api/client', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/api/client')>()),
  request,
}));

const TREASURER: Member = { matricula: 2024000003, nome: 'Tesoureiro Demo', email: '', funcao: 'Tesoureiro de Clube' };
const UNIT_TREASURER: Member = { matricula: 9, nome: 'Tesoureira', email: '', funcao: 'Tesoureiro de Unidade', unidade: 'Águias' };
const NBSP = '\u00A0';
// Texts compared as the screen writes them, the no-break space after "R$" included.
const RAW = { normalizer: (text: string) => text };

const PIZZA = { id: 1, tipo: 'receita', valor: 385, categoria: 'Eventos', descricao: 'Venda de pizzas', unidade: 'Águias', data: '2026-03-04T12:00:00Z' };
const BUS = { id: 2, tipo: 'despesa', valor: '950.00', categoria: 'Transporte', descricao: '', unidade: '', data: '2026-02-10' };
const FEE = { id: 7, matricula: 2024000011, nome: 'Ana Beatriz Souza', unidade: 'Águias', periodo: '2026-03', pago_em: '2026-03-10T19:30:00Z', valor: 25 };

let movements: unknown[];
let fees: unknown[];
let failures: Record<string, Error>;

function answer(path: string, options?: { method?: string; body?: string }) {
  const key = `${options?.method ?? 'GET'} ${path}`;
  if (failures[key]) return Promise.reject(failures[key]);
  if (key === 'GET /treasury') return Promise.resolve({ transacoes: movements });
  if (key === 'GET /mensalidades') return Promise.resolve({ mensalidades: fees });
  if (key === 'POST /mensalidades/notificar-renovacao') return Promise.resolve({ message: 'Avisos enviados para 3 membro(s).' });
  return Promise.resolve({ ok: true });
}

function sent(method: string, path: string): Record<string, unknown> | undefined {
  const call = request.mock.calls.find(([p, o]) => p === path && o?.method === method);
  return call ? (call[1].body ? (JSON.parse(call[1].body as string) as Record<string, unknown>) : {}) : undefined;
}

const tile = (label: string) => screen.getByText(label, { selector: '.admin-tile-label' }).nextSibling;

beforeEach(() => {
  request.mockReset();
  request.mockImplementation(answer);
  movements = [PIZZA, BUS];
  fees = [FEE];
  failures = {};
  vi.spyOn(window, 'confirm').mockReturnValue(true);
});
afterEach(() => {
  vi.restoreAllMocks();
});

describe('the cash book', () => {
  it('shows the totals over every movement and each row', async () => {
    render(<TreasuryScreen member={TREASURER} />);
    const pizza = await screen.findByRole('listitem', { name: 'Venda de pizzas' });
    expect(tile('Receitas')?.textContent).toBe(`R$${NBSP}385,00`);
    expect(tile('Despesas')?.textContent).toBe(`R$${NBSP}950,00`);
    expect(tile('Saldo atual')?.textContent).toBe(`-R$${NBSP}565,00`);
    expect(tile('Registros')?.textContent).toBe('2');
    expect(within(pizza).getByText('Eventos · Águias · 04/03/2026')).toBeInTheDocument();
    expect(within(pizza).getByText(`+ R$${NBSP}385,00`, RAW)).toBeInTheDocument();
    const bus = screen.getByRole('listitem', { name: 'Transporte' });
    expect(within(bus).getByText('Transporte · Clube · 10/02/2026')).toBeInTheDocument();
    expect(within(bus).getByText(`\u2212 R$${NBSP}950,00`, RAW)).toBeInTheDocument();
  });

  it('with no movements reads zero everywhere and says so', async () => {
    movements = [];
    render(<TreasuryScreen member={TREASURER} />);
    expect(await screen.findByText('Nenhuma movimentação encontrada.')).toBeInTheDocument();
    for (const label of ['Receitas', 'Despesas', 'Saldo atual']) expect(tile(label)?.textContent).toBe(`R$${NBSP}0,00`);
    expect(tile('Registros')?.textContent).toBe('0');
  });

  it('searches and filters the list, never the totals', async () => {
    const user = userEvent.setup();
    render(<TreasuryScreen member={TREASURER} />);
    await screen.findByRole('listitem', { name: 'Venda de pizzas' });
    await user.selectOptions(screen.getByLabelText('Tipo'), 'despesa');
    expect(screen.getAllByRole('listitem').map((li) => li.getAttribute('aria-label'))).toEqual(['Transporte']);
    await user.selectOptions(screen.getByLabelText('Tipo'), 'todos');
    await user.type(screen.getByPlaceholderText('Buscar descrição, categoria ou unidade…'), 'águias');
    expect(screen.getAllByRole('listitem').map((li) => li.getAttribute('aria-label'))).toEqual(['Venda de pizzas']);
    expect(tile('Registros')?.textContent).toBe('2');
  });

  it('records a movement with the amount as a number, then reloads', async () => {
    const user = userEvent.setup();
    render(<TreasuryScreen member={TREASURER} />);
    await user.click(await screen.findByRole('button', { name: 'Nova movimentação' }));
    const dialog = screen.getByRole('dialog', { name: 'Nova movimentação' });
    // The form refuses to go without an amount and a category.
    await user.click(within(dialog).getByRole('button', { name: 'Salvar movimentação' }));
    expect(sent('POST', '/treasury')).toBeUndefined();

    await user.selectOptions(within(dialog).getByLabelText('Tipo'), 'despesa');
    await user.type(within(dialog).getByLabelText('Valor'), '12.34');
    await user.type(within(dialog).getByLabelText('Categoria'), 'Material');
    await user.type(within(dialog).getByLabelText('Descrição'), 'Cartolinas');
    const loads = request.mock.calls.filter(([p, o]) => p === '/treasury' && !o?.method).length;
    await user.click(within(dialog).getByRole('button', { name: 'Salvar movimentação' }));
    expect(sent('POST', '/treasury')).toEqual({ tipo: 'despesa', valor: 12.34, categoria: 'Material', descricao: 'Cartolinas', unidade: '' });
    expect(await screen.findByText('Movimentação registrada.')).toBeInTheDocument();
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(request.mock.calls.filter(([p, o]) => p === '/treasury' && !o?.method).length).toBe(loads + 1);
  });

  it('edits and deletes a movement, asking before deleting', async () => {
    const user = userEvent.setup();
    render(<TreasuryScreen member={TREASURER} />);
    await user.click(await screen.findByRole('button', { name: 'Editar Venda de pizzas' }));
    const dialog = screen.getByRole('dialog', { name: 'Editar movimentação' });
    expect(within(dialog).getByLabelText('Valor')).toHaveValue(385);
    await user.clear(within(dialog).getByLabelText('Valor'));
    await user.type(within(dialog).getByLabelText('Valor'), '400');
    await user.click(within(dialog).getByRole('button', { name: 'Salvar movimentação' }));
    expect(sent('PUT', '/treasury/1')).toMatchObject({ tipo: 'receita', valor: 400, unidade: 'Águias' });
    expect(await screen.findByText('Movimentação atualizada.')).toBeInTheDocument();

    vi.mocked(window.confirm).mockReturnValueOnce(false);
    await user.click(screen.getByRole('button', { name: 'Excluir Transporte' }));
    expect(window.confirm).toHaveBeenCalledWith('Excluir a movimentação \u201CTransporte\u201D?');
    expect(sent('DELETE', '/treasury/2')).toBeUndefined();
    await user.click(screen.getByRole('button', { name: 'Excluir Transporte' }));
    expect(sent('DELETE', '/treasury/2')).toEqual({});
    expect(await screen.findByText('Movimentação removida.')).toBeInTheDocument();
  });

  it('a refused save keeps the dialog open with the reason', async () => {
    const user = userEvent.setup();
    failures['POST /treasury'] = new Error('Apenas o tesoureiro e a direção do clube podem alterar o caixa.');
    render(<TreasuryScreen member={TREASURER} />);
    await user.click(await screen.findByRole('button', { name: 'Nova movimentação' }));
    const dialog = screen.getByRole('dialog', { name: 'Nova movimentação' });
    await user.type(within(dialog).getByLabelText('Valor'), '5');
    await user.type(within(dialog).getByLabelText('Categoria'), 'Doações');
    await user.click(within(dialog).getByRole('button', { name: 'Salvar movimentação' }));
    expect(await within(dialog).findByText('Apenas o tesoureiro e a direção do clube podem alterar o caixa.')).toBeInTheDocument();
    expect(within(dialog).getByLabelText('Categoria')).toHaveValue('Doações');
  });

  it('a unit treasurer starts on the own unit and cannot change it', async () => {
    const user = userEvent.setup();
    render(<TreasuryScreen member={UNIT_TREASURER} />);
    await user.click(await screen.findByRole('button', { name: 'Nova movimentação' }));
    const unit = within(screen.getByRole('dialog')).getByLabelText('Unidade');
    expect(unit).toHaveValue('Águias');
    expect(unit).toBeDisabled();
    await user.click(screen.getByRole('button', { name: 'Cancelar' }));
    await user.click(screen.getByRole('button', { name: 'Editar Transporte' }));
    expect(within(screen.getByRole('dialog')).getByLabelText('Unidade')).toBeDisabled();
  });

  it('keeps both lists when either load fails', async () => {
    const user = userEvent.setup();
    render(<TreasuryScreen member={TREASURER} />);
    await screen.findByRole('listitem', { name: 'Venda de pizzas' });
    failures['GET /mensalidades'] = new Error('Sem permissão.');
    movements = [];
    await user.click(screen.getByRole('button', { name: 'Atualizar' }));
    expect(await screen.findByText('Sem permissão.')).toBeInTheDocument();
    expect(screen.getByRole('listitem', { name: 'Venda de pizzas' })).toBeInTheDocument();
    expect(tile('Registros')?.textContent).toBe('2');

    failures['GET /mensalidades'] = new Error('');
    await user.click(screen.getByRole('button', { name: 'Atualizar' }));
    expect(await screen.findByText('Falha ao carregar a tesouraria.')).toBeInTheDocument();
  });
});

describe('the monthly fees', () => {
  async function openFees(user: ReturnType<typeof userEvent.setup>) {
    render(<TreasuryScreen member={TREASURER} />);
    await screen.findByRole('listitem', { name: 'Venda de pizzas' });
    await user.click(screen.getByRole('tab', { name: 'Mensalidades' }));
  }

  it('lists the payments, untouched by the search', async () => {
    const user = userEvent.setup();
    fees = [FEE, { id: 8, matricula: '2024000012', periodo: '2026-02', pago_em: '2026-02-11', valor: '25.5' }];
    render(<TreasuryScreen member={TREASURER} />);
    await screen.findByRole('listitem', { name: 'Venda de pizzas' });
    await user.type(screen.getByPlaceholderText('Buscar descrição, categoria ou unidade…'), 'nada disso');
    await user.click(screen.getByRole('tab', { name: 'Mensalidades' }));
    const ana = screen.getByRole('article', { name: 'Ana Beatriz Souza' });
    expect(within(ana).getByText('Águias · Período 2026-03')).toBeInTheDocument();
    expect(within(ana).getByText('Pago em 10/03/2026')).toBeInTheDocument();
    expect(within(ana).getByText(`R$${NBSP}25,00`, RAW)).toBeInTheDocument();
    const lucas = screen.getByRole('article', { name: 'Matrícula 2024000012' });
    expect(within(lucas).getByText('Sem unidade · Período 2026-02')).toBeInTheDocument();
    expect(within(lucas).getByText(`R$${NBSP}25,50`, RAW)).toBeInTheDocument();
  });

  it('checks the registration number as digits before sending the fee', async () => {
    const user = userEvent.setup();
    await openFees(user);
    await user.click(screen.getByRole('button', { name: 'Registrar mensalidade' }));
    const dialog = screen.getByRole('dialog', { name: 'Registrar pagamento' });
    expect(within(dialog).getByLabelText('Período')).toHaveValue(
      `${new Date().toISOString().slice(5, 7)}/${new Date().toISOString().slice(0, 4)}`,
    );
    await user.type(within(dialog).getByLabelText('Matrícula'), '2024-12');
    await user.type(within(dialog).getByLabelText('Valor'), '25');
    await user.click(within(dialog).getByRole('button', { name: 'Confirmar pagamento' }));
    expect(await within(dialog).findByText('Informe a matrícula apenas com números.')).toBeInTheDocument();
    expect(sent('POST', '/mensalidades')).toBeUndefined();

    await user.clear(within(dialog).getByLabelText('Matrícula'));
    await user.type(within(dialog).getByLabelText('Matrícula'), '2024000012');
    await user.clear(within(dialog).getByLabelText('Período'));
    await user.type(within(dialog).getByLabelText('Período'), '022026');
    await user.click(within(dialog).getByRole('button', { name: 'Confirmar pagamento' }));
    expect(sent('POST', '/mensalidades')).toEqual({ matricula: 2024000012, valor: 25, periodo: '2026-02' });
    expect(await screen.findByText('Mensalidade registrada e membro notificado.')).toBeInTheDocument();
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('keeps what was typed when the dialog is closed unsent', async () => {
    const user = userEvent.setup();
    await openFees(user);
    await user.click(screen.getByRole('button', { name: 'Registrar mensalidade' }));
    await user.type(within(screen.getByRole('dialog')).getByLabelText('Matrícula'), '2024000011');
    await user.click(screen.getByRole('button', { name: 'Cancelar' }));
    await user.click(screen.getByRole('button', { name: 'Registrar mensalidade' }));
    expect(within(screen.getByRole('dialog')).getByLabelText('Matrícula')).toHaveValue('2024000011');
  });

  it('sends the renewal notices and shows what the back-end answered, without reloading', async () => {
    const user = userEvent.setup();
    await openFees(user);
    const loads = request.mock.calls.length;
    await user.click(screen.getByRole('button', { name: 'Notificar renovações' }));
    expect(sent('POST', '/mensalidades/notificar-renovacao')).toEqual({});
    expect(await screen.findByText('Avisos enviados para 3 membro(s).')).toBeInTheDocument();
    expect(request.mock.calls.length).toBe(loads + 1);
    await user.click(screen.getByRole('button', { name: 'Fechar' }));
    expect(screen.queryByText('Avisos enviados para 3 membro(s).')).toBeNull();

    failures['POST /mensalidades/notificar-renovacao'] = new Error('');
    await user.click(screen.getByRole('button', { name: 'Notificar renovações' }));
    expect(await screen.findByText('Falha ao gerar avisos.')).toBeInTheDocument();
  });
});
