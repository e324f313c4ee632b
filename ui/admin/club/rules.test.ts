import { describe, expect, it } from 'vitest';
import { clampPage, countDirectionTeam, filterMembers, groupMembers, initials, isDirectionTeam, pageCount, pageOf, unitKey, type ClubMember } from './rules';

const member = (matricula: number, nome: string, unidade = '', funcao = 'Desbravador'): ClubMember => ({ matricula, nome, unidade, funcao });

describe('grouping members by unit', () => {
  it('puts members without a unit in "Sem unidade", adds empty units and sorts by locale', () => {
    const groups = groupMembers(
      [member(1, 'Ana', 'Águias'), member(2, 'Bia'), member(3, 'Caio', 'Leões'), member(4, 'Duda', 'Antigos')],
      [{ nome: 'Águias' }, { nome: 'Leões' }, { nome: 'Falcões' }],
    );
    expect(groups.map((g) => [g.name, g.members.length])).toEqual([
      ['Águias', 1],
      ['Antigos', 1], // a unit name the units load does not know still gets its group
      ['Falcões', 0],
      ['Leões', 1],
      ['Sem unidade', 1],
    ]);
  });
});

describe('paging by six', () => {
  const thirteen = Array.from({ length: 13 }, (_, i) => i + 1);
  it.each([
    [0, 1],
    [6, 1],
    [7, 2],
    [13, 3],
  ])('%i members make %i pages', (n, pages) => {
    expect(pageCount(n)).toBe(pages);
  });
  it('splits thirteen into 6, 6 and 1 and keeps a page past the end on the last one', () => {
    expect([1, 2, 3].map((p) => pageOf(thirteen, p).length)).toEqual([6, 6, 1]);
    expect(pageOf(thirteen, 3)).toEqual([13]);
    expect(clampPage(3, 7)).toBe(2);
    expect(clampPage(0, 7)).toBe(1);
  });
});

describe('member texts', () => {
  it.each([
    ['ana maria souza', 'AM'],
    ['   ana   maria  souza', 'AM'],
    ['Érica', 'É'],
    ['', ''],
  ])('initials of "%s" are "%s"', (name, expected) => {
    expect(initials(name)).toBe(expected);
  });

  it('counts the direction team by its role words', () => {
    const roles = ['Diretor de Clube', 'Administrador Master', 'Secretário de Clube', 'Conselheiro', 'Desbravador', ''];
    expect(roles.filter((funcao) => isDirectionTeam({ matricula: 1, funcao }))).toEqual(roles.slice(0, 3));
    // Counted per member, though each role is looked at once: repeats and missing roles.
    const club: ClubMember[] = [...roles, 'Diretor de Clube', 'Desbravador', null, undefined, 'diretor associado'].map((funcao, i) => ({ matricula: i, funcao }));
    expect(countDirectionTeam(club)).toBe(5);
    expect(countDirectionTeam([])).toBe(0);
  });

  it('filters the administration list by unit group and by name, role or number', () => {
    const list = [member(2024000011, 'Ana Souza', 'Águias'), member(2024000012, 'Lucas', 'Leões', 'Capitão'), member(7, 'Sem Casa')];
    const names = (search: string, unit: string) => filterMembers(list, search, unit).map((m) => m.nome);
    expect(names('', 'todas')).toEqual(['Ana Souza', 'Lucas', 'Sem Casa']);
    expect(names('', 'Sem unidade')).toEqual(['Sem Casa']);
    expect(names('CAPITÃO', 'todas')).toEqual(['Lucas']);
    expect(names('000011', 'todas')).toEqual(['Ana Souza']);
    expect(names('ana', 'Leões')).toEqual([]);
  });

  it('addresses a unit by id, then id_unidade, then name', () => {
    expect(unitKey({ id: 3, id_unidade: 9, nome: 'X' })).toBe('3');
    expect(unitKey({ id_unidade: 9, nome: 'X' })).toBe('9');
    expect(unitKey({ nome: 'Leões & Cia' })).toBe('Leões & Cia');
  });
});
