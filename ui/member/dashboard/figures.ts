import type { ModuleDescriptor } from '../../core/modules/catalogue';
import {
  answeredBy,
  classFigures,
  ownMarks,
  percent,
  type AttendanceRecord,
  type ClassProgress,
  type ClassFigures,
} from '../shared/progress';
import type { DashboardLists, DashboardTask, DashboardTest, DashboardEvent } from './api';

const DIRECTION_WORDS = ['diretor', 'administrador master', 'secretário de clube', 'secretario de clube'];

/** Club-wide figures for the direction and the club secretaries; one's own for everyone else. */
export function isDirectionView(funcao: unknown): boolean {
  const text = typeof funcao === 'string' ? funcao.toLocaleLowerCase('pt-BR') : '';
  return DIRECTION_WORDS.some((word) => text.includes(word));
}

export const LOAD_FAILURES = {
  all: 'Não foi possível carregar o resumo agora.',
  some: 'Parte do resumo não respondeu. Os demais dados foram carregados; abra novamente a aba para tentar outra vez.',
};

function isDone(task: DashboardTask, matricula: unknown): boolean {
  return task.respondida === true || answeredBy(task, matricula);
}

export function completedTasks(tasks: readonly DashboardTask[], matricula: unknown): number {
  return tasks.filter((t) => isDone(t, matricula)).length;
}

export function pendingTasks(tasks: readonly DashboardTask[], matricula: unknown): number {
  return Math.max(0, tasks.length - completedTasks(tasks, matricula));
}

/** Present and absent marks: every mark of every roll call for the direction, one's own otherwise. */
export function presenceCounts(records: readonly AttendanceRecord[], matricula: unknown, direction: boolean) {
  if (!direction) return ownMarks(records, matricula);
  let present = 0;
  let absent = 0;
  for (const r of records) {
    present += Array.isArray(r.presentes) ? r.presentes.length : 0;
    absent += Array.isArray(r.faltosos) ? r.faltosos.length : 0;
  }
  return { present, absent };
}

export function presenceRate(records: readonly AttendanceRecord[], matricula: unknown, direction: boolean): number {
  const { present, absent } = presenceCounts(records, matricula, direction);
  return percent(present, present + absent);
}

export function dashboardClass(classes: readonly ClassProgress[]): ClassFigures {
  return classFigures(classes, 'Classe não iniciada');
}

/** The local moment a date-only value's day ends. */
function endOfDay(value: string): Date {
  const day = /^\d{4}-\d{2}-\d{2}/.exec(value)?.[0];
  return new Date(day ? `${day}T23:59:59` : value);
}

/** The first event, by date, whose day has not ended yet. */
export function nextEvent(events: readonly DashboardEvent[], now: Date = new Date()): DashboardEvent | undefined {
  return events
    .filter((e) => typeof e.data === 'string' && e.data !== '' && !(endOfDay(e.data).getTime() < now.getTime()))
    .sort((a, b) => (String(a.data) < String(b.data) ? -1 : String(a.data) > String(b.data) ? 1 : 0))[0];
}

export function tasksToShow(tasks: readonly DashboardTask[], matricula: unknown): DashboardTask[] {
  return tasks.filter((t) => !isDone(t, matricula)).slice(0, 4);
}

export function testsToShow(tests: readonly DashboardTest[]): DashboardTest[] {
  return tests.filter((t) => t.respondido !== true && (t.liberado === true || !!t.data_liberacao)).slice(0, 3);
}

export function shortcuts(offered: readonly ModuleDescriptor[]): ModuleDescriptor[] {
  return offered.filter((m) => m.id !== 'dashboard');
}

function localDay(value: string): Date {
  return new Date(/^\d{4}-\d{2}-\d{2}$/.test(value) ? `${value}T00:00:00` : value);
}

const DAY_MONTH = new Intl.DateTimeFormat('pt-BR', { day: '2-digit', month: 'short' });
const MONTH = new Intl.DateTimeFormat('pt-BR', { month: 'short' });

/** "09 de mar." for a date, "Sem data" for none. */
export function dashboardDate(value: string | null | undefined): string {
  if (!value) return 'Sem data';
  const date = localDay(value);
  return Number.isNaN(date.getTime()) ? value : DAY_MONTH.format(date);
}

/** The event's date block: the two-digit day over the abbreviated month. */
export function dateBlock(value: string): { day: string; month: string } {
  const date = localDay(value);
  if (Number.isNaN(date.getTime())) return { day: '', month: '' };
  return { day: String(date.getDate()).padStart(2, '0'), month: MONTH.format(date) };
}

export function taskPosition(index: number): string {
  return String(index + 1).padStart(2, '0');
}

export function testTitle(test: DashboardTest): string {
  return test.especialidade || test.titulo || 'Teste';
}

export function testDate(test: DashboardTest): string {
  return dashboardDate(test.data_liberacao || test.criado_em);
}

/** Every figure the dashboard shows, from its seven lists. */
export function summarise(lists: DashboardLists, matricula: unknown, direction: boolean, now: Date = new Date()) {
  return {
    members: lists.members.length,
    presence: presenceRate(lists.frequencies, matricula, direction),
    pending: pendingTasks(lists.tasks, matricula),
    specialties: lists.specialties.length,
    currentClass: dashboardClass(lists.classes),
    next: nextEvent(lists.events, now),
    tasks: tasksToShow(lists.tasks, matricula),
    tests: testsToShow(lists.tests),
  };
}
