import { lowerPt } from '../../core/text/lowerPt';

export type ClassStatus = 'NAO_INICIADO' | 'EM_ANDAMENTO' | 'CONCLUIDO' | 'INVESTIDO';
export type StatusFilter = 'todos' | ClassStatus;

export interface ClassInfo {
  id: number;
  nome: string;
  descricao?: string | null;
  idade_minima?: number | null;
  cor?: string | null;
}

export interface Requirement {
  id: number;
  nome: string;
  descricao?: string | null;
  status?: string | null;
  avancada?: boolean;
}

export interface Section {
  nome: string;
  requisitos: Requirement[];
}

export interface ClassProgress {
  classe: ClassInfo;
  status?: string | null;
  progresso_id?: number | null;
  requisitos_concluidos?: number | null;
  total_obrigatorios?: number | null;
  secoes?: Section[];
}

export interface ProgressAnswer {
  desbravador?: { nome?: string | null; unidade?: string | null; idade?: number | null } | null;
  classe_sugerida?: string | null;
  pode_modificar?: boolean;
  classes?: ClassProgress[];
}

export interface ClubMember {
  matricula: number | string;
  nome: string;
  unidade?: string | null;
}

export const DEFAULT_COLOUR = '#7057df';

const STATUS_LABELS: Record<ClassStatus, string> = {
  NAO_INICIADO: 'Não iniciada',
  EM_ANDAMENTO: 'Em andamento',
  CONCLUIDO: 'Concluída',
  INVESTIDO: 'Investido',
};

/** A missing status means the class was never started; an unknown one is shown as sent. */
export function statusLabel(status: string | null | undefined): string {
  const key = status || 'NAO_INICIADO';
  return STATUS_LABELS[key as ClassStatus] ?? key;
}

export function effectiveStatus(progress: ClassProgress): string {
  return progress.status || 'NAO_INICIADO';
}

/** Whole percent, halves up; capped at 100 because done can outrun the mandatory count. */
export function roundHalfUp(value: number): number {
  return Math.floor(value + 0.5);
}

export function classPercent(progress: Pick<ClassProgress, 'requisitos_concluidos' | 'total_obrigatorios'>): number {
  const total = Number(progress.total_obrigatorios ?? 0);
  if (!total || !Number.isFinite(total)) return 0;
  const done = Number(progress.requisitos_concluidos ?? 0) || 0;
  return Math.min(100, roundHalfUp((done / total) * 100));
}

export function generalProgress(classes: readonly ClassProgress[]): number {
  if (classes.length === 0) return 0;
  const sum = classes.reduce((acc, c) => acc + classPercent(c), 0);
  return roundHalfUp(sum / classes.length);
}

export interface Counters {
  emAndamento: number;
  concluidas: number;
  investiduras: number;
}

export function countStatuses(classes: readonly ClassProgress[]): Counters {
  const count = (status: ClassStatus) => classes.filter((c) => c.status === status).length;
  return { emAndamento: count('EM_ANDAMENTO'), concluidas: count('CONCLUIDO'), investiduras: count('INVESTIDO') };
}

export function filterClasses(classes: readonly ClassProgress[], search: string, filter: StatusFilter): ClassProgress[] {
  const needle = lowerPt(search);
  return classes.filter(
    (c) => lowerPt(c.classe?.nome ?? '').includes(needle) && (filter === 'todos' || c.status === filter),
  );
}

const BADGES: Record<string, string> = {
  amigo: 'b_amigo.png',
  companheiro: 'b_companheiro.png',
  pesquisador: 'b_pesquisador.png',
  pioneiro: 'b_pioneiro.png',
  excursionista: 'b_excursionista.png',
  guia: 'b_guia.png',
};

/** Badge of a class by the first word of its name, accents dropped; unknown words get Amigo's. */
export function classBadge(nome: string | null | undefined): string {
  const first = (nome ?? '').normalize('NFD').replace(/\p{M}/gu, '').toLowerCase().split(' ')[0];
  return `/classes/${Object.hasOwn(BADGES, first) ? BADGES[first] : 'b_amigo.png'}`;
}

export function isClassLeader(funcao: string | null | undefined): boolean {
  return /conselheiro|diretor|administrador master|de clube/i.test(funcao ?? '');
}

export function mayDownloadReport(funcao: string | null | undefined): boolean {
  return /diretor|administrador master|de clube/i.test(funcao ?? '');
}

export function requirementToggleBody(requirement: Pick<Requirement, 'status'>): { concluido: boolean; observacoes: string } {
  return { concluido: requirement.status !== 'CONCLUIDO', observacoes: '' };
}

/** The current instant sent with an investiture, and nothing for any other status. */
export function statusChangeBody(status: ClassStatus, now: Date = new Date()): { status: ClassStatus; data_investidura?: string } {
  return status === 'INVESTIDO' ? { status, data_investidura: now.toISOString() } : { status };
}

export function reportFileName(now: Date = new Date()): string {
  return `Relatorio_Classes_${now.toISOString().slice(0, 10)}.pdf`;
}

export function sectionCount(section: Section): string {
  const reqs = section.requisitos ?? [];
  return `${reqs.filter((r) => r.status === 'CONCLUIDO').length}/${reqs.length}`;
}

/** First letters of the first two words of the name. */
export function nameInitials(nome: string): string {
  return nome
    .split(' ')
    .filter((w) => w !== '')
    .slice(0, 2)
    .map((w) => w[0])
    .join('');
}

export function memberOptionLabel(m: ClubMember): string {
  return `${m.nome} · ${m.unidade || 'Sem unidade'}`;
}

/** Club members offered by the selector: everyone but the signed-in member, who is "Meu progresso". */
export function selectableMembers(members: readonly ClubMember[], own: number | string): ClubMember[] {
  return members.filter((m) => String(m.matricula) !== String(own));
}

/** A count of years as text, "—" when the back-end sent none. */
export function yearsText(idade: number | null | undefined): string {
  return typeof idade === 'number' && Number.isFinite(idade) ? String(idade) : '—';
}

/** The open class in the newest answer; none when that answer no longer holds it. */
export function selectedClass(answer: ProgressAnswer | null, id: number | null): ClassProgress | null {
  if (id === null || !answer) return null;
  return (answer.classes ?? []).find((c) => c.classe?.id === id) ?? null;
}
