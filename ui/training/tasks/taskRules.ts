import type { Member } from '../../core/api/member';
import { lowerPt } from '../../core/text/lowerPt';
import { answerAt, answerText, type Question, type QuestionAnswerEntry } from '../shared/questions';

export interface TaskAnswer {
  matricula?: number | string;
  nome?: string;
  unidade?: string;
  indice_resposta?: number;
  resposta?: unknown;
  respostas_questoes?: QuestionAnswerEntry[] | null;
  status?: string;
  nota?: number | null;
  editada?: boolean;
}

export interface Task {
  id: number | string;
  titulo?: string;
  descricao?: string;
  prazo?: string | null;
  enviado_para?: string[];
  nota_maxima?: number;
  tipo_resposta?: string;
  questoes?: Question[];
  criado_via?: string;
  respondida?: boolean;
  total_respostas?: number;
  respostas?: TaskAnswer[];
}

export type TaskFilter = 'todas' | 'pendentes' | 'respondidas' | 'quarvo' | 'discord';

const REVIEWER = /conselheiro|diretor|administrador master|de clube/i;
const ADMIN = /diretor|administrador master|secret.rio de clube|tesoureiro de clube|almoxarife de clube/i;

/** May create tasks and sees "Corrigir". */
export function isTaskReviewer(member: Member | null | undefined): boolean {
  return REVIEWER.test(String(member?.funcao ?? ''));
}

/** Sees the edit and delete buttons. */
export function isTaskAdmin(member: Member | null | undefined): boolean {
  return ADMIN.test(String(member?.funcao ?? ''));
}

export function filterTasks(tasks: readonly Task[], search: string, filter: TaskFilter): Task[] {
  const needle = lowerPt(search);
  return tasks.filter((t) => {
    if (!lowerPt(`${t.titulo ?? ''} ${t.descricao ?? ''}`).includes(needle)) return false;
    switch (filter) {
      case 'pendentes':
        return !t.respondida;
      case 'respondidas':
        return !!t.respondida;
      case 'quarvo':
        return t.criado_via === 'quarvo' || t.criado_via === undefined || t.criado_via === null;
      case 'discord':
        return t.criado_via === 'discord';
      default:
        return true;
    }
  });
}

export interface TaskStats {
  tarefas: number;
  pendentes: number;
  respondidas: number;
  entregas: number;
}

export function taskStats(tasks: readonly Task[], reviewer: boolean): TaskStats {
  const entregas = tasks.reduce((sum, t) => sum + (Number(t.total_respostas) || 0), 0);
  const respondidas = tasks.filter((t) => t.respondida).length;
  return {
    tarefas: tasks.length,
    pendentes: reviewer ? entregas : tasks.length - respondidas,
    respondidas,
    entregas,
  };
}

export function ownAnswer(task: Task, member: Member | null | undefined): TaskAnswer | undefined {
  if (!member) return undefined;
  return (task.respostas ?? []).find((a) => String(a.matricula) === String(member.matricula));
}

export function isLocked(answer: TaskAnswer | undefined): boolean {
  return !!answer && (answer.editada === true || answer.status === 'em_correcao' || answer.status === 'corrigida');
}

export function hasQuestions(task: Task): boolean {
  return (task.questoes?.length ?? 0) > 0;
}

/** The answer fields a dialog opens with. */
export function answerFields(task: Task, own: TaskAnswer | undefined): Record<string, string> {
  if (!hasQuestions(task)) return { text: own ? answerText(own.resposta) : '' };
  const out: Record<string, string> = {};
  (task.questoes ?? []).forEach((_, i) => {
    out[String(i)] = own ? answerText(answerAt(own, i)) : '';
  });
  return out;
}

export function answerBody(task: Task, member: Member | null | undefined, fields: Record<string, string>) {
  const matricula = member?.matricula;
  if (!hasQuestions(task)) return { matricula, resposta: fields.text ?? '' };
  return {
    matricula,
    resposta: '',
    respostas_questoes: (task.questoes ?? []).map((_, i) => ({ questao_idx: i, resposta: fields[String(i)] ?? '' })),
  };
}

/** The questions a grader sees; a task without questions is one subjective question. */
export function gradingQuestions(task: Task): Question[] {
  if (hasQuestions(task)) return task.questoes ?? [];
  return [{ tipo: 'subjetiva', enunciado: task.descricao || 'Resposta', pontos: Number(task.nota_maxima) || 10 }];
}

export interface TaskForm {
  titulo: string;
  descricao: string;
  prazo: string;
  destinos: string;
  nota_maxima: string;
  questoes: Question[];
}

export function newTaskForm(): TaskForm {
  return { titulo: '', descricao: '', prazo: '', destinos: 'clube', nota_maxima: '10', questoes: [] };
}

export function taskFormFrom(task: Task): TaskForm {
  return {
    titulo: task.titulo ?? '',
    descricao: task.descricao ?? '',
    prazo: (task.prazo ?? '').slice(0, 10),
    destinos: (task.enviado_para ?? ['clube']).join(', '),
    nota_maxima: String(Number(task.nota_maxima) || 10),
    questoes: (task.questoes ?? []).map((q) => ({ ...q })),
  };
}

export function newTaskQuestion(): Question {
  return { tipo: 'subjetiva', enunciado: '', pontos: 1, opcoes: [] };
}

export function taskPayload(form: TaskForm) {
  const withQuestions = form.questoes.length > 0;
  return {
    titulo: form.titulo.trim(),
    descricao: form.descricao.trim(),
    tipo_resposta: withQuestions ? 'questoes' : 'texto',
    enviado_para: form.destinos
      .split(',')
      .map((d) => d.trim())
      .filter((d) => d !== ''),
    prazo: form.prazo ? form.prazo : null,
    ...(withQuestions ? { nota_maxima: Number(form.nota_maxima) } : {}),
    questoes: form.questoes.map((q, i) => ({
      ...q,
      ordem_original: i + 1,
      pontos: Number(q.pontos ?? 0) || 0,
      opcoes: q.opcoes ?? [],
    })),
  };
}
