// A compound answer: one text holding a JSON object from item position ("0", "1",
// …, ascending) to the item's answer text. Unanswered items have no key; an item
// set back to the empty choice holds the empty text.

export type Compound = Record<string, string>;

/** The object a stored text holds; anything that is not a JSON object is `{}`. */
export function parseCompound(text: string | null | undefined): Compound {
  if (!text) return {};
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return {};
  }
  if (!value || typeof value !== 'object' || Array.isArray(value)) return {};
  const out: Compound = {};
  for (const [key, item] of Object.entries(value as Record<string, unknown>)) {
    out[key] = typeof item === 'string' ? item : item === null || item === undefined ? '' : String(item);
  }
  return out;
}

/** The text with item `index` set to `value`, keys in ascending numeric order. */
export function setCompoundItem(text: string | null | undefined, index: number, value: string): string {
  const items = parseCompound(text);
  items[String(index)] = value;
  const keys = Object.keys(items).sort((a, b) => Number(a) - Number(b) || a.localeCompare(b));
  // Keys that read as array indices keep their numeric order in a JS object anyway;
  // building it in sorted order keeps any other key in a fixed place too.
  const ordered: Compound = {};
  for (const key of keys) ordered[key] = items[key];
  return JSON.stringify(ordered);
}
