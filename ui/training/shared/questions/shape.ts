import { itemChoices, itemsOf, type ChoiceOption, type Question } from './question';

/**
 * What answering a question looks like. Tasks and tests differ in two places: a task
 * offers radio choices for any question that has `opcoes` and a placeholder on item
 * text areas; a test offers radio choices only for `multipla` and `verdadeiro_falso`.
 */
export type AnswerShape =
  | { kind: 'items'; items: string[]; choices: ChoiceOption[] | null }
  | { kind: 'choices'; options: string[] }
  | { kind: 'text' };

export type AnswerVariant = 'task' | 'test';

const TRUE_FALSE = ['Verdadeiro', 'Falso'];

export function answerShape(
  question: Question,
  variant: AnswerVariant,
  order: (items: string[]) => string[] = (x) => x,
): AnswerShape {
  const items = itemsOf(question);
  if (items.length > 0) {
    return {
      kind: 'items',
      items,
      choices: question.tipo === 'subjetiva_itens' ? null : itemChoices(question, order),
    };
  }
  const opcoes = Array.isArray(question.opcoes) ? question.opcoes.map(String) : [];
  if (variant === 'task') {
    if (opcoes.length > 0) return { kind: 'choices', options: opcoes };
    if (question.tipo === 'verdadeiro_falso') return { kind: 'choices', options: TRUE_FALSE };
    return { kind: 'text' };
  }
  if (question.tipo === 'verdadeiro_falso') return { kind: 'choices', options: TRUE_FALSE };
  if (question.tipo === 'multipla' && opcoes.length > 0) return { kind: 'choices', options: opcoes };
  return { kind: 'text' };
}
