import type { Member } from '../api/member';

export type GroupId = 'pessoal' | 'clube' | 'especial' | 'direcao' | 'admin';
export type ModuleKind = 'profile' | 'account' | 'frequency' | 'tasks' | 'tests' | 'specialties' | 'classes' | 'reports';
export type AccessRule = 'all' | 'club' | 'direction' | 'admin';

export interface ModuleDescriptor {
  id: string;
  label: string;
  icon: string;
  description: string;
  group: GroupId;
  kind?: ModuleKind;
  roles?: AccessRule;
  listPath?: string;
  rootKeys?: string[];
}

export const MODULES: readonly ModuleDescriptor[] = [
  { id: 'dashboard', label: 'Visão geral', icon: '\u2302', group: 'pessoal', kind: 'profile', description: 'Resumo do clube e acessos rápidos.' },
  { id: 'perfil', label: 'Meu perfil', icon: '\u25CF', group: 'pessoal', kind: 'profile', description: 'Dados pessoais, função e unidade.' },
  { id: 'conta', label: 'Configurações', icon: '\u25C6', group: 'pessoal', kind: 'account', description: 'Dados pessoais, senha e autenticação em duas etapas.' },
  { id: 'unidade', label: 'Minha unidade', icon: '\u265F', group: 'pessoal', description: 'Membros e informações da unidade.' },
  { id: 'saude', label: 'Saúde', icon: '\u271A', group: 'pessoal', description: 'Ficha de saúde permitida ao seu cargo.' },
  { id: 'frequencia', label: 'Frequência', icon: '\u2713', group: 'clube', kind: 'frequency', description: 'Chamadas, relatórios e histórico.' },
  { id: 'tarefas', label: 'Tarefas', icon: '\u25A4', group: 'clube', kind: 'tasks', description: 'Atividades, respostas e correções.' },
  { id: 'testes', label: 'Testes', icon: '\u2611', group: 'clube', kind: 'tests', description: 'Avaliações e testes de especialidade.' },
  { id: 'especialidades', label: 'Especialidades', icon: '\u2605', group: 'clube', kind: 'specialties', description: 'Catálogo completo disponível offline.' },
  { id: 'classes', label: 'Classes', icon: '\u265B', group: 'clube', kind: 'classes', description: 'Classe atual, requisitos e progresso.' },
  { id: 'eventos', label: 'Eventos', icon: '\u25EB', group: 'clube', roles: 'all', description: 'Agenda, inscrições e responsáveis.' },
  { id: 'materiais', label: 'Materiais', icon: '\u25A3', group: 'clube', description: 'Materiais publicados pela direção.' },
  { id: 'ranking', label: 'Ranking', icon: '\u2655', group: 'clube', description: 'Presença das unidades e movimentações.' },
  { id: 'notificacoes', label: 'Notificações', icon: '\u25C9', group: 'clube', description: 'Avisos e comunicados do clube.' },
  { id: 'reportar', label: 'Reportar problema', icon: '!', group: 'clube', description: 'Envie problemas do site ou dos aplicativos.' },
  { id: 'tesouraria', label: 'Tesouraria', icon: '$', group: 'especial', roles: 'club', description: 'Receitas, despesas e mensalidades.' },
  { id: 'almoxarifado', label: 'Almoxarifado', icon: '\u25A7', group: 'especial', roles: 'club', description: 'Itens, estoque e retiradas.' },
  { id: 'meu-clube', label: 'Meu clube', icon: '\u2302', group: 'direcao', roles: 'direction', description: 'Membros, unidades e administração.' },
  { id: 'solicitacoes', label: 'Solicitações', icon: '\u25C7', group: 'direcao', roles: 'direction', description: 'Pedidos de entrada e alterações.' },
  { id: 'reunioes', label: 'Reuniões', icon: '\u25A6', group: 'direcao', roles: 'club', description: 'Atas, tópicos, decisões e votos.' },
  { id: 'controle-reuniao', label: 'Controle de reunião', icon: '\u25F7', group: 'direcao', roles: 'direction', description: 'Roteiro e temporizador da reunião.' },
  { id: 'oficios', label: 'Ofícios', icon: '\u25A5', group: 'direcao', roles: 'club', description: 'Documentos oficiais e listas.' },
  { id: 'relatorios', label: 'Relatórios', icon: '\u25A8', group: 'direcao', kind: 'reports', roles: 'club', description: 'Relatórios e documentos em PDF.' },
  { id: 'acessos', label: 'Acessos', icon: '\u26BF', group: 'direcao', roles: 'direction', description: 'Busca e recuperação de acesso.' },
  {
    id: 'admin',
    label: 'Admin Master',
    icon: '\u26A1',
    group: 'admin',
    roles: 'admin',
    description: 'Clubes, direção, cargos e admissões.',
    listPath: '/admin/clubes',
    rootKeys: ['clubes'],
  },
];

