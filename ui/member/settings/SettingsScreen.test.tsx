import { act, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Member } from '../../core/api/member';
import { SettingsScreen } from './SettingsScreen';

const request = vi.hoisted(() => vi.fn());
vi.mock('../../core/api/client', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/api/client')>()),
  request,
}));

const MEMBER: Member = { matricula: 2024000006, nome: 'Davi Lima', email: 'davi@x.test', funcao: 'Desbravador' };
const ACCOUNT = {
  nome: 'Davi Lima',
  matricula: 2024000006,
  email: 'davi@x.test',
  telefone: '',
  endereco: '',
  ano_nascimento: '09/09/2012',
  unidade: '',
  funcao: 'Desbravador',
  codigo_clube: 'DEMO01',
  totp_enabled: false,
};

let account: Record<string, unknown>;
let dados: Record<string, unknown>;
let failures: Record<string, Error>;

function answer(path: string, options?: { method?: string; body?: string }) {
  const key = `${options?.method ?? 'GET'} ${path}`;
  if (failures[key]) return Promise.reject(failures[key]);
  if (key === 'GET /settings') return Promise.resolve(account);
  if (key === 'GET /settings/dados-pessoais') return Promise.resolve({ dados });
  if (key === 'POST /auth/2fa/setup') return Promise.resolve({ secret: 'JBSWY3DPEHPK3PXP', provisioning_uri: 'otpauth://totp/QUARVO:1' });
  return Promise.resolve({ ok: true });
}

function calls(method: string, path: string) {
  return request.mock.calls.filter(([p, o]) => p === path && (o?.method ?? 'GET') === method);
}

const body = (method: string, path: string) => JSON.parse(calls(method, path)[0][1].body as string) as unknown;

