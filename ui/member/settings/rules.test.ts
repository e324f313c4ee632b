import { describe, expect, it } from 'vitest';
import { completeness, fieldLabel, personalFormOf, shownFields, shownValue } from './rules';

describe('completeness', () => {
  it.each([
    [{ nome: 'Ana', email: 'a@b.c', funcao: 'Desbravador', telefone: '', endereco: '', unidade: '' }, 50],
    [{ nome: 'Ana', email: 'a@b.c', telefone: '1', endereco: 'Rua', unidade: 'Águias', funcao: 'Desbravador' }, 100],
    [{}, 0],
    [{ nome: 'Ana' }, 17],
    [{ nome: 'Ana', email: 'a', telefone: '1', endereco: 'r' }, 67],
    [{ nome: '   ', email: null, matricula: 12, codigo_clube: 'X' }, 0],
  ])('%j gives %i', (account, expected) => {
    expect(completeness(account as never)).toBe(expected);
  });
});

describe('personal data labels and fields', () => {
  it.each([
    ['cpf', 'CPF'],
    ['nome_responsavel', 'Responsável'],
    ['telefone_responsavel', 'Telefone do responsável'],
    ['tipo_sanguineo', 'Tipo sanguíneo'],
    ['genero', 'Gênero'],
    ['escola_atual', 'Escola Atual'],
    ['nome_da_mae', 'Nome Da Mae'],
    ['apelido', 'Apelido'],
  ])('%s reads %s', (key, label) => {
    expect(fieldLabel(key)).toBe(label);
  });

  it('never shows the secret fields, keeps the answer order and gives every value as text', () => {
    const dados = { rg: 'X', senha: 's', senha_hash: '$argon2', cpf: 12, totp_secret: 'ABC', sexo: null };
    expect(shownFields(dados)).toEqual(['rg', 'cpf', 'sexo']);
    expect(personalFormOf(dados)).toEqual({ rg: 'X', cpf: '12', sexo: '' });
    expect(shownValue(null)).toBe('Não informado');
    expect(shownValue('')).toBe('Não informado');
    expect(shownValue(0)).toBe('0');
  });
});
