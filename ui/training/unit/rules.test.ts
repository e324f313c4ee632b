import { describe, expect, it } from 'vitest';
import { filterMembers, isUnitLeader, presenceTone, readBirthDate, resultCount, unitAverage, type UnitMember } from './rules';

const MARCH_4 = new Date(2025, 2, 4, 12);
const MARCH_5 = new Date(2025, 2, 5, 12);

describe('birth date', () => {
  it.each(['05/03/2010', '05032010', '05-03-2010', '2010-03-05', '2010-03-05T00:00:00'])(
    '%j is 5 March 2010: 14 the day before the birthday, 15 on it',
    (text) => {
      expect(readBirthDate(text, MARCH_4)).toEqual({ label: '05/03/2010', month: 3, age: 14 });
      expect(readBirthDate(text, MARCH_5)).toEqual({ label: '05/03/2010', month: 3, age: 15 });
    },
  );

  it('keeps a text that is not a full date as it stands, with no month and no age', () => {
    expect(readBirthDate('2010', MARCH_4)).toEqual({ label: '2010', month: 0, age: null });
    expect(readBirthDate('', MARCH_4)).toEqual({ label: 'Não informada', month: 0, age: null });
    expect(readBirthDate(null, MARCH_4)).toEqual({ label: 'Não informada', month: 0, age: null });
  });

  it('counts the age by month before the day', () => {
    expect(readBirthDate('20/02/2010', MARCH_4).age).toBe(15);
    expect(readBirthDate('01/04/2010', MARCH_4).age).toBe(14);
  });
});

describe('presence tone', () => {
  it.each([
    [100, 'good'],
    [75, 'good'],
    [74, 'warning'],
    [50, 'warning'],
    [49, 'bad'],
    [0, 'bad'],
  ])('%i%% is %s', (p, tone) => {
    expect(presenceTone(p)).toBe(tone);
  });
});

describe('unit leaders', () => {
  it.each([
    ['Capitão', true],
    ['Conselheiro', true],
    ['Secretário de Unidade', true],
    ['secretario de unidade', true],
    ['Diretor', false],
    ['Capitã', false],
    ['Conselheira', false],
    ['Secretária de Unidade', false],
    [undefined, false],
  ])('%j → %s', (funcao, leader) => {
    expect(isUnitLeader(funcao)).toBe(leader);
  });
});

describe('unit average', () => {
  const members = [{ matricula: 1, taxa_presenca: 80 }, { matricula: 2, taxa_presenca: 75 }, { matricula: 3 }];

  it('prefers the unit figures, presenca_media before taxa_presenca', () => {
    expect(unitAverage({ presenca_media: 64, taxa_presenca: 10 }, members)).toBe(64);
    expect(unitAverage({ presenca_media: 0, taxa_presenca: 58 }, members)).toBe(58);
  });

  it('otherwise averages the members, a missing rate counting as 0, halves up', () => {
    expect(unitAverage({ presenca_media: 0 }, members)).toBe(52); // 155 / 3 = 51.67
    expect(unitAverage({}, members.slice(0, 2))).toBe(78); // 77.5
    expect(unitAverage({}, [])).toBe(0);
  });
});

describe('member filter', () => {
  const people: UnitMember[] = [
    { matricula: 1, nome: 'Ana', funcao: 'Desbravador', ano_nascimento: '10/03/2012' },
    { matricula: '2', nome: 'Bruno', funcao: 'Conselheiro', data_nascimento: '1998-07-01' },
    { matricula: 3, nome: 'Carla Conselheiro', funcao: null, ano_nascimento: '2010' },
  ];
  const stats = [
    { matricula: '1', taxa_presenca: 90 },
    { matricula: 2, taxa_presenca: 74 },
  ];
  const names = (filter: Parameters<typeof filterMembers>[3], search = '') =>
    filterMembers(people, stats, search, filter, MARCH_4).map((m) => m.nome);

  it('searches name and role together', () => {
    expect(names('all', 'CONSELHEIRO')).toEqual(['Bruno', 'Carla Conselheiro']);
  });

  it('keeps leaders, this month’s birthdays, and low or missing attendance', () => {
    expect(names('leadership')).toEqual(['Bruno']);
    expect(names('birthday')).toEqual(['Ana']);
    expect(names('attention')).toEqual(['Bruno', 'Carla Conselheiro']);
    expect(names('attention', 'carla')).toEqual(['Carla Conselheiro']);
  });

  it('says "resultado" only for one', () => {
    expect([0, 1, 2].map(resultCount)).toEqual(['0 resultados', '1 resultado', '2 resultados']);
  });
});
