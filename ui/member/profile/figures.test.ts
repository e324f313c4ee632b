import { describe, expect, it } from 'vitest';
import {
  activity,
  attendanceFigures,
  clampPage,
  classStage,
  pageCount,
  pageOf,
  ratingOf,
  specialtyLine,
  specialtyName,
} from './figures';

describe('attendance figures', () => {
  it.each([
    [
      'statistics with presences and absences, no average',
      { estatisticas: { presencas: 8, faltas: 2 }, frequencias: [{ presente: true }] },
      { presences: 8, absences: 2, records: 1, average: 80 },
    ],
    [
      'the back-end names and its own average',
      { estatisticas: { presenca_total: 6, faltas_total: 6, total_registros: 12, taxa_presenca: 50 } },
      { presences: 6, absences: 6, records: 12, average: 50 },
    ],
    [
      'zero statistics: counted over the records, own marks only',
      {
        estatisticas: { presencas: 0, faltas: 0 },
        frequencias: [{ presente: true }, { presentes: ['7'] }, { faltosos: [7] }, { presente: false }, {}],
      },
      { presences: 2, absences: 2, records: 5, average: 50 },
    ],
    ['nothing at all', {}, { presences: 0, absences: 0, records: 0, average: 0 }],
  ])('%s', (_, answer, expected) => {
    expect(attendanceFigures(answer, 7)).toEqual(expected);
  });
});

describe('rating by the average', () => {
  it.each([
    [100, 'Ótima constância', 'Você está mantendo um ótimo ritmo!'],
    [75, 'Ótima constância', 'Você está mantendo um ótimo ritmo!'],
    [74, 'Pode melhorar', 'Sua participação está no caminho certo.'],
    [50, 'Pode melhorar', 'Sua participação está no caminho certo.'],
    [49, 'Precisa de atenção', 'Vamos recuperar sua frequência?'],
    [0, 'Precisa de atenção', 'Vamos recuperar sua frequência?'],
  ])('%i%%', (average, badge, bold) => {
    expect(ratingOf(average)).toMatchObject({ badge, bold });
  });
});

describe('class stage', () => {
  const progress = (done: number, total: number) => [{ status: 'EM_ANDAMENTO', classe: { nome: 'Amigo' }, requisitos_concluidos: done, total_obrigatorios: total }];
  it.each([
    ['all done', progress(10, 10), 100, 'Pronta para conclusão', 'Todos os requisitos principais foram concluídos.'],
    ['more than required', progress(12, 10), 120, 'Pronta para conclusão', 'Todos os requisitos principais foram concluídos.'],
    ['half', progress(5, 10), 50, 'Em bom andamento', 'Faltam 5 requisitos para completar esta etapa.'],
    ['under half', progress(1, 10), 10, 'Primeiros passos', 'Faltam 9 requisitos para completar esta etapa.'],
    ['total 0', progress(0, 0), 0, 'Primeiros passos', 'Comece uma classe para acompanhar sua evolução aqui.'],
  ])('%s', (_, classes, percent, stage, message) => {
    expect(classStage(classes)).toMatchObject({ percent, stage, message });
  });

  it('reads "Não iniciada", 0% and never a negative remainder', () => {
    expect(classStage([])).toMatchObject({ name: 'Não iniciada', percent: 0, total: 0, remaining: 0 });
    expect(classStage(progress(12, 10)).remaining).toBe(0);
  });
});

describe('activities', () => {
  it('counts items flagged done or answered by the member, numbers compared as text', () => {
    const tasks = [{ respondida: true }, { respostas: [{ matricula: '7' }] }, { respostas: [{ matricula: 8 }] }, {}];
    expect(activity(tasks, 'respondida', 7)).toEqual({ done: 2, total: 4, percent: 50 });
    expect(activity([{ respondido: true }, {}, {}], 'respondido', 7)).toEqual({ done: 1, total: 3, percent: 33 });
    expect(activity([], 'respondido', 7)).toEqual({ done: 0, total: 0, percent: 0 });
  });
});

describe('earned specialties', () => {
  it.each([
    ['Culinária', 'Culinária', 'Especialidade concluída'],
    [{ especialidade_nome: 'Nós', nome: 'x', area: 'Recreativas', sigla: 'AR 1' }, 'Nós', 'Recreativas'],
    [{ nome: 'Fogos', sigla: 'AR 2' }, 'Fogos', 'AR 2'],
    [{ descricao: 'Só descrição' }, 'Só descrição', 'Especialidade concluída'],
  ])('%o', (entry, name, line) => {
    expect(specialtyName(entry)).toBe(name);
    expect(specialtyLine(entry)).toBe(line);
  });

  it('pages by six, the last page holding the rest, and clamps a page past the end', () => {
    const thirteen = Array.from({ length: 13 }, (_, i) => `E${i + 1}`);
    expect(pageCount(13)).toBe(3);
    expect(pageCount(0)).toBe(1);
    expect(pageOf(thirteen, 1)).toEqual(['E1', 'E2', 'E3', 'E4', 'E5', 'E6']);
    expect(pageOf(thirteen, 3)).toEqual(['E13']);
    expect(clampPage(3, 7)).toBe(2);
    expect(pageOf(thirteen.slice(0, 7), 3)).toEqual(['E7']);
    expect(clampPage(0, 7)).toBe(1);
  });
});
