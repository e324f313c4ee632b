import { Modal } from '../../../core/frame/elements';
import { groupByUnit } from './review';
import './questions.css';

interface ReviewedAnswer {
  unidade?: string | null;
  matricula?: unknown;
  nome?: string | null;
}

export interface ReviewGroupsProps<T extends ReviewedAnswer> {
  answers: T[];
  countLabel: (count: number) => string;
  statusOf: (answer: T) => string;
  gradeButton: string;
  onGrade: (answer: T) => void;
}

/** The answers to one item, grouped by unit, each with its state and a button to grade it. */
export function ReviewGroups<T extends ReviewedAnswer>({ answers, countLabel, statusOf, gradeButton, onGrade }: ReviewGroupsProps<T>) {
  if (answers.length === 0) return <p className="training-empty">Sem respostas :(</p>;
  return (
    <>
      {groupByUnit(answers).map((group) => (
        <section key={group.unit} className="review-group">
          <h3>
            {group.unit} <small>{countLabel(group.answers.length)}</small>
          </h3>
          {group.answers.map((a, i) => (
            <div key={`${String(a.matricula)}-${i}`} className="review-row">
              <strong>{a.nome || String(a.matricula ?? '')}</strong>
              <span>{statusOf(a)}</span>
              <button type="button" className="btn btn-ghost small" onClick={() => onGrade(a)}>
                {gradeButton}
              </button>
            </div>
          ))}
        </section>
      ))}
    </>
  );
}

export interface ReviewDialogProps<T extends ReviewedAnswer> extends ReviewGroupsProps<T> {
  title: string;
  onClose: () => void;
}

/** The answers to one task or test, in their own window. */
export function ReviewDialog<T extends ReviewedAnswer>({ title, onClose, ...groups }: ReviewDialogProps<T>) {
  return (
    <Modal eyebrow="RESPOSTAS POR UNIDADE" title={title} onClose={onClose}>
      <ReviewGroups {...groups} />
    </Modal>
  );
}
