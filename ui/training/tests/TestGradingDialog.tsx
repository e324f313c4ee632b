import { Field } from '../../core/frame/elements';
import { GradingModal } from '../shared/questions/GradingList';
import type { TestsState } from './useTests';

/** Grading one member's test, with an optional note for the member. */
export function TestGradingDialog({ state }: { state: TestsState }) {
  const { openTest, grading } = state;
  if (!openTest || !grading) return null;
  return (
    <GradingModal
      answer={grading}
      busy={state.busy}
      confirmLabel="Calcular nota final"
      onConfirm={() => void state.finishGrading()}
      onClose={state.stopGrading}
      questions={openTest.questoes ?? []}
      storedAt={(i) => grading.respostas?.[i]}
      gradeLabel="Nota desta questão"
      grades={state.grades}
      onGrade={state.setGrade}
    >
      <Field label="Observação da correção" wide>
        <textarea
          className="question-text"
          placeholder="Comentário opcional para o membro…"
          value={state.observacao}
          onChange={(e) => state.setObservacao(e.target.value)}
        />
      </Field>
    </GradingModal>
  );
}
