// What the account screen computes from the account record and the personal data.

export interface Account {
  nome?: string;
  matricula?: number | string;
  email?: string;
  telefone?: string;
  endereco?: string;
  ano_nascimento?: string;
  unidade?: string;
  funcao?: string;
  codigo_clube?: string | null;
  totp_enabled?: boolean;
  [field: string]: unknown;
}

export interface BasicForm {
  nome: string;
  email: string;
  endereco: string;
  telefone: string;
}

const COMPLETENESS_FIELDS = ['nome', 'email', 'telefone', 'endereco', 'unidade', 'funcao'] as const;

function isSet(value: unknown): boolean {
  return value !== null && value !== undefined && String(value).trim() !== '';
}

/** Share of the six basic fields that hold a value, as a whole percentage (halves up). */
export function completeness(account: Account): number {
  const set = COMPLETENESS_FIELDS.filter((key) => isSet(account[key])).length;
  return Math.round((set / COMPLETENESS_FIELDS.length) * 100);
}

export function basicFormOf(account: Account): BasicForm {
  const text = (value: unknown) => (value === null || value === undefined ? '' : String(value));
  return { nome: text(account.nome), email: text(account.email), endereco: text(account.endereco), telefone: text(account.telefone) };
}

/** Secrets never shown, whatever the back-end sends. */
const HIDDEN = new Set(['senha', 'senha_hash', 'totp_secret']);

const LABELS: Record<string, string> = {
  cpf: 'CPF',
  rg: 'RG',
  data_nascimento: 'Data de nascimento',
  ano_nascimento: 'Ano de nascimento',
  sexo: 'Sexo',
  genero: 'Gênero',
  telefone: 'Telefone',
  celular: 'Celular',
  endereco: 'Endereço',
  bairro: 'Bairro',
  cidade: 'Cidade',
  estado: 'Estado',
  cep: 'CEP',
  tipo_sanguineo: 'Tipo sanguíneo',
  nome_responsavel: 'Responsável',
  telefone_responsavel: 'Telefone do responsável',
};

/** The label of a personal-data key; unknown keys read as their words, each capitalised. */
export function fieldLabel(key: string): string {
  return (
    LABELS[key] ??
    key
      .split('_')
      .filter((word) => word !== '')
      .map((word) => word[0].toLocaleUpperCase('pt-BR') + word.slice(1))
      .join(' ')
  );
}

/** The personal-data keys the screen shows, in the answer's own order. */
export function shownFields(dados: Record<string, unknown>): string[] {
  return Object.keys(dados).filter((key) => !HIDDEN.has(key));
}

/** The personal form: every shown field's value as text. */
export function personalFormOf(dados: Record<string, unknown>): Record<string, string> {
  const form: Record<string, string> = {};
  for (const key of shownFields(dados)) form[key] = valueText(dados[key]);
  return form;
}

export function valueText(value: unknown): string {
  return value === null || value === undefined ? '' : String(value);
}

/** A read-only value, or "Não informado" when it is empty. */
export function shownValue(value: unknown): string {
  const text = valueText(value);
  return text === '' ? 'Não informado' : text;
}

export const MIN_PASSWORD = 6;
