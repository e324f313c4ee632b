import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Member } from '../../core/api/member';
import { InventoryScreen } from './InventoryScreen';

const request = vi.hoisted(() => vi.fn());
vi.mock('../../core/api/client', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/api/client')>()),
  request,
}));

const STOREKEEPER: Member = { matricula: 2024000004, nome: 'Almoxarife Demo', email: '', funcao: 'Almoxarife de Clube' };
const COUNSELLOR: Member = { matricula: 2024000005, nome: 'Conselheiro Demo', email: '', funcao: 'Conselheiro', unidade: 'Águias' };
const UNIT_KEEPER: Member = { matricula: 9, nome: 'Almoxarife', email: '', funcao: 'Almoxarife de Unidade', unidade: 'Leões' };

const TENT = { id: 1, nome: 'Barraca', descricao: '', quantidade: '3', unidade: '' };
const TARP = { id: 2, nome: 'Lona', descricao: 'Lona 4x6', quantidade: 0, unidade: 'Águias' };
const PENDING = { id: 10, item_nome: 'Barraca', membro_matricula: 2024000006, quantidade: 1, criado_em: '2026-03-04T10:00:00', status: 'pendente' };
const APPROVED = { ...PENDING, id: 11, membro_nome: 'Ana', status: 'aprovado' };
const REJECTED = { ...PENDING, id: 12, item_nome: 'Lona', status: 'rejeitado' };

let items: unknown[];
let withdrawals: unknown[];
let failures: Record<string, Error>;

function answer(path: string, options?: { method?: string; body?: string }) {
  const key = `${options?.method ?? 'GET'} ${path}`;
  if (failures[key]) return Promise.reject(failures[key]);
  if (key === 'GET /almoxarifado/itens') return Promise.resolve({ itens: items });
  if (key === 'GET /almoxarifado/retiradas') return Promise.resolve({ retiradas: withdrawals });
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
  items = [TENT, TARP];
  withdrawals = [PENDING, APPROVED, REJECTED];
  failures = {};
  vi.spyOn(window, 'confirm').mockReturnValue(true);
});
afterEach(() => {
  vi.restoreAllMocks();
});

describe('the stock', () => {
  it('shows the tiles and the cards, an empty item looking out of stock', async () => {
    render(<InventoryScreen member={STOREKEEPER} />);
    const tent = await screen.findByRole('article', { name: 'Barraca' });
    expect(tile('tipos de item')?.textContent).toBe('2');
    expect(tile('unidades em estoque')?.textContent).toBe('3');
    expect(tile('retiradas pendentes')?.textContent).toBe('1');
    expect(tile('retiradas aprovadas')?.textContent).toBe('1');
    expect(within(tent).getByText('Em estoque')).toBeInTheDocument();
    expect(within(tent).getByText('Clube')).toBeInTheDocument();
    expect(within(tent).getByText('Item cadastrado no patrimônio do clube.')).toBeInTheDocument();
    const tarp = screen.getByRole('article', { name: 'Lona' });
    expect(within(tarp).getByText('Esgotado')).toBeInTheDocument();
    expect(tarp).toHaveClass('out');
    expect(tent).not.toHaveClass('out');
  });

  it('searches the items, never the withdrawals', async () => {
    const user = userEvent.setup();
    render(<InventoryScreen member={STOREKEEPER} />);
    await screen.findByRole('article', { name: 'Barraca' });
    await user.type(screen.getByPlaceholderText('Buscar item, descrição ou unidade…'), 'águias');
    expect(screen.getAllByRole('article').map((a) => a.getAttribute('aria-label'))).toEqual(['Lona']);
    await user.type(screen.getByPlaceholderText('Buscar item, descrição ou unidade…'), ' nada');
    expect(screen.getByText('Nenhum item encontrado.')).toBeInTheDocument();
    await user.click(screen.getByRole('tab', { name: 'Retiradas' }));
    expect(screen.getAllByRole('listitem')).toHaveLength(3);
  });

  it('adds an item with the quantity as a number', async () => {
    const user = userEvent.setup();
    render(<InventoryScreen member={STOREKEEPER} />);
    await user.click(await screen.findByRole('button', { name: 'Novo item' }));
    const dialog = screen.getByRole('dialog', { name: 'Novo item' });
    expect(within(dialog).getByLabelText('Quantidade')).toHaveValue(0);
    await user.type(within(dialog).getByLabelText('Nome'), 'Fogareiro');
    await user.clear(within(dialog).getByLabelText('Quantidade'));
    await user.type(within(dialog).getByLabelText('Quantidade'), '4');
    await user.type(within(dialog).getByLabelText('Unidade'), 'Leões');
    await user.click(within(dialog).getByRole('button', { name: 'Salvar item' }));
    expect(sent('POST', '/almoxarifado/itens')).toEqual({ nome: 'Fogareiro', descricao: '', quantidade: 4, unidade: 'Leões' });
    expect(await screen.findByText('Item cadastrado.')).toBeInTheDocument();
  });

  it('a unit storekeeper keeps the own unit, new or edited', async () => {
    const user = userEvent.setup();
    render(<InventoryScreen member={UNIT_KEEPER} />);
    await user.click(await screen.findByRole('button', { name: 'Novo item' }));
    expect(within(screen.getByRole('dialog')).getByLabelText('Unidade')).toHaveValue('Leões');
    expect(within(screen.getByRole('dialog')).getByLabelText('Unidade')).toBeDisabled();
    await user.click(screen.getByRole('button', { name: 'Cancelar' }));
    await user.click(within(screen.getByRole('article', { name: 'Lona' })).getByRole('button', { name: 'Editar' }));
    const dialog = screen.getByRole('dialog', { name: 'Editar item' });
    expect(within(dialog).getByLabelText('Unidade')).toHaveValue('Águias');
    expect(within(dialog).getByLabelText('Unidade')).toBeDisabled();
  });

  it('deletes an item after asking', async () => {
    const user = userEvent.setup();
    render(<InventoryScreen member={STOREKEEPER} />);
    await user.click(within(await screen.findByRole('article', { name: 'Lona' })).getByRole('button', { name: 'Excluir' }));
    expect(window.confirm).toHaveBeenCalledWith('Excluir \u201CLona\u201D do estoque?');
    expect(sent('DELETE', '/almoxarifado/itens/2')).toEqual({});
    expect(await screen.findByText('Item removido.')).toBeInTheDocument();
  });
});

