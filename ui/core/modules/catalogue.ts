import {
  Activity,
  Archive,
  Bell,
  BookOpen,
  CalendarCheck,
  CalendarClock,
  CalendarDays,
  ChartColumn,
  Check,
  ClipboardCheck,
  Coins,
  FileCheckCorner,
  FileText,
  Flag,
  FolderOpen,
  Heart,
  House,
  KeyRound,
  LayoutDashboard,
  Medal,
  MessageSquareExclamationPoint,
  PackageCheck,
  Plus,
  Settings,
  ShieldCheck,
  Sparkles,
  SquareCheckBig,
  Star,
  Trophy,
  UserRound,
  Users,
  WalletCards,
  Zap,
  type LucideIcon,
} from 'lucide-react';
import type { Member } from '../api/member';

// The one table of modules: adding a module is one row here (label, group, access rule,
// badge and the screen that shows it) and one line in the page's screen registry.

export type GroupId = 'pessoal' | 'clube' | 'especial' | 'direcao' | 'admin';
export type ModuleKind = 'profile' | 'account' | 'frequency' | 'tasks' | 'tests' | 'specialties' | 'classes' | 'reports';
export type AccessRule = 'all' | 'club' | 'direction' | 'admin';

export type Tone =
  | 'green'
  | 'cyan'
  | 'blue'
  | 'indigo'
  | 'violet'
  | 'purple'
  | 'gold'
  | 'amber'
  | 'orange'
  | 'pink'
  | 'rose'
  | 'slate';

/** A module's two-glyph badge: the main line icon, the small detail icon and the tone. */
export interface IconSpec {
  main: LucideIcon;
  detail: LucideIcon;
  tone: Tone;
}

/** The screens a module can be shown by; the page maps each to a component. */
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

export interface ModuleDescriptor {
  id: string;
  label: string;
  icon: string;
  badge: IconSpec;
  /** The dedicated screen; without one the generic list screen shows the module. */
  screen?: ScreenName;
  description: string;
  group: GroupId;
  kind?: ModuleKind;
  roles?: AccessRule;
  listPath?: string;
  rootKeys?: string[];
}

