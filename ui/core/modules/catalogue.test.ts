import { describe, expect, it } from 'vitest';
import type { Member } from '../api/member';
import { MODULES, admits, moduleById, offered, screenFor } from './catalogue';
import { iconSpec } from './ModuleIcon';

const member = (funcao?: string) => ({ matricula: 1, nome: 'X', email: '', funcao }) as Member;
const ids = (list: { id: string }[]) => list.map((m) => m.id);

const CLUB = ['tesouraria', 'almoxarifado', 'reunioes', 'oficios', 'relatorios'];
const DIRECTION = ['meu-clube', 'solicitacoes', 'controle-reuniao', 'acessos'];

describe('access rules', () => {
  it('keeps the 25 modules in catalogue order', () => {
    expect(MODULES).toHaveLength(25);
    expect(MODULES[0].id).toBe('dashboard');
    expect(MODULES[24].id).toBe('admin');
  });

  it.each([
    { funcao: 'Desbravador', count: 15, has: ['eventos', 'especialidades'], lacks: [...CLUB, ...DIRECTION, 'admin'] },
    { funcao: undefined, count: 15, has: ['dashboard'], lacks: ['tesouraria'] },
    { funcao: 'Secretário de Clube', count: 20, has: CLUB, lacks: [...DIRECTION, 'admin'] },
    { funcao: 'Tesoureiro de Unidade', count: 15, has: [], lacks: CLUB },
    { funcao: 'Diretor de Clube', count: 24, has: [...CLUB, ...DIRECTION], lacks: ['admin'] },
    { funcao: 'Diretor Associado', count: 19, has: DIRECTION, lacks: ['tesouraria', 'admin'] },
    { funcao: 'ADMINISTRADOR MASTER', count: 25, has: ['admin'], lacks: [] },
    { funcao: 'administrador Master', count: 25, has: ['admin'], lacks: [] },
  ])('$funcao is offered $count modules', ({ funcao, count, has, lacks }) => {
    const list = ids(offered(member(funcao)));
    expect(list).toHaveLength(count);
    has.forEach((id) => expect(list).toContain(id));
    lacks.forEach((id) => expect(list).not.toContain(id));
    expect(list).toEqual(ids(MODULES.filter((m) => list.includes(m.id)))); // catalogue order
  });

  it('offers a visitor only the specialties catalogue', () => {
    expect(ids(offered(null))).toEqual(['especialidades']);
  });

  it('admits a module without a rule to anyone', () => {
    expect(admits(moduleById('perfil'), undefined)).toBe(true);
  });
});

describe('module by id and routing', () => {
  it('falls back to the dashboard for an unknown id', () => {
    expect(moduleById('nao-existe').id).toBe('dashboard');
  });

  it.each([
    ['especialidades', 'specialties'],
    ['dashboard', 'dashboard'],
    ['perfil', 'profile'],
    ['conta', 'account'],
    ['unidade', 'unit'],
    ['saude', 'health'],
    ['tarefas', 'tasks'],
    ['testes', 'tests'],
    ['frequencia', 'attendance'],
    ['eventos', 'events'],
    ['acessos', 'access-recovery'],
    ['relatorios', 'reports'],
    ['classes', 'classes'],
    ['admin', 'generic'],
  ])('%s is shown by the %s screen', (id, screen) => {
    expect(screenFor(moduleById(id))).toBe(screen);
  });

  it('carries the generic screen data only on admin', () => {
    expect(MODULES.filter((m) => m.listPath).map((m) => [m.id, m.listPath, m.rootKeys])).toEqual([
      ['admin', '/admin/clubes', ['clubes']],
    ]);
  });
});

describe('module icon', () => {
  it('draws an unknown key as the violet bolt with sparkles', () => {
    const unknown = iconSpec('faltas-desconhecidas');
    expect(unknown.tone).toBe('violet');
    expect(unknown.main.displayName).toMatch(/Zap/);
    expect(unknown.detail.displayName).toMatch(/Sparkles/);
    expect(iconSpec('toString').tone).toBe('violet');
  });

  it('has a distinct badge for every module', () => {
    MODULES.forEach((m) => expect(iconSpec(m.id)).not.toBe(iconSpec('???')));
  });
});