describe('withdrawals', () => {
  it('offers only items in stock and checks the registration number before sending', async () => {
    const user = userEvent.setup();
    render(<InventoryScreen member={STOREKEEPER} />);
    await user.click(await screen.findByRole('button', { name: 'Nova retirada' }));
    const dialog = screen.getByRole('dialog', { name: 'Solicitar retirada' });
    const options = within(within(dialog).getByLabelText('Item')).getAllByRole('option');
    expect(options.map((o) => o.textContent)).toEqual(['Selecione…', 'Barraca (3)']);
    await user.selectOptions(within(dialog).getByLabelText('Item'), '1');
    await user.type(within(dialog).getByLabelText('Matrícula do membro'), '2024.000006');
    await user.click(within(dialog).getByRole('button', { name: 'Solicitar retirada' }));
    expect(await within(dialog).findByText('Informe a matrícula do membro apenas com números.')).toBeInTheDocument();
    expect(sent('POST', '/almoxarifado/retiradas')).toBeUndefined();

    await user.clear(within(dialog).getByLabelText('Matrícula do membro'));
    await user.type(within(dialog).getByLabelText('Matrícula do membro'), '2024000006');
    await user.type(within(dialog).getByLabelText('Nome do membro'), 'Desbravador Demo');
    await user.click(within(dialog).getByRole('button', { name: 'Solicitar retirada' }));
    expect(sent('POST', '/almoxarifado/retiradas')).toEqual({
      item_id: 1,
      membro_matricula: 2024000006,
      membro_nome: 'Desbravador Demo',
      quantidade: 1,
    });
    expect(await screen.findByText('Retirada solicitada e enviada para aprovação.')).toBeInTheDocument();
    expect(screen.getByRole('tab', { name: 'Retiradas' })).toHaveAttribute('aria-selected', 'true');
  });

  it('keeps what was typed when the dialog is closed unsent', async () => {
    const user = userEvent.setup();
    render(<InventoryScreen member={STOREKEEPER} />);
    await user.click(await screen.findByRole('button', { name: 'Nova retirada' }));
    await user.type(within(screen.getByRole('dialog')).getByLabelText('Nome do membro'), 'Ana');
    await user.click(screen.getByRole('button', { name: 'Fechar' }));
    await user.click(screen.getByRole('button', { name: 'Nova retirada' }));
    expect(within(screen.getByRole('dialog')).getByLabelText('Nome do membro')).toHaveValue('Ana');
  });

  it('an approver decides pending withdrawals only', async () => {
    const user = userEvent.setup();
    render(<InventoryScreen member={COUNSELLOR} />);
    await user.click(await screen.findByRole('tab', { name: 'Retiradas' }));
    const rows = screen.getAllByRole('listitem');
    expect(within(rows[0]).getByText('Matrícula 2024000006 · 1 unidade(s)')).toBeInTheDocument();
    expect(within(rows[0]).getByText('Clube · solicitado por Não informado · 04/03/2026')).toBeInTheDocument();
    expect(within(rows[0]).getByText('pendente')).toBeInTheDocument();
    expect(within(rows[1]).queryByRole('button')).toBeNull();
    expect(within(rows[2]).queryByRole('button')).toBeNull();
    await user.click(within(rows[0]).getByRole('button', { name: 'Aprovar' }));
    expect(sent('POST', '/almoxarifado/retiradas/10/aprovar')).toEqual({});
    expect(await screen.findByText('Retirada aprovada e estoque atualizado.')).toBeInTheDocument();

    failures['POST /almoxarifado/retiradas/10/rejeitar'] = new Error('Esta retirada já foi aprovada.');
    await user.click(within(screen.getAllByRole('listitem')[0]).getByRole('button', { name: 'Rejeitar' }));
    expect(await screen.findByText('Esta retirada já foi aprovada.')).toBeInTheDocument();
  });

  it('a member who is no approver sees no decision buttons', async () => {
    const user = userEvent.setup();
    render(<InventoryScreen member={STOREKEEPER} />);
    await user.click(await screen.findByRole('tab', { name: 'Retiradas' }));
    expect(screen.queryByRole('button', { name: 'Aprovar' })).toBeNull();
    await user.selectOptions(screen.getByLabelText('Status'), 'rejeitado');
    expect(screen.getAllByRole('listitem').map((li) => li.getAttribute('aria-label'))).toEqual(['Lona']);
  });

  it('keeps both lists when either load fails', async () => {
    const user = userEvent.setup();
    render(<InventoryScreen member={STOREKEEPER} />);
    await screen.findByRole('article', { name: 'Barraca' });
    failures['GET /almoxarifado/retiradas'] = new Error('');
    items = [];
    await user.click(screen.getByRole('button', { name: 'Atualizar' }));
    expect(await screen.findByText('Falha ao carregar o almoxarifado.')).toBeInTheDocument();
    expect(screen.getByRole('article', { name: 'Barraca' })).toBeInTheDocument();
  });
});
