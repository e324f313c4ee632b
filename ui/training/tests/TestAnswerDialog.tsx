import { Modal } from '../../core/frame/elements';
import { AnswerInputs } from '../shared/questions/AnswerInputs';
import type { TestsState } from './useTests';

/** Taking a released test, once; afterwards the same window shows the answer read-only. */
export function TestAnswerDialog({ state }: { state: TestsState }) {
  const { openTest, own, answered, busy } = state;
  if (!openTest) return null;
  return (
    <Modal
      eyebrow="AVALIAÇÃO"
      title={openTest.especialidade ?? ''}
      onClose={state.close}
      footer={
        <>
          <button type="button" className="btn btn-ghost" onClick={state.close}>
            Fechar
          </button>
          {!answered && (
            <button type="button" className="btn btn-primary" disabled={busy} onClick={() => void state.submit()}>
              Finalizar e enviar
            </button>
          )}
        </>
      }
    >
      <div className="result-box">
        {answered ? (
          <>
            <strong>{own?.nota === null || own?.nota === undefined ? 'Aguardando correção' : `Nota ${own.nota}`}</strong>
            <span>
              {own?.status_correcao === 'pendente' ? 'Há respostas subjetivas para avaliação.' : 'Sua resposta já foi registrada.'}
            </span>
          </>
        ) : (
          <>
            <strong>{`${(openTest.questoes ?? []).length} questões`}</strong>
            <span>Revise tudo antes de enviar. O teste só pode ser respondido uma vez.</span>
          </>
        )}
      </div>
      <AnswerInputs
        questions={openTest.questoes ?? []}
        mode="test"
        namePrefix="teste-questao-"
        fields={state.fields}
        disabled={answered}
        seed={state.seed}
        onChange={state.setField}
      />
    </Modal>
  );
}
