import type { ReactNode } from 'react';
import { Field } from '../../../core/frame/elements';
import type { Question } from './question';

export interface TypeAndPointsProps {
  question: Question;
  /** The label of the type list ("Tipo da questão", "Formato"). */
  typeLabel: string;
  types: readonly { value: string; label: string }[];
  /** The type shown when the question has none. */
  fallbackType: string;
  onChange: (question: Question) => void;
  /** What the editor adds on the same row (the extra-point box of tests). */
  children?: ReactNode;
}

/** The row of a question in an editor: its type, its points and what the editor adds. */
export function TypeAndPoints({ question: q, typeLabel, types, fallbackType, onChange, children }: TypeAndPointsProps) {
  return (
    <div className="editor-question-row">
      <Field label={typeLabel}>
        <select value={String(q.tipo ?? fallbackType)} onChange={(e) => onChange({ ...q, tipo: e.target.value })}>
          {types.map((t) => (
            <option key={t.value} value={t.value}>
              {t.label}
            </option>
          ))}
        </select>
      </Field>
      <Field label="Pontos">
        <input
          type="number"
          min={0}
          step={0.1}
          aria-label="Pontos"
          value={q.pontos === undefined || q.pontos === null ? '' : String(q.pontos)}
          onChange={(e) => onChange({ ...q, pontos: e.target.value })}
        />
      </Field>
      {children}
    </div>
  );
}
