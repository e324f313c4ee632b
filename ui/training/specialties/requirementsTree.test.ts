import { letterFor, requirementsTree, type RequirementNode } from './requirementsTree';

/** The labels of every list in the tree, depth-first, one array per list. */
function labels(nodes: readonly RequirementNode[]): string[][] {
  const out: string[][] = [];
  const walk = (list: readonly RequirementNode[]) => {
    for (const node of list) {
      if (node.kind === 'list') {
        out.push(node.items.map((item) => item.label ?? '·'));
        node.items.forEach((item) => walk(item.children));
      } else if (node.kind === 'element') walk(node.children);
    }
  };
  walk(nodes);
  return out;
}

const ALPHA = 'style="list-style-type: lower-alpha"';

describe('requirement numbering', () => {
  test.each([
    ['top-level items by position', '<ol><li>a</li><li>b</li><li>c</li></ol>', [['1', '2', '3']]],
    ['a declared start is ignored', '<ol start="3"><li>a</li><li>b</li></ol>', [['1', '2']]],
    ['unordered top-level lists are numbered too', '<ul><li>a</li><li>b</li></ul>', [['1', '2']]],
    [
      'a list inside an item is lettered',
      `<ol><li>a<ol ${ALPHA}><li>x</li><li>y</li></ol></li><li>b</li></ol>`,
      [['1', '2'], ['a)', 'b)']],
    ],
    [
      'lists at any depth are lettered, whatever their kind',
      '<ol><li>a<ul><li>x<ol><li>p</li><li>q</li><li>r</li></ol></li></ul></li></ol>',
      [['1'], ['a)'], ['a)', 'b)', 'c)']],
    ],
    [
      'a list inside a paragraph of an item is still inside the item',
      '<ol><li><div>intro<ol><li>x</li></ol></div></li></ol>',
      [['1'], ['a)']],
    ],
    [
      'a top-level list right after one of the same kind continues as sub-items',
      '<ol><li>a</li><li>b</li></ol>\n<ol start="3"><li>x</li><li>y</li></ol><ol><li>z</li></ol>',
      [['1', '2'], ['a)', 'b)'], ['a)']],
    ],
    ['a list of the other kind starts its own numbering', '<ol><li>a</li></ol><ul><li>x</li><li>y</li></ul>', [['1'], ['1', '2']]],
    ['text between two lists separates them', '<ol><li>a</li></ol><p>Depois:</p><ol><li>x</li></ol>', [['1'], ['1']]],
    ['stray markup inside a list keeps its place without a number', '<ol><li>a</li><ol><li>x</li></ol><li>b</li></ol>', [['1', '·', '2'], ['a)']]],
  ])('%s', (_name, html, expected) => {
    expect(labels(requirementsTree(html))).toEqual(expected);
  });

  test.each([
    [1, 'a'],
    [3, 'c'],
    [26, 'z'],
    [27, 'aa'],
    [28, 'ab'],
  ])('letter for position %i is %s', (position, letter) => {
    expect(letterFor(position)).toBe(letter);
  });
});

describe('requirement markup', () => {
  test('paragraphs, bold, line breaks and other markup become elements of the same tag', () => {
    const tree = requirementsTree('<p>Ler <strong>com atenção</strong><br>e <i>anotar</i></p><h4>Nota</h4>');
    expect(tree).toEqual([
      {
        kind: 'element',
        tag: 'p',
        attrs: {},
        children: [
          { kind: 'text', text: 'Ler ' },
          { kind: 'element', tag: 'strong', attrs: {}, children: [{ kind: 'text', text: 'com atenção' }] },
          { kind: 'element', tag: 'br', attrs: {}, children: [] },
          { kind: 'text', text: 'e ' },
          { kind: 'element', tag: 'i', attrs: {}, children: [{ kind: 'text', text: 'anotar' }] },
        ],
      },
      { kind: 'element', tag: 'h4', attrs: {}, children: [{ kind: 'text', text: 'Nota' }] },
    ]);
  });

  test('only known attributes are carried, and unknown elements give only their content', () => {
    const tree = requirementsTree(
      '<table><tr><td colspan="2" style="color:red" class="x">c</td></tr></table><font color="red">t</font>',
    );
    const cell = (((tree[0] as { children: RequirementNode[] }).children[0] as { children: RequirementNode[] })
      .children[0] as { children: RequirementNode[] }).children[0];
    expect(cell).toEqual({ kind: 'element', tag: 'td', attrs: { colspan: '2' }, children: [{ kind: 'text', text: 'c' }] });
    expect(tree[1]).toEqual({ kind: 'text', text: 't' });
  });
});
