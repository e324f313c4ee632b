import { useState, type FormEvent } from 'react';
import type { RegistrationForm } from './api';
import { ErrorLine } from '../../core/frame/elements';
import { AuthLayout } from './AuthStory';

type FieldKey = keyof RegistrationForm | 'confirmar';

const FIELDS: ReadonlyArray<{ key: FieldKey; type: string; required: boolean }> = [
  { key: 'nome', type: 'text', required: true },
  { key: 'email', type: 'email', required: true },
  { key: 'telefone', type: 'text', required: true },
  { key: 'data_nascimento', type: 'date', required: true },
  { key: 'cpf', type: 'text', required: false },
  { key: 'cep', type: 'text', required: false },
  { key: 'rua', type: 'text', required: false },
  { key: 'numero', type: 'text', required: false },
  { key: 'bairro', type: 'text', required: true },
  { key: 'cidade', type: 'text', required: true },
  { key: 'estado', type: 'text', required: true },
  { key: 'senha', type: 'password', required: true },
  { key: 'confirmar', type: 'password', required: true },
];

const EMPTY = Object.fromEntries(FIELDS.map((f) => [f.key, ''])) as Record<FieldKey, string>;

const STORY = {
  eyebrow: 'CADASTRO INDEPENDENTE',
  heading: 'Sua conta primeiro. Seu clube depois.',
  text: 'Confirme seu contato e encontre clubes próximos pelo aplicativo.',
};

export interface RegisterFormProps {
  busy: boolean;
  error: string;
  onSubmit: (form: RegistrationForm) => void;
  onBack: () => void;
}

export function RegisterForm({ busy, error, onSubmit, onBack }: RegisterFormProps) {
  const [values, setValues] = useState(EMPTY);
  const differ = values.senha !== values.confirmar;

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (differ) return;
    const { confirmar: _confirmar, ...form } = values;
    onSubmit(form);
  };

  return (
    <AuthLayout story={STORY}>
      <form className="auth-form" onSubmit={submit}>
        <span className="eyebrow">NOVO ACESSO</span>
        <h2>Crie sua conta</h2>
        <p className="auth-lead">Nenhum clube será associado automaticamente.</p>
        <div className="auth-grid">
          {FIELDS.map((f) => (
            <label key={f.key} className="auth-field">
              <span>{f.key.replaceAll('_', ' ')}</span>
              <input
                name={f.key}
                type={f.type}
                required={f.required}
                value={values[f.key]}
                onChange={(event) => setValues({ ...values, [f.key]: event.target.value })}
              />
            </label>
          ))}
        </div>
        {values.confirmar !== '' && differ && <p className="auth-mismatch">As senhas não coincidem.</p>}
        <ErrorLine message={error} />
        <button type="submit" className="btn btn-primary" disabled={busy || differ}>
          {busy ? 'Criando conta…' : 'Criar conta e verificar'}
        </button>
        <div className="auth-links">
          <button type="button" className="link-button" onClick={onBack}>
            Voltar ao login
          </button>
        </div>
      </form>
    </AuthLayout>
  );
}
