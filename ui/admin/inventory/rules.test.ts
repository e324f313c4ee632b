import { describe, expect, it } from 'vitest';
import {
  deletePrompt,
  emptyItemForm,
  inStock,
  isApprover,
  itemBody,
  itemDescription,
  itemFormOf,
  itemOptions,
  matriculaProblem,
  stockOf,
  summary,
  visibleItems,
  visibleWithdrawals,
  withdrawalBody,
  withdrawalWhere,
  withdrawalWho,
  type Item,
  type Withdrawal,
} from './rules';

const ITEMS: Item[] = [
  { id: 1, nome: 'Barraca', descricao: 'Iglu para 4', quantidade: 5, unidade: '' },
  { id: 2, nome: 'Lona', quantidade: 0 },
  { id: 3, nome: 'Lanterna', descricao: '', quantidade: '3', unidade: 'Águias' },
  { id: 4, nome: 'Corda', quantidade: '0' },
  { id: 5, nome: 'Panela' },
];

const WITHDRAWALS: Withdrawal[] = [
  { id: 1, status: 'pendente' },
  { id: 2, status: 'aprovado' },
  { id: 3, status: 'rejeitado' },
  { id: 4, status: 'pendente' },
];

describe('stock from text values', () => {
  it('reads numbers and numeric texts; absent or unreadable counts as none', () => {
    expect(ITEMS.map(stockOf)).toEqual([5, 0, 3, 0, 0]);
    expect(stockOf({ id: 9, quantidade: 'muitos' })).toBe(0);
    expect(ITEMS.map(inStock)).toEqual([true, false, true, false, false]);
  });

  it('counts the units in stock over every item and the withdrawals by state', () => {
    expect(summary(ITEMS, WITHDRAWALS)).toEqual({ types: 5, units: 8, pending: 2, approved: 1 });
    expect(summary([], [])).toEqual({ types: 0, units: 0, pending: 0, approved: 0 });
  });

  it('offers only items with stock, each with its count after the name', () => {
    expect(itemOptions(ITEMS)).toEqual([
      { value: '1', label: 'Barraca (5)' },
      { value: '3', label: 'Lanterna (3)' },
    ]);
  });
});

describe('lists', () => {
  it('searches name, description and unit, ignoring case', () => {
    expect(visibleItems(ITEMS, 'ÁGUIAS').map((i) => i.id)).toEqual([3]);
    expect(visibleItems(ITEMS, 'iglu').map((i) => i.id)).toEqual([1]);
    expect(visibleItems(ITEMS, '').map((i) => i.id)).toEqual([1, 2, 3, 4, 5]);
  });

  it('filters withdrawals by state, in the order given', () => {
    expect(visibleWithdrawals(WITHDRAWALS, 'pendente').map((w) => w.id)).toEqual([1, 4]);
    expect(visibleWithdrawals(WITHDRAWALS, 'todos').map((w) => w.id)).toEqual([1, 2, 3, 4]);
  });

  it('describes a withdrawal, falling back to the registration number and "Não informado"', () => {
    const w: Withdrawal = { id: 1, item_nome: 'Lona', membro_matricula: 2024000006, quantidade: 2, criado_em: '2026-03-04T10:00:00', status: 'pendente' };
    expect(withdrawalWho(w)).toBe('Matrícula 2024000006 · 2 unidade(s)');
    expect(withdrawalWhere(w)).toBe('Clube · solicitado por Não informado · 04/03/2026');
    expect(withdrawalWho({ ...w, membro_nome: 'Ana' })).toBe('Ana · 2 unidade(s)');
    expect(withdrawalWhere({ ...w, unidade: 'Leões', nome_solicitante: 'Conselheiro Demo' })).toBe(
      'Leões · solicitado por Conselheiro Demo · 04/03/2026',
    );
  });

  it('gives an item without description the club text and asks before deleting', () => {
    expect(itemDescription(ITEMS[1])).toBe('Item cadastrado no patrimônio do clube.');
    expect(deletePrompt(ITEMS[1])).toBe('Excluir \u201CLona\u201D do estoque?');
  });
});

describe('roles and forms', () => {
  it.each([
    ['Conselheiro', true],
    ['Conselheira Associada', false],
    ['CONSELHEIRO de unidade', true],
    ['Diretor de Clube', true],
    ['Administrador Master', true],
    ['Almoxarife de Clube', false],
    ['Desbravador', false],
  ])('%s approves: %s', (funcao, approves) => {
    expect(isApprover(funcao)).toBe(approves);
  });

  it('starts a unit storekeeper on the own unit', () => {
    const member = { matricula: 1, nome: 'A', email: '', funcao: 'Almoxarife de Unidade', unidade: 'Leões' };
    expect(emptyItemForm(member)).toEqual({ nome: '', descricao: '', quantidade: '0', unidade: 'Leões' });
    expect(emptyItemForm({ ...member, funcao: 'Almoxarife de Clube' }).unidade).toBe('');
  });

  it('edits an item as texts and sends numbers', () => {
    const form = itemFormOf(ITEMS[2]);
    expect(form).toEqual({ nome: 'Lanterna', descricao: '', quantidade: '3', unidade: 'Águias' });
    expect(itemBody(form)).toEqual({ nome: 'Lanterna', descricao: '', quantidade: 3, unidade: 'Águias' });
    expect(withdrawalBody({ item_id: '3', membro_matricula: ' 2024000006 ', membro_nome: '', quantidade: '2' })).toEqual({
      item_id: 3,
      membro_matricula: 2024000006,
      membro_nome: '',
      quantidade: 2,
    });
    expect(matriculaProblem('2024000006')).toBe('');
    expect(matriculaProblem('abc')).toBe('Informe a matrícula do membro apenas com números.');
  });
});
