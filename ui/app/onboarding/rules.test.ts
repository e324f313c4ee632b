import { describe, expect, it } from 'vitest';
import { activatedMember, badgeLetter, canConfirm, editableFields, isConfirmed, loadsClubs, placeOf } from './rules';

describe('club loading', () => {
  it.each([
    [{ verificado_email: true, verificado_sms: false }, 'clubs', 'search', true],
    [{ verificado_email: false, verificado_sms: true }, 'clubs', 'search', true],
    [{ verificado_email: false, verificado_sms: false }, 'clubs', 'search', false],
    [{ verificado_email: true }, 'settings', 'search', false],
    [{ verificado_email: true }, 'clubs', 'activate', false],
    [null, 'clubs', 'search', false],
  ] as const)('profile %j on %s/%s loads: %s', (profile, tab, mode, loads) => {
    expect(loadsClubs(profile, tab, mode)).toBe(loads);
  });

  it('counts SMS alone as confirmed, "true" texts not', () => {
    expect(isConfirmed({ verificado_sms: true })).toBe(true);
    expect(isConfirmed({ verificado_email: 'true' })).toBe(false);
  });
});

describe('club cards', () => {
  it.each([
    ['aventureiros', 'A'],
    ['aventura', 'A'],
    ['Aventureiros', 'D'],
    ['desbravadores', 'D'],
    ['', 'D'],
    [null, 'D'],
  ])('type %s gives the badge %s', (tipo, letter) => {
    expect(badgeLetter(tipo)).toBe(letter);
  });

  it('joins the non-empty place parts', () => {
    expect(placeOf({ codigo: 'X', nome: 'X', bairro: 'Centro', cidade: '', estado: 'SP' })).toBe('Centro • SP');
  });
});

describe('account', () => {
  it('enables confirmation from four characters on, never while busy', () => {
    expect(canConfirm('123', false)).toBe(false);
    expect(canConfirm('1234', false)).toBe(true);
    expect(canConfirm('123456', true)).toBe(false);
  });

  it('offers every profile field but the number and the flags, in order', () => {
    expect(editableFields({ nome: 'Ana', matricula: 1, email: 'a@x', verificado_email: true, nome_responsavel: null })).toEqual([
      ['nome', 'nome', 'Ana'],
      ['email', 'email', 'a@x'],
      ['nome_responsavel', 'nome responsavel', ''],
    ]);
  });

  it('builds the director after an activation, keeping the rest', () => {
    const member = { matricula: 2024000020, nome: 'Rita', email: 'r@x', funcao: 'Desbravador', codigo_clube: '' };
    expect(activatedMember(member, 'NOVO01')).toEqual({ ...member, codigo_clube: 'NOVO01', funcao: 'Diretor de Clube' });
  });
});
