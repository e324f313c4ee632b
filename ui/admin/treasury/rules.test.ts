import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  amountOf,
  deletePrompt,
  emptyMovementForm,
  feeBody,
  formatBRL,
  matriculaProblem,
  movementBody,
  movementFormOf,
  movementHeading,
  movementMeta,
  signedAmount,
  totals,
  visibleMovements,
  type Movement,
} from './rules';

const NBSP = '\u00A0';

describe('totals and balance', () => {
  it.each<[string, Movement[], [number, number, number]]>([
    ['no movements', [], [0, 0, 0]],
    ['income and expenses', [{ id: 1, tipo: 'receita', valor: 100 }, { id: 2, tipo: 'despesa', valor: 40.5 }], [100, 40.5, 59.5]],
    ['expenses above income', [{ id: 1, tipo: 'receita', valor: 10 }, { id: 2, tipo: 'despesa', valor: 25 }], [10, 25, -15]],
    ['any other type is an expense', [{ id: 1, tipo: 'estorno', valor: 7 }, { id: 2, valor: 3 }], [0, 10, -10]],
    ['numeric texts, empty and absent values', [{ id: 1, tipo: 'receita', valor: '12.5' }, { id: 2, tipo: 'receita', valor: '' }, { id: 3, tipo: 'despesa' }, { id: 4, tipo: 'despesa', valor: null }], [12.5, 0, 12.5]],
    ['cents add up exactly', [{ id: 1, tipo: 'receita', valor: 0.1 }, { id: 2, tipo: 'receita', valor: 0.2 }], [0.3, 0, 0.3]],
  ])('%s', (_, movements, [income, expenses, balance]) => {
    expect(totals(movements)).toEqual({ income, expenses, balance });
  });

  it('reads what cannot be a number as zero', () => {
    expect(amountOf('doze')).toBe(0);
    expect(amountOf(undefined)).toBe(0);
    expect(amountOf('7')).toBe(7);
  });
});

describe('BRL formatting', () => {
  it.each([
    [1234.56, `R$${NBSP}1.234,56`],
    [0, `R$${NBSP}0,00`],
    [0.5, `R$${NBSP}0,50`],
    [1000000, `R$${NBSP}1.000.000,00`],
    [-5, `-R$${NBSP}5,00`],
  ])('%s reads %s', (value, text) => {
    expect(formatBRL(value)).toBe(text);
  });

  it('signs rows with "+" for income and the minus sign U+2212 otherwise', () => {
    expect(signedAmount({ id: 1, tipo: 'receita', valor: 10 })).toBe(`+ R$${NBSP}10,00`);
    expect(signedAmount({ id: 1, tipo: 'despesa', valor: '2.5' })).toBe(`\u2212 R$${NBSP}2,50`);
    expect(signedAmount({ id: 1, tipo: 'outro', valor: 1 })).toBe(`\u2212 R$${NBSP}1,00`);
  });
});

describe('the fee period', () => {
  afterEach(() => {
    vi.useRealTimers();
    vi.resetModules();
  });

  it('is the UTC month when the page started, and stays so across a month boundary', async () => {
    vi.useFakeTimers();
    // 31 January 23:30 in São Paulo is already 1 February in UTC.
    vi.setSystemTime(new Date('2026-02-01T02:30:00Z'));
    vi.resetModules();
    const fresh = await import('./rules');
    expect(fresh.emptyFeeForm()).toEqual({ matricula: '', valor: '', periodo: '2026-02' });
    vi.setSystemTime(new Date('2026-03-02T12:00:00Z'));
    expect(fresh.emptyFeeForm().periodo).toBe('2026-02');
  });
});

describe('the visible movements', () => {
  const list: Movement[] = [
    { id: 1, tipo: 'receita', descricao: 'Venda de pizzas', categoria: 'Eventos', unidade: 'Águias' },
    { id: 2, tipo: 'despesa', descricao: '', categoria: 'Material', unidade: '' },
    { id: 3, tipo: 'estorno', descricao: 'Devolução', categoria: 'Ajustes', unidade: 'Leões' },
  ];
  const ids = (m: Movement[]) => m.map((x) => x.id);

  it('filters by type; a type of its own appears only under all', () => {
    expect(ids(visibleMovements(list, '', 'todos'))).toEqual([1, 2, 3]);
    expect(ids(visibleMovements(list, '', 'receita'))).toEqual([1]);
    expect(ids(visibleMovements(list, '', 'despesa'))).toEqual([2]);
  });

  it('searches description, category and unit, ignoring case', () => {
    expect(ids(visibleMovements(list, 'ÁGUIAS', 'todos'))).toEqual([1]);
    expect(ids(visibleMovements(list, 'material', 'todos'))).toEqual([2]);
    expect(ids(visibleMovements(list, 'leões', 'despesa'))).toEqual([]);
  });

  it('names a movement without description or category "Movimentação" and its club line', () => {
    const bare: Movement = { id: 9, tipo: 'despesa', data: '2025-03-04' };
    expect(movementHeading(bare)).toBe('Movimentação');
    expect(movementMeta(bare)).toBe('Sem categoria · Clube · 04/03/2025');
    expect(movementHeading(list[1])).toBe('Material');
    expect(deletePrompt(list[1])).toBe('Excluir a movimentação \u201CMaterial\u201D?');
  });
});

describe('the forms', () => {
  it('starts a unit treasurer on the own unit, anyone else on the club', () => {
    const unit = { matricula: 1, nome: 'T', email: '', funcao: 'Tesoureiro de Unidade', unidade: 'Águias' };
    expect(emptyMovementForm(unit).unidade).toBe('Águias');
    expect(emptyMovementForm({ ...unit, funcao: 'tesoureiro de unidade' }).unidade).toBe('');
    expect(emptyMovementForm({ ...unit, unidade: undefined }).unidade).toBe('');
    expect(emptyMovementForm(null)).toEqual({ tipo: 'receita', valor: '', categoria: '', descricao: '', unidade: '' });
  });

  it('edits a record as texts and sends the amount as a number', () => {
    const form = movementFormOf({ id: 1, tipo: 'despesa', valor: 12.5, categoria: 'Material' });
    expect(form).toEqual({ tipo: 'despesa', valor: '12.5', categoria: 'Material', descricao: '', unidade: '' });
    expect(movementBody(form)).toEqual({ tipo: 'despesa', valor: 12.5, categoria: 'Material', descricao: '', unidade: '' });
  });

  it.each([
    ['2024000012', ''],
    [' 2024000012 ', ''],
    ['', 'Informe a matrícula apenas com números.'],
    ['2024-000012', 'Informe a matrícula apenas com números.'],
    ['12a', 'Informe a matrícula apenas com números.'],
    ['1234567890123456', 'Informe a matrícula apenas com números.'],
  ])('registration number %j', (typed, problem) => {
    expect(matriculaProblem(typed)).toBe(problem);
  });

  it('sends the fee with numbers and the period as typed', () => {
    expect(feeBody({ matricula: ' 2024000012', valor: '27.5', periodo: '2026-03' })).toEqual({
      matricula: 2024000012,
      valor: 27.5,
      periodo: '2026-03',
    });
  });
});
