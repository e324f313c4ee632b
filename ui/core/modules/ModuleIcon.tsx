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

export interface IconSpec {
  main: LucideIcon;
  detail: LucideIcon;
  tone: Tone;
}

const ICONS: Record<string, IconSpec> = {
  dashboard: { main: LayoutDashboard, detail: Sparkles, tone: 'indigo' },
  perfil: { main: UserRound, detail: Check, tone: 'violet' },
  conta: { main: Settings, detail: ShieldCheck, tone: 'slate' },
  unidade: { main: Users, detail: House, tone: 'blue' },
  saude: { main: Heart, detail: Plus, tone: 'green' },
  frequencia: { main: ClipboardCheck, detail: Check, tone: 'cyan' },
  tarefas: { main: SquareCheckBig, detail: FileText, tone: 'blue' },
  testes: { main: BookOpen, detail: Check, tone: 'purple' },
  especialidades: { main: Medal, detail: Sparkles, tone: 'gold' },
  classes: { main: Star, detail: BookOpen, tone: 'violet' },
  eventos: { main: CalendarDays, detail: Star, tone: 'pink' },
  materiais: { main: FolderOpen, detail: FileCheckCorner, tone: 'amber' },
  ranking: { main: Trophy, detail: Star, tone: 'gold' },
  notificacoes: { main: Bell, detail: Sparkles, tone: 'rose' },
  reportar: { main: Flag, detail: MessageSquareExclamationPoint, tone: 'rose' },
  tesouraria: { main: WalletCards, detail: Coins, tone: 'green' },
  almoxarifado: { main: Archive, detail: PackageCheck, tone: 'orange' },
  'meu-clube': { main: House, detail: Users, tone: 'blue' },
  solicitacoes: { main: Activity, detail: Check, tone: 'cyan' },
  reunioes: { main: CalendarCheck, detail: Users, tone: 'purple' },
  'controle-reuniao': { main: CalendarClock, detail: Zap, tone: 'orange' },
  oficios: { main: FileText, detail: FileCheckCorner, tone: 'blue' },
  relatorios: { main: ChartColumn, detail: FileText, tone: 'cyan' },
  acessos: { main: KeyRound, detail: ShieldCheck, tone: 'gold' },
  admin: { main: ShieldCheck, detail: Zap, tone: 'rose' },
};

const FALLBACK: IconSpec = { main: Zap, detail: Sparkles, tone: 'violet' };

export function iconSpec(key: string): IconSpec {
  return Object.hasOwn(ICONS, key) ? ICONS[key] : FALLBACK;
}

export interface ModuleIconProps {
  name: string;
  size?: number;
  className?: string;
}

/** A module's two-glyph badge; purely decorative, so hidden from assistive technology. */
export function ModuleIcon({ name, size = 18, className }: ModuleIconProps) {
  const { main: Main, detail: Detail, tone } = iconSpec(name);
  const tile = Math.round(size * 0.58);
  return (
    <span
      className={`module-icon tone-${tone}${className ? ` ${className}` : ''}`}
      style={{ width: size, height: size }}
      aria-hidden="true"
      data-icon={name}
    >
      <Main className="module-icon-main" size={size} strokeWidth={1.9} absoluteStrokeWidth={false} />
      <span className="module-icon-detail" style={{ width: tile, height: tile }}>
        <Detail size={Math.round(tile * 0.62)} strokeWidth={2.5} />
      </span>
    </span>
  );
}
