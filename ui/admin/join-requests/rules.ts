// The direction's request queue: kinds, counters, filters and what a decision sends.

export type Status = 'pendente' | 'aprovado' | 'recusado';
export type StatusFilter = Status | 'todos';

export interface JoinRequest {
  id: number | string;
  tipo?: string | null;
  status?: string | null;
  nome?: string | null;
  matricula?: number | string | null;
  email?: string | null;
  criado_em?: string | null;
  dados_extras?: Record<string, unknown> | null;
}

export type Tone = 'entry' | 'unit' | 'exit' | 'change' | 'other';
export type Mark = 'log-in' | 'person' | 'log-out' | 'document';

export interface Kind {
  label: string;
  description: string;
  mark: Mark;
  tone: Tone;
}

export const KINDS: Record<string, Kind> = {
  entrada_clube: { label: 'Entrada no clube', description: 'Novo usuário solicitando vínculo com o clube.', mark: 'log-in', tone: 'entry' },
  entrada_unidade: { label: 'Entrada em unidade', description: 'Membro solicitando entrada ou transferência de unidade.', mark: 'person', tone: 'unit' },
  saida_clube: { label: 'Saída do clube', description: 'Membro solicitando o encerramento do vínculo com o clube.', mark: 'log-out', tone: 'exit' },
  alteracao_dados: { label: 'Modificação de dados', description: 'Pedido para atualizar informações cadastrais.', mark: 'document', tone: 'change' },
};

export const STATUS_FILTERS: readonly (readonly [StatusFilter, string])[] = [
  ['pendente', 'Pendentes'],
  ['aprovado', 'Aprovadas'],
  ['recusado', 'Recusadas'],
  ['todos', 'Todas'],
];

export function kindOf(tipo: string | null | undefined): Kind {
  const known = tipo ? KINDS[tipo] : undefined;
  if (known) return known;
  return {
    label: tipo ? tipo.replace(/_/g, ' ') : 'Outra solicitação',
    description: 'Solicitação administrativa do clube.',
    mark: 'document',
    tone: 'other',
  };
}

/** An absent status counts as pending everywhere. */
export function statusOf(r: JoinRequest): string {
  return r.status || 'pendente';
}

export const isPending = (r: JoinRequest) => statusOf(r) === 'pendente';

export interface Counters {
  pending: number;
  entries: number;
  changes: number;
  exits: number;
}

export function counters(list: readonly JoinRequest[]): Counters {
  const pending = list.filter(isPending);
  const of = (...tipos: string[]) => pending.filter((r) => tipos.includes(r.tipo ?? '')).length;
  return {
    pending: pending.length,
    entries: of('entrada_clube', 'entrada_unidade'),
    changes: of('alteracao_dados'),
    exits: of('saida_clube'),
  };
}

export function visibleRequests(list: readonly JoinRequest[], status: StatusFilter, kind: string, search: string): JoinRequest[] {
  const needle = search.toLowerCase();
  return list.filter((r) => {
    if (status !== 'todos' && statusOf(r) !== status) return false;
    if (kind !== 'todos' && r.tipo !== kind) return false;
    if (!needle) return true;
    const hay = [r.nome ?? '', r.matricula ?? '', r.email ?? ''].map(String).join(' ').toLowerCase();
    return hay.includes(needle);
  });
}

export interface DecisionFields {
  unit: string;
  role: string;
  reason: string;
}

const textOf = (value: unknown) => (value === null || value === undefined ? '' : String(value));

/** Unit and role proposed when a decision opens: what the request asked for, else no unit and "Desbravador". */
export function prefill(r: JoinRequest): DecisionFields {
  const extras = r.dados_extras ?? {};
  const role = textOf(extras.funcao);
  return { unit: textOf(extras.unidade), role: role || 'Desbravador', reason: '' };
}

/** The approval body: empty unit or role go as null; every kind sends both. */
export function approvalBody(fields: DecisionFields): Record<string, unknown> {
  return { unidade: fields.unit || null, cargo: fields.role || null, approved_from: 'quarvo' };
}

/** The facts of the detail dialog: the extra data in its own order, underscores as blanks, null as "—". */
export function extraFacts(r: JoinRequest): [string, string][] {
  return Object.entries(r.dados_extras ?? {}).map(([key, value]) => [
    key.replace(/_/g, ' '),
    value === null || value === undefined || value === '' ? '—' : typeof value === 'object' ? JSON.stringify(value) : String(value),
  ]);
}
