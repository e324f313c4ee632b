import { describe, expect, it } from 'vitest';
import { averageAttendance, barWidth, leaderOf, membersClassified, podium, type RankingRow } from './rules';

const row = (unidade: string, presenca: number, membros = 5): RankingRow => ({ unidade, presenca, membros, registros: 10 });

describe('ranking figures', () => {
  const four = [row('A', 90), row('B', 80), row('C', 70), row('D', 60)];

  it('puts the second, the first and the third on the podium with their places', () => {
    expect(podium(four).map((p) => [p.row.unidade, p.position])).toEqual([
      ['B', 2],
      ['A', 1],
      ['C', 3],
    ]);
  });

  it.each([
    [[row('A', 90), row('B', 80)], ['A', 'B']],
    [[row('A', 90)], ['A']],
    [[], []],
  ])('keeps fewer than three rows in their order', (rows, expected) => {
    expect(podium(rows).map((p) => p.row.unidade)).toEqual(expected);
  });

  it('averages attendance to a whole number and totals the members', () => {
    expect(averageAttendance(four)).toBe(75);
    expect(averageAttendance([row('A', 90), row('B', 85)])).toBe(88);
    expect(averageAttendance([{ unidade: 'X' }, row('Y', 51)])).toBe(26);
    expect(averageAttendance([])).toBe(0);
    expect(membersClassified([row('A', 1, 3), { unidade: 'B' }, row('C', 1, 4)])).toBe(7);
    expect(leaderOf(four)).toBe('A');
    expect(leaderOf([])).toBe('—');
  });

  it.each([
    [112, '100%'],
    [100, '100%'],
    [37, '37%'],
    [undefined, '0%'],
  ])('a bar for %s is %s wide', (presenca, width) => {
    expect(barWidth(presenca)).toBe(width);
  });
});
