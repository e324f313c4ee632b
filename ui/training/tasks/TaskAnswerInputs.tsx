import { AnswerInputs } from '../shared/questions/AnswerInputs';
import type { Question } from '../shared/questions';

export interface TaskAnswerInputsProps {
  questions: Question[];
  fields: Record<string, string>;
  disabled: boolean;
  seed: number;
  onChange: (key: string, value: string) => void;
}

/** The answer inputs of a task: one per question, or one text area for a free-text task. */
export function TaskAnswerInputs({ questions, fields, disabled, seed, onChange }: TaskAnswerInputsProps) {
  if (questions.length === 0) {
    return (
      <textarea
        className="question-text"
        placeholder="Escreva sua resposta…"
        value={fields.text ?? ''}
        disabled={disabled}
        onChange={(e) => onChange('text', e.target.value)}
      />
    );
  }
  return (
    <AnswerInputs
      questions={questions}
      mode="task"
      namePrefix="tarefa-questao-"
      itemPlaceholder="Digite a resposta deste item…"
      fields={fields}
      disabled={disabled}
      seed={seed}
      onChange={onChange}
    />
  );
}
