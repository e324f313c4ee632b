// The access screen's texts and figures, apart from the screen.
import { maskDate } from '../../core/text/dates';

export interface MemberRow {
  matricula: number | string;
  nome: string;
  unidade?: string | null;
  funcao?: string | null;
  email?: string | null;
  ativo?: boolean | null;
}

export interface Credentials {
  usuario: string;
  matricula: number | string;
  nova_senha: string;
  /** What else the reset changed that the member must hear of (two-step authentication turned off). */
  aviso?: string;
}

/** The birth date as typed: digits only, at most eight, with the slashes put in. */
export const maskBirthDate = maskDate;

/** The registration number as typed: digits only, at most ten. */
export function registrationDigits(typed: string): string {
  return typed.replace(/\D/g, '').slice(0, 10);
}

export function canReset(matricula: string, birthDate: string, resetting: boolean): boolean {
  return matricula.length === 10 && birthDate.length === 10 && !resetting;
}

export function credentialText(c: Credentials): string {
  return `Matrícula: ${c.matricula}\nSenha temporária: ${c.nova_senha}`;
}

export function accessCounters(members: readonly MemberRow[]) {
  return {
    found: members.length,
    active: members.filter((m) => m.ativo !== false).length,
    units: new Set(members.map((m) => m.unidade ?? '').filter((u) => u !== '')).size,
  };
}

/** A usable e-mail draft: trimmed, not empty, with an "@"; empty text when it is not. */
export function emailDraft(draft: string): string {
  const trimmed = draft.trim();
  return trimmed && trimmed.includes('@') ? trimmed : '';
}

/** The search answer: the list itself, else its `usuarios`, else nothing. */
export function membersOf(answer: unknown): MemberRow[] {
  if (Array.isArray(answer)) return answer as MemberRow[];
  const list = answer && typeof answer === 'object' ? (answer as { usuarios?: unknown }).usuarios : undefined;
  return Array.isArray(list) ? (list as MemberRow[]) : [];
}
