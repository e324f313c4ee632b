import { afterEach, describe, expect, it } from 'vitest';
import {
  capacityPercent,
  capacityText,
  counters,
  createBody,
  dateTile,
  emptyRegistrationForm,
  EMPTY_EVENT_FORM,
  isEventManager,
  isFull,
  isRegistered,
  isUpcoming,
  longDate,
  personInitials,
  registrationBody,
  registrationCount,
  visibleEvents,
  type ClubEvent,
} from './rules';

const ZONES = ['UTC', 'America/Sao_Paulo', 'Pacific/Pago_Pago', 'Pacific/Kiritimati', 'Asia/Tokyo'];
const originalZone = process.env.TZ;
afterEach(() => {
  process.env.TZ = originalZone;
});

describe('upcoming rule', () => {
  // Local wall-clock moments: `new Date(y, m, d, h, ...)` is read in the zone set for the test.
  it.each(ZONES)('an event dated today stays upcoming until 23:59:59 local time in %s', (zone) => {
    process.env.TZ = zone;
    const event: ClubEvent = { id: 1, data: '2026-05-10' };
    expect(isUpcoming(event, new Date(2026, 4, 10, 0, 0, 0))).toBe(true);
    expect(isUpcoming(event, new Date(2026, 4, 10, 23, 59, 59, 0))).toBe(true);
    expect(isUpcoming(event, new Date(2026, 4, 10, 23, 59, 59, 500))).toBe(false);
    expect(isUpcoming(event, new Date(2026, 4, 11, 0, 0, 0))).toBe(false);
    expect(isUpcoming(event, new Date(2026, 4, 9, 23, 59, 59))).toBe(true);
  });

  it('an event without a date is always upcoming', () => {
    expect(isUpcoming({ id: 1 }, new Date(2099, 0, 1))).toBe(true);
    expect(isUpcoming({ id: 1, data: '' }, new Date(2099, 0, 1))).toBe(true);
  });

  it('counts upcoming events over every loaded event, not the visible ones', () => {
    process.env.TZ = 'America/Sao_Paulo';
    const now = new Date(2026, 4, 10, 22, 0);
    const events: ClubEvent[] = [
      { id: 1, data: '2026-05-09', total_interessados: 4 },
      { id: 2, data: '2026-05-10', interessados: [{ matricula: 1 }, { matricula: 2 }] },
      { id: 3, total_interessados: '3' },
      { id: 4, data: '2026-06-01' },
    ];
    expect(counters(events, now)).toEqual({ total: 4, upcoming: 3, registrations: 9 });
  });
});

describe('count and full rule', () => {
  it.each<[string, ClubEvent, number, boolean, number, string]>([
    ['no limit', { id: 1, vagas: 0, total_interessados: 30 }, 30, false, 0, '30 participante(s)'],
    ['absent vagas', { id: 1, interessados: [{}, {}, {}] }, 3, false, 0, '3 participante(s)'],
    ['free places', { id: 1, vagas: 20, total_interessados: 3 }, 3, false, 15, '3 de 20 participante(s)'],
    ['exactly full', { id: 1, vagas: 2, interessados: [{}, {}] }, 2, true, 100, '2 de 2 participante(s)'],
    ['over-full', { id: 1, vagas: 20, total_interessados: 25 }, 25, true, 100, '25 de 20 participante(s)'],
    ['total beats the list', { id: 1, vagas: 5, total_interessados: 5, interessados: [{}] }, 5, true, 100, '5 de 5 participante(s)'],
    ['nothing at all', { id: 1, vagas: '4' }, 0, false, 0, '0 de 4 participante(s)'],
  ])('%s', (_, event, count, full, percent, text) => {
    expect(registrationCount(event)).toBe(count);
    expect(isFull(event)).toBe(full);
    expect(capacityPercent(event)).toBe(percent);
    expect(capacityText(event)).toBe(text);
  });

  it('compares registration numbers as text', () => {
    const event: ClubEvent = { id: 1, interessados: [{ matricula: '2024000006' }] };
    expect(isRegistered(event, 2024000006)).toBe(true);
    expect(isRegistered(event, 2024000007)).toBe(false);
    expect(isRegistered({ id: 2 }, 2024000006)).toBe(false);
  });
});

