import { describe, expect, it } from 'vitest';
import {
  DEFAULT_PROGRAMME,
  durationRule,
  locksOf,
  moved,
  plannedMinutes,
  progressPercent,
  secondsOf,
  statusLabel,
  timeDisplay,
} from './rules';

describe('time display', () => {
  it.each([
    [180 * 60, '180:00'],
    [9 * 60 + 5, '09:05'],
    [60, '01:00'],
    [59, '00:59'],
    [0, '00:00'],
    [-3, '00:00'],
  ])('%i seconds read %s', (seconds, text) => {
    expect(timeDisplay(seconds)).toBe(text);
  });
});

describe('progress bar', () => {
  it.each([
    [0, 7, 0],
    [1, 7, 14],
    [6, 7, 86],
    [1, 2, 50],
    [0, 0, 0],
  ])('activity %i of %i is at %i %%', (position, count, percent) => {
    expect(progressPercent(position, count)).toBe(percent);
  });
});

describe('duration rules and locks', () => {
  it.each([
    ['Meditacao', true, true],
    ['MEDITAÇÃO', true, true],
    ['Meditação', true, true],
    ['Meditação ', false, false],
    ['Louvor', true, true],
    ['Cantinho da Unidade', true, false],
    ['Nova atividade', false, false],
  ])('%j locks the name: %s, the minutes: %s', (nome, name, minutes) => {
    const locks = locksOf({ nome, minutos: 10 });
    expect(locks.name).toBe(name);
    expect(locks.minutes).toBe(minutes);
  });

  it('bounds the unit corner to 20–40 and a free activity to 1–180', () => {
    expect(locksOf({ nome: 'Cantinho da Unidade', minutos: 25 })).toMatchObject({ min: 20, max: 40 });
    expect(locksOf({ nome: 'Jogo', minutos: 25 })).toMatchObject({ min: 1, max: 180 });
    expect(durationRule('cantinho da unidade')).toEqual({ kind: 'range', min: 20, max: 40 });
  });

  it('a default row stays locked by name even when renamed to something without a rule', () => {
    expect(locksOf({ nome: 'Outra coisa', padrao: true }).name).toBe(true);
  });
});

describe('programme figures', () => {
  it('the default programme plans 130 minutes and every row is a default row', () => {
    expect(plannedMinutes(DEFAULT_PROGRAMME)).toBe(130);
    expect(DEFAULT_PROGRAMME.every((a) => a.padrao)).toBe(true);
  });

  it('an activity of zero or no minutes runs one minute', () => {
    expect(secondsOf({ nome: 'x', minutos: 0 })).toBe(60);
    expect(secondsOf({ nome: 'x' })).toBe(60);
    expect(secondsOf(undefined)).toBe(60);
    expect(secondsOf({ nome: 'x', minutos: 40 })).toBe(2400);
  });

  it('a missing state reads as planned, underscores as spaces', () => {
    expect(statusLabel({ id: 1, titulo: 't', data: '' })).toBe('planejada');
    expect(statusLabel({ id: 1, titulo: 't', data: '', status: 'em_andamento' })).toBe('em andamento');
  });

  it('moving swaps with the neighbour and never leaves the list', () => {
    expect(moved(['a', 'b', 'c'], 1, -1)).toEqual(['b', 'a', 'c']);
    expect(moved(['a', 'b', 'c'], 1, 1)).toEqual(['a', 'c', 'b']);
    expect(moved(['a', 'b', 'c'], 0, -1)).toEqual(['a', 'b', 'c']);
    expect(moved(['a', 'b', 'c'], 2, 1)).toEqual(['a', 'b', 'c']);
  });
});
