import type { Member } from '../../core/api/member';
import { typedGrades } from '../shared/questions';
import { useTrainingScreen } from '../shared/useTrainingScreen';
import * as api from './api';
import {
  answerBody,
  answerFields,
  filterTasks,
  isTaskAdmin,
  isTaskReviewer,
  newTaskForm,
  ownAnswer,
  taskFormFrom,
  taskPayload,
  taskStats,
  type Task,
  type TaskAnswer,
  type TaskFilter,
  type TaskForm,
} from './taskRules';

/** Everything the tasks screen and its dialogs share: the list, what is open, and the changes. */
export function useTasks(member: Member | null) {
  const reviewer = isTaskReviewer(member);
  const admin = isTaskAdmin(member);
  const screen = useTrainingScreen<Task, TaskAnswer, TaskFilter, TaskForm>(
    api.loadTasks,
    'Não foi possível carregar as tarefas.',
    'todas',
  );
  const { action, change, openItem: openTask, grading, form, editingId, setSuccess } = screen;

  const openForAnswer = (task: Task) =>
    action.run(async () => {
      const merged = await api.loadTask(task);
      screen.showAnswer(merged, answerFields(merged, ownAnswer(merged, member)));
    }, 'Não foi possível abrir a tarefa.');

  const openReview = (task: Task) =>
    action.run(async () => {
      const answer = await api.loadResponses(task);
      screen.showReview({ ...task, questoes: answer.questoes }, answer.respostas);
    }, 'Não foi possível carregar as respostas.');

  /** Runs a change made in the answer dialog, which closes once it is saved. */
  const answerChange = (work: (task: Task) => Promise<unknown>, done: string, fallback: string) =>
    openTask &&
    change(
      async () => {
        await work(openTask);
        screen.close();
      },
      done,
      fallback,
    );

  const saveAnswer = (edit: boolean) =>
    answerChange(
      (task) => api.saveAnswer(task, answerBody(task, member, screen.fields), edit),
      edit ? 'Resposta editada com sucesso.' : 'Resposta enviada com sucesso.',
      'Não foi possível salvar a resposta.',
    );

  const submitForReview = () =>
    answerChange(api.submitForReview, 'Resposta enviada para correção.', 'Não foi possível enviar para correção.');

  const finishGrading = async () => {
    if (!openTask || !grading) return;
    const done = await action.run(
      () => api.gradeAnswer(openTask, grading.indice_resposta, typedGrades(screen.grades)),
      'Não foi possível concluir a correção.',
    );
    if (!done) return;
    setSuccess('Correção concluída e nota calculada.');
    screen.stopGrading();
    await openReview(openTask);
  };

  const saveTask = async () => {
    if (!form) return;
    const payload = taskPayload(form);
    if (!payload.titulo) {
      action.setError('Informe o título da tarefa.');
      return;
    }
    await change(
      async () => {
        await api.saveTask(editingId, payload);
        screen.closeEditor();
      },
      editingId === null ? 'Tarefa criada.' : 'Tarefa atualizada.',
      'Não foi possível salvar a tarefa.',
    );
  };

  const deleteTask = async (task: Task) => {
    if (!window.confirm(`Excluir “${task.titulo ?? ''}”? Esta ação não pode ser desfeita.`)) return;
    await change(() => api.deleteTask(task), 'Tarefa excluída.', 'Não foi possível excluir.', true);
  };

  return {
    ...screen,
    reviewer,
    admin,
    listed: filterTasks(screen.items, screen.search, screen.filter),
    stats: taskStats(screen.items, reviewer),
    openTask,
    own: openTask ? ownAnswer(openTask, member) : undefined,
    openForAnswer,
    openReview,
    saveAnswer,
    submitForReview,
    finishGrading,
    startCreate: () => screen.startEditor(null, newTaskForm()),
    startEdit: (task: Task) => screen.startEditor(String(task.id), taskFormFrom(task)),
    saveTask,
    deleteTask,
  };
}

export type TasksState = ReturnType<typeof useTasks>;
