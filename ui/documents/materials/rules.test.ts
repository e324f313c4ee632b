import { describe, expect, it } from 'vitest';
import { categories, counters, isCompleteLink, visibleMaterials, ALL, type Material } from './rules';

const m = (id: number, extra: Partial<Material> = {}): Material => ({ id, titulo: `M${id}`, ...extra });

describe('categories', () => {
  it('puts "Todos" first, counts an empty category as Geral and keeps first appearance order', () => {
    const list = [m(1, { categoria: 'Geral' }), m(2, { categoria: '' }), m(3, { categoria: 'Estudos' }), m(4)];
    expect(categories(list)).toEqual([ALL, 'Geral', 'Estudos']);
    expect(counters(list)).toEqual({ total: 4, categories: 2, unit: 0 });
    expect(visibleMaterials(list, 'Geral', '').map((x) => x.id)).toEqual([1, 2, 4]);
  });

  it('counts unit materials and never fewer than zero categories', () => {
    expect(counters([])).toEqual({ total: 0, categories: 0, unit: 0 });
    expect(counters([m(1, { publico: 'unidade' }), m(2, { publico: 'clube' })]).unit).toBe(1);
  });
});

describe('search', () => {
  const list = [
    m(1, { titulo: 'Nós', descricao: 'apostila de amarras' }),
    m(2, { titulo: 'Hinos', nome_autor: 'Secretária Ana' }),
    m(3, { titulo: 'Uniforme' }),
  ];
  it.each([
    ['  Amarras ', [1]],
    ['ANA', [2]],
    ['', [1, 2, 3]],
    ['nada', []],
  ])('"%s" finds %j', (search, ids) => {
    expect(visibleMaterials(list, ALL, search).map((x) => x.id)).toEqual(ids);
  });
});

describe('link check', () => {
  it.each([
    ['https://www.canva.com/design/x', true],
    ['  https://exemplo.com  ', true],
    ['HTTP://EXEMPLO.COM', true],
    ['ftp://exemplo.com/a.pdf', false],
    ['www.exemplo.com', false],
    ['javascript:alert(1)', false],
    ['', false],
  ])('%j passes: %s', (link, ok) => {
    expect(isCompleteLink(link)).toBe(ok);
  });
});
