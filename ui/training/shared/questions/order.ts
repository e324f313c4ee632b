// The right column of a matching question is stored in the order of the answer
// key; showing it that way would give the answer away. It is shown in an order
// drawn from a seed picked when the question is opened, so it stays put while the
// member answers and says nothing about the key.

function hash(text: string, seed: number): number {
  let h = (seed ^ 0x9e3779b9) >>> 0;
  for (let i = 0; i < text.length; i++) {
    h = Math.imul(h ^ text.charCodeAt(i), 0x85ebca6b) >>> 0;
    h = (h ^ (h >>> 13)) >>> 0;
  }
  return Math.imul(h ^ (h >>> 16), 0xc2b2ae35) >>> 0;
}

/** `items` in an order fixed by `seed`; the same seed gives the same order. */
export function seededOrder(items: readonly string[], seed: number): string[] {
  return items
    .map((item, index) => ({ item, index, key: hash(item, seed) }))
    .sort((a, b) => a.key - b.key || a.index - b.index)
    .map((e) => e.item);
}

export function newOrderSeed(): number {
  return Math.floor(Math.random() * 0xffffffff);
}
