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

/** Grades typed in: question position to number; a field emptied after typing sends 0. */
export function typedGrades(grades: Record<string, string>): Record<string, number> {
  const out: Record<string, number> = {};
  for (const [key, value] of Object.entries(grades)) out[key] = Number(value) || 0;
  return out;
}
