import { Pencil, Trash2 } from 'lucide-react';
import { useCallback, useEffect, useRef, useState } from 'react';
import { jsonPost, jsonPut, request } from '../../core/api/client';
import type { Member } from '../../core/api/member';
import { ErrorLine, Modal, Page, SuccessLine } from '../../core/frame/elements';
import { answerAt, failureMessage, newOrderSeed } from '../../core/questions';
import { GradingModal } from '../../core/questions/GradingList';
import { ReviewGroups } from '../../core/questions/ReviewGroups';
import { ReviewButton, TrainingGrid, TrainingHeader, TrainingStats, TrainingToolbar } from '../../core/questions/TrainingParts';
import { shortDate } from '../../core/text/shortDate';
import { TaskAnswerInputs } from './TaskAnswerInputs';
import { TaskEditor } from './TaskEditor';
import {
  answerBody,
  answerFields,
  filterTasks,
  gradingQuestions,
  hasQuestions,
  isLocked,
  isTaskAdmin,
  isTaskReviewer,
  newTaskForm,
  ownAnswer,
  taskFormFrom,
  taskPayload,
  taskStats,
  typedGrades,
  type Task,
  type TaskAnswer,
  type TaskFilter,
  type TaskForm,
} from './taskRules';
import '../../core/questions/questions.css';

const path = (task: Task, rest = '') => `/tasks/${encodeURIComponent(String(task.id))}${rest}`;

export interface TasksScreenProps {
  member: Member | null;
}

