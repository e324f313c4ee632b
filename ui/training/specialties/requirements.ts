import { clean } from '../../core/text/clean';
import { hasContent, requirementsTree, type RequirementNode } from './requirementsTree';
import { sanitizeRequirements } from './sanitize';

/**
 * What the requirements panel shows for a record's `conteudo`: the tree to render, or
 * null for "Conteúdo indisponível." — when the cleaning leaves nothing, and also when
 * the sanitizer leaves nothing visible (markup that was only an unsafe element).
 */
export function requirementsFor(conteudo: string | null | undefined): RequirementNode[] | null {
  const cleaned = clean(conteudo);
  if (cleaned === '') return null;
  const tree = requirementsTree(sanitizeRequirements(cleaned));
  return hasContent(tree) ? tree : null;
}
