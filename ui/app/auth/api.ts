// Opening and ending a session: sign-in and registration, made before any token exists,
// and the sign-out notice.
import { ApiError, postDirect } from '../../core/api/client';
import type { Member } from '../../core/api/member';
import { session } from '../../core/api/session';

export interface SignInCredentials {
  matricula: number | null;
  email: string;
  ano_nascimento: string;
  senha: string;
  /** The authenticator's six digits, sent once the back-end asked for them. */
  code?: string;
}

/**
 * A refused sign-in whose four fields were right: the member has two-step authentication
 * on, and the same call must be sent again with the authenticator's code.
 */
export class CodeRequired extends ApiError {
  constructor(message: string, status: number) {
    super(message, status);
    this.name = 'CodeRequired';
  }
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
    const message = typeof detail === 'string' && detail !== '' ? detail : fallback;
    throw answer.body.totp_required === true ? new CodeRequired(message, answer.status) : new ApiError(message, answer.status);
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

/**
 * Tells the back-end that this session ends, so that it can revoke the token. Best effort:
 * the page signs out whatever the answer (a back-end without the route answers 404) and
 * does not wait for it. The token is taken now, before the caller clears the session, and
 * the answer goes through no session handling, so a late 401 cannot touch a newer session.
 */
export function logout(): void {
  const token = session.token();
  if (!token) return;
  postDirect('/auth/logout', {}, token).catch(() => undefined);
}
