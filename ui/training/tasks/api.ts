// The tasks screen's requests and the shapes of their answers.
import { jsonPost, jsonPut, request } from '../../core/api/client';
import type { Question } from '../shared/questions';
import { LIST_PAGE, type ListPage } from '../shared/useTrainingScreen';
import type { Task, TaskAnswer } from './taskRules';

const path = (id: Task['id'], rest = '') => `/tasks/${encodeURIComponent(String(id))}${rest}`;

/** One page of the club's tasks, newest first, from the `skip`th on. */
export async function loadTasks(skip: number): Promise<ListPage<Task>> {
  const answer = await request<{ tarefas?: Task[]; tem_mais?: boolean }>(`/tasks?limite=${LIST_PAGE}&deslocamento=${skip}`);
  return { items: Array.isArray(answer?.tarefas) ? answer.tarefas : [], more: answer?.tem_mais === true };
}

/** The task with its questions and the answers this member may see. */
export async function loadTask(task: Task): Promise<Task> {
  const answer = await request<Record<string, unknown>>(path(task.id));
  const detail = (answer && typeof answer.tarefa === 'object' ? answer.tarefa : answer) as Partial<Task>;
  return { ...task, ...detail };
}

export interface TaskResponses {
  questoes: Question[];
  respostas: TaskAnswer[];
}

export async function loadResponses(task: Task): Promise<TaskResponses> {
  const answer = await request<{ respostas?: TaskAnswer[]; questoes?: Question[] }>(path(task.id, '/responses'));
  return {
    questoes: answer?.questoes ?? task.questoes ?? [],
    respostas: Array.isArray(answer?.respostas) ? answer.respostas : [],
  };
}

/** The first answer is sent with POST, the one edit a member has with PUT. */
export function saveAnswer(task: Task, body: unknown, edit: boolean): Promise<unknown> {
  return request(path(task.id, '/response'), edit ? jsonPut(body) : jsonPost(body));
}

export function submitForReview(task: Task): Promise<unknown> {
  return request(path(task.id, '/response/submit-for-review'), jsonPost({}));
}

export function gradeAnswer(task: Task, index: TaskAnswer['indice_resposta'], grades: Record<string, number>): Promise<unknown> {
  return request(path(task.id, '/response/grade'), jsonPost({ resposta_index: index, notas_subjetivas: grades }));
}

/** Creates a task when `id` is null, else replaces the task with that id. */
export function saveTask(id: string | null, payload: unknown): Promise<unknown> {
  return id === null ? request('/tasks/create', jsonPost(payload)) : request(path(id), jsonPut(payload));
}

export function deleteTask(task: Task): Promise<unknown> {
  return request(path(task.id), { method: 'DELETE' });
}
