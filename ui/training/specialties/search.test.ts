import { readFileSync } from 'node:fs';
import path from 'node:path';
import type { SpecialtyRecord } from './api';
import { filterRecords } from './search';
import { badgePath } from './badgePath';

const shipped: SpecialtyRecord[] = JSON.parse(
  readFileSync(path.resolve(__dirname, '../../../assets/catalog.json'), 'utf8'),
);

const record = (nome: string, area: string, sigla: string): SpecialtyRecord => ({
  nome,
  area,
  sigla,
  nivel: '1',
  ano: '2000',
  conteudo: '<ol><li>x</li></ol>',
  imagem: null,
});

describe('search over the shipped catalogue', () => {
  test.each([
    ['AD 00', 9, (r: SpecialtyRecord) => r.area === 'adra'],
    ['adra', 10, (r: SpecialtyRecord) => r.area === 'adra' || r.nome === 'MESTRADO EM ADRA'],
    ['saude', 35, (r: SpecialtyRecord) => r.area === 'ciencia-e-saude'],
  ])('%j lists %i records', (search, count, expected) => {
    const found = filterRecords(shipped, search);
    expect(found).toHaveLength(count);
    expect(found).toEqual(shipped.filter(expected));
  });

  test('"SAÚDE" finds only the names that hold "saúde": accents are not folded', () => {
    const found = filterRecords(shipped, 'SAÚDE');
    expect(found).toHaveLength(2);
    for (const r of found) expect(r.nome.toLocaleLowerCase('pt-BR')).toContain('saúde');
  });

  test('an empty search lists every record in file order', () => {
    expect(filterRecords(shipped, '')).toEqual(shipped);
    expect(shipped).toHaveLength(493);
  });
});

describe('search rules', () => {
  const records = [
    record('Árvores', 'estudo-da-natureza', 'EN 001'),
    record('Arte de contar histórias', 'artes-e-habilidades-manuais', 'HM 002'),
    record('Nós e amarras', 'atividades-recreativas', 'AR 003'),
  ];
  const names = (search: string) => filterRecords(records, search).map((r) => r.nome);

  test.each([
    ['ÁRVORES', ['Árvores']],
    ['arvores', []],
    ['en 001', ['Árvores']],
    ['natureza EN', ['Árvores']],
    ['art', ['Arte de contar histórias']],
    ['ar', ['Arte de contar histórias', 'Nós e amarras']],
    ['amarras  ', []],
    [' AR 003', ['Nós e amarras']],
  ])('%j lists %j', (search, expected) => {
    expect(names(search)).toEqual(expected);
  });
});

test('badge addresses carry the file name URL-encoded', () => {
  expect(badgePath('ad001.png')).toBe('/images/ad001.png');
  expect(badgePath('a b#?.png')).toBe('/images/a%20b%23%3F.png');
});
