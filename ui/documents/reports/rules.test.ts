import { describe, expect, it } from 'vitest';
import { offeredCards, reportPath, type Selections } from './rules';

const NONE: Selections = { evento: '', rasMember: '', rgdMember: '', unidade: '', inicio: '', fim: '' };

describe('report cards by role', () => {
  it.each([
    ['Diretor de Clube', ['RAS', 'RFC', 'RP', 'RAA', 'RGD', 'RM', 'RC']],
    ['Diretora de Clube', ['RAS', 'RFC', 'RP', 'RAA', 'RGD', 'RM', 'RC']],
    ['administrador MASTER', ['RAS', 'RFC', 'RP', 'RAA', 'RGD', 'RM', 'RC']],
    ['Tesoureiro', ['RFC', 'RGD', 'RM']],
    ['Almoxarife de Clube', ['RP', 'RGD']],
    ['Tesoureiro e Almoxarife', ['RFC', 'RP', 'RGD', 'RM']],
    ['Desbravador', ['RGD']],
    ['', ['RGD']],
  ])('%s sees %j', (funcao, codes) => {
    expect(offeredCards(funcao).map((c) => c.code)).toEqual(codes);
  });

  it('treats a missing role as an empty one', () => {
    expect(offeredCards(undefined).map((c) => c.code)).toEqual(['RGD']);
  });
});

describe('request paths', () => {
  it('always sends the three cash-flow parameters, empty ones included', () => {
    expect(reportPath('rfc', NONE)).toBe('/relatorios/rfc?unidade=&data_inicio=&data_fim=');
    expect(reportPath('rfc', { ...NONE, unidade: 'Leões & Cia', inicio: '2025-01-01', fim: '2025-06-30' })).toBe(
      '/relatorios/rfc?unidade=Le%C3%B5es%20%26%20Cia&data_inicio=2025-01-01&data_fim=2025-06-30',
    );
  });

  it('encodes the event and the registration number of the exit authorisation', () => {
    expect(reportPath('ras', { ...NONE, evento: '12', rasMember: '2024000011' })).toBe('/relatorios/ras/12?matricula=2024000011');
    expect(reportPath('ras', { ...NONE, evento: '1/../x', rasMember: '1&a=b' })).toBe('/relatorios/ras/1%2F..%2Fx?matricula=1%26a%3Db');
  });

  it.each([
    ['rp', '/relatorios/rp'],
    ['raa', '/relatorios/raa'],
    ['rm', '/relatorios/rm'],
    ['classes', '/clubes/relatorio-classes-pdf'],
  ] as const)('%s goes to %s', (key, path) => {
    expect(reportPath(key, NONE)).toBe(path);
  });

  it('asks the member report by registration number', () => {
    expect(reportPath('rgd', { ...NONE, rgdMember: '2024000006' })).toBe('/relatorios/rgd/2024000006');
  });
});
