import { lowerPt } from '../../core/text/lowerPt';

export interface Registration {
  matricula?: number | string;
  nome?: string;
  responsavel?: { nome?: string } | null;
}

export interface ClubEvent {
  id: number | string;
  titulo?: string;
  descricao?: string;
  data?: string;
  hora?: string;
  local?: string;
  vagas?: number | string | null;
  onibus?: boolean;
  interessados?: Registration[];
  total_interessados?: number | string | null;
}

export interface SavedGuardian {
  id: number | string;
  nome?: string;
}

export type Filter = 'proximos' | 'inscritos' | 'todos';

export const FILTERS: readonly [Filter, string][] = [
  ['proximos', 'Próximos eventos'],
  ['inscritos', 'Estou inscrito'],
  ['todos', 'Todos os eventos'],
];

/** `responsavel_id` is 'none', 'new' or a saved guardian's id as text. */
export interface RegistrationForm {
  responsavel_id: string;
  responsavel_nome: string;
  responsavel_cpf: string;
  responsavel_telefone: string;
  responsavel_nascimento: string;
  salvar_responsavel: boolean;
  desbravador_nome: string;
  desbravador_cpf: string;
  desbravador_telefone: string;
  desbravador_nascimento: string;
}

export interface EventForm {
  titulo: string;
  descricao: string;
  data: string;
  hora: string;
  local: string;
  vagas: string;
  onibus: boolean;
}

export function emptyRegistrationForm(memberName: string): RegistrationForm {
  return {
    responsavel_id: 'none',
    responsavel_nome: '',
    responsavel_cpf: '',
    responsavel_telefone: '',
    responsavel_nascimento: '',
    salvar_responsavel: false,
    desbravador_nome: memberName,
    desbravador_cpf: '',
    desbravador_telefone: '',
    desbravador_nascimento: '',
  };
}

export const EMPTY_EVENT_FORM: EventForm = {
  titulo: '',
  descricao: '',
  data: '',
  hora: '',
  local: '',
  vagas: '0',
  onibus: false,
};

const MANAGER_WORDS = ['diretor', 'administrador master', 'de clube'];

export function isEventManager(funcao: string | null | undefined): boolean {
  const role = lowerPt(String(funcao ?? ''));
  return role !== '' && MANAGER_WORDS.some((word) => role.includes(word));
}

/** `total_interessados`, else the length of `interessados`, else 0. */
export function registrationCount(event: ClubEvent): number {
  if (event.total_interessados !== undefined && event.total_interessados !== null) {
    const total = Number(event.total_interessados);
    return Number.isFinite(total) ? total : 0;
  }
  return Array.isArray(event.interessados) ? event.interessados.length : 0;
}

function places(event: ClubEvent): number {
  const vagas = Number(event.vagas ?? 0);
  return Number.isFinite(vagas) ? vagas : 0;
}

export function isFull(event: ClubEvent): boolean {
  const vagas = places(event);
  return vagas !== 0 && registrationCount(event) >= vagas;
}

export function isRegistered(event: ClubEvent, matricula: number | string | null | undefined): boolean {
  if (matricula === null || matricula === undefined) return false;
  const own = String(matricula);
  return (event.interessados ?? []).some((r) => String(r?.matricula) === own);
}

/** An event stays upcoming until 23:59:59 local time of its day; one without a date always is. */
export function isUpcoming(event: ClubEvent, now: Date): boolean {
  if (!event.data) return true;
  return new Date(`${event.data}T23:59:59`).getTime() >= now.getTime();
}

export function visibleEvents(
  events: readonly ClubEvent[],
  search: string,
  filter: Filter,
  matricula: number | string | null | undefined,
  now: Date,
): ClubEvent[] {
  const needle = lowerPt(search);
  return events.filter((event) => {
    const haystack = lowerPt([event.titulo ?? '', event.descricao ?? '', event.local ?? ''].join(' '));
    if (!haystack.includes(needle)) return false;
    if (filter === 'proximos') return isUpcoming(event, now);
    if (filter === 'inscritos') return isRegistered(event, matricula);
    return true;
  });
}

