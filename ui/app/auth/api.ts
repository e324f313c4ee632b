// Opening a session: sign-in and registration, the two calls made before any token exists.
import { ApiError, postDirect } from '../../core/api/client';
import type { Member } from '../../core/api/member';
import { session } from '../../core/api/session';

export interface SignInCredentials {
  matricula: number | null;
  email: string;
  ano_nascimento: string;
  senha: string;
}

export interface RegistrationForm {
  nome: string;
  email: string;
  telefone: string;
  data_nascimento: string;
  cpf: string;
  cep: string;
  rua: string;
  numero: string;
  bairro: string;
  cidade: string;
  estado: string;
  senha: string;
}

async function openSession(path: string, body: unknown, fallback: string): Promise<Member> {
  const answer = await postDirect(path, body);
  const detail = answer.body.detail;
  if (answer.status < 200 || answer.status > 299) {
    throw new ApiError(typeof detail === 'string' && detail !== '' ? detail : fallback, answer.status);
  }
  const token = answer.body.access_token;
  const member = answer.body.usuario;
  // An answer without a session must not be stored as one.
  if (typeof token !== 'string' || token === '' || !member || typeof member !== 'object') {
    throw new ApiError(fallback, answer.status);
  }
  session.save(token, member as Member);
  return member as Member;
}

export function signIn(credentials: SignInCredentials): Promise<Member> {
  return openSession('/auth/login', credentials, 'Não foi possível entrar.');
}

export function register(form: RegistrationForm): Promise<Member> {
  return openSession('/onboarding/register', form, 'Não foi possível criar a conta.');
}
