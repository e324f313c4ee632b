import type { Member } from '../../core/api/member';
import { lowerPt } from '../../core/text/lowerPt';
import { shortDate } from '../../core/text/shortDate';

export interface Movement {
  id: number | string;
  tipo?: string;
  valor?: number | string | null;
  categoria?: string | null;
  descricao?: string | null;
  unidade?: string | null;
  data?: string | null;
}

export interface FeePayment {
  id: number | string;
  matricula?: number | string;
  nome?: string | null;
  unidade?: string | null;
  periodo?: string;
  pago_em?: string | null;
  valor?: number | string | null;
}

export type Tab = 'movimentos' | 'mensalidades';
export type TypeFilter = 'todos' | 'receita' | 'despesa';

export const TABS: readonly (readonly [Tab, string])[] = [
  ['movimentos', 'Movimentações'],
  ['mensalidades', 'Mensalidades'],
];

export const TYPE_FILTERS: readonly (readonly [TypeFilter, string])[] = [
  ['todos', 'Todas'],
  ['receita', 'Receitas'],
  ['despesa', 'Despesas'],
];

export interface MovementForm {
  tipo: string;
  valor: string;
  categoria: string;
  descricao: string;
  unidade: string;
}

export interface FeeForm {
  matricula: string;
  valor: string;
  periodo: string;
}

/** The month a new fee is for: today's UTC month, taken once when the page starts. */
export const START_PERIOD = new Date().toISOString().slice(0, 7);

/** A unit treasurer's movements are always their own unit's (exact role text). */
export function isUnitTreasurer(funcao: string | null | undefined): boolean {
  return funcao === 'Tesoureiro de Unidade';
}

/** An amount as a number: numeric texts are read, anything absent, empty or unreadable is 0. */
export function amountOf(valor: number | string | null | undefined): number {
  if (valor === null || valor === undefined || valor === '') return 0;
  const n = Number(valor);
  return Number.isFinite(n) ? n : 0;
}

export const isIncome = (m: Movement) => m.tipo === 'receita';

export interface Totals {
  income: number;
  expenses: number;
  balance: number;
}

/** Over every loaded movement; anything that is not income is an expense. */
export function totals(movements: readonly Movement[]): Totals {
  // Summed in cents, so that a long list of amounts with cents adds up exactly.
  let income = 0;
  let expenses = 0;
  for (const m of movements) {
    const cents = Math.round(amountOf(m.valor) * 100);
    if (isIncome(m)) income += cents;
    else expenses += cents;
  }
  return { income: income / 100, expenses: expenses / 100, balance: (income - expenses) / 100 };
}

const BRL = new Intl.NumberFormat('pt-BR', { style: 'currency', currency: 'BRL' });

/** R$ 1.234,56 (the engine puts a no-break space after the sign), -R$ 5,00 when negative. */
export function formatBRL(value: number): string {
  return BRL.format(value);
}

export function visibleMovements(movements: readonly Movement[], search: string, filter: TypeFilter): Movement[] {
  const needle = lowerPt(search);
  return movements.filter((m) => {
    if (filter !== 'todos' && m.tipo !== filter) return false;
    if (!needle) return true;
    return lowerPt([m.descricao ?? '', m.categoria ?? '', m.unidade ?? ''].join(' ')).includes(needle);
  });
}

export function movementHeading(m: Movement): string {
  return m.descricao || m.categoria || 'Movimentação';
}

export function movementMeta(m: Movement): string {
  return `${m.categoria || 'Sem categoria'} · ${m.unidade || 'Clube'} · ${shortDate(m.data)}`;
}

/** "+ R$ 10,00" for income, "− R$ 10,00" (U+2212) for anything else. */
export function signedAmount(m: Movement): string {
  return `${isIncome(m) ? '+' : '\u2212'} ${formatBRL(amountOf(m.valor))}`;
}

export function deletePrompt(m: Movement): string {
  return `Excluir a movimentação \u201C${m.descricao || m.categoria || ''}\u201D?`;
}

export function feeHeading(f: FeePayment): string {
  return f.nome || `Matrícula ${f.matricula ?? ''}`;
}

export function feeMeta(f: FeePayment): string {
  return `${f.unidade || 'Sem unidade'} · Período ${f.periodo ?? ''}`;
}

export function emptyMovementForm(member: Member | null): MovementForm {
  const own = isUnitTreasurer(member?.funcao) ? String(member?.unidade ?? '') : '';
  return { tipo: 'receita', valor: '', categoria: '', descricao: '', unidade: own };
}

export function movementFormOf(m: Movement): MovementForm {
  return {
    tipo: m.tipo ?? '',
    valor: m.valor === null || m.valor === undefined ? '' : String(m.valor),
    categoria: m.categoria ?? '',
    descricao: m.descricao ?? '',
    unidade: m.unidade ?? '',
  };
}

export function movementBody(form: MovementForm): Record<string, unknown> {
  return { ...form, valor: Number(form.valor) };
}

export const emptyFeeForm = (): FeeForm => ({ matricula: '', valor: '', periodo: START_PERIOD });

/** A registration number typed as digits only; what else is typed is refused before sending. */
export function matriculaProblem(typed: string): string {
  return /^\d{1,15}$/.test(typed.trim()) ? '' : 'Informe a matrícula apenas com números.';
}

export function feeBody(form: FeeForm): Record<string, unknown> {
  return { matricula: Number(form.matricula.trim()), valor: Number(form.valor), periodo: form.periodo };
}
