/** Lower-casing by Portuguese rules, used by every search and text match. */
export function lowerPt(text: string): string {
  return text.toLocaleLowerCase('pt-BR');
}
