import { createElement, type ReactNode } from 'react';
import type { RequirementItem, RequirementNode } from './requirementsTree';
import { VOID_TAGS } from './requirementsTree';

// React spells these attributes differently from the markup.
const REACT_ATTR: Record<string, string> = { colspan: 'colSpan', rowspan: 'rowSpan' };

function reactAttrs(attrs: Record<string, string>): Record<string, string> {
  const out: Record<string, string> = {};
  for (const [name, value] of Object.entries(attrs)) out[REACT_ATTR[name] ?? name] = value;
  return out;
}

function renderItem(item: RequirementItem, lettered: boolean, key: number): ReactNode {
  if (item.label === null) {
    return (
      <li key={key} className="req-loose">
        {renderNodes(item.children)}
      </li>
    );
  }
  return (
    <li key={key} className={lettered ? 'req-subitem' : 'req-item'}>
      <span className={lettered ? 'req-letter' : 'req-number'}>{item.label}</span>
      <div className="req-body">{renderNodes(item.children)}</div>
    </li>
  );
}

function renderNode(node: RequirementNode, key: number): ReactNode {
  switch (node.kind) {
    case 'text':
      return node.text;
    case 'list':
      return createElement(
        node.tag,
        { key, className: node.lettered ? 'req-sublist' : 'req-list' },
        node.items.map((item, i) => renderItem(item, node.lettered, i)),
      );
    case 'element': {
      const props: Record<string, unknown> = { key, ...reactAttrs(node.attrs) };
      if (node.tag === 'p') props.className = 'req-paragraph';
      else if (node.tag === 'strong' || node.tag === 'b') props.className = 'req-bold';
      // A link keeps its text and its look; it never gets a target.
      else if (node.tag === 'a') return <a key={key} className="req-link">{renderNodes(node.children)}</a>;
      else if (node.tag === 'img') props.loading = 'lazy';
      if (VOID_TAGS.has(node.tag)) return createElement(node.tag, props);
      return createElement(node.tag, props, ...renderNodes(node.children));
    }
  }
}

function renderNodes(nodes: readonly RequirementNode[]): ReactNode[] {
  return nodes.map((node, i) => renderNode(node, i));
}

export function Requirements({ nodes }: { nodes: readonly RequirementNode[] }) {
  return <div className="req-content">{renderNodes(nodes)}</div>;
}
