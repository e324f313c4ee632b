// Pure helpers the task and specialty-test screens both use around answers.

/** Answers grouped by `unidade` in first-seen order; a blank unit is "Sem unidade". */
export function groupByUnit<T extends { unidade?: string | null }>(answers: readonly T[]): { unit: string; answers: T[] }[] {
  const groups: { unit: string; answers: T[] }[] = [];
  for (const a of answers) {
    const unit = a.unidade ? a.unidade : 'Sem unidade';
    let group = groups.find((g) => g.unit === unit);
    if (!group) {
      group = { unit, answers: [] };
      groups.push(group);
    }
    group.answers.push(a);
  }
  return groups;
}

/** The server's own message when it sent one, else the screen's fallback. */
export function failureMessage(failure: unknown, fallback: string): string {
  return failure instanceof Error && failure.message ? failure.message : fallback;
}
