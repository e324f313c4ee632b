/** Which report cards a member is offered, and the request path of each document. */

export type ReportKey = 'ras' | 'rfc' | 'rp' | 'raa' | 'rgd' | 'rm' | 'classes';
export type Tone = 'blue' | 'green' | 'orange' | 'violet' | 'pink' | 'cyan' | 'gold';

export interface Roles {
  director: boolean;
  treasurer: boolean;
  storekeeper: boolean;
}

export function rolesOf(funcao: string | null | undefined): Roles {
  const role = String(funcao ?? '').toLocaleLowerCase('pt-BR');
  return {
    director: role.includes('diretor') || role.includes('administrador master'),
    treasurer: role.includes('tesoureiro'),
    storekeeper: role.includes('almoxarife'),
  };
}

export interface ReportCard {
  key: ReportKey;
  code: string;
  title: string;
  description: string;
  tone: Tone;
  button: string;
  fileName: string;
  shownTo: (roles: Roles) => boolean;
}

export const REPORT_CARDS: readonly ReportCard[] = [
  { key: 'ras', code: 'RAS', title: 'Autorização de Saída', description: 'Documento individual para participação em eventos.', tone: 'blue', button: 'Gerar autorização', fileName: 'autorizacao-saida.pdf', shownTo: (r) => r.director },
  { key: 'rfc', code: 'RFC', title: 'Fluxo de Caixa', description: 'Receitas, despesas e saldo em um período definido.', tone: 'green', button: 'Gerar fluxo de caixa', fileName: 'fluxo-caixa.pdf', shownTo: (r) => r.director || r.treasurer },
  { key: 'rp', code: 'RP', title: 'Relatório de Patrimônio', description: 'Itens, quantidades, empréstimos e movimentações do almoxarifado.', tone: 'orange', button: 'Gerar PDF', fileName: 'patrimonio.pdf', shownTo: (r) => r.director || r.storekeeper },
  { key: 'raa', code: 'RAA', title: 'Livro de Atas e Atos', description: 'Reuniões e eventos reunidos em um documento oficial do clube.', tone: 'violet', button: 'Gerar PDF', fileName: 'livro-atas-atos.pdf', shownTo: (r) => r.director },
  { key: 'rgd', code: 'RGD', title: 'Relatório Geral do Desbravador', description: 'Visão completa da participação e do desenvolvimento individual.', tone: 'pink', button: 'Gerar relatório individual', fileName: 'relatorio-desbravador.pdf', shownTo: () => true },
  { key: 'rm', code: 'RM', title: 'Relatório de Mensalidade', description: 'Pagamentos, vencimentos e situação das mensalidades do clube.', tone: 'cyan', button: 'Gerar PDF', fileName: 'mensalidades.pdf', shownTo: (r) => r.director || r.treasurer },
  { key: 'classes', code: 'RC', title: 'Relatório de Classes', description: 'Progresso dos membros nas classes regulares e avançadas.', tone: 'gold', button: 'Gerar PDF', fileName: 'progresso-classes.pdf', shownTo: (r) => r.director },
];

export function offeredCards(funcao: string | null | undefined): ReportCard[] {
  const roles = rolesOf(funcao);
  return REPORT_CARDS.filter((card) => card.shownTo(roles));
}

export interface Selections {
  evento: string;
  rasMember: string;
  rgdMember: string;
  unidade: string;
  inicio: string;
  fim: string;
}

/** The request path of a card's document from the current selections. */
export function reportPath(key: ReportKey, s: Selections): string {
  switch (key) {
    case 'ras':
      return `/relatorios/ras/${encodeURIComponent(s.evento)}?matricula=${encodeURIComponent(s.rasMember)}`;
    case 'rfc':
      // All three parameters always go, empty ones too: empty means the whole club / no bound.
      return `/relatorios/rfc?unidade=${encodeURIComponent(s.unidade)}&data_inicio=${s.inicio}&data_fim=${s.fim}`;
    case 'rp':
      return '/relatorios/rp';
    case 'raa':
      return '/relatorios/raa';
    case 'rgd':
      return `/relatorios/rgd/${encodeURIComponent(s.rgdMember)}`;
    case 'rm':
      return '/relatorios/rm';
    case 'classes':
      return '/clubes/relatorio-classes-pdf';
  }
}

export interface EventOption {
  id: number | string;
  titulo?: string | null;
  nome?: string | null;
}

export function eventLabel(e: EventOption): string {
  return e.titulo || e.nome || `Evento ${e.id}`;
}
