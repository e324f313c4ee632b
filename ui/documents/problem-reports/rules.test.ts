import { describe, expect, it } from 'vitest';
import { counters, originTag, priorityEdge, statusLabel, visibleReports, type Report } from './rules';

describe('labels', () => {
  it.each([
    ['recebido', 'Recebido'],
    ['em_analise', 'Em analise'],
    ['resolvido', 'Resolvido'],
    ['a_b_c', 'A b_c'],
    ['', ''],
    [undefined, ''],
  ])('status %j reads %j', (status, label) => {
    expect(statusLabel(status)).toBe(label);
  });

  it.each([
    ['desktop', 'Desktop'],
    ['android', 'Android'],
    ['site', 'Site QUARVO'],
    ['discord', 'Fagulhabot'],
    ['whatsapp', 'Site QUARVO'],
    [undefined, 'Site QUARVO'],
  ])('origin %j shows %j', (origem, tag) => {
    expect(originTag(origem)).toBe(tag);
  });

  it('colours the edge by priority, blue for anything else', () => {
    expect(['alta', 'critica', 'baixa', undefined].map(priorityEdge)).toEqual(['alta', 'critica', 'normal', 'normal']);
  });
});

describe('list', () => {
  const list: Report[] = [
    { id: 1, titulo: 'Tela branca', status: 'recebido', prioridade: 'critica', nome: 'Ana' },
    { id: 2, titulo: 'Ideia', descricao: 'modo escuro', status: 'em_analise', prioridade: 'baixa' },
    { id: 3, titulo: 'Botão', status: 'resolvido', prioridade: 'alta' },
  ];
  it('counts statuses and high priorities', () => {
    expect(counters(list)).toEqual({ total: 3, analysing: 1, solved: 1, urgent: 2 });
  });
  it.each<[string, 'todos' | 'recebido' | 'em_analise' | 'resolvido', number[]]>([
    ['', 'todos', [1, 2, 3]],
    ['', 'resolvido', [3]],
    ['ESCURO', 'todos', [2]],
    ['ana', 'todos', [1]],
    // Not trimmed: a trailing blank finds only text that holds it (the author's name ends the text).
    ['tela ', 'todos', [1]],
    ['ana ', 'todos', []],
  ])('"%s" under %s lists %j', (search, status, ids) => {
    expect(visibleReports(list, status, search).map((r) => r.id)).toEqual(ids);
  });
});
