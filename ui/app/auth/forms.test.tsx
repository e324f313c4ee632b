import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { RegisterForm } from './RegisterForm';
import { EMPTY_SIGN_IN, SignInForm, type SignInFields } from './SignInForm';

function SignInHarness(props: { busy?: boolean; error?: string; onSubmit?: () => void }) {
  const [fields, setFields] = useState<SignInFields>(EMPTY_SIGN_IN);
  return (
    <>
      <SignInForm
        fields={fields}
        onChange={setFields}
        busy={props.busy ?? false}
        error={props.error ?? ''}
        onSubmit={props.onSubmit ?? (() => undefined)}
        onChatSignIn={() => undefined}
        onVisitor={() => undefined}
        onRegister={() => undefined}
      />
      <output data-testid="fields">{JSON.stringify(fields)}</output>
    </>
  );
}

describe('sign-in form', () => {
  it('collects the four required fields in order and submits', async () => {
    const onSubmit = vi.fn();
    render(<SignInHarness onSubmit={onSubmit} />);
    const labels = ['Matricula', 'Email', 'Data de nascimento', 'Senha'];
    const inputs = labels.map((label) => screen.getByLabelText(label) as HTMLInputElement);
    expect(inputs.map((i) => i.type)).toEqual(['text', 'email', 'text', 'password']);
    expect(inputs.every((i) => i.required)).toBe(true);
    expect(inputs[2].placeholder).toBe('DD/MM/AAAA');

    const user = userEvent.setup();
    await user.type(inputs[0], '2024000006');
    await user.type(inputs[1], 'desbravador@demo.quarvo.test');
    await user.type(inputs[2], '09/09/2012');
    await user.type(inputs[3], 'quarvo123');
    await user.click(screen.getByRole('button', { name: 'Entrar no QUARVO' }));
    expect(onSubmit).toHaveBeenCalledOnce();
    expect(JSON.parse(screen.getByTestId('fields').textContent!)).toEqual({
      matricula: '2024000006',
      email: 'desbravador@demo.quarvo.test',
      nascimento: '09/09/2012',
      senha: 'quarvo123',
      // Asked for only when the back-end wants it.
      code: '',
    });
  });

  it('does not submit with empty required fields', async () => {
    const onSubmit = vi.fn();
    render(<SignInHarness onSubmit={onSubmit} />);
    await userEvent.setup().click(screen.getByRole('button', { name: 'Entrar no QUARVO' }));
    expect(onSubmit).not.toHaveBeenCalled();
  });

  it('shows "Entrando…" disabled while busy, and the error as text', () => {
    render(<SignInHarness busy error={'<b>Senha incorreta</b>'} />);
    expect(screen.getByRole('button', { name: 'Entrando…' })).toBeDisabled();
    expect(screen.getByRole('alert')).toHaveTextContent('<b>Senha incorreta</b>');
    expect(screen.getByRole('alert').querySelector('b')).toBeNull();
  });
});

describe('registration form', () => {
  async function fill(values: Record<string, string>) {
    const user = userEvent.setup();
    for (const [label, value] of Object.entries(values)) await user.type(screen.getByLabelText(label), value);
    return user;
  }

  const REQUIRED = {
    nome: 'Ana',
    email: 'ana@x.com',
    telefone: '11999',
    bairro: 'Centro',
    cidade: 'Campinas',
    estado: 'SP',
  };

  it('labels fields by key with blanks for underscores', () => {
    render(<RegisterForm busy={false} error="" onSubmit={() => undefined} onBack={() => undefined} />);
    expect(screen.getByLabelText('data nascimento')).toHaveAttribute('placeholder', 'DD/MM/AAAA');
    expect(screen.getByLabelText('cpf')).not.toBeRequired();
    expect(screen.getByLabelText('confirmar')).toHaveAttribute('type', 'password');
  });

  it('keeps the button disabled while the passwords differ and hands over the form without confirmar', async () => {
    const onSubmit = vi.fn();
    render(<RegisterForm busy={false} error="" onSubmit={onSubmit} onBack={() => undefined} />);
    const button = screen.getByRole('button', { name: 'Criar conta e verificar' });
    const user = await fill({ ...REQUIRED, senha: 'segredo1' });
    expect(button).toBeDisabled();
    expect(screen.queryByText('As senhas não coincidem.')).toBeNull();

    await user.type(screen.getByLabelText('confirmar'), 'segredo');
    expect(screen.getByText('As senhas não coincidem.')).toBeInTheDocument();
    expect(button).toBeDisabled();

    await user.type(screen.getByLabelText('confirmar'), '1');
    expect(screen.queryByText('As senhas não coincidem.')).toBeNull();
    expect(button).toBeEnabled();
    await user.click(button);
    await user.type(screen.getByLabelText('data nascimento'), '04/05/2010');
    await user.click(button);
    expect(onSubmit).toHaveBeenCalledOnce();
    expect(onSubmit.mock.calls[0][0]).toEqual({
      ...REQUIRED,
      data_nascimento: '2010-05-04',
      cpf: '',
      cep: '',
      rua: '',
      numero: '',
      senha: 'segredo1',
    });
  });

  it('shows "Criando conta…" disabled while busy', () => {
    render(<RegisterForm busy error="" onSubmit={() => undefined} onBack={() => undefined} />);
    expect(screen.getByRole('button', { name: 'Criando conta…' })).toBeDisabled();
  });
});
