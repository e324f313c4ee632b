// Catalogue requirement markup is shown as formatted text; these parts of it could run
// code or lead away from the page, so they go before it is shown.
const SCRIPT = /<script[\s\S]*?<\/script>/gi;
const STYLE = /<style[\s\S]*?<\/style>/gi;
const EVENT_ATTRIBUTE = /\son\w+\s*=\s*("[^"]*"|'[^']*')/gi;
const HREF_ATTRIBUTE = /\shref\s*=\s*("[^"]*"|'[^']*')/gi;
const NBSP = /&nbsp;/gi;

export function clean(text: string | null | undefined): string {
  if (!text || text.trim() === '') return '';
  return text
    .replace(SCRIPT, '')
    .replace(STYLE, '')
    .replace(EVENT_ATTRIBUTE, '')
    .replace(HREF_ATTRIBUTE, '')
    .replace(NBSP, ' ')
    .trim();
}
