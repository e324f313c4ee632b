import { describe, expect, it } from 'vitest';
import { accessCounters, canReset, credentialText, emailDraft, maskBirthDate, membersOf, registrationDigits } from './rules';

describe('typed fields', () => {
  it.each([
    ['1', '1'],
    ['12', '12'],
    ['123', '12/3'],
    ['1203', '12/03'],
    ['12031', '12/03/1'],
    ['12031985', '12/03/1985'],
    ['120319851', '12/03/1985'],
    ['12a03b1985', '12/03/1985'],
    ['12/03/19', '12/03/19'],
  ])('birth date "%s" reads "%s"', (typed, shown) => {
    expect(maskBirthDate(typed)).toBe(shown);
  });

  it.each([
    ['2024000006', '2024000006'],
    ['2024-000.006', '2024000006'],
    ['20240000061234', '2024000006'],
    ['abc', ''],
  ])('registration "%s" keeps "%s"', (typed, kept) => {
    expect(registrationDigits(typed)).toBe(kept);
  });

  it('resets only with ten digits, a full date and nothing under way', () => {
    expect(canReset('2024000006', '09/09/2012', false)).toBe(true);
    expect(canReset('123', '09/09/2012', false)).toBe(false);
    expect(canReset('2024000006', '09/09/201', false)).toBe(false);
    expect(canReset('2024000006', '09/09/2012', true)).toBe(false);
  });

  it.each([
    ['  ana@x.test  ', 'ana@x.test'],
    ['   ', ''],
    ['sem-arroba', ''],
  ])('e-mail draft "%s" sends "%s"', (draft, sent) => {
    expect(emailDraft(draft)).toBe(sent);
  });
});

describe('answers', () => {
  it('copies the credentials as two lines', () => {
    expect(credentialText({ usuario: 'Ana', matricula: 2024000006, nova_senha: 'Xy7kQ2mPzR' })).toBe(
      'Matrícula: 2024000006\nSenha temporária: Xy7kQ2mPzR',
    );
  });

  it('counts inactive members among those found but not among the active', () => {
    const rows = [
      { matricula: 1, nome: 'A', unidade: 'Águias' },
      { matricula: 2, nome: 'B', unidade: 'Águias', ativo: false },
      { matricula: 3, nome: 'C', unidade: '' },
      { matricula: 4, nome: 'D', unidade: 'Leões', ativo: true },
    ];
    expect(accessCounters(rows)).toEqual({ found: 4, active: 3, units: 2 });
  });

  it('reads the list itself or its "usuarios"', () => {
    expect(membersOf([{ matricula: 1, nome: 'A' }])).toHaveLength(1);
    expect(membersOf({ usuarios: [{ matricula: 1, nome: 'A' }] })).toHaveLength(1);
    expect(membersOf({ outra: [] })).toEqual([]);
  });
});
