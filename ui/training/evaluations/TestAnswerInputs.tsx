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

interface InputProps {
  question: Question;
  index: number;
  value: string;
  disabled: boolean;
  seed: number;
  onChange: (value: string) => void;
}

function TestQuestionInput({ question, index, value, disabled, seed, onChange }: InputProps) {
  const order = useMemo(() => (items: string[]) => seededOrder(items, seed), [seed]);
  const shape = answerShape(question, 'test', order);
  if (shape.kind === 'items') {
    const compound = parseCompound(value);
    return (
      <div className="question-items">
        {shape.items.map((item, i) => (
          <label key={i} className="question-item">
            <span>{item}</span>
            {shape.choices === null ? (
              <textarea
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
              name={`teste-questao-${index}`}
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

export interface TestAnswerInputsProps {
  questions: Question[];
  fields: Record<string, string>;
  disabled: boolean;
  seed: number;
  onChange: (key: string, value: string) => void;
}

export function TestAnswerInputs({ questions, fields, disabled, seed, onChange }: TestAnswerInputsProps) {
  return (
    <ol className="question-list">
      {questions.map((q, i) => (
        <li key={i} className="question-card">
          <header className="question-head">
            <span className="question-number">{questionNumber(i)}</span>
            <strong>{q.enunciado ?? ''}</strong>
            <small>{pointsLabel(q)}</small>
          </header>
          <TestQuestionInput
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