export interface Counters {
  total: number;
  upcoming: number;
  registrations: number;
}

export function counters(events: readonly ClubEvent[], now: Date): Counters {
  return {
    total: events.length,
    upcoming: events.filter((e) => isUpcoming(e, now)).length,
    registrations: events.reduce((sum, e) => sum + registrationCount(e), 0),
  };
}

/** The calendar day of a date-only text, at noon so that no time zone shifts it. */
function atNoon(data: string): Date {
  return new Date(`${data.slice(0, 10)}T12:00:00`);
}

export function dateTile(data: string | undefined): { day: string; month: string } {
  if (!data) return { day: '—', month: 'Data' };
  const date = atNoon(data);
  if (Number.isNaN(date.getTime())) return { day: '—', month: 'Data' };
  return {
    day: date.toLocaleDateString('pt-BR', { day: '2-digit' }),
    month: date.toLocaleDateString('pt-BR', { month: 'short' }),
  };
}

export function longDate(data: string | undefined): string {
  if (!data) return 'Data a definir';
  const date = atNoon(data);
  if (Number.isNaN(date.getTime())) return data;
  return date.toLocaleDateString('pt-BR', { day: '2-digit', month: 'long', year: 'numeric' });
}

export function capacityPercent(event: ClubEvent): number {
  const vagas = places(event);
  if (vagas === 0) return 0;
  return Math.min(100, (registrationCount(event) / vagas) * 100);
}

export function capacityText(event: ClubEvent): string {
  const vagas = places(event);
  const count = registrationCount(event);
  return `${count}${vagas !== 0 ? ` de ${vagas}` : ''} participante(s)`;
}

/** First letters of the first two words, the name split at single spaces. */
export function personInitials(nome: string | undefined): string {
  return String(nome ?? '')
    .split(' ')
    .slice(0, 2)
    .map((word) => word.charAt(0))
    .join('');
}

export function registrationBody(form: RegistrationForm, memberName: string): Record<string, unknown> {
  const body: Record<string, unknown> = {
    desbravador_nome: form.desbravador_nome || memberName,
    desbravador_cpf: form.desbravador_cpf,
    desbravador_telefone: form.desbravador_telefone,
    desbravador_nascimento: form.desbravador_nascimento,
  };
  if (form.responsavel_id === 'new') {
    body.responsavel_nome = form.responsavel_nome;
    body.responsavel_cpf = form.responsavel_cpf;
    body.responsavel_telefone = form.responsavel_telefone;
    body.responsavel_nascimento = form.responsavel_nascimento;
    body.salvar_responsavel = form.salvar_responsavel;
  } else if (form.responsavel_id !== 'none') {
    body.responsavel_id = Number(form.responsavel_id);
  }
  return body;
}

export function createBody(form: EventForm): Record<string, unknown> {
  const vagas = Number(form.vagas);
  return {
    titulo: form.titulo,
    descricao: form.descricao,
    data: form.data,
    hora: form.hora,
    local: form.local,
    vagas: form.vagas.trim() === '' || Number.isNaN(vagas) ? 0 : vagas,
    onibus: form.onibus,
  };
}

/** The event as shown, less one person: what the list holds once that removal went through. */
export function withoutPerson(event: ClubEvent, matricula: number | string | undefined): ClubEvent {
  const own = String(matricula);
  const kept = (event.interessados ?? []).filter((r) => String(r?.matricula) !== own);
  const removed = (event.interessados ?? []).length - kept.length;
  const next: ClubEvent = { ...event, interessados: kept };
  if (event.total_interessados !== undefined && event.total_interessados !== null)
    next.total_interessados = Math.max(0, registrationCount(event) - removed);
  return next;
}
