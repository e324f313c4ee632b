// The question record shared by tasks and specialty tests, and the compound answer
// that questions with items store as one JSON object text.

export type QuestionType =
  | 'subjetiva'
  | 'subjetiva_itens'
  | 'multipla'
  | 'verdadeiro_falso'
  | 'multipla_vf'
  | 'associar_coluna'
  | 'classificacao';

export interface Question {
  enunciado?: string;
  tipo?: QuestionType | string;
  pontos?: number | string | null;
  pontos_extras?: boolean;
  opcoes?: string[];
  resposta_correta?: string;
  itens_subjetivos?: string[];
  respostas_vf?: boolean[];
  colunas_esquerda?: string[];
  colunas_direita?: string[];
  classificadores?: string[];
  respostas_classificacao?: string[];
  ordem_original?: number;
  id?: string | number;
  [field: string]: unknown;
}

/**
 * Graded by a reviewer: a `tipo` containing "subjetiva" in any case, or no `tipo`
 * at all, since such a question is answered as free text and nothing else could
 * grade it.
 */
export function isSubjective(question: Pick<Question, 'tipo'>): boolean {
  const tipo = question.tipo;
  if (tipo === undefined || tipo === null || tipo === '') return true;
  return String(tipo).toLowerCase().includes('subjetiva');
}

/** `pontos` as a number; 0 when missing or not a number. */
export function pointsOf(question: Pick<Question, 'pontos'>): number {
  const n = Number(question.pontos ?? 0);
  return Number.isFinite(n) ? n : 0;
}

/** The most a reviewer may give: the points, or 10 when they are zero or missing. */
export function gradeMaximum(question: Pick<Question, 'pontos'>): number {
  return pointsOf(question) || 10;
}

/** "01", "02", … */
export function questionNumber(index: number): string {
  return String(index + 1).padStart(2, '0');
}

/** "{pontos} ponto(s)" with " · extra" for an extra-credit question. */
export function pointsLabel(question: Question): string {
  return `${pointsOf(question)} ponto(s)${question.pontos_extras ? ' · extra' : ''}`;
}

function asList(value: unknown): string[] {
  return Array.isArray(value) ? value.map((v) => (typeof v === 'string' ? v : String(v ?? ''))) : [];
}

/** The items a compound answer is made of, or none for a single answer. */
export function itemsOf(question: Question): string[] {
  switch (question.tipo) {
    case 'subjetiva_itens':
      return asList(question.itens_subjetivos);
    case 'multipla_vf':
    case 'classificacao':
      return asList(question.opcoes);
    case 'associar_coluna':
      return asList(question.colunas_esquerda);
    default:
      return [];
  }
}

export interface ChoiceOption {
  value: string;
  label: string;
}

/** The choices of each item's list (none for free-text items). */
export function itemChoices(question: Question, order: (items: string[]) => string[] = (x) => x): ChoiceOption[] {
  switch (question.tipo) {
    case 'multipla_vf':
      return [
        { value: 'V', label: 'Verdadeiro' },
        { value: 'F', label: 'Falso' },
      ];
    case 'classificacao':
      return asList(question.classificadores).map((c) => ({ value: c, label: c }));
    case 'associar_coluna':
      return order(asList(question.colunas_direita)).map((c) => ({ value: c, label: c }));
    default:
      return [];
  }
}
