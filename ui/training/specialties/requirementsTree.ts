// The cleaned requirement markup is not handed to the DOM as HTML: it is read into
// this small tree, which carries the screen's own numbering, and rendered as React
// elements. Only tags and attributes known here make it into the tree.

export interface RequirementItem {
  /** "1", "2", … for a numbered list, "a)", "b)", … for a lettered one; null for
   *  stray content written directly inside a list. */
  label: string | null;
  children: RequirementNode[];
}

export type RequirementNode =
  | { kind: 'text'; text: string }
  | { kind: 'element'; tag: string; attrs: Record<string, string>; children: RequirementNode[] }
  | { kind: 'list'; tag: 'ol' | 'ul'; lettered: boolean; items: RequirementItem[] };

const SHOWN_TAGS = new Set([
  'p', 'br', 'hr', 'div', 'span', 'blockquote', 'pre', 'code',
  'strong', 'b', 'em', 'i', 'u', 's', 'sub', 'sup', 'small', 'mark',
  'dl', 'dt', 'dd', 'a',
  'h1', 'h2', 'h3', 'h4', 'h5', 'h6',
  'table', 'caption', 'thead', 'tbody', 'tfoot', 'tr', 'th', 'td',
  'img',
]);

const SHOWN_ATTRS: Record<string, readonly string[]> = {
  img: ['src', 'alt', 'title', 'width', 'height'],
  td: ['colspan', 'rowspan', 'title'],
  th: ['colspan', 'rowspan', 'title'],
};
const COMMON_ATTRS = ['title'];

export const VOID_TAGS = new Set(['br', 'hr', 'img']);
// Table parts whose blank text would not be valid content of the element.
const TABLE_PARTS = new Set(['TABLE', 'THEAD', 'TBODY', 'TFOOT', 'TR']);

/** "a", "b", … "z", "aa", "ab", … for position 1, 2, … */
export function letterFor(position: number): string {
  let n = position;
  let out = '';
  while (n > 0) {
    n -= 1;
    out = String.fromCharCode(97 + (n % 26)) + out;
    n = Math.floor(n / 26);
  }
  return out;
}

function isList(node: Node): boolean {
  return node.nodeType === Node.ELEMENT_NODE && ['OL', 'UL'].includes((node as Element).tagName.toUpperCase());
}

function isBlankText(node: Node): boolean {
  return node.nodeType === Node.TEXT_NODE && (node.textContent ?? '').trim() === '';
}

function attributesOf(element: Element, tag: string): Record<string, string> {
  const allowed = SHOWN_ATTRS[tag] ?? COMMON_ATTRS;
  const attrs: Record<string, string> = {};
  for (const name of allowed) {
    const value = element.getAttribute(name);
    if (value !== null) attrs[name] = value;
  }
  return attrs;
}

function listNode(list: Element, lettered: boolean): RequirementNode {
  const items: RequirementItem[] = [];
  let position = 0;
  for (const child of Array.from(list.childNodes)) {
    if (isBlankText(child) || child.nodeType === Node.COMMENT_NODE) continue;
    if (child.nodeType === Node.ELEMENT_NODE && (child as Element).tagName.toUpperCase() === 'LI') {
      position += 1;
      items.push({ label: lettered ? `${letterFor(position)})` : String(position), children: childrenOf(child, true) });
    } else {
      // A list written straight inside another list belongs to the item before it.
      items.push({ label: null, children: convert(child, true) });
    }
  }
  const tag = list.tagName.toLowerCase() === 'ul' ? 'ul' : 'ol';
  return { kind: 'list', tag, lettered, items };
}

/**
 * Converts the children of `parent`. A list is lettered when it sits inside an item;
 * outside items, a list that directly follows a list of the same kind (blank text
 * between them does not count) continues it as lettered sub-items.
 */
function childrenOf(parent: Node, inItem: boolean): RequirementNode[] {
  const out: RequirementNode[] = [];
  let previousList: string | null = null;
  for (const child of Array.from(parent.childNodes)) {
    if (child.nodeType === Node.COMMENT_NODE) continue;
    if (isBlankText(child)) {
      if (!TABLE_PARTS.has(parent.nodeName)) out.push(...convert(child, inItem));
      continue;
    }
    if (isList(child)) {
      const tag = (child as Element).tagName.toLowerCase();
      out.push(listNode(child as Element, inItem || previousList === tag));
      previousList = tag;
      continue;
    }
    previousList = null;
    out.push(...convert(child, inItem));
  }
  return out;
}

function convert(node: Node, inItem: boolean): RequirementNode[] {
  if (node.nodeType === Node.TEXT_NODE) return [{ kind: 'text', text: node.textContent ?? '' }];
  if (node.nodeType !== Node.ELEMENT_NODE) return [];
  const element = node as Element;
  if (isList(element)) return [listNode(element, inItem)];
  const tag = element.tagName.toLowerCase();
  const children = VOID_TAGS.has(tag) ? [] : childrenOf(element, inItem);
  // Markup outside the known set shows its content without its own element.
  if (!SHOWN_TAGS.has(tag)) return children;
  return [{ kind: 'element', tag, attrs: attributesOf(element, tag), children }];
}

/** Reads sanitized requirement markup into the tree the screen renders. */
export function requirementsTree(html: string): RequirementNode[] {
  if (html === '') return [];
  const doc = new DOMParser().parseFromString(html, 'text/html');
  return childrenOf(doc.body, false);
}

/** Whether the tree shows anything at all: some text or an image. */
export function hasContent(nodes: readonly RequirementNode[]): boolean {
  return nodes.some((node) => {
    if (node.kind === 'text') return node.text.trim() !== '';
    if (node.kind === 'list') return node.items.some((item) => hasContent(item.children));
    return node.tag === 'img' || hasContent(node.children);
  });
}
