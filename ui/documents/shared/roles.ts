import { lowerPt } from '../../core/text/lowerPt';

const has = (funcao: string | null | undefined, words: readonly string[]) => {
  const role = lowerPt(String(funcao ?? ''));
  return words.some((word) => role.includes(word));
};

/** Who publishes and removes notices and materials: the direction and the club's officers. */
export function isPublisher(funcao: string | null | undefined): boolean {
  return has(funcao, ['diretor', 'administrador master', 'de clube']);
}

/** The one who follows every problem report. */
export function isMasterAdmin(funcao: string | null | undefined): boolean {
  return has(funcao, ['administrador master']);
}
