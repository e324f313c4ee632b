import { isPublisher } from '../shared/roles';

export type Id = number | string;
export type Matricula = number | string;

export interface Question {
  pergunta?: string;
  tipo?: string;
  opcoes?: string[];
}

export interface Notice {
  id: Id;
  titulo?: string;
  mensagem?: string;
  tipo?: string;
  prioridade?: string;
  alvo?: string;
  unidade?: string;
  criado_em?: string;
  nome_enviado?: string;
  lido_por?: Matricula[];
  interessados?: Matricula[];
  nao_interessados?: Matricula[];
  questoes?: Question[];
  respostas_questoes?: Record<string, unknown> | null;
}

export type Filter = 'todas' | 'nao_lidas' | 'aviso' | 'evento' | 'formulario' | 'prazo';

export const FILTERS: readonly (readonly [Filter, string])[] = [
  ['todas', 'Todas'],
  ['nao_lidas', 'Não lidas'],
  ['aviso', 'Avisos'],
  ['evento', 'Eventos'],
  ['formulario', 'Formulários'],
  ['prazo', 'Prazos'],
];

export const isManager = isPublisher;

/** Registration numbers arrive as numbers or texts: both sides are compared as text. */
function holds(list: readonly Matricula[] | undefined, matricula: Matricula | null | undefined): boolean {
  if (matricula === null || matricula === undefined || !Array.isArray(list)) return false;
  const own = String(matricula);
  return list.some((m) => String(m) === own);
}

export const isRead = (n: Notice, matricula: Matricula | null | undefined) => holds(n.lido_por, matricula);

export function interestOf(n: Notice, matricula: Matricula | null | undefined): 'sim' | 'nao' | null {
  if (holds(n.interessados, matricula)) return 'sim';
  if (holds(n.nao_interessados, matricula)) return 'nao';
  return null;
}

export function hasAnswered(n: Notice, matricula: Matricula | null | undefined): boolean {
  const answers = n.respostas_questoes;
  if (matricula === null || matricula === undefined || !answers || typeof answers !== 'object') return false;
  return Object.prototype.hasOwnProperty.call(answers, String(matricula));
}

export interface Counters {
  unread: number;
  received: number;
  forms: number;
  high: number;
}

export function counters(list: readonly Notice[], matricula: Matricula | null | undefined): Counters {
  return {
    unread: list.filter((n) => !isRead(n, matricula)).length,
    received: list.length,
    forms: list.filter((n) => n.tipo === 'formulario').length,
    high: list.filter((n) => n.prioridade === 'alta' || n.prioridade === 'critica').length,
  };
}

export function visibleNotices(list: readonly Notice[], filter: Filter, matricula: Matricula | null | undefined): Notice[] {
  if (filter === 'todas') return [...list];
  if (filter === 'nao_lidas') return list.filter((n) => !isRead(n, matricula));
  return list.filter((n) => n.tipo === filter);
}

/** Where a typed answer is kept: the notice's id, an underscore and the question's position from 0. */
export const answerKey = (id: Id, index: number) => `${id}_${index}`;

export interface Answer {
  pergunta: string;
  resposta: string;
}

/** One answer per question, in order; a question left blank goes as an empty answer. */
export function answersFor(n: Notice, typed: Readonly<Record<string, string>>): Answer[] {
  return (n.questoes ?? []).map((q, index) => ({
    pergunta: q?.pergunta ?? '',
    resposta: typed[answerKey(n.id, index)] ?? '',
  }));
}

/** "{tipo} · {instant}" in capitals, the instant as the Brazilian date and time with seconds. */
export function headline(n: Notice): string {
  const tipo = n.tipo || 'aviso';
  const date = n.criado_em ? new Date(n.criado_em) : null;
  const instant = date && !Number.isNaN(date.getTime()) ? date.toLocaleString('pt-BR') : (n.criado_em ?? '');
  return `${tipo} · ${instant}`.toUpperCase();
}

export const priorityOf = (n: Notice) => n.prioridade || 'normal';

/** The colour of the card's edge: green, blue (also for any unknown value), amber, red. */
export function priorityTone(prioridade: string | undefined): 'baixa' | 'normal' | 'alta' | 'critica' {
  return prioridade === 'baixa' || prioridade === 'alta' || prioridade === 'critica' ? prioridade : 'normal';
}

export interface Draft {
  titulo: string;
  mensagem: string;
  tipo: string;
  prioridade: string;
  alvo: string;
  unidade: string;
}

export const BLANK_DRAFT: Draft = { titulo: '', mensagem: '', tipo: 'aviso', prioridade: 'normal', alvo: 'clube', unidade: '' };

export type QuestionKind = 'texto' | 'alternativa' | 'verdadeiro_falso';

/** A question being written in the editor; the options one per line. */
export interface QuestionDraft {
  pergunta: string;
  tipo: QuestionKind;
  opcoes: string;
}

export const BLANK_QUESTION: QuestionDraft = { pergunta: '', tipo: 'texto', opcoes: '' };

export const TYPE_OPTIONS: readonly (readonly [string, string])[] = [
  ['aviso', 'Aviso'],
  ['evento', 'Evento'],
  ['prazo', 'Prazo'],
  ['urgente', 'Urgente'],
  ['info', 'Informativo'],
];
export const PRIORITY_OPTIONS: readonly (readonly [string, string])[] = [
  ['baixa', 'Baixa'],
  ['normal', 'Normal'],
  ['alta', 'Alta'],
  ['critica', 'Crítica'],
];
export const TARGET_OPTIONS: readonly (readonly [string, string])[] = [
  ['clube', 'Todo o clube'],
  ['unidade', 'Unidade específica'],
];
export const QUESTION_KINDS: readonly (readonly [QuestionKind, string])[] = [
  ['texto', 'Resposta livre'],
  ['alternativa', 'Alternativas'],
  ['verdadeiro_falso', 'Verdadeiro ou falso'],
];

/** The draft as typed and, when questions were written, the questions with their options. */
export function publishBody(draft: Draft, questions: readonly QuestionDraft[]): Record<string, unknown> {
  if (questions.length === 0) return { ...draft };
  return {
    ...draft,
    questoes: questions.map((q) => ({
      pergunta: q.pergunta,
      tipo: q.tipo,
      opcoes:
        q.tipo === 'alternativa'
          ? q.opcoes
              .split('\n')
              .map((line) => line.trim())
              .filter((line) => line !== '')
          : [],
    })),
  };
}