/** Tasks: answer, follow deliveries and grade, in one place. */
export function TasksScreen({ member }: TasksScreenProps) {
  const reviewer = isTaskReviewer(member);
  const admin = isTaskAdmin(member);

  const [tasks, setTasks] = useState<Task[]>([]);
  const [openTask, setOpenTask] = useState<Task | null>(null);
  const [fields, setFields] = useState<Record<string, string>>({});
  const [seed, setSeed] = useState(0);
  const [reviewing, setReviewing] = useState<TaskAnswer[] | null>(null);
  const [grading, setGrading] = useState<TaskAnswer | null>(null);
  const [grades, setGrades] = useState<Record<string, string>>({});
  const [form, setForm] = useState<TaskForm | null>(null);
  const [editingId, setEditingId] = useState<string | null>(null);
  const [search, setSearch] = useState('');
  const [filter, setFilter] = useState<TaskFilter>('todas');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  const [success, setSuccess] = useState('');
  // An older load that answers after a newer one is ignored.
  const loadCount = useRef(0);

  const load = useCallback(async () => {
    const mine = ++loadCount.current;
    setBusy(true);
    setError('');
    try {
      const answer = await request<{ tarefas?: Task[] }>('/tasks');
      if (mine === loadCount.current) setTasks(Array.isArray(answer?.tarefas) ? answer.tarefas : []);
    } catch (failure) {
      if (mine === loadCount.current) setError(failureMessage(failure, 'Não foi possível carregar as tarefas.'));
    } finally {
      if (mine === loadCount.current) setBusy(false);
    }
  }, []);

  useEffect(() => {
    void load();
  }, [load]);

  const closeTask = () => {
    setOpenTask(null);
    setReviewing(null);
    setGrading(null);
  };

  const openForAnswer = async (task: Task) => {
    setBusy(true);
    setError('');
    try {
      const answer = await request<Record<string, unknown>>(path(task));
      const detail = (answer && typeof answer.tarefa === 'object' ? answer.tarefa : answer) as Partial<Task>;
      const merged: Task = { ...task, ...detail };
      setFields(answerFields(merged, ownAnswer(merged, member)));
      setSeed(newOrderSeed());
      setReviewing(null);
      setOpenTask(merged);
    } catch (failure) {
      setError(failureMessage(failure, 'Não foi possível abrir a tarefa.'));
    } finally {
      setBusy(false);
    }
  };

  const openReview = async (task: Task) => {
    setBusy(true);
    setError('');
    try {
      const answer = await request<{ respostas?: TaskAnswer[]; questoes?: Task['questoes'] }>(path(task, '/responses'));
      setOpenTask({ ...task, questoes: answer?.questoes ?? task.questoes ?? [] });
      setReviewing(Array.isArray(answer?.respostas) ? answer.respostas : []);
    } catch (failure) {
      setError(failureMessage(failure, 'Não foi possível carregar as respostas.'));
    } finally {
      setBusy(false);
    }
  };

  const saveAnswer = async (edit: boolean) => {
    if (!openTask) return;
    setBusy(true);
    try {
      const body = answerBody(openTask, member, fields);
      await request(path(openTask, '/response'), edit ? jsonPut(body) : jsonPost(body));
      setSuccess(edit ? 'Resposta editada com sucesso.' : 'Resposta enviada com sucesso.');
      closeTask();
      void load();
    } catch (failure) {
      setError(failureMessage(failure, 'Não foi possível salvar a resposta.'));
    } finally {
      setBusy(false);
    }
  };

  const submitForReview = async () => {
    if (!openTask) return;
    setBusy(true);
    try {
      await request(path(openTask, '/response/submit-for-review'), jsonPost({}));
      setSuccess('Resposta enviada para correção.');
      closeTask();
      void load();
    } catch (failure) {
      setError(failureMessage(failure, 'Não foi possível enviar para correção.'));
    } finally {
      setBusy(false);
    }
  };

  const finishGrading = async () => {
    if (!openTask || !grading) return;
    setBusy(true);
    try {
      await request(
        path(openTask, '/response/grade'),
        jsonPost({ resposta_index: grading.indice_resposta, notas_subjetivas: typedGrades(grades) }),
      );
      setSuccess('Correção concluída e nota calculada.');
      setGrading(null);
      const task = openTask;
      setBusy(false);
      await openReview(task);
    } catch (failure) {
      setError(failureMessage(failure, 'Não foi possível concluir a correção.'));
    } finally {
      setBusy(false);
    }
  };

  const saveTask = async () => {
    if (!form) return;
    const payload = taskPayload(form);
    if (!payload.titulo) {
      setError('Informe o título da tarefa.');
      return;
    }
    setBusy(true);
    try {
      if (editingId === null) await request('/tasks/create', jsonPost(payload));
      else await request(`/tasks/${encodeURIComponent(editingId)}`, jsonPut(payload));
      setSuccess(editingId === null ? 'Tarefa criada.' : 'Tarefa atualizada.');
      setForm(null);
      setEditingId(null);
      void load();
    } catch (failure) {
      setError(failureMessage(failure, 'Não foi possível salvar a tarefa.'));
    } finally {
      setBusy(false);
    }
  };

  const deleteTask = async (task: Task) => {
    if (!window.confirm(`Excluir “${task.titulo ?? ''}”? Esta ação não pode ser desfeita.`)) return;
    try {
      await request(path(task), { method: 'DELETE' });
      setSuccess('Tarefa excluída.');
      void load();
    } catch (failure) {
      setError(failureMessage(failure, 'Não foi possível excluir.'));
    }
  };

  const stats = taskStats(tasks, reviewer);
  const listed = filterTasks(tasks, search, filter);
  const own = openTask ? ownAnswer(openTask, member) : undefined;
  const locked = isLocked(own);

  return (
    <Page className="training-screen tasks-screen">
      <TrainingHeader
        page="tarefas"
        eyebrow="ATIVIDADES DO CLUBE"
        title="Tarefas"
        description="Responda atividades, acompanhe entregas e faça correções em um único lugar."
        onRefresh={() => void load()}
        create={
          reviewer
            ? {
                label: 'Criar tarefa',
                onClick: () => {
                  setEditingId(null);
                  setForm(newTaskForm());
                },
              }
            : null
        }
      />
      <ErrorLine message={error} />
      <SuccessLine message={success} onDismiss={() => setSuccess('')} />

      <TrainingStats
        icon="tarefas"
        stats={[
          ['Tarefas', stats.tarefas],
          ['Pendentes', stats.pendentes],
          ['Respondidas', stats.respondidas],
          ['Entregas visíveis', stats.entregas],
        ]}
      />

      <TrainingToolbar
        searchPlaceholder="Buscar por título ou descrição…"
        search={search}
        onSearch={setSearch}
        filters={[
          ['todas', 'Todas as tarefas'],
          ['pendentes', 'Pendentes'],
          ['respondidas', 'Respondidas'],
          ['quarvo', 'Criadas no QUARVO'],
          ['discord', 'Criadas no Discord'],
        ]}
        filter={filter}
        onFilter={setFilter}
      />

      <TrainingGrid
        loading={busy && tasks.length === 0}
        loadingText="Carregando tarefas…"
        empty={listed.length === 0}
        emptyTitle="Nenhuma tarefa encontrada"
        emptyText="Ajuste os filtros ou crie uma nova atividade."
      >
        {listed.map((task) => (
          <article key={String(task.id)} className="training-card panel">
            <div className="training-tags">
              <span className="tag">{task.criado_via === 'discord' ? 'Discord' : 'QUARVO'}</span>
              <span className={`tag ${task.respondida ? 'tag-done' : 'tag-pending'}`}>
                {task.respondida ? 'Respondida' : 'Pendente'}
              </span>
            </div>
            <h3>{task.titulo}</h3>
            <p>{task.descricao || 'Esta tarefa não possui descrição.'}</p>
            <div className="training-meta">
              <span>{task.prazo ? shortDate(String(task.prazo).slice(0, 10)) : 'Sem prazo'}</span>
              <span>{`${Number(task.total_respostas) || 0} resposta(s)`}</span>
            </div>
            <div className="training-actions">
              {admin && (
                <>
                  <button
                    type="button"
                    className="btn btn-ghost small icon-button"
                    aria-label="Editar tarefa"
                    title="Editar"
                    onClick={() => {
                      setEditingId(String(task.id));
                      setForm(taskFormFrom(task));
                    }}
                  >
                    <Pencil size={15} />
                  </button>
                  <button
                    type="button"
                    className="btn btn-ghost small icon-button"
                    aria-label="Excluir tarefa"
                    title="Excluir"
                    onClick={() => void deleteTask(task)}
                  >
                    <Trash2 size={15} />
                  </button>
                </>
              )}
              {reviewer && <ReviewButton total={task.total_respostas} onOpen={() => void openReview(task)} />}
              <button type="button" className="btn btn-primary small" onClick={() => void openForAnswer(task)}>
                {task.respondida ? 'Ver resposta' : 'Abrir tarefa'}
              </button>
            </div>
          </article>
        ))}
      </TrainingGrid>

      {openTask && reviewing === null && (
        <Modal
          eyebrow="TAREFA"
          title={openTask.titulo ?? ''}
          onClose={closeTask}
          footer={
            <>
              <button type="button" className="btn btn-ghost" onClick={closeTask}>
                Fechar
              </button>
              {own && !locked && (
                <>
                  <button type="button" className="btn btn-ghost" disabled={busy} onClick={() => void saveAnswer(true)}>
                    Salvar edição
                  </button>
                  <button type="button" className="btn btn-primary" disabled={busy} onClick={() => void submitForReview()}>
                    Enviar para correção
                  </button>
                </>
              )}
              {!own && (
                <button type="button" className="btn btn-primary" disabled={busy} onClick={() => void saveAnswer(false)}>
                  Enviar resposta
                </button>
              )}
            </>
          }
        >
          {openTask.descricao && <p className="training-description">{openTask.descricao}</p>}
          {own && (
            <div className="answer-state">
              <strong>
                {own.status === 'corrigida'
                  ? `Corrigida · Nota ${own.nota ?? '—'}`
                  : own.status === 'em_correcao'
                    ? 'Enviada para correção'
                    : 'Resposta salva'}
              </strong>
              <span>
                {locked
                  ? 'Esta resposta não pode mais ser alterada.'
                  : 'Você ainda pode fazer uma edição antes de enviar para correção.'}
              </span>
            </div>
          )}
          <TaskAnswerInputs
            questions={openTask.questoes ?? []}
            fields={fields}
            disabled={locked}
            seed={seed}
            onChange={(key, value) => setFields((f) => ({ ...f, [key]: value }))}
          />
        </Modal>
      )}

      {openTask && reviewing !== null && (
        <Modal eyebrow="RESPOSTAS POR UNIDADE" title={openTask.titulo ?? ''} onClose={closeTask}>
          <ReviewGroups
            answers={reviewing}
            countLabel={(n) => `${n} entrega(s)`}
            statusOf={(a) => (a.status === 'corrigida' ? `Corrigida · Nota ${a.nota ?? '—'}` : 'Aguardando correção')}
            gradeButton="Corrigir tarefa"
            onGrade={(a) => {
              setGrades({});
              setGrading(a);
            }}
          />
        </Modal>
      )}

      {openTask && grading && (
        <GradingModal
          answer={grading}
          busy={busy}
          confirmLabel="Atribuir nota e concluir"
          onConfirm={() => void finishGrading()}
          onClose={() => setGrading(null)}
          questions={gradingQuestions(openTask)}
          storedAt={(i) => (hasQuestions(openTask) ? answerAt(grading, i) : grading.resposta)}
          gradeLabel="Atribuir nota"
          grades={grades}
          onGrade={(key, value) => setGrades((g) => ({ ...g, [key]: value }))}
        />
      )}

      {form && (
        <TaskEditor
          form={form}
          editing={editingId !== null}
          busy={busy}
          onChange={setForm}
          onSave={() => void saveTask()}
          onClose={() => {
            setForm(null);
            setEditingId(null);
          }}
        />
      )}
    </Page>
  );
}
