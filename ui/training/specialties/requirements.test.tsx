import { render } from '@testing-library/react';
import { Requirements } from './Requirements';
import { requirementsFor } from './requirements';
import { sanitizeRequirements } from './sanitize';

function shown(conteudo: string) {
  const nodes = requirementsFor(conteudo);
  if (!nodes) return null;
  return render(<Requirements nodes={nodes} />).container;
}

function attributeNames(root: Element): string[] {
  return [...root.querySelectorAll('*')].flatMap((el) => [...el.attributes].map((a) => a.name.toLowerCase()));
}

describe('requirements shown for a record', () => {
  test.each(['', '   ', '\n\t', '<script>alert(1)</script>', '<style>p{}</style>  ', '&nbsp;'])(
    'blank or only removable content %j gives nothing to show',
    (conteudo) => {
      expect(requirementsFor(conteudo)).toBeNull();
    },
  );

  test('markup that shows nothing once made safe gives nothing to show', () => {
    expect(requirementsFor('<iframe src="x"></iframe>')).toBeNull();
  });

  test.each([
    ['quoted handler', '<p onclick="alert(1)" onmouseover=\'x()\'>Texto</p>', 'Texto'],
    ['unquoted handler', '<p onclick=alert(1)>Texto</p>', 'Texto'],
    ['handler after a slash', '<img/onerror=alert(1) src="x.png">Texto', 'Texto'],
    ['svg handler', '<svg><image href="x" onload=alert(1)></image></svg>Texto', 'Texto'],
    ['quoted link', '<a href="https://exemplo.org" target="_blank">Texto</a>', 'Texto'],
    ['unquoted link', '<a href=javascript:alert(1)>Texto</a>', 'Texto'],
  ])('%s: the text stays, nothing can run or lead away', (_name, conteudo, text) => {
    const root = shown(conteudo)!;
    expect(root.textContent).toContain(text);
    const names = attributeNames(root);
    expect(names.filter((n) => n.startsWith('on'))).toEqual([]);
    expect(names).not.toContain('href');
    expect(names).not.toContain('target');
    expect(root.querySelector('script, svg, iframe')).toBeNull();
  });

  test.each([
    ['<img/onerror=alert(1) src=x>', '<img'],
    ['<p onclick=alert(1)>Texto</p>', 'Texto'],
    ['<a href=javascript:alert(1)>Texto</a>', 'Texto'],
  ])('the sanitizer stops what the cleaning lets through in %s', (markup, kept) => {
    const out = sanitizeRequirements(markup);
    expect(out).not.toMatch(/\son\w+\s*=|href|javascript/i);
    expect(out).toContain(kept);
  });

  test('items are numbered by position and sub-items lettered', () => {
    const root = shown(
      `<ol start="3"><li>Conhecer <b>três</b> nós.</li><li>Fazer:<ol style="list-style-type: lower-alpha"><li>um laço;</li><li>uma volta.</li></ol></li></ol>` +
        `<ol><li>Depois</li></ol><p>Observação com <a href="x">link</a>.</p>`,
    )!;
    expect([...root.querySelectorAll('.req-number')].map((e) => e.textContent)).toEqual(['1', '2']);
    expect([...root.querySelectorAll('.req-letter')].map((e) => e.textContent)).toEqual(['a)', 'b)', 'a)']);
    expect(root.querySelector('.req-bold')?.textContent).toBe('três');
    expect(root.querySelector('.req-paragraph')?.textContent).toBe('Observação com link.');
    expect(root.querySelector('.req-link')?.textContent).toBe('link');
    expect(root.querySelector('ol[start]')).toBeNull();
  });

  test('&nbsp; shows as a plain blank', () => {
    expect(shown('<p>a&nbsp;b</p>')!.textContent).toBe('a b');
  });
});
