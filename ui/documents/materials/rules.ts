import { lowerPt } from '../../core/text/lowerPt';
import { isPublisher } from '../shared/roles';

export type Id = number | string;

export interface Material {
  id: Id;
  titulo?: string;
  descricao?: string;
  categoria?: string;
  link?: string;
  publico?: string;
  unidade?: string;
  nome_autor?: string;
}

export const ALL = 'Todos';
export const isManager = isPublisher;

export const categoryOf = (m: Material) => m.categoria || 'Geral';

/** "Todos", then each category in the order it first appears. */
export function categories(list: readonly Material[]): string[] {
  const seen: string[] = [];
  for (const m of list) {
    const c = categoryOf(m);
    if (!seen.includes(c)) seen.push(c);
  }
  return [ALL, ...seen];
}

export interface Counters {
  total: number;
  categories: number;
  unit: number;
}

export function counters(list: readonly Material[]): Counters {
  return {
    total: list.length,
    categories: Math.max(0, categories(list).length - 1),
    unit: list.filter((m) => m.publico === 'unidade').length,
  };
}

export function visibleMaterials(list: readonly Material[], category: string, search: string): Material[] {
  const needle = lowerPt(search.trim());
  return list.filter((m) => {
    if (category !== ALL && categoryOf(m) !== category) return false;
    if (needle === '') return true;
    return lowerPt(`${m.titulo ?? ''} ${m.descricao ?? ''} ${m.nome_autor ?? ''}`).includes(needle);
  });
}

/** The screen's own check before sending: the trimmed link starts with http:// or https://. */
export function isCompleteLink(link: string): boolean {
  return /^https?:\/\//i.test(link.trim());
}

export const INCOMPLETE_LINK = 'Informe um link completo, começando com http:// ou https://.';

export interface Draft {
  titulo: string;
  descricao: string;
  categoria: string;
  link: string;
  publico: string;
  unidade: string;
}

export const BLANK_DRAFT: Draft = { titulo: '', descricao: '', categoria: 'Geral', link: '', publico: 'clube', unidade: '' };

export const GUIDE_STEPS: readonly (readonly [string, string, string])[] = [
  ['01', 'Prepare no Canva', 'Coloque o material no Canva e faça as modificações necessárias para deixá-lo adequado ao clube.'],
  ['02', 'Abra o compartilhamento', 'Clique em \u201CCompartilhar\u201D e encontre a configuração de nível de acesso.'],
  [
    '03',
    'Libere pelo link',
    'Selecione \u201CQualquer um com o link pode acessar\u201D. Sem isso, os membros não conseguirão abrir o arquivo.',
  ],
  ['04', 'Copie e publique', 'Copie o link disponibilizado pelo Canva e cole no campo \u201CLink do arquivo\u201D.'],
];
