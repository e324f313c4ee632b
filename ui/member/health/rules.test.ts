import { describe, expect, it } from 'vitest';
import { figures, formOf, hasRecord, initials, isCaretaker, needsAttention, passes, BLANK_RECORD, type HealthEntry } from './rules';

const withRecord = (matricula: number, dados: Record<string, string> = {}): HealthEntry => ({ matricula, nome: `Membro ${matricula}`, dados });
const without = (matricula: number): HealthEntry => ({ matricula, nome: `Membro ${matricula}` });

describe('who is a caretaker', () => {
  it.each([
    ['Padioleiro', true],
    ['Conselheiro Associado', true],
    ['DIRETOR DE CLUBE', true],
    ['Administrador Master', true],
    ['Desbravador', false],
    ['Secretário de Clube', false],
    ['', false],
  ])('%s → %s', (funcao, expected) => {
    expect(isCaretaker(funcao)).toBe(expected);
  });
});

describe('entries', () => {
  it('counts an entry with allergies as registered and needing attention', () => {
    const e = withRecord(1, { alergias: 'Amendoim' });
    expect(hasRecord(e)).toBe(true);
    expect(needsAttention(e)).toBe(true);
    expect(passes(e, '', 'attention')).toBe(true);
    expect(needsAttention(withRecord(2, { observacoes: 'nada' }))).toBe(false);
    expect(needsAttention(without(3))).toBe(false);
  });

  it('finds part of a registration number and ignores case', () => {
    const e: HealthEntry = { matricula: 2024000012, nome: 'Lucas Óliveira' };
    expect(passes(e, '00012', 'all')).toBe(true);
    expect(passes(e, 'lucas ó', 'all')).toBe(true);
    expect(passes(e, 'ÓLIVEIRA', 'all')).toBe(true);
    expect(passes(e, 'Ana', 'all')).toBe(false);
    expect(passes(e, '', 'pending')).toBe(true);
    expect(passes(e, '', 'registered')).toBe(false);
  });

  it('gives 7 records and 3 pending for 10 entries of which 7 have one', () => {
    const entries = [...Array.from({ length: 7 }, (_, i) => withRecord(i)), without(7), without(8), without(9)];
    expect(figures(entries)).toEqual({ total: 10, registered: 7, pending: 3, attention: 0 });
  });

  it('takes capital initials of the first two words', () => {
    expect(initials('ana beatriz souza')).toBe('AB');
    expect(initials('  Óscar ')).toBe('Ó');
    expect(initials(undefined)).toBe('');
  });

  it('opens a member without a record on a blank form, and one with a record on its values', () => {
    expect(formOf(without(1))).toEqual(BLANK_RECORD);
    expect(formOf(withRecord(1, { tipo_sanguineo: 'O+', alergias: 'Pó' }))).toEqual({ ...BLANK_RECORD, tipo_sanguineo: 'O+', alergias: 'Pó' });
  });
});
