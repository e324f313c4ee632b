import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { AccessScreen } from './AccessScreen';

const request = vi.hoisted(() => vi.fn());
vi.mock('../../core/api/client', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/api/client')>()),
  request,
}));

const DIRETOR = { matricula: 2024000001, nome: 'Diretor Demo', email: '', funcao: 'Diretor de Clube' };
const ROWS = [
  { matricula: 2024000006, nome: 'Davi Lima', unidade: 'Águias', funcao: 'Desbravador', email: 'd@x.test', ativo: true },
  { matricula: 123, nome: 'Curto Número', unidade: '', funcao: '', email: '', ativo: false },
];

beforeEach(() => {
  request.mockReset();
  request.mockImplementation((path: string, options?: { method?: string }) => {
    if (!options?.method) return Promise.resolve({ usuarios: ROWS });
    if (path.endsWith('/reset-acesso')) return Promise.resolve({ usuario: 'Davi Lima', matricula: 2024000006, nova_senha: 'Xy7kQ2mPzR' });
    return Promise.resolve({ ok: true });
  });
});

const bodyOf = (suffix: string) => {
  const call = request.mock.calls.find(([p]) => String(p).endsWith(suffix));
  return call ? (JSON.parse(call[1].body as string) as Record<string, unknown>) : undefined;
};

describe('access screen', () => {
  it('saves a trimmed e-mail and shows it without searching again', async () => {
    const user = userEvent.setup();
    render(<AccessScreen member={DIRETOR} />);
    const row = await screen.findByRole('listitem', { name: 'Davi Lima' });
    await user.click(within(row).getByRole('button', { name: /d@x\.test/ }));
    const input = within(row).getByRole('textbox');
    await user.clear(input);
    await user.type(input, '  novo@x.test  {Enter}');
    expect(bodyOf('/2024000006/email')).toEqual({ email: 'novo@x.test' });
    expect(await screen.findByText('E-mail atualizado com sucesso.')).toBeInTheDocument();
    expect(within(row).getByText('novo@x.test')).toBeInTheDocument();
    expect(request.mock.calls.filter(([, o]) => !o?.method)).toHaveLength(1);
  });

  it('resets only with a ten-digit number and a whole date, and shows the credentials once', async () => {
    const user = userEvent.setup();
    render(<AccessScreen member={DIRETOR} />);
    await user.click(within(await screen.findByRole('listitem', { name: 'Curto Número' })).getByRole('button', { name: 'Redefinir acesso' }));
    const submit = screen.getAllByRole('button', { name: 'Redefinir acesso' }).at(-1)!;
    await user.type(screen.getByPlaceholderText('DD/MM/AAAA'), '09a092012');
    expect(screen.getByPlaceholderText('DD/MM/AAAA')).toHaveValue('09/09/2012');
    expect(submit).toBeDisabled();

    await user.click(within(screen.getByRole('listitem', { name: 'Davi Lima' })).getByRole('button', { name: 'Redefinir acesso' }));
    expect(screen.getByPlaceholderText('0000000000')).toHaveValue('2024000006');
    await user.type(screen.getByPlaceholderText('DD/MM/AAAA'), '09092012');
    await user.click(submit);
    expect(bodyOf('/2024000006/reset-acesso')).toEqual({ mes_ano_nascimento: '09/09/2012' });
    expect(await screen.findByText('Xy7kQ2mPzR')).toBeInTheDocument();
    expect(screen.getByText('Credenciais temporárias de Davi Lima')).toBeInTheDocument();
    expect(screen.queryByText(/duas etapas/)).not.toBeInTheDocument();
  });

  it('passes on what else the reset changed, when the back-end says so', async () => {
    const aviso = 'A verificação em duas etapas foi desativada. Oriente o membro a ativá-la novamente.';
    request.mockImplementation((_path: string, options?: { method?: string }) =>
      Promise.resolve(
        options?.method
          ? { usuario: 'Davi Lima', matricula: 2024000006, nova_senha: 'Xy7kQ2mPzR', totp_desativado: true, aviso }
          : { usuarios: ROWS },
      ),
    );
    const user = userEvent.setup();
    render(<AccessScreen member={DIRETOR} />);
    await user.click(within(await screen.findByRole('listitem', { name: 'Davi Lima' })).getByRole('button', { name: 'Redefinir acesso' }));
    await user.type(screen.getByPlaceholderText('DD/MM/AAAA'), '09092012');
    await user.click(screen.getAllByRole('button', { name: 'Redefinir acesso' }).at(-1)!);
    expect(await screen.findByText(aviso)).toBeInTheDocument();
  });

  it('counts an inactive registration among those found only', async () => {
    render(<AccessScreen member={DIRETOR} />);
    await screen.findByRole('listitem', { name: 'Davi Lima' });
    const tiles = screen.getByRole('region', { name: 'Resumo' });
    expect(within(tiles).getByText('membros encontrados').previousSibling).toHaveTextContent('2');
    expect(within(tiles).getByText('cadastros ativos').previousSibling).toHaveTextContent('1');
    expect(within(tiles).getByText('unidades na consulta').previousSibling).toHaveTextContent('1');
  });
});