beforeEach(() => {
  request.mockReset();
  request.mockImplementation(answer);
  account = { ...ACCOUNT };
  dados = { cpf: '123', senha_hash: '$argon2id$secret', totp_secret: 'KEEP-OUT', nome_responsavel: '' };
  failures = {};
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const row = (label: string) => screen.getByText(label, { selector: 'dt' }).nextSibling as HTMLElement;

describe('the account record', () => {
  it('shows completeness, the rows and the personal data without its secrets', async () => {
    render(<SettingsScreen member={MEMBER} />);
    expect(await screen.findByText('50% preenchido')).toBeInTheDocument();
    expect(row('Matrícula')).toHaveTextContent('2024000006');
    expect(row('Telefone')).toHaveTextContent('Não informado');
    expect(row('CPF')).toHaveTextContent('123');
    expect(row('Responsável')).toHaveTextContent('Não informado');
    expect(screen.getByText('2FA desativado')).toBeInTheDocument();
    expect(screen.getByText('Proteção básica')).toBeInTheDocument();
    expect(document.body.textContent).not.toMatch(/argon2|KEEP-OUT|Senha Hash|Totp Secret/);
  });

  it('shows the account rows with the partial-failure text when only the personal data fail', async () => {
    failures['GET /settings/dados-pessoais'] = new Error('falhou');
    render(<SettingsScreen member={MEMBER} />);
    expect(await screen.findByRole('alert')).toHaveTextContent(
      'Parte das configurações não respondeu. Clique em atualizar para tentar novamente.',
    );
    expect(row('Código do clube')).toHaveTextContent('DEMO01');
  });

  it('says so when both requests fail', async () => {
    failures['GET /settings'] = new Error('x');
    failures['GET /settings/dados-pessoais'] = new Error('y');
    render(<SettingsScreen member={MEMBER} />);
    expect(await screen.findByRole('alert')).toHaveTextContent('Não foi possível carregar as configurações.');
  });

  it('sends both forms together and reloads after saving', async () => {
    render(<SettingsScreen member={MEMBER} />);
    const user = userEvent.setup();
    await screen.findByText('50% preenchido');
    await user.click(screen.getByRole('button', { name: 'Editar dados' }));
    await user.type(screen.getByLabelText('Telefone'), '(11) 9999');
    await user.type(screen.getByLabelText('CPF'), '-4');
    await user.click(screen.getByRole('button', { name: 'Salvar alterações' }));
    expect(await screen.findByText('Alterações enviadas. Os dados básicos aguardam aprovação da direção.')).toBeInTheDocument();
    expect(body('PUT', '/settings')).toEqual({ nome: 'Davi Lima', email: 'davi@x.test', endereco: '', telefone: '(11) 9999' });
    expect(body('PUT', '/settings/dados-pessoais')).toEqual({ cpf: '123-4', nome_responsavel: '' });
    expect(calls('GET', '/settings')).toHaveLength(2);
    expect(screen.getByRole('button', { name: 'Editar dados' })).toBeInTheDocument();
  });

  it('stays in editing with the failure text when a save fails', async () => {
    failures['PUT /settings'] = new Error('Já existe uma conta com este e-mail.');
    render(<SettingsScreen member={MEMBER} />);
    const user = userEvent.setup();
    await screen.findByText('50% preenchido');
    await user.click(screen.getByRole('button', { name: 'Editar dados' }));
    await user.click(screen.getByRole('button', { name: 'Salvar alterações' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Já existe uma conta com este e-mail.');
    expect(screen.getByRole('button', { name: 'Cancelar edição' })).toBeInTheDocument();
  });
});

describe('the password dialog', () => {
  it('needs six characters and a matching confirmation before it asks anything', async () => {
    render(<SettingsScreen member={MEMBER} />);
    const user = userEvent.setup();
    await screen.findByText('50% preenchido');
    await user.click(screen.getByRole('button', { name: 'Alterar senha' }));
    const dialog = screen.getByRole('dialog', { name: 'Alterar senha' });
    const confirm = within(dialog).getByRole('button', { name: 'Confirmar alteração' });
    await user.type(within(dialog).getByLabelText('Senha atual'), 'quarvo123');
    await user.type(within(dialog).getByLabelText('Nova senha'), '12345');
    expect(confirm).toBeDisabled();
    await user.type(within(dialog).getByLabelText('Nova senha'), '6');
    await user.type(within(dialog).getByLabelText('Confirmar nova senha'), '654321');
    expect(confirm).toBeEnabled();
    await user.click(confirm);
    expect(screen.getAllByText('A confirmação da nova senha não confere.').length).toBeGreaterThan(0);
    expect(calls('POST', '/settings/change-password')).toHaveLength(0);
  });

  it('sends the change, shows the answer and clears the notice after 4.5 s', async () => {
    request.mockImplementation((path: string, options?: { method?: string }) =>
      path === '/settings/change-password' ? Promise.resolve({ message: 'Senha alterada.' }) : answer(path, options),
    );
    render(<SettingsScreen member={MEMBER} />);
    const user = userEvent.setup();
    await screen.findByText('50% preenchido');
    await user.click(screen.getByRole('button', { name: 'Alterar senha' }));
    const dialog = screen.getByRole('dialog', { name: 'Alterar senha' });
    await user.type(within(dialog).getByLabelText('Senha atual'), 'quarvo123');
    await user.type(within(dialog).getByLabelText('Nova senha'), 'nova-senha');
    await user.type(within(dialog).getByLabelText('Confirmar nova senha'), 'nova-senha');
    vi.useFakeTimers({ shouldAdvanceTime: true });
    await user.click(within(dialog).getByRole('button', { name: 'Confirmar alteração' }));
    expect(await screen.findByText('Senha alterada.')).toBeInTheDocument();
    expect(body('POST', '/settings/change-password')).toEqual({ senha_atual: 'quarvo123', nova_senha: 'nova-senha' });
    expect(screen.queryByRole('dialog')).toBeNull();
    await act(async () => {
      vi.advanceTimersByTime(4400);
    });
    expect(screen.getByText('Senha alterada.')).toBeInTheDocument();
    await act(async () => {
      vi.advanceTimersByTime(200);
    });
    expect(screen.queryByText('Senha alterada.')).toBeNull();
  });
});

describe('two-step authentication', () => {
  it('shows the key, keeps six digits and turns the protection on without reloading', async () => {
    render(<SettingsScreen member={MEMBER} />);
    const user = userEvent.setup();
    await screen.findByText('50% preenchido');
    await user.click(screen.getByRole('button', { name: 'Configurar' }));
    const dialog = await screen.findByRole('dialog', { name: 'Ativar 2FA' });
    expect(within(dialog).getByText('JBSWY3DPEHPK3PXP')).toBeInTheDocument();
    expect(within(dialog).getByText('otpauth://totp/QUARVO:1')).toBeInTheDocument();
    const code = within(dialog).getByLabelText('Código de seis dígitos');
    const activate = within(dialog).getByRole('button', { name: 'Ativar proteção' });
    await user.type(code, '12 a3');
    expect(code).toHaveValue('123');
    expect(activate).toBeDisabled();
    await user.type(code, '45x6789');
    expect(code).toHaveValue('123456');
    await user.click(activate);
    expect(await screen.findByText('Autenticação em duas etapas ativada.')).toBeInTheDocument();
    expect(body('POST', '/auth/2fa/verify')).toEqual({ code: '123456' });
    expect(screen.getByText('2FA ativado')).toBeInTheDocument();
    expect(screen.getByText('Ativada')).toBeInTheDocument();
    expect(screen.getByText('Proteção ativa')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Desativar' })).toBeInTheDocument();
    expect(calls('GET', '/settings')).toHaveLength(1);
  });

  it('turns it off with a code, and keeps the dialog open on a wrong one', async () => {
    account.totp_enabled = true;
    failures['POST /auth/2fa/disable'] = new Error('Código inválido ou expirado.');
    render(<SettingsScreen member={MEMBER} />);
    const user = userEvent.setup();
    await user.click(await screen.findByRole('button', { name: 'Desativar' }));
    const dialog = screen.getByRole('dialog', { name: 'Desativar 2FA' });
    expect(within(dialog).queryByText(/Adicione esta chave/)).toBeNull();
    await user.type(within(dialog).getByLabelText('Código de seis dígitos'), '000000');
    await user.click(within(dialog).getByRole('button', { name: 'Desativar proteção' }));
    expect(await within(dialog).findByText('Código inválido ou expirado.')).toBeInTheDocument();
    expect(screen.getByRole('dialog', { name: 'Desativar 2FA' })).toBeInTheDocument();

    delete failures['POST /auth/2fa/disable'];
    await user.click(within(dialog).getByRole('button', { name: 'Desativar proteção' }));
    expect(await screen.findByText('Autenticação em duas etapas desativada.')).toBeInTheDocument();
    expect(screen.getByText('2FA desativado')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Configurar' })).toBeInTheDocument();
  });

  it('forgets the key and the code when the dialog closes', async () => {
    render(<SettingsScreen member={MEMBER} />);
    const user = userEvent.setup();
    await screen.findByText('50% preenchido');
    await user.click(screen.getByRole('button', { name: 'Configurar' }));
    const dialog = await screen.findByRole('dialog', { name: 'Ativar 2FA' });
    await user.type(within(dialog).getByLabelText('Código de seis dígitos'), '123');
    await user.click(within(dialog).getByRole('button', { name: 'Cancelar' }));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(screen.queryByText('JBSWY3DPEHPK3PXP')).toBeNull();
  });
});
