import DOMPurify from 'dompurify';

// clean() only strips quoted handler and href attributes, so forms such as
// `<img/onerror=…>` or `onclick=x` without quotes get through it. This allow-list pass
// runs on the browser's own parser, which reads those forms the way the page would.
// Only text-formatting markup survives; no attribute can carry code or a link target.
const ALLOWED_TAGS = [
  'p', 'br', 'hr', 'div', 'span', 'blockquote', 'pre', 'code',
  'strong', 'b', 'em', 'i', 'u', 's', 'sub', 'sup', 'small', 'mark',
  'ol', 'ul', 'li', 'dl', 'dt', 'dd', 'a',
  'h1', 'h2', 'h3', 'h4', 'h5', 'h6',
  'table', 'caption', 'thead', 'tbody', 'tfoot', 'tr', 'th', 'td',
  'img',
];
const ALLOWED_ATTR = ['src', 'alt', 'title', 'width', 'height', 'colspan', 'rowspan'];

/** Requirement markup reduced to harmless formatting. */
export function sanitizeRequirements(html: string): string {
  return DOMPurify.sanitize(html, {
    ALLOWED_TAGS,
    ALLOWED_ATTR,
    ALLOW_DATA_ATTR: false,
    ALLOW_ARIA_ATTR: false,
  });
}
