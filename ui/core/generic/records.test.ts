import { describe, expect, it } from 'vitest';
import { countText, detailCells, displayText, extractRecords, fieldLabel, recordKicker, recordLine, recordTitle, searchRecords } from './records';

describe('list extraction', () => {
  const a = { id: 1 };
  const b = { id: 2 };
  it.each([
    ['the answer itself when a list', [a, b], ['clubes'], [a, b]],
    ['the first root key holding a list', { total: 2, outros: [b], clubes: [a] }, ['clubes'], [a]],
    ['a root key that is not a list is passed over', { clubes: 'x', lista: [b] }, ['clubes'], [b]],
    ['the one list among the values', { total: 1, itens: [a] }, ['clubes'], [a]],
    ['two lists under other keys: nothing', { x: [a], y: [b] }, ['clubes'], []],
    ['an object without lists is one record', { nome: 'Só' }, ['clubes'], [{ nome: 'Só' }]],
    ['text is nothing', 'texto', ['clubes'], []],
    ['null is nothing', null, ['clubes'], []],
  ])('%s', (_, answer, keys, expected) => {
    expect(extractRecords(answer, keys)).toEqual(expected);
  });
});

describe('display texts', () => {
  it.each([
    [undefined, '—'],
    [null, '—'],
    ['', '—'],
    [true, 'Sim'],
    [false, 'Não'],
    [0, '0'],
    [[1, 2, 3], '3 registro(s)'],
    [{ a: 1 }, 'Ver detalhes'],
    ['Ativo', 'Ativo'],
    [12.5, '12.5'],
  ])('%o → %s', (value, text) => {
    expect(displayText(value)).toBe(text);
  });

  it.each([
    [{ titulo: '', nome: 'Clube Demo' }, 'Clube Demo'],
    [{ titulo: 'Título', nome: 'Nome' }, 'Título'],
    [{ unidade: 'Águias', assunto: 'A' }, 'Águias'],
    [{ id: 7 }, 'Registro 7'],
    [{}, 'Registro '],
  ])('title of %o', (record, title) => {
    expect(recordTitle(record)).toBe(title);
  });

  it('takes the kicker from the first set field, else the module label', () => {
    expect(recordKicker({ status: 'Ativo', funcao: 'Diretor' }, 'Admin Master')).toBe('Ativo');
    expect(recordKicker({ status: '', categoria: 0, funcao: 'Diretor' }, 'Admin Master')).toBe('Diretor');
    expect(recordKicker({ status: false }, 'Admin Master')).toBe('Admin Master');
  });

  it('takes the small line from the first set field, a list as its length', () => {
    expect(recordLine({ descricao: ['a', 'b'], data: '2026-01-01' })).toBe('2 registro(s)');
    expect(recordLine({ descricao: '', email: 'a@b' })).toBe('a@b');
    expect(recordLine({})).toBe('—');
  });

  it('counts records in the singular and plural', () => {
    expect([0, 1, 2].map(countText)).toEqual(['0 registros', '1 registro', '2 registros']);
  });
});

describe('details', () => {
  it('labels fields, shows null as a dash, objects and lists as indented JSON, and never a hidden field', () => {
    const record = {
      nome_clube: 'Demo',
      ativado_em: null,
      unidades: [{ id: 1 }, { id: 2 }, { id: 3 }],
      senha_hash: 'x',
      senha: 'y',
      token: 't',
      access_token: 'a',
      refresh_token: 'r',
      totp_secret: 's',
      codigo_hash: 'c',
      destino_hash: 'd',
      ativo: true,
    };
    expect(detailCells(record)).toEqual([
      { key: 'nome_clube', label: 'Nome Clube', text: 'Demo', wide: false },
      { key: 'ativado_em', label: 'Ativado Em', text: '—', wide: false },
      { key: 'unidades', label: 'Unidades', text: JSON.stringify(record.unidades, null, 2), wide: true },
      { key: 'ativo', label: 'Ativo', text: 'Sim', wide: false },
    ]);
    expect(fieldLabel('solicitacoes_pendentes')).toBe('Solicitacoes Pendentes');
  });
});

describe('search', () => {
  const records = [{ titulo: 'Acampamento', local: 'Serra' }, { nome: 'ÁGUIAS' }, { titulo: 'Reunião' }];
  it.each([
    ['', 3],
    ['   ', 3],
    ['titulo', 2],
    ['  serra ', 1],
    ['águias', 1],
    ['nada', 0],
  ])('"%s" matches %i', (term, n) => {
    expect(searchRecords(records, term)).toHaveLength(n);
  });
});
