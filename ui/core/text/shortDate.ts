const two = (n: number) => String(n).padStart(2, '0');

/** Day/month/year; a date-only value is read as that local calendar day, never shifted. */
export function shortDate(value: string | null | undefined): string {
  if (!value) return 'Sem data';
  const date = new Date(value.includes('T') ? value : `${value}T00:00:00`);
  if (Number.isNaN(date.getTime())) return value;
  return `${two(date.getDate())}/${two(date.getMonth() + 1)}/${date.getFullYear()}`;
}
