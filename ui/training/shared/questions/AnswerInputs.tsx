import { useMemo } from 'react';
import { parseCompound, setCompoundItem } from './compound';
import { seededOrder } from './order';
import type { Question } from './question';
import { QuestionHead } from './QuestionHead';
import { answerShape, type AnswerVariant } from './shape';
import './questions.css';

type Mode = AnswerVariant;

interface QuestionInputProps {
  question: Question;
  mode: Mode;
  /** Radio groups need a page-unique name per question. */
  name: string;
  itemPlaceholder?: string;
  value: string;
  disabled: boolean;
  seed: number;
  onChange: (value: string) => void;
}

function QuestionInput({ question, mode, name, itemPlaceholder, value, disabled, seed, onChange }: QuestionInputProps) {
  const order = useMemo(() => (items: string[]) => seededOrder(items, seed), [seed]);
  const shape = answerShape(question, mode, order);

  if (shape.kind === 'items') {
    const compound = parseCompound(value);
    return (
      <div className="question-items">
        {shape.items.map((item, i) => (
          <label key={i} className="question-item">
            <span>{item}</span>
            {shape.choices === null ? (
              <textarea
                placeholder={itemPlaceholder}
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

export interface AnswerInputsProps {
  questions: Question[];
  mode: Mode;
  /** Prefix of the radio group names; the question index is appended. */
  namePrefix: string;
  itemPlaceholder?: string;
  fields: Record<string, string>;
  disabled: boolean;
  seed: number;
  onChange: (key: string, value: string) => void;
}

/** One answer input per question, keyed by the question's index. */
export function AnswerInputs({ questions, mode, namePrefix, itemPlaceholder, fields, disabled, seed, onChange }: AnswerInputsProps) {
  return (
    <ol className="question-list">
      {questions.map((q, i) => (
        <li key={i} className="question-card">
          <QuestionHead question={q} index={i} />
          <QuestionInput
            question={q}
            mode={mode}
            name={`${namePrefix}${i}`}
            itemPlaceholder={itemPlaceholder}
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
