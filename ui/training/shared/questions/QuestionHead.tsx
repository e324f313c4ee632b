import { pointsLabel, questionNumber, type Question } from './question';

/** The numbered header of a question card: number, statement and points. */
export function QuestionHead({ question, index }: { question: Question; index: number }) {
  return (
    <header className="question-head">
      <span className="question-number">{questionNumber(index)}</span>
      <strong>{question.enunciado ?? ''}</strong>
      <small>{pointsLabel(question)}</small>
    </header>
  );
}
