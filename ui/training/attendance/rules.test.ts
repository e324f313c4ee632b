import { describe, expect, it } from 'vitest';
import {
  defaultReport,
  detailList,
  isMeetingKind,
  isRollTaker,
  matchesSearch,
  mayChooseAllUnits,
  mergeSaved,
  splitRoll,
  storedReport,
  timeLine,
  totals,
  presentCount,
  absentCount,
  type AttendanceRecord,
} from './rules';

const record = (over: Partial<AttendanceRecord> = {}): AttendanceRecord => ({
  id: 1,
  data: '2026-03-01',
  tipo: 'reuniao',
  unidade: 'Águias',
  ...over,
});

describe('role rules', () => {
  it.each([
    [undefined, false, false],
    ['', false, false],
    ['Desbravador', false, false],
    ['Capitão', true, false],
    ['capitao', true, false],
    ['Conselheiro', true, true],
    ['CONSELHEIRO DA UNIDADE', true, true],
    ['Secretário de Clube', true, true],
    ['secretario de clube', true, true],
    ['Tesoureiro de Clube', true, true],
    ['Diretora', true, true],
    ['Administrador Master', true, true],
    ['Capitã', false, false],
    ['Conselheira', false, false],
  ])('%j: roll-taker %s, may choose all units %s', (funcao, taker, all) => {
    expect(isRollTaker(funcao)).toBe(taker);
    expect(mayChooseAllUnits(funcao)).toBe(all);
  });
});

describe('meeting kind', () => {
  it.each([
    ['reuniao', true],
    ['Reunião do clube', true],
    ['REUNIÃO', true],
    ['clube', true],
    ['culto', false],
    ['evento', false],
    ['', false],
  ])('%j → %s', (tipo, meeting) => {
    expect(isMeetingKind(tipo)).toBe(meeting);
  });
});

describe('totals', () => {
  const records = [
    record({ presentes: [1, 2], faltosos: ['3'] }),
    record({ id: 2, presentes: ['4'], faltosos: [] }),
  ];

  it('counts from the records when the back-end gives no figures', () => {
    expect(totals({}, records)).toEqual({ presences: 3, absences: 1, average: 75, records: 2 });
  });

  it('takes the back-end figures when they are non-zero numbers', () => {
    expect(totals({ presenca_total: 40, faltas_total: 10, presenca_media: 81 }, records)).toEqual({
      presences: 40,
      absences: 10,
      average: 81,
      records: 2,
    });
  });

  it('falls back on zero figures and rounds halves up', () => {
    const seven = [record({ presentes: [1], faltosos: [2, 3, 4, 5, 6, 7, 8] })];
    expect(totals({ presenca_total: 0, faltas_total: 0, presenca_media: 0 }, seven).average).toBe(13);
  });

  it('is 0% with no records and no figures', () => {
    expect(totals({}, [])).toEqual({ presences: 0, absences: 0, average: 0, records: 0 });
  });

  it("counts a plain member's roll call by its totals, not by the one line it carries", () => {
    const own = record({ presentes: [6], faltosos: [], total_presentes: 11, total_faltosos: 2 });
    expect([presentCount(own), absentCount(own)]).toEqual([11, 2]);
    expect(totals({}, [own])).toEqual({ presences: 11, absences: 2, average: 85, records: 1 });
    expect([presentCount(records[0]), absentCount(records[0])]).toEqual([2, 1]);
  });
});

describe('records', () => {
  it('searches type, unit and date, case-insensitively', () => {
    const r = record({ tipo: 'Culto', unidade: 'Leões' });
    expect(matchesSearch(r, '')).toBe(true);
    expect(matchesSearch(r, 'LEÕES')).toBe(true);
    expect(matchesSearch(r, 'culto leões 2026-03')).toBe(true);
    expect(matchesSearch(r, 'águias')).toBe(false);
  });

  it('lists present members before absent ones and treats a missing list as empty', () => {
    const r = record({ presentes_detalhes: [{ matricula: 1, nome: 'A' }], faltosos_detalhes: undefined });
    expect(detailList(r, 'todos').map((m) => m.nome)).toEqual(['A']);
    expect(detailList(r, 'faltosos')).toEqual([]);
  });

  it('opens a stored report, or the default one with presence from the lists', () => {
    const r = record({
      presentes: [2024000011],
      relatorios: { '2024000014': { presente: true, trouxe_biblia: true } },
    });
    expect(storedReport(r, '2024000011')).toEqual({ ...defaultReport(), presente: true });
    expect(storedReport(r, 2024000099)).toEqual(defaultReport());
    expect(storedReport(r, 2024000014)).toEqual({ ...defaultReport(), presente: true, trouxe_biblia: true });
  });

  it('splits the roll in roll order by the marks', () => {
    const members = [
      { matricula: 3, nome: 'C' },
      { matricula: '1', nome: 'A' },
      { matricula: 2, nome: 'B' },
    ];
    const marks = { '1': { ...defaultReport(), presente: true }, '2': defaultReport() };
    expect(splitRoll(members, marks)).toEqual({ presentes: ['1'], faltosos: [3, 2] });
  });

  it('keeps the shown member lists when a saved report answers the record', () => {
    const shown = record({ presentes_detalhes: [{ matricula: 1, nome: 'A' }], pode_editar_relatorios: true });
    const merged = mergeSaved(shown, { presentes: [1], presentes_detalhes: [], pode_editar_relatorios: false });
    expect(merged.presentes_detalhes).toEqual([{ matricula: 1, nome: 'A' }]);
    expect(merged.pode_editar_relatorios).toBe(false);
    expect(merged.presentes).toEqual([1]);
  });

  it('shows a dash for a missing time', () => {
    expect(timeLine(record({ horario_inicio: '09:00' }))).toBe('Águias · 09:00 — —');
  });
});
