/** The letters' form, its conversion into the body the back-end reads, filters, counters and tags. */

export type Id = number | string;

export interface Letter {
  id: Id;
  numero?: number | null;
  ano?: number | string | null;
  data?: string | null;
  cidade?: string | null;
  titulo?: string | null;
  assunto?: string | null;
  saudacao?: string | null;
  corpo?: string[] | null;
  destinatario_tratamento?: string | null;
  destinatario_nome?: string | null;
  destinatario_cargo?: string | null;
  destinatario_instituicao?: string | null;
  diretor_nome?: string | null;
  diretor_cargo?: string | null;
  nome_clube?: string | null;
  endereco_igreja?: string | null;
  telefone_contato?: string | null;
  tipo_clube?: string | null;
  pdf_gerado?: boolean | null;
  criado_em?: string | null;
  nome_criador?: string | null;
}

export interface LetterForm {
  titulo: string;
  numero: string;
  cidade: string;
  data: string;
  destinatario_tratamento: string;
  destinatario_nome: string;
  destinatario_cargo: string;
  destinatario_instituicao: string;
  assunto: string;
  saudacao: string;
  corpo: string;
  diretor_nome: string;
  diretor_cargo: string;
  nome_clube: string;
  endereco_igreja: string;
  telefone_contato: string;
  tipo_clube: string;
}

export const TREATMENTS = ['Ao Senhor', 'À Senhora', 'Ao Senhor(a)'] as const;
const DEFAULT_ROLE = 'Diretor do Clube de Desbravadores';

/** The UTC calendar date when the script loaded: new letters are dated with it. */
export const TODAY = new Date().toISOString().slice(0, 10);

export function blankForm(): LetterForm {
  return {
    titulo: '', numero: '', cidade: '', data: TODAY, destinatario_tratamento: 'Ao Senhor', destinatario_nome: '',
    destinatario_cargo: '', destinatario_instituicao: '', assunto: '', saudacao: '', corpo: '', diretor_nome: '',
    diretor_cargo: DEFAULT_ROLE, nome_clube: '', endereco_igreja: '', telefone_contato: '', tipo_clube: 'desbravadores',
  };
}

/** Paragraphs are separated by blank lines; a single line break stays inside its paragraph. */
export function splitParagraphs(text: string): string[] {
  return text
    .split(/\r?\n\s*\r?\n/)
    .map((p) => p.trim())
    .filter((p) => p !== '');
}

export function joinParagraphs(paragraphs: readonly string[] | null | undefined): string {
  return (paragraphs ?? []).join('\n\n');
}

export function formOf(letter: Letter): LetterForm {
  const text = (v: string | null | undefined) => v ?? '';
  return {
    titulo: text(letter.titulo),
    numero: letter.numero === null || letter.numero === undefined ? '' : String(letter.numero),
    cidade: text(letter.cidade),
    data: letter.data || TODAY,
    destinatario_tratamento: letter.destinatario_tratamento || 'Ao Senhor',
    destinatario_nome: text(letter.destinatario_nome),
    destinatario_cargo: text(letter.destinatario_cargo),
    destinatario_instituicao: text(letter.destinatario_instituicao),
    assunto: text(letter.assunto),
    saudacao: text(letter.saudacao),
    corpo: joinParagraphs(letter.corpo),
    diretor_nome: text(letter.diretor_nome),
    diretor_cargo: letter.diretor_cargo || DEFAULT_ROLE,
    nome_clube: text(letter.nome_clube),
    endereco_igreja: text(letter.endereco_igreja),
    telefone_contato: text(letter.telefone_contato),
    tipo_clube: letter.tipo_clube || 'desbravadores',
  };
}

/** The body sent on save: `numero` a number or left out, `corpo` a list of paragraphs. */
export function bodyOf(form: LetterForm): Record<string, unknown> {
  const { numero, corpo, ...rest } = form;
  const body: Record<string, unknown> = { ...rest, corpo: splitParagraphs(corpo) };
  if (numero.trim() !== '') body.numero = Number(numero);
  return body;
}

export type Filter = 'todos' | 'rascunho' | 'pdf';
export const FILTERS: readonly (readonly [Filter, string])[] = [
  ['todos', 'Todos'],
  ['rascunho', 'Em preparação'],
  ['pdf', 'PDF gerado'],
];

export function visibleLetters(letters: readonly Letter[], filter: Filter, search: string): Letter[] {
  const needle = search.toLowerCase();
  return letters.filter((l) => {
    if (filter === 'rascunho' && l.pdf_gerado) return false;
    if (filter === 'pdf' && !l.pdf_gerado) return false;
    if (!needle) return true;
    const hay = `${l.titulo ?? ''} ${l.assunto ?? ''} ${l.destinatario_nome ?? ''} ${l.numero ?? ''}`.toLowerCase();
    return hay.includes(needle);
  });
}

export function counters(letters: readonly Letter[], year = new Date().getFullYear()) {
  return {
    total: letters.length,
    thisYear: letters.filter((l) => Number(l.ano) === year).length,
    pdf: letters.filter((l) => l.pdf_gerado).length,
    drafts: letters.filter((l) => !l.pdf_gerado).length,
  };
}

/** The year of the numbering: `ano`, else the year written in `data`, else the current one. */
export function letterYear(letter: Letter): string {
  if (letter.ano !== null && letter.ano !== undefined && letter.ano !== '') return String(letter.ano);
  if (letter.data && /^\d{4}/.test(letter.data)) return letter.data.slice(0, 4);
  return new Date().toISOString().slice(0, 4);
}

/** The card's tag: the number padded to two digits, "OFÍCIO Nº 07/2025". */
export function cardTag(letter: Letter): string {
  const n = String(letter.numero ?? letter.id).padStart(2, '0');
  return `OFÍCIO Nº ${n}/${letterYear(letter)}`;
}

/** The preview's heading: the number as it is, "OFÍCIO Nº 7/2025". */
export function previewTag(letter: Letter): string {
  return `OFÍCIO Nº ${letter.numero ?? ''}/${letter.ano ?? ''}`;
}

export function fileNameOf(letter: Letter): string {
  return `oficio-${letter.numero ?? letter.id}.pdf`;
}

export function creatorOf(letter: Letter): string {
  return letter.nome_criador || letter.diretor_nome || 'Direção';
}

/** `criado_em` as "16/12/2026, 14:05", or "Não informado". */
export function createdAt(letter: Letter): string {
  if (!letter.criado_em) return 'Não informado';
  const when = new Date(letter.criado_em);
  if (Number.isNaN(when.getTime())) return 'Não informado';
  return when.toLocaleString('pt-BR', { day: '2-digit', month: '2-digit', year: 'numeric', hour: '2-digit', minute: '2-digit' });
}
