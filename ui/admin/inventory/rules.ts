import type { Member } from '../../core/api/member';
import { lowerPt } from '../../core/text/lowerPt';
import { shortDate } from '../../core/text/shortDate';

export interface Item {
  id: number | string;
  nome?: string | null;
  descricao?: string | null;
  quantidade?: number | string | null;
  unidade?: string | null;
}

export type WithdrawalStatus = 'pendente' | 'aprovado' | 'rejeitado';

export interface Withdrawal {
  id: number | string;
  item_nome?: string | null;
  membro_matricula?: number | string | null;
  membro_nome?: string | null;
  quantidade?: number | string | null;
  unidade?: string | null;
  nome_solicitante?: string | null;
  criado_em?: string | null;
  status?: string;
}

export type Tab = 'estoque' | 'retiradas';
export type StatusFilter = 'todos' | WithdrawalStatus;

export const TABS: readonly (readonly [Tab, string])[] = [
  ['estoque', 'Inventário'],
  ['retiradas', 'Retiradas'],
];

export const STATUS_FILTERS: readonly (readonly [StatusFilter, string])[] = [
  ['todos', 'Todos os status'],
  ['pendente', 'Pendentes'],
  ['aprovado', 'Aprovadas'],
  ['rejeitado', 'Rejeitadas'],
];

export interface ItemForm {
  nome: string;
  descricao: string;
  quantidade: string;
  unidade: string;
}

export interface WithdrawalForm {
  item_id: string;
  membro_matricula: string;
  membro_nome: string;
  quantidade: string;
}

export const EMPTY_WITHDRAWAL_FORM: WithdrawalForm = { item_id: '', membro_matricula: '', membro_nome: '', quantidade: '1' };

/** A unit storekeeper's items are always their own unit's (exact role text). */
export function isUnitStorekeeper(funcao: string | null | undefined): boolean {
  return funcao === 'Almoxarife de Unidade';
}

const APPROVER = /conselheiro|diretor|administrador master/i;

export function isApprover(funcao: string | null | undefined): boolean {
  return APPROVER.test(String(funcao ?? ''));
}

/** Units in stock as a number: numeric texts are read, anything absent or unreadable is 0. */
export function stockOf(item: Item): number {
  const n = Number(item.quantidade ?? 0);
  return Number.isFinite(n) ? n : 0;
}

export const inStock = (item: Item) => stockOf(item) > 0;

export interface Summary {
  types: number;
  units: number;
  pending: number;
  approved: number;
}

export function summary(items: readonly Item[], withdrawals: readonly Withdrawal[]): Summary {
  return {
    types: items.length,
    units: items.reduce((sum, item) => sum + stockOf(item), 0),
    pending: withdrawals.filter((w) => w.status === 'pendente').length,
    approved: withdrawals.filter((w) => w.status === 'aprovado').length,
  };
}

export function visibleItems(items: readonly Item[], search: string): Item[] {
  const needle = lowerPt(search);
  if (!needle) return [...items];
  return items.filter((i) => lowerPt([i.nome ?? '', i.descricao ?? '', i.unidade ?? ''].join(' ')).includes(needle));
}

export function visibleWithdrawals(list: readonly Withdrawal[], status: StatusFilter): Withdrawal[] {
  return status === 'todos' ? [...list] : list.filter((w) => w.status === status);
}

/** What the withdrawal dialog offers: items with stock, each with its count. */
export function itemOptions(items: readonly Item[]): { value: string; label: string }[] {
  return items.filter(inStock).map((i) => ({ value: String(i.id), label: `${i.nome ?? ''} (${i.quantidade ?? ''})` }));
}

export function itemDescription(item: Item): string {
  return item.descricao || 'Item cadastrado no patrimônio do clube.';
}

export function withdrawalWho(w: Withdrawal): string {
  return `${w.membro_nome || `Matrícula ${w.membro_matricula ?? ''}`} · ${w.quantidade ?? ''} unidade(s)`;
}

export function withdrawalWhere(w: Withdrawal): string {
  return `${w.unidade || 'Clube'} · solicitado por ${w.nome_solicitante || 'Não informado'} · ${shortDate(w.criado_em)}`;
}

export function deletePrompt(item: Item): string {
  return `Excluir \u201C${item.nome ?? ''}\u201D do estoque?`;
}

export function emptyItemForm(member: Member | null): ItemForm {
  const own = isUnitStorekeeper(member?.funcao) ? String(member?.unidade ?? '') : '';
  return { nome: '', descricao: '', quantidade: '0', unidade: own };
}

export function itemFormOf(item: Item): ItemForm {
  return {
    nome: item.nome ?? '',
    descricao: item.descricao ?? '',
    quantidade: item.quantidade === null || item.quantidade === undefined ? '' : String(item.quantidade),
    unidade: item.unidade ?? '',
  };
}

export function itemBody(form: ItemForm): Record<string, unknown> {
  return { ...form, quantidade: Number(form.quantidade) };
}

/** A registration number typed as digits only; what else is typed is refused before sending. */
export function matriculaProblem(typed: string): string {
  return /^\d{1,15}$/.test(typed.trim()) ? '' : 'Informe a matrícula do membro apenas com números.';
}

export function withdrawalBody(form: WithdrawalForm): Record<string, unknown> {
  return {
    item_id: Number(form.item_id),
    membro_matricula: Number(form.membro_matricula.trim()),
    membro_nome: form.membro_nome,
    quantidade: Number(form.quantidade),
  };
}
