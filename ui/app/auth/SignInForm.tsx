import type { FormEvent } from 'react';
import { ErrorLine } from '../../core/frame/elements';
import { SixDigitField } from '../../core/frame/SixDigitField';
import { AuthLayout } from './AuthStory';

export interface SignInFields {
  matricula: string;
  email: string;
  nascimento: string;
  senha: string;
  /** The authenticator's code; asked for only after the back-end wanted it. */
  code: string;
}

export const EMPTY_SIGN_IN: SignInFields = { matricula: '', email: '', nascimento: '', senha: '', code: '' };


export interface SignInFormProps {
  fields: SignInFields;
  onChange: (fields: SignInFields) => void;
  busy: boolean;
  error: string;
  /** The back-end asked for the two-step code: one more field. */
  askCode?: boolean;
  onSubmit: () => void;
  onChatSignIn: () => void;
  onVisitor: () => void;
  onRegister: () => void;
}

const STORY = {
  eyebrow: 'APLICATIVO PARA WINDOWS',
  heading: 'Gestão que acompanha o seu clube.',
  text: 'Uma interface instalada no computador, criada especialmente para o QUARVO.',
  tags: ['Interface nativa', 'Sessão protegida', 'Especialidades offline'],
};

export function SignInForm({ fields, onChange, busy, error, askCode = false, onSubmit, onChatSignIn, onVisitor, onRegister }: SignInFormProps) {
  const set = (key: keyof SignInFields) => (event: { target: { value: string } }) =>
    onChange({ ...fields, [key]: event.target.value });
  const submit = (event: FormEvent) => {
    event.preventDefault();
    onSubmit();
  };

  return (
    <AuthLayout story={STORY}>
      <form className="auth-form" onSubmit={submit}>
        <span className="eyebrow">BEM-VINDO DE VOLTA</span>
        <h2>Entre na sua conta</h2>
        <p className="auth-lead">Use as mesmas credenciais do QUARVO.</p>
        <label className="auth-field">
          <span>Matricula</span>
          <input name="matricula" type="text" required value={fields.matricula} onChange={set('matricula')} autoComplete="username" />
        </label>
        <label className="auth-field">
          <span>Email</span>
          <input name="email" type="email" required value={fields.email} onChange={set('email')} autoComplete="email" />
        </label>
        <label className="auth-field">
          <span>Data de nascimento</span>
          <input name="nascimento" type="text" required placeholder="DD/MM/AAAA" value={fields.nascimento} onChange={set('nascimento')} />
        </label>
        <label className="auth-field">
          <span>Senha</span>
          <input name="senha" type="password" required value={fields.senha} onChange={set('senha')} autoComplete="current-password" />
        </label>
        {askCode && (
          <SixDigitField className="auth-field" required value={fields.code} onChange={(code) => onChange({ ...fields, code })} />
        )}
        <ErrorLine message={error} />
        <button type="submit" className="btn btn-primary" disabled={busy}>
          {busy ? 'Entrando…' : 'Entrar no QUARVO'}
        </button>
        <button type="button" className="btn btn-discord" onClick={onChatSignIn}>
          Entrar com Discord ↗
        </button>
        <div className="auth-links">
          <button type="button" className="link-button" onClick={onVisitor}>
            Explorar especialidades offline
          </button>
          <button type="button" className="link-button" onClick={onRegister}>
            Criar uma conta
          </button>
        </div>
      </form>
    </AuthLayout>
  );
}
