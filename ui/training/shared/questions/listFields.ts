// List fields of the question editors: typed as text separated by ";".

/** Pieces split at ";", trimmed, empty ones dropped. */
export function splitList(text: string): string[] {
  return text
    .split(';')
    .map((piece) => piece.trim())
    .filter((piece) => piece !== '');
}

/** The text a field opened on an existing list starts with. */
export function joinList(list: readonly string[] | null | undefined): string {
  return (list ?? []).join('; ');
}

/** A true/false key: each piece (empty ones kept) is true when it reads "V" in any case. */
export function splitTrueFalseKey(text: string): boolean[] {
  return text.split(';').map((piece) => piece.trim().toUpperCase() === 'V');
}

export function joinTrueFalseKey(key: readonly boolean[] | null | undefined): string {
  return (key ?? []).map((b) => (b ? 'V' : 'F')).join('; ');
}

/** The list fields an editor edits as text, the true/false key among them. */
export const LIST_FIELDS = [
  'opcoes',
  'itens_subjetivos',
  'respostas_vf',
  'colunas_esquerda',
  'colunas_direita',
  'classificadores',
  'respostas_classificacao',
] as const;
export type ListField = (typeof LIST_FIELDS)[number];
export type ListTexts = Partial<Record<ListField, string>>;

/** The texts the list fields of an existing question start with. */
export function listTexts(question: Record<string, unknown>): ListTexts {
  const out: ListTexts = {};
  for (const field of LIST_FIELDS) {
    const value = question[field];
    if (!Array.isArray(value)) continue;
    out[field] = field === 'respostas_vf' ? joinTrueFalseKey(value.map(Boolean)) : joinList(value.map(String));
  }
  return out;
}

/** The question with one list field set from its typed text. */
export function withListText<Q extends Record<string, unknown>>(question: Q, field: ListField, text: string): Q {
  return { ...question, [field]: field === 'respostas_vf' ? splitTrueFalseKey(text) : splitList(text) };
}
