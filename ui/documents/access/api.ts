import { jsonPost, jsonPut, request } from '../../core/api/client';
import { membersOf, type Credentials, type MemberRow } from './rules';

const enc = (id: number | string) => encodeURIComponent(String(id));

export async function searchMembers(text: string): Promise<MemberRow[]> {
  return membersOf(await request(`/direcao/usuarios/buscar?q=${encodeURIComponent(text.trim())}`));
}

export function correctEmail(matricula: number | string, email: string): Promise<unknown> {
  return request(`/direcao/usuarios/${enc(matricula)}/email`, jsonPut({ email }));
}

export function resetAccess(matricula: string, birthDate: string): Promise<Credentials> {
  return request<Credentials>(`/direcao/usuarios/${enc(matricula)}/reset-acesso`, jsonPost({ mes_ano_nascimento: birthDate }));
}
