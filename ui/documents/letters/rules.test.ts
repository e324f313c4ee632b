import { describe, expect, it } from 'vitest';
import { blankForm, bodyOf, cardTag, counters, formOf, joinParagraphs, letterYear, previewTag, splitParagraphs, visibleLetters, type Letter } from './rules';

describe('paragraphs of the body', () => {
  it('splits at blank lines, trims, drops empty paragraphs and keeps single line breaks', () => {
    const text = 'Primeiro parágrafo\ncom quebra simples.\n\n  Segundo.  \n \t \nTerceiro.\n\n   \n\n';
    expect(splitParagraphs(text)).toEqual(['Primeiro parágrafo\ncom quebra simples.', 'Segundo.', 'Terceiro.']);
    expect(splitParagraphs('a\r\n\r\nb')).toEqual(['a', 'b']);
    expect(splitParagraphs('   ')).toEqual([]);
  });

  it('joins paragraphs with one blank line, so a saved letter edits back the same', () => {
    const paragraphs = ['Um.', 'Dois\nlinhas.', 'Três.'];
    expect(joinParagraphs(paragraphs)).toBe('Um.\n\nDois\nlinhas.\n\nTrês.');
    expect(splitParagraphs(joinParagraphs(paragraphs))).toEqual(paragraphs);
    expect(joinParagraphs(null)).toBe('');
  });
});

describe('the body sent on save', () => {
  it('leaves an empty number out and sends a typed one as a number', () => {
    const form = { ...blankForm(), titulo: 'T', corpo: 'A\n\nB' };
    const empty = bodyOf(form);
    expect('numero' in empty).toBe(false);
    expect(empty.corpo).toEqual(['A', 'B']);
    expect(bodyOf({ ...form, numero: '12' }).numero).toBe(12);
  });

  it('fills absent fields of a letter being edited with their defaults', () => {
    const form = formOf({ id: 3, numero: 7, titulo: 'Convite' });
    expect(form.numero).toBe('7');
    expect(form.destinatario_tratamento).toBe('Ao Senhor');
    expect(form.diretor_cargo).toBe('Diretor do Clube de Desbravadores');
    expect(form.tipo_clube).toBe('desbravadores');
    expect(form.data).toMatch(/^\d{4}-\d{2}-\d{2}$/);
    expect(formOf({ id: 4 }).numero).toBe('');
  });
});

describe('numbers and years', () => {
  it('pads the card tag and not the preview heading', () => {
    const letter: Letter = { id: 9, numero: 7, ano: 2025 };
    expect(cardTag(letter)).toBe('OFÍCIO Nº 07/2025');
    expect(previewTag(letter)).toBe('OFÍCIO Nº 7/2025');
    expect(cardTag({ id: 123, numero: 123, ano: 2025 })).toBe('OFÍCIO Nº 123/2025');
    expect(cardTag({ id: 5, ano: 2024 })).toBe('OFÍCIO Nº 05/2024');
  });

  it('takes a year without `ano` from the text of the date, whatever the time zone', () => {
    expect(letterYear({ id: 1, data: '2025-01-01' })).toBe('2025');
    expect(cardTag({ id: 1, numero: 1, data: '2026-01-01' })).toBe('OFÍCIO Nº 01/2026');
  });
});

describe('filters and counters', () => {
  const letters: Letter[] = [
    { id: 1, numero: 1, ano: 2025, titulo: 'Convite', destinatario_nome: 'Prefeitura Municipal', pdf_gerado: true },
    { id: 2, numero: 2, ano: 2026, titulo: 'Pedido', assunto: 'Quadra', pdf_gerado: false },
    { id: 3, numero: 14, ano: '2026', assunto: 'Agradecimento' },
  ];

  it('searches title, subject, recipient and number without regard to case', () => {
    expect(visibleLetters(letters, 'todos', 'prefeitura').map((l) => l.id)).toEqual([1]);
    expect(visibleLetters(letters, 'todos', 'QUADRA').map((l) => l.id)).toEqual([2]);
    expect(visibleLetters(letters, 'todos', '14').map((l) => l.id)).toEqual([3]);
    expect(visibleLetters(letters, 'todos', '').map((l) => l.id)).toEqual([1, 2, 3]);
  });

  it('filters drafts and printed letters', () => {
    expect(visibleLetters(letters, 'rascunho', '').map((l) => l.id)).toEqual([2, 3]);
    expect(visibleLetters(letters, 'pdf', '').map((l) => l.id)).toEqual([1]);
  });

  it('counts over every letter loaded', () => {
    expect(counters(letters, 2026)).toEqual({ total: 3, thisYear: 2, pdf: 1, drafts: 2 });
  });
});
