import { describe, expect, it } from 'vitest';
import { MODULES, type ModuleDescriptor } from '../../core/modules/catalogue';
import { partialFailure } from '../shared/progress';
import { EMPTY_LISTS } from './api';
import {
  dashboardClass,
  dashboardDate,
  dateBlock,
  isDirectionView,
  LOAD_FAILURES,
  nextEvent,
  pendingTasks,
  presenceRate,
  shortcuts,
  summarise,
  taskPosition,
  tasksToShow,
  testDate,
  testsToShow,
  testTitle,
} from './figures';

describe('direction view', () => {
  it.each([
    ['Diretor de Clube', true],
    ['DIRETORA ASSOCIADA', true],
    ['Administrador Master', true],
    ['Secretário de Clube', true],
    ['secretario de clube', true],
    ['Secretário de Unidade', false],
    ['Conselheiro', false],
    ['Desbravador', false],
    ['', false],
  ])('%s → %s', (funcao, expected) => {
    expect(isDirectionView(funcao)).toBe(expected);
  });
});

describe('load failures', () => {
  it.each([
    [6, 0, ''],
    [6, 6, LOAD_FAILURES.all],
    [7, 1, LOAD_FAILURES.some],
    [7, 6, LOAD_FAILURES.some],
  ])('%i sent, %i failed', (sent, failed, text) => {
    expect(partialFailure(sent, failed, LOAD_FAILURES)).toBe(text);
  });
});

describe('tasks', () => {
  const tasks = [
    { id: 1, titulo: 'Flagged', respondida: true },
    { id: 2, titulo: 'Answered, number vs text', respostas: [{ matricula: 2024000006 }] },
    { id: 3, titulo: 'Someone else answered', respostas: [{ matricula: '2024000007' }] },
    { id: 4, titulo: 'Open A' },
    { id: 5, titulo: 'Open B', respostas: [] },
    { id: 6, titulo: 'Open C' },
    { id: 7, titulo: 'Open D' },
  ];

  it('counts a task answered by the member as done, whether the numbers come as text or number', () => {
    expect(pendingTasks(tasks, '2024000006')).toBe(5);
    expect(pendingTasks([{ respostas: [{ matricula: '2024000006' }] }], 2024000006)).toBe(0);
  });

  it('never counts fewer than zero pending', () => {
    expect(pendingTasks([], '1')).toBe(0);
  });

  it('lists at most four open tasks in the given order, numbered 01 to 04', () => {
    expect(tasksToShow(tasks, '2024000006').map((t) => t.id)).toEqual([3, 4, 5, 6]);
    expect([0, 3].map(taskPosition)).toEqual(['01', '04']);
  });
});

describe('presence rate', () => {
  const records = [
    { presentes: [2024000006, 2], faltosos: [3] },
    { presentes: ['4'], faltosos: ['2024000006', 5] },
    { presente: true },
    { presente: true },
  ];

  it.each([
    ['direction: every mark of every roll call', true, 50],
    ['member: own marks only', false, 75],
  ])('%s', (_, direction, rate) => {
    expect(presenceRate(records, '2024000006', direction)).toBe(rate);
  });

  it('rounds halves up and is 0 without any mark', () => {
    expect(presenceRate([{ presente: true }, { presente: true }, { presente: true }, { presente: true }, { presente: true }, { presente: true }, { presente: true }, { presente: false }], '1', false)).toBe(88);
    expect(presenceRate([{ presentes: [1] }, { faltosos: [2] }], '9', true)).toBe(50);
    expect(presenceRate([{}, { data: '2026-01-01' } as never], '1', false)).toBe(0);
    expect(presenceRate([{}, {}], '1', true)).toBe(0);
  });
});

describe('current class', () => {
  it.each([
    [
      'the class in progress first',
      [{ nome: 'A', progresso_id: 1 }, { classe: { nome: 'B' }, status: 'EM_ANDAMENTO', total_obrigatorios: 8, requisitos_concluidos: 3 }],
      { name: 'B', percent: 38 },
    ],
    ['else the first started', [{ nome: 'A' }, { nome: 'B', progresso_id: 4, total_obrigatorios: 4, requisitos_concluidos: 4 }], { name: 'B', percent: 100 }],
    ['else the first', [{ nome: 'A', total_obrigatorios: 0, requisitos_concluidos: 2 }, { nome: 'B' }], { name: 'A', percent: 0 }],
    ['none', [], { name: 'Classe não iniciada', percent: 0 }],
  ])('%s', (_, classes, expected) => {
    expect(dashboardClass(classes)).toMatchObject(expected);
  });
});

describe('next event', () => {
  const now = new Date(2026, 2, 9, 23, 59, 58);

  it('is the earliest event whose day has not ended, today included until 23:59:59', () => {
    const events = [
      { titulo: 'Later', data: '2026-04-01' },
      { titulo: 'Yesterday', data: '2026-03-08' },
      { titulo: 'Undated' },
      { titulo: 'Today', data: '2026-03-09' },
    ];
    expect(nextEvent(events, now)?.titulo).toBe('Today');
    expect(nextEvent(events, new Date(2026, 2, 10, 0, 0, 0))?.titulo).toBe('Later');
    expect(nextEvent([{ titulo: 'Past', data: '2020-01-01' }], now)).toBeUndefined();
  });
});

describe('tests to show', () => {
  it('keeps unanswered tests that are released or scheduled, at most three', () => {
    const tests = [
      { id: 1, liberado: true },
      { id: 2, liberado: true, respondido: true },
      { id: 3, liberado: false },
      { id: 4, data_liberacao: '2030-03-15' },
      { id: 5, liberado: true },
      { id: 6, liberado: true },
    ];
    expect(testsToShow(tests).map((t) => t.id)).toEqual([1, 4, 5]);
  });

  it.each([
    [{ especialidade: 'Astronomia', titulo: 'T', data_liberacao: '2030-03-15' }, 'Astronomia', '15 de mar.'],
    [{ titulo: 'Nós', criado_em: '2026-03-09' }, 'Nós', '09 de mar.'],
    [{}, 'Teste', 'Sem data'],
  ])('%o', (test, title, date) => {
    expect(testTitle(test)).toBe(title);
    expect(testDate(test)).toBe(date);
  });
});

describe('dates', () => {
  it('writes the day and the abbreviated month as pt-BR does, on the local calendar day', () => {
    expect(dashboardDate('2026-03-09')).toBe('09 de mar.');
    expect(dashboardDate('')).toBe('Sem data');
    expect(dashboardDate(null)).toBe('Sem data');
    expect(dateBlock('2026-12-01')).toEqual({ day: '01', month: 'dez.' });
  });
});

describe('shortcuts', () => {
  it('offers every module but the dashboard: 15 modules give 14 shortcuts', () => {
    const fifteen = MODULES.slice(0, 15) as ModuleDescriptor[];
    expect(fifteen[0].id).toBe('dashboard');
    const list = shortcuts(fifteen);
    expect(list).toHaveLength(14);
    expect(list.map((m) => m.id)).toEqual(fifteen.slice(1).map((m) => m.id));
  });
});

describe('summary', () => {
  it('is all zeros when every list failed', () => {
    const s = summarise(EMPTY_LISTS, '1', false);
    expect(s).toMatchObject({ members: 0, presence: 0, pending: 0, specialties: 0, tasks: [], tests: [] });
    expect(s.currentClass).toMatchObject({ name: 'Classe não iniciada', percent: 0 });
    expect(s.next).toBeUndefined();
  });
});
