// Figures the dashboard and the profile both draw from the same back-end lists: who
// answered what, attendance marks, the class in progress and whole percentages.

/** The list itself, else the list under `key`, else nothing. */
export function listOf<T = unknown>(answer: unknown, key: string): T[] {
  if (Array.isArray(answer)) return answer as T[];
  if (answer && typeof answer === 'object') {
    const value = (answer as Record<string, unknown>)[key];
    if (Array.isArray(value)) return value as T[];
  }
  return [];
}

/** Registration numbers arrive as numbers or texts; they are compared as text. */
export function sameMatricula(a: unknown, b: unknown): boolean {
  if (a === undefined || a === null || b === undefined || b === null) return false;
  return String(a) === String(b);
}

function holds(list: unknown, matricula: unknown): boolean {
  return Array.isArray(list) && list.some((m) => sameMatricula(m, matricula));
}

export interface Answerable {
  respostas?: { matricula?: unknown }[] | null;
}

/** Whether the member's own answer is among the item's answers. */
export function answeredBy(item: Answerable, matricula: unknown): boolean {
  return Array.isArray(item.respostas) && item.respostas.some((r) => sameMatricula(r?.matricula, matricula));
}

/** Whole percent, halves up; 0 when there is nothing to measure against. */
export function percent(part: number, whole: number): number {
  if (!whole || !Number.isFinite(part) || !Number.isFinite(whole)) return 0;
  return Math.round((part / whole) * 100);
}

export interface AttendanceRecord {
  presente?: boolean | null;
  presentes?: unknown[] | null;
  faltosos?: unknown[] | null;
}

/** One member's presences and absences over roll calls and their own history. */
export function ownMarks(records: readonly AttendanceRecord[], matricula: unknown): { present: number; absent: number } {
  let present = 0;
  let absent = 0;
  for (const r of records) {
    if (r.presente === true || holds(r.presentes, matricula)) present += 1;
    if (r.presente === false || holds(r.faltosos, matricula)) absent += 1;
  }
  return { present, absent };
}

export interface ClassProgress {
  status?: string | null;
  progresso_id?: unknown;
  total_obrigatorios?: number | null;
  requisitos_concluidos?: number | null;
  classe?: { nome?: string | null } | null;
  nome?: string | null;
}

/** The class in progress, else the first one started, else the first listed. */
export function currentClass(classes: readonly ClassProgress[]): ClassProgress | undefined {
  return (
    classes.find((c) => c.status === 'EM_ANDAMENTO') ??
    classes.find((c) => c.progresso_id !== undefined && c.progresso_id !== null && c.progresso_id !== '') ??
    classes[0]
  );
}

export interface ClassFigures {
  name: string;
  done: number;
  total: number;
  percent: number;
}

/** The current class's name (or `none`), its requirements done, total and percentage. */
export function classFigures(classes: readonly ClassProgress[], none: string): ClassFigures {
  const c = currentClass(classes);
  const total = Number(c?.total_obrigatorios ?? 0) || 0;
  const done = Number(c?.requisitos_concluidos ?? 0) || 0;
  return { name: c?.classe?.nome || c?.nome || none, done, total, percent: percent(done, total) };
}

/** The error line of a screen that sends several reads at once and uses whichever answered. */
export function partialFailure(sent: number, failed: number, texts: { all: string; some: string }): string {
  if (failed === 0) return '';
  return failed >= sent ? texts.all : texts.some;
}
