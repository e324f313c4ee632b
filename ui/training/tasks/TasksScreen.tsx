import { Pencil, Trash2 } from 'lucide-react';
import type { Member } from '../../core/api/member';
import { shortDate } from '../../core/text/shortDate';
import { ReviewDialog } from '../shared/questions/ReviewGroups';
import { ReviewButton, TrainingPage } from '../shared/TrainingParts';
import { TaskAnswerDialog } from './TaskAnswerDialog';
import { TaskEditor } from './TaskEditor';
import { TaskGradingDialog } from './TaskGradingDialog';
import type { Task } from './taskRules';
import { useTasks, type TasksState } from './useTasks';

export interface TasksScreenProps {
  member: Member | null;
}

/** Tasks: answer, follow deliveries and grade, in one place. */
export function TasksScreen({ member }: TasksScreenProps) {
  const state = useTasks(member);
  const { openTask, reviewing, stats } = state;

  return (
    <TrainingPage
      className="tasks-screen"
      state={state}
      header={{
        page: 'tarefas',
        eyebrow: 'ATIVIDADES DO CLUBE',
        title: 'Tarefas',
        description: 'Responda atividades, acompanhe entregas e faça correções em um único lugar.',
        create: state.reviewer ? { label: 'Criar tarefa', onClick: state.startCreate } : null,
      }}
      stats={{
        icon: 'tarefas',
        stats: [
          ['Tarefas', stats.tarefas],
          ['Pendentes', stats.pendentes],
          ['Respondidas', stats.respondidas],
          ['Entregas visíveis', stats.entregas],
        ],
      }}
      toolbar={{
        searchPlaceholder: 'Buscar por título ou descrição…',
        filters: [
          ['todas', 'Todas as tarefas'],
          ['pendentes', 'Pendentes'],
          ['respondidas', 'Respondidas'],
          ['quarvo', 'Criadas no QUARVO'],
          ['discord', 'Criadas no Discord'],
        ],
      }}
      grid={{
        loadingText: 'Carregando tarefas…',
        empty: state.listed.length === 0,
        emptyTitle: 'Nenhuma tarefa encontrada',
        emptyText: 'Ajuste os filtros ou crie uma nova atividade.',
      }}
      cards={state.listed.map((task) => (
        <TaskCard key={String(task.id)} task={task} state={state} />
      ))}
    >
      {openTask && reviewing === null && <TaskAnswerDialog state={state} />}
      {openTask && reviewing !== null && (
        <ReviewDialog
          title={openTask.titulo ?? ''}
          onClose={state.close}
          answers={reviewing}
          countLabel={(n) => `${n} entrega(s)`}
          statusOf={(a) => (a.status === 'corrigida' ? `Corrigida · Nota ${a.nota ?? '—'}` : 'Aguardando correção')}
          gradeButton="Corrigir tarefa"
          onGrade={state.startGrading}
        />
      )}
      <TaskGradingDialog state={state} />
      {state.form && (
        <TaskEditor
          form={state.form}
          editing={state.editing}
          busy={state.busy}
          onChange={state.setForm}
          onSave={() => void state.saveTask()}
          onClose={state.closeEditor}
        />
      )}
    </TrainingPage>
  );
}

function TaskCard({ task, state }: { task: Task; state: TasksState }) {
  return (
    <article className="training-card panel">
      <div className="training-tags">
        <span className="tag">{task.criado_via === 'discord' ? 'Discord' : 'QUARVO'}</span>
        <span className={`tag ${task.respondida ? 'tag-done' : 'tag-pending'}`}>{task.respondida ? 'Respondida' : 'Pendente'}</span>
      </div>
      <h3>{task.titulo}</h3>
      <p>{task.descricao || 'Esta tarefa não possui descrição.'}</p>
      <div className="training-meta">
        <span>{task.prazo ? shortDate(String(task.prazo).slice(0, 10)) : 'Sem prazo'}</span>
        <span>{`${Number(task.total_respostas) || 0} resposta(s)`}</span>
      </div>
      <div className="training-actions">
        {state.admin && (
          <>
            <button
              type="button"
              className="btn btn-ghost small icon-button"
              aria-label="Editar tarefa"
              title="Editar"
              onClick={() => state.startEdit(task)}
            >
              <Pencil size={15} />
            </button>
            <button
              type="button"
              className="btn btn-ghost small icon-button"
              aria-label="Excluir tarefa"
              title="Excluir"
              onClick={() => void state.deleteTask(task)}
            >
              <Trash2 size={15} />
            </button>
          </>
        )}
        {state.reviewer && <ReviewButton total={task.total_respostas} onOpen={() => void state.openReview(task)} />}
        <button type="button" className="btn btn-primary small" onClick={() => void state.openForAnswer(task)}>
          {task.respondida ? 'Ver resposta' : 'Abrir tarefa'}
        </button>
      </div>
    </article>
  );
}
