import { describe, expect, it } from 'vitest';
import { approvalBody, counters, extraFacts, kindOf, prefill, visibleRequests, type JoinRequest } from './rules';

const list: JoinRequest[] = [
  { id: 1, tipo: 'entrada_clube', nome: 'Ana Souza', matricula: 2024000010, email: 'ana@x.test' },
  { id: 2, tipo: 'entrada_unidade', status: 'pendente', nome: 'Bruno' },
  { id: 3, tipo: 'saida_clube', status: 'aprovado', nome: 'Carla' },
  { id: 4, tipo: 'alteracao_dados', status: 'recusado', nome: 'Davi', email: 'DAVI@Y.test' },
  { id: 5, tipo: 'alteracao_dados', nome: 'Eva' },
];

describe('request kinds', () => {
  it.each([
    ['entrada_clube', 'Entrada no clube', 'entry'],
    ['entrada_unidade', 'Entrada em unidade', 'unit'],
    ['saida_clube', 'Saída do clube', 'exit'],
    ['alteracao_dados', 'Modificação de dados', 'change'],
    ['troca_de_cargo', 'troca de cargo', 'other'],
    ['', 'Outra solicitação', 'other'],
    [undefined, 'Outra solicitação', 'other'],
  ])('%s is labelled "%s"', (tipo, label, tone) => {
    const kind = kindOf(tipo);
    expect(kind.label).toBe(label);
    expect(kind.tone).toBe(tone);
    if (tone === 'other') expect(kind.description).toBe('Solicitação administrativa do clube.');
  });
});

describe('queue', () => {
  it('counts pending requests, a missing status among them', () => {
    expect(counters(list)).toEqual({ pending: 3, entries: 2, changes: 1, exits: 0 });
  });

  it.each([
    ['pendente', 'todos', '', [1, 2, 5]],
    ['todos', 'todos', '', [1, 2, 3, 4, 5]],
    ['recusado', 'todos', '', [4]],
    ['todos', 'alteracao_dados', '', [4, 5]],
    ['todos', 'todos', 'davi@y', [4]],
    ['todos', 'todos', '2024000010', [1]],
    ['pendente', 'entrada_clube', 'SOUZA', [1]],
  ] as const)('status %s, kind %s, search "%s"', (status, kind, search, ids) => {
    expect(visibleRequests(list, status, kind, search).map((r) => r.id)).toEqual(ids);
  });
});

describe('decision', () => {
  it('proposes the unit and role asked for, else no unit and "Desbravador"', () => {
    expect(prefill({ id: 1, dados_extras: { unidade: 'Águias', funcao: 'Conselheiro' } })).toEqual({ unit: 'Águias', role: 'Conselheiro', reason: '' });
    expect(prefill({ id: 1, dados_extras: { unidade: 'Águias' } }).role).toBe('Desbravador');
    expect(prefill({ id: 1 })).toEqual({ unit: '', role: 'Desbravador', reason: '' });
  });

  it('sends an empty unit or role as null, always with both fields', () => {
    expect(approvalBody({ unit: '', role: 'Desbravador', reason: '' })).toEqual({ unidade: null, cargo: 'Desbravador', approved_from: 'quarvo' });
    expect(approvalBody({ unit: 'Leões', role: '', reason: '' })).toEqual({ unidade: 'Leões', cargo: null, approved_from: 'quarvo' });
  });

  it('lists the extra data in its order, with blanks for underscores and a dash for null', () => {
    expect(extraFacts({ id: 1, dados_extras: { nome_responsavel: 'Rita', telefone: null, mensagem: '<b>oi</b>' } })).toEqual([
      ['nome responsavel', 'Rita'],
      ['telefone', '—'],
      ['mensagem', '<b>oi</b>'],
    ]);
  });
});