export interface SidebarGroup {
  id: GroupId;
  label: string;
  /** Module icon key drawn beside the group's label. */
  icon: string;
}

export const GROUPS: readonly SidebarGroup[] = [
  { id: 'pessoal', label: 'Usuário', icon: 'perfil' },
  { id: 'clube', label: 'Clube', icon: 'meu-clube' },
  { id: 'especial', label: 'Abas especiais', icon: 'especialidades' },
  { id: 'direcao', label: 'Direção', icon: 'relatorios' },
  { id: 'admin', label: 'Administração', icon: 'admin' },
];

const RULE_PATTERNS: Partial<Record<string, RegExp>> = {
  club: /clube|master/i,
  direction: /diretor|administrador master/i,
  admin: /administrador master/i,
};

/** Decides only what the page offers; the back-end enforces the real rights. */
export function admits(module: ModuleDescriptor, member: Member | null | undefined): boolean {
  const pattern = module.roles ? RULE_PATTERNS[module.roles] : undefined;
  if (!pattern) return true;
  const funcao = typeof member?.funcao === 'string' ? member.funcao : '';
  return pattern.test(funcao);
}

export function offered(member: Member | null | undefined): ModuleDescriptor[] {
  if (!member) return MODULES.filter((m) => m.id === 'especialidades');
  return MODULES.filter((m) => admits(m, member));
}

export function moduleById(id: string): ModuleDescriptor {
  return MODULES.find((m) => m.id === id) ?? MODULES[0];
}

/** The screens a module can be shown by; the page root maps each to a component. */
export type ScreenName =
  | 'specialties'
  | 'profile'
  | 'account'
  | 'unit'
  | 'health'
  | 'tasks'
  | 'tests'
  | 'attendance'
  | 'dashboard'
  | 'events'
  | 'materials'
  | 'ranking'
  | 'notifications'
  | 'problem-report'
  | 'treasury'
  | 'inventory'
  | 'my-club'
  | 'join-requests'
  | 'meetings'
  | 'meeting-control'
  | 'letters'
  | 'access-recovery'
  | 'reports'
  | 'classes'
  | 'generic';

const DEDICATED: Record<string, ScreenName> = {
  eventos: 'events',
  materiais: 'materials',
  ranking: 'ranking',
  notificacoes: 'notifications',
  reportar: 'problem-report',
  tesouraria: 'treasury',
  almoxarifado: 'inventory',
  'meu-clube': 'my-club',
  solicitacoes: 'join-requests',
  reunioes: 'meetings',
  'controle-reuniao': 'meeting-control',
  oficios: 'letters',
  acessos: 'access-recovery',
};

// The order matters: `dashboard` carries kind `profile` too, so the id tests for
// profile must not be replaced by a kind test.
export function screenFor(module: ModuleDescriptor): ScreenName {
  if (module.kind === 'specialties') return 'specialties';
  if (module.id === 'perfil') return 'profile';
  if (module.kind === 'account') return 'account';
  if (module.id === 'unidade') return 'unit';
  if (module.id === 'saude') return 'health';
  if (module.kind === 'tasks') return 'tasks';
  if (module.kind === 'tests') return 'tests';
  if (module.kind === 'frequency') return 'attendance';
  if (module.id === 'dashboard') return 'dashboard';
  if (DEDICATED[module.id]) return DEDICATED[module.id];
  if (module.kind === 'reports') return 'reports';
  if (module.kind === 'classes') return 'classes';
  return 'generic';
}
