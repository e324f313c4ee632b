import { describe, expect, it } from 'vitest';
import { counters, createBody, dateTile, infoBody, meetingFormOf, nextMeeting, visibleMeetings, type Meeting } from './rules';

const m = (id: number, data: string, status?: string, extra: Partial<Meeting> = {}): Meeting => ({ id, titulo: `R${id}`, data, status, ...extra });

describe('next meeting', () => {
  const today = '2026-03-10';
  it.each([
    ['the earliest one not finalised from today on', [m(1, '2026-03-20'), m(2, '2026-03-12'), m(3, '2026-03-15')], 2],
    ['one dated today still counts', [m(1, '2026-03-11'), m(2, '2026-03-10')], 2],
    ['a finalised one in the future does not', [m(1, '2026-03-11', 'finalizada'), m(2, '2026-03-30')], 2],
    ['past ones do not', [m(1, '2026-03-09'), m(2, '2026-01-01')], undefined],
    ['ties keep list order', [m(1, '2026-03-12'), m(2, '2026-03-12')], 1],
    ['no status is planning', [m(1, '2026-03-12', undefined)], 1],
  ])('%s', (_, list, id) => {
    expect(nextMeeting(list, today)?.id).toBe(id);
  });
});

describe('counters and visible meetings', () => {
  const list = [
    m(1, '2026-03-01', 'finalizada', { nome_criador: 'Ana Souza' }),
    m(2, '2026-03-02', undefined, { titulo: 'Acampamento' }),
    m(3, '2026-03-03', 'planejamento', { titulo: 'Investidura', nome_criador: 'ÉRICA' }),
  ];

  it('counts a meeting without status as in planning', () => {
    expect(counters(list)).toEqual({ total: 3, planning: 2, done: 1 });
  });

  it.each([
    ['todas', '', [1, 2, 3]],
    ['abertas', '', [2, 3]],
    ['finalizada', '', [1]],
    ['todas', 'érica', [3]],
    ['todas', 'ana sou', [1]],
    ['abertas', 'ana', []],
  ] as const)('filter %s with search %j', (filter, search, ids) => {
    expect(visibleMeetings(list, filter, search).map((x) => x.id)).toEqual(ids);
  });
});

describe('request bodies', () => {
  const form = { ...meetingFormOf(m(1, '2026-03-01')), titulo: 'Reunião', topico: '' };

  it.each([
    ['   ', []],
    ['  Orçamento anual  ', [{ titulo: 'Orçamento anual', descricao: '' }]],
  ])('a first topic of %j sends %j', (topico, topicos) => {
    const body = createBody({ ...form, topico });
    expect(body.topicos).toEqual(topicos);
    expect(body.presentes).toEqual([]);
  });

  it('an edit never sends attendees or topics', () => {
    const body = infoBody({ ...form, topico: 'ignorado' });
    expect(Object.keys(body).sort()).toEqual(
      ['data', 'devocional', 'hora_fim', 'hora_inicio', 'oracao_final', 'oracao_inicial', 'titulo'].sort(),
    );
  });
});

it('the date tile shows the local day and the month without its full stop', () => {
  expect(dateTile('2026-02-05')).toEqual({ day: '05', month: 'fev' });
});
