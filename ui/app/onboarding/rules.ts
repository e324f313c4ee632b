// The onboarding screen's rules, apart from the screen.
import type { Member } from '../../core/api/member';

export type Tab = 'clubs' | 'settings';
export type Mode = 'search' | 'activate';
export type Scope = 'bairro' | 'cidade' | 'estado' | 'todos';
export type Channel = 'email' | 'sms';

export type Profile = Record<string, unknown>;

export interface Club {
  codigo: string;
  nome: string;
  tipo?: string | null;
  bairro?: string | null;
  cidade?: string | null;
  estado?: string | null;
}

export const SCOPES: readonly (readonly [Scope, string])[] = [
  ['bairro', 'Meu bairro'],
  ['cidade', 'Minha cidade'],
  ['estado', 'Meu estado'],
  ['todos', 'Todos'],
];

const LOCKED_FIELDS = ['matricula', 'verificado_email', 'verificado_sms'];

export function isConfirmed(profile: Profile | null): boolean {
  return !!profile && (profile.verificado_email === true || profile.verificado_sms === true);
}

/** Clubs are loaded while the account is confirmed, on the clubs tab, searching. */
export function loadsClubs(profile: Profile | null, tab: Tab, mode: Mode): boolean {
  return isConfirmed(profile) && tab === 'clubs' && mode === 'search';
}

/** "A" for an Aventureiros club (a type written from lower-case "avent"), else "D". */
export function badgeLetter(tipo: string | null | undefined): 'A' | 'D' {
  return (tipo ?? '').startsWith('avent') ? 'A' : 'D';
}

export function placeOf(club: Club): string {
  return [club.bairro, club.cidade, club.estado].filter((part) => !!part).join(' • ');
}

export function canConfirm(code: string, busy: boolean): boolean {
  return code.length >= 4 && !busy;
}

/** The editable fields in the profile's own order, labelled with blanks for underscores. */
export function editableFields(profile: Profile): [string, string, string][] {
  return Object.keys(profile)
    .filter((key) => !LOCKED_FIELDS.includes(key))
    .map((key) => {
      const value = profile[key];
      return [key, key.replace(/_/g, ' '), value === null || value === undefined ? '' : String(value)];
    });
}

/** The Member after activating a club: its code and the director's role. */
export function activatedMember(member: Member, codigoClube: string): Member {
  return { ...member, codigo_clube: codigoClube, funcao: 'Diretor de Clube' };
}
