// Dates and times as members type them (DD/MM/AAAA, 24-hour HH:MM) and as the back-end
// keeps them (YYYY-MM-DD, HH:MM). Text in, text out: nothing here goes through Date
// parsing, so the machine's locale and time zone can never move a day.

const digitsOf = (typed: string, most: number) => typed.replace(/\D/g, '').slice(0, most);

/** The typed digits with the slashes put in as they come: "2012202" → "20/12/202". */
export function maskDate(typed: string): string {
  const d = digitsOf(typed, 8);
  if (d.length <= 2) return d;
  if (d.length <= 4) return `${d.slice(0, 2)}/${d.slice(2)}`;
  return `${d.slice(0, 2)}/${d.slice(2, 4)}/${d.slice(4)}`;
}

/** The typed digits with the colon put in: "1930" → "19:30". */
export function maskTime(typed: string): string {
  const d = digitsOf(typed, 4);
  return d.length <= 2 ? d : `${d.slice(0, 2)}:${d.slice(2)}`;
}

function daysIn(year: number, month: number): number {
  return [31, year % 4 === 0 && (year % 100 !== 0 || year % 400 === 0) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][month - 1];
}

/** YYYY-MM-DD of a complete DD/MM/AAAA text that names a real day; empty otherwise. */
export function isoFromBrDate(text: string): string {
  const m = /^(\d{2})\/(\d{2})\/(\d{4})$/.exec(text);
  if (!m) return '';
  const [day, month, year] = [Number(m[1]), Number(m[2]), Number(m[3])];
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysIn(year, month)) return '';
  return `${m[3]}-${m[2]}-${m[1]}`;
}

/** DD/MM/AAAA of a stored YYYY-MM-DD (a time after it is ignored); empty when there is none. */
export function brFromIsoDate(iso: string | null | undefined): string {
  const m = /^(\d{4})-(\d{2})-(\d{2})/.exec(iso ?? '');
  return m ? `${m[3]}/${m[2]}/${m[1]}` : '';
}

/** The text itself when it is a complete 24-hour HH:MM time; empty otherwise. */
export function validTime(text: string): string {
  return /^([01]\d|2[0-3]):[0-5]\d$/.test(text) ? text : '';
}
