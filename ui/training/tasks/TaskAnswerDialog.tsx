import { Modal } from '../../core/frame/elements';
import { TaskAnswerInputs } from './TaskAnswerInputs';
import { isLocked } from './taskRules';
import type { TasksState } from './useTasks';

function ownState(status: string | undefined, nota: unknown): string {
  if (status === 'corrigida') return `Corrigida · Nota ${nota ?? '—'}`;
  return status === 'em_correcao' ? 'Enviada para correção' : 'Resposta salva';
}

/** One task as its member answers it: the first answer, the one edit, the hand-in for grading. */
export function TaskAnswerDialog({ state }: { state: TasksState }) {
  const { openTask, own, busy } = state;
  if (!openTask) return null;
  const locked = isLocked(own);
  return (
    <Modal
      eyebrow="TAREFA"
      title={openTask.titulo ?? ''}
      onClose={state.close}
      footer={
        <>
          <button type="button" className="btn btn-ghost" onClick={state.close}>
            Fechar
          </button>
          {own && !locked && (
            <>
              <button type="button" className="btn btn-ghost" disabled={busy} onClick={() => void state.saveAnswer(true)}>
                Salvar edição
              </button>
              <button type="button" className="btn btn-primary" disabled={busy} onClick={() => void state.submitForReview()}>
                Enviar para correção
              </button>
            </>
          )}
          {!own && (
            <button type="button" className="btn btn-primary" disabled={busy} onClick={() => void state.saveAnswer(false)}>
              Enviar resposta
            </button>
          )}
        </>
      }
    >
      {openTask.descricao && <p className="training-description">{openTask.descricao}</p>}
      {own && (
        <div className="answer-state">
          <strong>{ownState(own.status, own.nota)}</strong>
          <span>
            {locked ? 'Esta resposta não pode mais ser alterada.' : 'Você ainda pode fazer uma edição antes de enviar para correção.'}
          </span>
        </div>
      )}
      <TaskAnswerInputs
        questions={openTask.questoes ?? []}
        fields={state.fields}
        disabled={locked}
        seed={state.seed}
        onChange={state.setField}
      />
    </Modal>
  );
}
