import { answerAt } from '../shared/questions';
import { GradingModal } from '../shared/questions/GradingList';
import { gradingQuestions, hasQuestions } from './taskRules';
import type { TasksState } from './useTasks';

/** Grading one member's delivery; a task without questions is graded as one subjective answer. */
export function TaskGradingDialog({ state }: { state: TasksState }) {
  const { openTask, grading } = state;
  if (!openTask || !grading) return null;
  return (
    <GradingModal
      answer={grading}
      busy={state.busy}
      confirmLabel="Atribuir nota e concluir"
      onConfirm={() => void state.finishGrading()}
      onClose={state.stopGrading}
      questions={gradingQuestions(openTask)}
      storedAt={(i) => (hasQuestions(openTask) ? answerAt(grading, i) : grading.resposta)}
      gradeLabel="Atribuir nota"
      grades={state.grades}
      onGrade={state.setGrade}
    />
  );
}
