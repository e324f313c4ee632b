import { useMemo } from 'react';
import {
  answerShape,
  parseCompound,
  pointsLabel,
  questionNumber,
  seededOrder,
  setCompoundItem,
  type Question,
} from '../../core/questions';

interface QuestionInputProps {
  question: Question;
  index: number;
  value: string;
  disabled: boolean;
  seed: number;
  onChange: (value: string) => void;
}

function QuestionInput({ question, index, value, disabled, seed, onChange }: QuestionInputProps) {
  const order = useMemo(() => (items: string[]) => seededOrder(items, seed), [seed]);
  const shape = answerShape(question, 'task', order);
  const name = `tarefa-questao-${index}`;

  if (shape.kind === 'items') {
    const compound = parseCompound(value);
    return (
      <div className="question-items">
        {shape.items.map((item, i) => (
          <label key={i} className="question-item">
            <span>{item}</span>
            {shape.choices === null ? (
              <textarea
                placeholder="Digite a resposta deste item…"
                value={compound[String(i)] ?? ''}
                disabled={disabled}
                onChange={(e) => onChange(setCompoundItem(value, i, e.target.value))}
              />
            ) : (
              <select
                value={compound[String(i)] ?? ''}
                disabled={disabled}
                onChange={(e) => onChange(setCompoundItem(value, i, e.target.value))}
              >
                <option value="">Selecione…</option>
                {shape.choices.map((c) => (
                  <option key={c.value} value={c.value}>
                    {c.label}
                  </option>
                ))}
              </select>
            )}
          </label>
        ))}
      </div>
    );
  }
  if (shape.kind === 'choices') {
    return (
      <div className="question-choices" role="radiogroup">
        {shape.options.map((option) => (
          <label key={option} className="question-choice">
            <input
              type="radio"
              name={name}
              value={option}
              checked={value === option}
              disabled={disabled}
              onChange={() => onChange(option)}
            />
            <span>{option}</span>
          </label>
        ))}
      </div>
    );
  }
  return (
    <textarea
      className="question-text"
      placeholder="Digite sua resposta…"
      value={value}
      disabled={disabled}
      onChange={(e) => onChange(e.target.value)}
    />
  );
}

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
    <ol className="question-list">
      {questions.map((q, i) => (
        <li key={i} className="question-card">
          <header className="question-head">
            <span className="question-number">{questionNumber(i)}</span>
            <strong>{q.enunciado ?? ''}</strong>
            <small>{pointsLabel(q)}</small>
          </header>
          <QuestionInput
            question={q}
            index={i}
            value={fields[String(i)] ?? ''}
            disabled={disabled}
            seed={seed}
            onChange={(v) => onChange(String(i), v)}
          />
        </li>
      ))}
    </ol>
  );
}
