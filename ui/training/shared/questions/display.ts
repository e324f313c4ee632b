// How stored answers are read and shown.

function joinValues(values: unknown[]): string {
  return values.map((v) => displayAnswer(v)).join(' · ');
}

/**
 * A stored answer as text: a text that holds a JSON object or list, or an object or
 * list itself, shows its values joined by " · "; other texts stay as they are.
 */
export function displayAnswer(value: unknown): string {
  if (value === null || value === undefined) return '';
  if (Array.isArray(value)) return joinValues(value);
  if (typeof value === 'object') return joinValues(Object.values(value as Record<string, unknown>));
  if (typeof value !== 'string') return String(value);
  const text = value.trim();
  if (text.startsWith('{') || text.startsWith('[')) {
    try {
      const parsed: unknown = JSON.parse(text);
      if (parsed && typeof parsed === 'object') return displayAnswer(parsed);
    } catch {
      // not JSON: shown as typed
    }
  }
  return value;
}

/**
 * A stored answer as the text an input edits: texts unchanged, a compound answer
 * that arrived as an object (or list) back to its JSON text, missing as empty.
 */
export function answerText(value: unknown): string {
  if (value === null || value === undefined) return '';
  if (typeof value === 'string') return value;
  if (typeof value === 'object') return JSON.stringify(value);
  return String(value);
}

export interface QuestionAnswerEntry {
  questao_idx?: number | string;
  resposta?: unknown;
}

export interface StoredTaskAnswer {
  resposta?: unknown;
  respostas_questoes?: QuestionAnswerEntry[] | null;
}

/**
 * The answer of question `index`: the entry whose `questao_idx` reads as that number;
 * without one, the free `resposta` for question 0 and nothing for the others.
 */
export function answerAt(answer: StoredTaskAnswer | null | undefined, index: number): unknown {
  if (!answer) return '';
  const entries = Array.isArray(answer.respostas_questoes) ? answer.respostas_questoes : [];
  const entry = entries.find((e) => e && Number(e.questao_idx) === index);
  if (entry) return entry.resposta ?? '';
  return index === 0 ? (answer.resposta ?? '') : '';
}
