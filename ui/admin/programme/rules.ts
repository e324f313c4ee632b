/** A timed activity of the weekly meeting's programme. */
export interface Activity {
  nome: string;
  minutos?: number;
  icone?: string;
  padrao?: boolean;
  [other: string]: unknown;
}

export type ProgrammeStatus = 'planejada' | 'em_andamento' | 'concluida';

export interface Programme {
  id: number | string;
  titulo: string;
  data: string;
  atividades?: unknown;
  status?: ProgrammeStatus | string;
  indice_atual?: number;
  nome_criador?: string;
  criado_em?: string;
}

export const DEFAULT_PROGRAMME: readonly Activity[] = [
  { nome: 'Abertura', minutos: 10, icone: '\u{1F64F}', padrao: true },
  { nome: 'Louvor', minutos: 10, icone: '\u{1F3B5}', padrao: true },
  { nome: 'Meditação', minutos: 10, icone: '\u{1F4D6}', padrao: true },
  { nome: 'Cantinho da Unidade', minutos: 20, icone: '\u{1F3D5}\u{FE0F}', padrao: true },
  { nome: 'Classes Regulares', minutos: 40, icone: '\u{1F396}\u{FE0F}', padrao: true },
  { nome: 'Dinâmicas', minutos: 30, icone: '\u{1F3AF}', padrao: true },
  { nome: 'Encerramento', minutos: 10, icone: '\u{1F4E3}', padrao: true },
];

export const NEW_ACTIVITY: Readonly<Activity> = { nome: 'Nova atividade', minutos: 10, icone: '\u2B50' };

export const defaultProgramme = (): Activity[] => DEFAULT_PROGRAMME.map((a) => ({ ...a }));

export type DurationRule = { kind: 'fixed'; minutes: number } | { kind: 'range'; min: number; max: number };

const RULES: Record<string, DurationRule> = {
  abertura: { kind: 'fixed', minutes: 10 },
  louvor: { kind: 'fixed', minutes: 10 },
  meditacao: { kind: 'fixed', minutes: 10 },
  'cantinho da unidade': { kind: 'range', min: 20, max: 40 },
  'classes regulares': { kind: 'fixed', minutes: 40 },
  dinamicas: { kind: 'fixed', minutes: 30 },
  encerramento: { kind: 'fixed', minutes: 10 },
};

/** Decomposed, combining marks dropped, lower-cased; spaces are kept as typed. */
export function normalisedName(nome: string): string {
  return nome.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase();
}

export function durationRule(nome: string): DurationRule | undefined {
  return Object.prototype.hasOwnProperty.call(RULES, normalisedName(nome)) ? RULES[normalisedName(nome)] : undefined;
}

export interface RowLocks {
  /** Name and icon cannot be changed. */
  name: boolean;
  /** The minutes cannot be changed. */
  minutes: boolean;
  min: number;
  max: number;
}

export function locksOf(activity: Activity): RowLocks {
  const rule = durationRule(activity.nome);
  const name = activity.padrao === true || rule !== undefined;
  if (rule?.kind === 'fixed') return { name, minutes: true, min: 1, max: 180 };
  if (rule?.kind === 'range') return { name, minutes: false, min: rule.min, max: rule.max };
  return { name, minutes: false, min: 1, max: 180 };
}

export const plannedMinutes = (list: readonly Activity[]) => list.reduce((sum, a) => sum + (Number(a.minutos) || 0), 0);

/** A list the control can run: anything else counts as none. */
export function activitiesOf(programme: Programme): Activity[] {
  return Array.isArray(programme.atividades) ? (programme.atividades as Activity[]) : [];
}

/** Whole seconds an activity runs: its minutes, an absent or zero one as one minute. */
export function secondsOf(activity: Activity | undefined): number {
  const minutes = Number(activity?.minutos) || 0;
  return (minutes > 0 ? minutes : 1) * 60;
}

const two = (n: number) => String(n).padStart(2, '0');

export function timeDisplay(remaining: number): string {
  const whole = Math.max(0, Math.floor(remaining));
  return `${two(Math.floor(whole / 60))}:${two(whole % 60)}`;
}

export function progressPercent(position: number, count: number): number {
  return count > 0 ? Math.round((position / count) * 100) : 0;
}

export function counters(list: readonly Programme[]) {
  return {
    total: list.length,
    planned: list.filter((p) => p.status === 'planejada').length,
    running: list.filter((p) => p.status === 'em_andamento').length,
    done: list.filter((p) => p.status === 'concluida').length,
  };
}

export const statusLabel = (p: Programme) => (p.status ? String(p.status).replace(/_/g, ' ') : 'planejada');

export const deletePrompt = (p: Programme) => `Excluir o roteiro \u201C${p.titulo}\u201D?`;

export const todayUtc = () => new Date().toISOString().slice(0, 10);

/** Creation time as two-digit day, month, four-digit year, hour and minute. */
export function createdAt(value: string | undefined): string {
  if (!value) return 'Não informado';
  const date = new Date(value);
  if (Number.isNaN(date.getTime())) return 'Não informado';
  return date.toLocaleString('pt-BR', { day: '2-digit', month: '2-digit', year: 'numeric', hour: '2-digit', minute: '2-digit' });
}

/** Moves the row at `index` one place up (-1) or down (+1). */
export function moved<T>(list: readonly T[], index: number, step: -1 | 1): T[] {
  const other = index + step;
  if (other < 0 || other >= list.length) return [...list];
  const out = [...list];
  [out[index], out[other]] = [out[other], out[index]];
  return out;
}
