import { listOf, type Answerable, type AttendanceRecord, type ClassProgress } from '../shared/progress';
import { readTogether } from '../shared/reads';

export interface DashboardTask extends Answerable {
  id?: number | string;
  titulo?: string | null;
  prazo?: string | null;
  respondida?: boolean | null;
}

export interface DashboardTest {
  id?: number | string;
  especialidade?: string | null;
  titulo?: string | null;
  respondido?: boolean | null;
  liberado?: boolean | null;
  data_liberacao?: string | null;
  criado_em?: string | null;
}

export interface DashboardEvent {
  id?: number | string;
  data?: string | null;
  titulo?: string | null;
  local?: string | null;
  hora?: string | null;
}

export interface DashboardLists {
  tasks: DashboardTask[];
  tests: DashboardTest[];
  events: DashboardEvent[];
  specialties: unknown[];
  classes: ClassProgress[];
  frequencies: AttendanceRecord[];
  members: unknown[];
}

export const EMPTY_LISTS: DashboardLists = {
  tasks: [],
  tests: [],
  events: [],
  specialties: [],
  classes: [],
  frequencies: [],
  members: [],
};

export interface DashboardLoad {
  lists: DashboardLists;
  sent: number;
  failed: number;
}

type ListName = keyof DashboardLists;

/** The seven reads, each with the key its list sits under; members only for the direction. */
function reads(matricula: string, direction: boolean): [ListName, string, string][] {
  const own = encodeURIComponent(matricula);
  const all: [ListName, string, string][] = [
    ['tasks', '/tasks', 'tarefas'],
    ['tests', '/tests', 'testes'],
    ['events', '/eventos', 'eventos'],
    ['specialties', '/especialidades/atribuidas', 'especialidades'],
    ['classes', `/desbravadores/${own}/progresso`, 'classes'],
    ['frequencies', direction ? '/frequency/unidade/todas' : `/frequency/${own}`, 'frequencias'],
  ];
  if (direction) all.push(['members', '/usuarios', 'usuarios']);
  return all;
}

/** Sends every read at once and keeps whatever answered; a failed read leaves its list empty. */
export async function loadDashboard(matricula: string, direction: boolean): Promise<DashboardLoad> {
  const list = reads(matricula, direction);
  const { answers, sent, failed } = await readTogether(list.map(([, path]) => path));
  const lists: DashboardLists = { ...EMPTY_LISTS };
  list.forEach(([name, , key], i) => {
    (lists as unknown as Record<ListName, unknown[]>)[name] = listOf(answers[i], key);
  });
  return { lists, sent, failed };
}
