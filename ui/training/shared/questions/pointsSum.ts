import { pointsOf, type Question } from './question';

/** The sum as a person writes it: decimal point, no floating-point residue. */
export function formatSum(sum: number): string {
  return String(Math.round(sum * 100) / 100);
}

/**
 * The points-sum check of the test builder: with at least one question, the points
 * of the questions that are not extra credit must add up to the maximum grade
 * (within 0.01). Gives the message that stops the save, or nothing.
 */
export function pointsSumError(questions: readonly Question[], maxText: string): string | null {
  if (questions.length === 0) return null;
  const sum = questions.filter((q) => !q.pontos_extras).reduce((total, q) => total + pointsOf(q), 0);
  if (Math.abs(sum - Number(maxText)) <= 0.01) return null;
  return `A soma das questões (${formatSum(sum)}) precisa ser igual à nota máxima (${maxText}).`;
}