export const MODULES: readonly ModuleDescriptor[] = [
  { id: 'dashboard', label: 'Visão geral', icon: '\u2302', badge: { main: LayoutDashboard, detail: Sparkles, tone: 'indigo' }, screen: 'dashboard', group: 'pessoal', kind: 'profile', description: 'Resumo do clube e acessos rápidos.' },
  { id: 'perfil', label: 'Meu perfil', icon: '\u25CF', badge: { main: UserRound, detail: Check, tone: 'violet' }, screen: 'profile', group: 'pessoal', kind: 'profile', description: 'Dados pessoais, função e unidade.' },
  { id: 'conta', label: 'Configurações', icon: '\u25C6', badge: { main: Settings, detail: ShieldCheck, tone: 'slate' }, screen: 'account', group: 'pessoal', kind: 'account', description: 'Dados pessoais, senha e autenticação em duas etapas.' },
  { id: 'unidade', label: 'Minha unidade', icon: '\u265F', badge: { main: Users, detail: House, tone: 'blue' }, screen: 'unit', group: 'pessoal', description: 'Membros e informações da unidade.' },
  { id: 'saude', label: 'Saúde', icon: '\u271A', badge: { main: Heart, detail: Plus, tone: 'green' }, screen: 'health', group: 'pessoal', description: 'Ficha de saúde permitida ao seu cargo.' },
  { id: 'frequencia', label: 'Frequência', icon: '\u2713', badge: { main: ClipboardCheck, detail: Check, tone: 'cyan' }, screen: 'attendance', group: 'clube', kind: 'frequency', description: 'Chamadas, relatórios e histórico.' },
  { id: 'tarefas', label: 'Tarefas', icon: '\u25A4', badge: { main: SquareCheckBig, detail: FileText, tone: 'blue' }, screen: 'tasks', group: 'clube', kind: 'tasks', description: 'Atividades, respostas e correções.' },
  { id: 'testes', label: 'Testes', icon: '\u2611', badge: { main: BookOpen, detail: Check, tone: 'purple' }, screen: 'tests', group: 'clube', kind: 'tests', description: 'Avaliações e testes de especialidade.' },
  { id: 'especialidades', label: 'Especialidades', icon: '\u2605', badge: { main: Medal, detail: Sparkles, tone: 'gold' }, screen: 'specialties', group: 'clube', kind: 'specialties', description: 'Catálogo completo disponível offline.' },
  { id: 'classes', label: 'Classes', icon: '\u265B', badge: { main: Star, detail: BookOpen, tone: 'violet' }, screen: 'classes', group: 'clube', kind: 'classes', description: 'Classe atual, requisitos e progresso.' },
  { id: 'eventos', label: 'Eventos', icon: '\u25EB', badge: { main: CalendarDays, detail: Star, tone: 'pink' }, screen: 'events', group: 'clube', roles: 'all', description: 'Agenda, inscrições e responsáveis.' },
  { id: 'materiais', label: 'Materiais', icon: '\u25A3', badge: { main: FolderOpen, detail: FileCheckCorner, tone: 'amber' }, screen: 'materials', group: 'clube', description: 'Materiais publicados pela direção.' },
  { id: 'ranking', label: 'Ranking', icon: '\u2655', badge: { main: Trophy, detail: Star, tone: 'gold' }, screen: 'ranking', group: 'clube', description: 'Presença das unidades e movimentações.' },
  { id: 'notificacoes', label: 'Notificações', icon: '\u25C9', badge: { main: Bell, detail: Sparkles, tone: 'rose' }, screen: 'notifications', group: 'clube', description: 'Avisos e comunicados do clube.' },
  { id: 'reportar', label: 'Reportar problema', icon: '!', badge: { main: Flag, detail: MessageSquareExclamationPoint, tone: 'rose' }, screen: 'problem-report', group: 'clube', description: 'Envie problemas do site ou dos aplicativos.' },
  { id: 'tesouraria', label: 'Tesouraria', icon: '$', badge: { main: WalletCards, detail: Coins, tone: 'green' }, screen: 'treasury', group: 'especial', roles: 'club', description: 'Receitas, despesas e mensalidades.' },
  { id: 'almoxarifado', label: 'Almoxarifado', icon: '\u25A7', badge: { main: Archive, detail: PackageCheck, tone: 'orange' }, screen: 'inventory', group: 'especial', roles: 'club', description: 'Itens, estoque e retiradas.' },
  { id: 'meu-clube', label: 'Meu clube', icon: '\u2302', badge: { main: House, detail: Users, tone: 'blue' }, screen: 'my-club', group: 'direcao', roles: 'direction', description: 'Membros, unidades e administração.' },
  { id: 'solicitacoes', label: 'Solicitações', icon: '\u25C7', badge: { main: Activity, detail: Check, tone: 'cyan' }, screen: 'join-requests', group: 'direcao', roles: 'direction', description: 'Pedidos de entrada e alterações.' },
  { id: 'reunioes', label: 'Reuniões', icon: '\u25A6', badge: { main: CalendarCheck, detail: Users, tone: 'purple' }, screen: 'meetings', group: 'direcao', roles: 'club', description: 'Atas, tópicos, decisões e votos.' },
  { id: 'controle-reuniao', label: 'Controle de reunião', icon: '\u25F7', badge: { main: CalendarClock, detail: Zap, tone: 'orange' }, screen: 'meeting-control', group: 'direcao', roles: 'direction', description: 'Roteiro e temporizador da reunião.' },
  { id: 'oficios', label: 'Ofícios', icon: '\u25A5', badge: { main: FileText, detail: FileCheckCorner, tone: 'blue' }, screen: 'letters', group: 'direcao', roles: 'club', description: 'Documentos oficiais e listas.' },
  { id: 'relatorios', label: 'Relatórios', icon: '\u25A8', badge: { main: ChartColumn, detail: FileText, tone: 'cyan' }, screen: 'reports', group: 'direcao', kind: 'reports', roles: 'club', description: 'Relatórios e documentos em PDF.' },
  { id: 'acessos', label: 'Acessos', icon: '\u26BF', badge: { main: KeyRound, detail: ShieldCheck, tone: 'gold' }, screen: 'access-recovery', group: 'direcao', roles: 'direction', description: 'Busca e recuperação de acesso.' },
  {
    id: 'admin',
    label: 'Admin Master',
    icon: '\u26A1',
    badge: { main: ShieldCheck, detail: Zap, tone: 'rose' },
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

export function screenFor(module: ModuleDescriptor): ScreenName {
  return module.screen ?? 'generic';
}

const FALLBACK_BADGE: IconSpec = { main: Zap, detail: Sparkles, tone: 'violet' };

/** The badge of a module id; any other key gets the violet bolt with sparkles. */
export function iconSpec(key: string): IconSpec {
  return MODULES.find((m) => m.id === key)?.badge ?? FALLBACK_BADGE;
}
