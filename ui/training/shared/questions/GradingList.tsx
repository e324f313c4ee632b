import type { ReactNode } from 'react';
import { FixedModal } from '../../../core/frame/FixedModal';
import { displayAnswer } from './display';
import { gradeMaximum, isSubjective, type Question } from './question';
import { QuestionHead } from './QuestionHead';
import './questions.css';

export interface GradingListProps {
  questions: Question[];
  /** The stored answer to question i, as the server keeps it. */
  storedAt: (index: number) => unknown;
  gradeLabel: string;
  grades: Record<string, string>;
  onGrade: (key: string, value: string) => void;
}

/** A reviewer's view of one answer: each question, what was answered, and a grade field where a person must grade. */
export function GradingList({ questions, storedAt, gradeLabel, grades, onGrade }: GradingListProps) {
  return (
    <ol className="question-list">
      {questions.map((q, i) => {
        const stored = displayAnswer(storedAt(i));
        const most = gradeMaximum(q);
        return (
          <li key={i} className="question-card">
            <QuestionHead question={q} index={i} />
            <p className="stored-answer">{stored || 'Sem resposta'}</p>
            {isSubjective(q) ? (
              <label className="grade-field">
                <span>{gradeLabel}</span>
                <input
                  type="number"
                  min={0}
                  max={most}
                  step={0.1}
                  value={grades[String(i)] ?? ''}
                  onChange={(e) => onGrade(String(i), e.target.value)}
                />
                <span>{`de ${most}`}</span>
              </label>
            ) : (
              <span className="auto-grade">Correção automática</span>
            )}
          </li>
        );
      })}
    </ol>
  );
}

export interface GradingModalProps extends GradingListProps {
  answer: { nome?: string | null; matricula?: unknown; unidade?: string | null };
  busy: boolean;
  confirmLabel: string;
  onConfirm: () => void;
  onClose: () => void;
  /** What the screen asks for beyond the grades, below the questions. */
  children?: ReactNode;
}

/** Grading one member's answer, in a window of its own. */
export function GradingModal({ answer, busy, confirmLabel, onConfirm, onClose, children, ...list }: GradingModalProps) {
  return (
    <FixedModal
      eyebrow="CORREÇÃO INDIVIDUAL"
      title={answer.nome || String(answer.matricula ?? '')}
      onClose={onClose}
      footer={
        <>
          <button type="button" className="btn btn-ghost" onClick={onClose}>
            Cancelar
          </button>
          <button type="button" className="btn btn-primary" disabled={busy} onClick={onConfirm}>
            {confirmLabel}
          </button>
        </>
      }
    >
      {answer.unidade && <p className="training-description">{answer.unidade}</p>}
      <GradingList {...list} />
      {children}
    </FixedModal>
  );
}