describe('visible list', () => {
  const now = new Date(2026, 4, 10, 12, 0);
  const events: ClubEvent[] = [
    { id: 1, titulo: 'Acampamento', local: 'Serra Azul', data: '2026-04-01', interessados: [{ matricula: 6 }] },
    { id: 2, titulo: 'Caminhada', descricao: 'Trilha ÁGUA branca', data: '2026-06-01' },
    { id: 3, titulo: 'Feira', local: 'Praça', interessados: [{ matricula: '6' }] },
  ];
  it.each<[string, 'proximos' | 'inscritos' | 'todos', number[]]>([
    ['', 'todos', [1, 2, 3]],
    ['', 'proximos', [2, 3]],
    ['', 'inscritos', [1, 3]],
    ['água', 'todos', [2]],
    ['SERRA', 'todos', [1]],
    ['praça', 'inscritos', [3]],
    ['nada', 'todos', []],
  ])('search %j with %s', (search, filter, ids) => {
    expect(visibleEvents(events, search, filter, 6, now).map((e) => e.id)).toEqual(ids);
  });
});

describe('dates on the card', () => {
  it.each(ZONES)('reads 2024-05-10 as the tenth of May in %s', (zone) => {
    process.env.TZ = zone;
    expect(dateTile('2024-05-10').day).toBe('10');
    expect(dateTile('2024-05-10').month).toMatch(/^mai/);
    expect(longDate('2024-05-10')).toBe('10 de maio de 2024');
    expect(longDate('2024-05-10T00:00:00Z')).toBe('10 de maio de 2024');
  });

  it('without a date shows the placeholders, and an unreadable date as it came', () => {
    expect(dateTile('')).toEqual({ day: '—', month: 'Data' });
    expect(dateTile(undefined)).toEqual({ day: '—', month: 'Data' });
    expect(longDate('')).toBe('Data a definir');
    expect(longDate('em breve')).toBe('em breve');
  });
});

describe('registration body per guardian choice', () => {
  const base = emptyRegistrationForm('Desbravador Demo');
  const participant = {
    desbravador_nome: 'Desbravador Demo',
    desbravador_cpf: '',
    desbravador_telefone: '',
    desbravador_nascimento: '',
  };

  it('without a guardian sends no guardian field', () => {
    expect(registrationBody(base, 'Desbravador Demo')).toEqual(participant);
  });

  it('with a saved guardian sends only its numeric id', () => {
    const form = { ...base, responsavel_id: '12', responsavel_nome: 'typed before', salvar_responsavel: true };
    expect(registrationBody(form, 'Desbravador Demo')).toEqual({ ...participant, responsavel_id: 12 });
  });

  it('with a new guardian sends the guardian and whether to save it', () => {
    const form = {
      ...base,
      responsavel_id: 'new',
      responsavel_nome: 'Maria Souza',
      responsavel_cpf: '123.456.789-09',
      responsavel_telefone: '(11) 98888-7777',
      responsavel_nascimento: '1980-02-03',
      salvar_responsavel: true,
    };
    expect(registrationBody(form, 'Desbravador Demo')).toEqual({
      ...participant,
      responsavel_nome: 'Maria Souza',
      responsavel_cpf: '123.456.789-09',
      responsavel_telefone: '(11) 98888-7777',
      responsavel_nascimento: '1980-02-03',
      salvar_responsavel: true,
    });
  });

  it("an emptied participant name sends the member's own name", () => {
    const form = { ...base, desbravador_nome: '', desbravador_cpf: '98765432100' };
    expect(registrationBody(form, 'Desbravador Demo')).toMatchObject({
      desbravador_nome: 'Desbravador Demo',
      desbravador_cpf: '98765432100',
    });
  });
});

describe('new event body', () => {
  it.each([
    ['0', 0],
    ['', 0],
    ['abc', 0],
    ['12', 12],
  ])('places %j are sent as %d', (vagas, sent) => {
    expect(createBody({ ...EMPTY_EVENT_FORM, titulo: 'X', vagas }).vagas).toBe(sent);
  });
});

describe('roles and initials', () => {
  it.each([
    ['Diretor de Clube', true],
    ['Diretora Associada', true],
    ['Administrador Master', true],
    ['Tesoureiro de Clube', true],
    ['Tesoureiro de Unidade', false],
    ['Desbravador', false],
    ['Conselheiro', false],
    ['', false],
  ])('%j manages events: %s', (funcao, manager) => {
    expect(isEventManager(funcao)).toBe(manager);
  });

  it.each([
    ['Ana Beatriz Souza', 'AB'],
    ['Maria', 'M'],
    ['', ''],
  ])('%j has initials %j', (nome, initials) => {
    expect(personInitials(nome)).toBe(initials);
  });
});
