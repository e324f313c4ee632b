import { lowerPt } from '../../core/text/lowerPt';

export interface Topic {
  titulo: string;
  descricao?: string;
  responsavel_topico?: string;
  decisao?: string;
  votos_favor?: unknown[];
  votos_contra?: unknown[];
}

export interface Meeting {
  id: number | string;
  titulo: string;
  data: string;
  hora_inicio?: string;
  hora_fim?: string;
  oracao_inicial?: string;
  oracao_final?: string;
  devocional?: string;
  status?: string;
  nome_criador?: string;
  presentes?: unknown[];
  topicos?: Topic[];
}

export type Filter = 'todas' | 'abertas' | 'finalizada';

export const FILTERS: readonly (readonly [Filter, string])[] = [
  ['todas', 'Todas'],
  ['abertas', 'Em andamento'],
  ['finalizada', 'Finalizadas'],
];

export interface MeetingForm {
  titulo: string;
  data: string;
  hora_inicio: string;
  hora_fim: string;
  oracao_inicial: string;
  oracao_final: string;
  devocional: string;
  topico: string;
}

export interface TopicForm {
  titulo: string;
  descricao: string;
  responsavel_topico: string;
}

/** Today as the UTC calendar date, taken once when the page starts. */
const DOCUMENT_TODAY = new Date().toISOString().slice(0, 10);

export const todayUtc = () => new Date().toISOString().slice(0, 10);

export const emptyMeetingForm = (): MeetingForm => ({
  titulo: '',
  data: DOCUMENT_TODAY,
  hora_inicio: '',
  hora_fim: '',
  oracao_inicial: '',
  oracao_final: '',
  devocional: '',
  topico: '',
});

export const emptyTopicForm = (): TopicForm => ({ titulo: '', descricao: '', responsavel_topico: '' });

export function meetingFormOf(m: Meeting): MeetingForm {
  return {
    titulo: m.titulo ?? '',
    data: m.data ?? '',
    hora_inicio: m.hora_inicio ?? '',
    hora_fim: m.hora_fim ?? '',
    oracao_inicial: m.oracao_inicial ?? '',
    oracao_final: m.oracao_final ?? '',
    devocional: m.devocional ?? '',
    topico: '',
  };
}

/** What an edit sends: the meeting's own fields, never its attendees or topics. */
export function infoBody(form: MeetingForm) {
  const { titulo, data, hora_inicio, hora_fim, oracao_inicial, oracao_final, devocional } = form;
  return { titulo, data, hora_inicio, hora_fim, oracao_inicial, oracao_final, devocional };
}

/** A new meeting: no attendees yet, and the first topic when one was typed. */
export function createBody(form: MeetingForm) {
  const first = form.topico.trim();
  return { ...infoBody(form), presentes: [], topicos: first ? [{ titulo: first, descricao: '' }] : [] };
}

export const isFinalised = (m: Meeting) => m.status === 'finalizada';

export function counters(list: readonly Meeting[]) {
  const done = list.filter(isFinalised).length;
  return { total: list.length, planning: list.length - done, done };
}

/** The earliest meeting still being planned and not yet past; ties keep list order. */
export function nextMeeting(list: readonly Meeting[], today: string): Meeting | undefined {
  let best: Meeting | undefined;
  for (const m of list) {
    if (isFinalised(m) || !m.data || m.data < today) continue;
    if (!best || m.data < best.data) best = m;
  }
  return best;
}

export function visibleMeetings(list: readonly Meeting[], filter: Filter, search: string): Meeting[] {
  const needle = lowerPt(search);
  return list.filter((m) => {
    if (filter === 'finalizada' && !isFinalised(m)) return false;
    if (filter === 'abertas' && isFinalised(m)) return false;
    return !needle || lowerPt(`${m.titulo ?? ''} ${m.nome_criador ?? ''}`).includes(needle);
  });
}

/** Day of month as two digits and the short month name, as the date tile shows them. */
export function dateTile(data: string): { day: string; month: string } {
  const date = new Date(`${data}T00:00:00`);
  if (!data || Number.isNaN(date.getTime())) return { day: '--', month: '' };
  return {
    day: String(date.getDate()).padStart(2, '0'),
    month: date.toLocaleDateString('pt-BR', { month: 'short' }).replace('.', ''),
  };
}

export const position = (index: number) => String(index + 1).padStart(2, '0');

export const countOf = (list: unknown) => (Array.isArray(list) ? list.length : 0);

export const deletePrompt = (m: Meeting) => `Excluir a reunião \u201C${m.titulo}\u201D?`;
