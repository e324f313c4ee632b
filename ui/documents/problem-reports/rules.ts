import { lowerPt } from '../../core/text/lowerPt';
import { isMasterAdmin } from '../shared/roles';

export type Id = number | string;

export interface Report {
  id: Id;
  origem?: string;
  categoria?: string;
  prioridade?: string;
  titulo?: string;
  descricao?: string;
  passos?: string;
  status?: string;
  nome?: string;
  criado_em?: string;
}

export const isAdmin = isMasterAdmin;

type Options = readonly (readonly [string, string])[];

export const ORIGINS: Options = [
  ['desktop', 'Aplicativo Desktop'],
  ['android', 'Aplicativo Android'],
  ['site', 'Site QUARVO'],
  ['discord', 'Bot do Discord'],
];
export const CATEGORIES: Options = [
  ['bug', 'Erro ou bug'],
  ['sugestao', 'Sugestão'],
  ['duvida', 'Dúvida'],
  ['seguranca', 'Segurança'],
];
export const PRIORITIES: Options = [
  ['baixa', 'Baixa'],
  ['normal', 'Normal'],
  ['alta', 'Alta'],
  ['critica', 'Impede o uso'],
];

export type StatusFilter = 'todos' | 'recebido' | 'em_analise' | 'resolvido';
export const STATUS_FILTERS: readonly (readonly [StatusFilter, string])[] = [
  ['todos', 'Todos os status'],
  ['recebido', 'Recebidos'],
  ['em_analise', 'Em análise'],
  ['resolvido', 'Resolvidos'],
];

const CARD_ORIGINS: Record<string, string> = { desktop: 'Desktop', android: 'Android', discord: 'Fagulhabot' };

/** The origin as a card names it; the web site also stands for any unknown value. */
export const originTag = (origem: string | undefined) => CARD_ORIGINS[origem ?? ''] ?? 'Site QUARVO';

/** The status as its tag reads: the first underscore a space, the first letter a capital. */
export function statusLabel(status: string | undefined): string {
  const text = (status ?? '').replace('_', ' ');
  return text.charAt(0).toUpperCase() + text.slice(1);
}

export function priorityEdge(prioridade: string | undefined): 'alta' | 'critica' | 'normal' {
  return prioridade === 'alta' || prioridade === 'critica' ? prioridade : 'normal';
}

export interface Counters {
  total: number;
  analysing: number;
  solved: number;
  urgent: number;
}

export function counters(list: readonly Report[]): Counters {
  return {
    total: list.length,
    analysing: list.filter((r) => r.status === 'em_analise').length,
    solved: list.filter((r) => r.status === 'resolvido').length,
    urgent: list.filter((r) => r.prioridade === 'alta' || r.prioridade === 'critica').length,
  };
}

/** The search is used as typed, blanks included. */
export function visibleReports(list: readonly Report[], status: StatusFilter, search: string): Report[] {
  const needle = lowerPt(search);
  return list.filter((r) => {
    if (status !== 'todos' && r.status !== status) return false;
    return needle === '' || lowerPt(`${r.titulo ?? ''} ${r.descricao ?? ''} ${r.nome ?? ''}`).includes(needle);
  });
}

export interface Draft {
  origem: string;
  categoria: string;
  prioridade: string;
  titulo: string;
  descricao: string;
  passos: string;
}

export const BLANK_DRAFT: Draft = { origem: 'desktop', categoria: 'bug', prioridade: 'normal', titulo: '', descricao: '', passos: '' };
