import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../api/client';
import { moduleById } from '../modules/catalogue';
import { GenericScreen } from './GenericScreen';

const request = vi.hoisted(() => vi.fn());
vi.mock('../api/client', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../api/client')>()),
  request,
}));

const ADMIN = { matricula: 2024000009, nome: 'Administrador Demo', email: 'a@x', funcao: 'Administrador Master', codigo_clube: 'DEMO01' };
const CLUBS = {
  clubes: [
    { id: 1, nome: 'Clube Demo', status: 'Ativo', descricao: 'Cidade/SP', membros: 41, unidades: [{ id: 1 }, { id: 2 }, { id: 3 }], senha_hash: 'segredo', ativado_em: null },
    { id: 2, nome: 'Clube Outro', status: 'Aguardando ativação', descricao: '', email: 'outro@x' },
  ],
};

beforeEach(() => {
  request.mockReset();
});

describe('generic module screen', () => {
  it('lists the admin module from its list path, with the refresh as the only action', async () => {
    request.mockResolvedValue(CLUBS);
    render(<GenericScreen module={moduleById('admin')} member={ADMIN} />);
    expect(await screen.findByText('Clube Demo')).toBeInTheDocument();
    expect(request).toHaveBeenCalledWith('/admin/clubes');
    expect(screen.getByText('Aplicativo QUARVO · admin')).toBeInTheDocument();
    expect(screen.getByText('2 registros')).toBeInTheDocument();
    expect(screen.getByPlaceholderText('Buscar em admin master…')).toBeInTheDocument();
    const header = screen.getByRole('banner');
    expect(within(header).getAllByRole('button').map((b) => b.textContent)).toEqual(['↻ Atualizar']);
    expect(screen.getByText('Aguardando ativação')).toBeInTheDocument();
    expect(screen.getByText('outro@x')).toBeInTheDocument();

    await userEvent.setup().click(screen.getByRole('button', { name: /Clube Demo/ }));
    const dialog = screen.getByRole('dialog');
    expect(within(dialog).getByText('DETALHES')).toBeInTheDocument();
    expect(within(dialog).getByText('Ativado Em').nextSibling?.textContent).toBe('—');
    expect(within(dialog).getByText('Unidades').nextSibling?.textContent).toBe(JSON.stringify(CLUBS.clubes[0].unidades, null, 2));
    expect(within(dialog).queryByText('Senha Hash')).toBeNull();
    expect(dialog.textContent).not.toContain('segredo');
    expect(dialog.querySelector('footer')).toBeNull();
  });

  it('searches the JSON text, field names included, and says when nothing matches', async () => {
    request.mockResolvedValue(CLUBS);
    render(<GenericScreen module={moduleById('admin')} member={ADMIN} />);
    await screen.findByText('Clube Demo');
    const user = userEvent.setup();
    const search = screen.getByPlaceholderText('Buscar em admin master…');
    await user.type(search, 'MEMBROS');
    expect(screen.getByText('1 registro')).toBeInTheDocument();
    expect(screen.queryByText('Clube Outro')).toBeNull();
    await user.clear(search);
    await user.type(search, 'xyz');
    expect(screen.getByText('Nenhum resultado')).toBeInTheDocument();
  });

  it('keeps the list on a failed refresh and shows the failure, with a fallback text', async () => {
    request.mockResolvedValueOnce(CLUBS).mockRejectedValueOnce(new ApiError('Sem permissão', 403)).mockRejectedValueOnce(new ApiError('', 0));
    render(<GenericScreen module={moduleById('admin')} member={ADMIN} />);
    await screen.findByText('Clube Demo');
    const user = userEvent.setup();
    await user.click(screen.getByRole('button', { name: '↻ Atualizar' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Sem permissão');
    expect(screen.getByText('Clube Demo')).toBeInTheDocument();
    await waitFor(() => expect(screen.getByRole('button', { name: '↻ Atualizar' })).toBeEnabled());
    await user.click(screen.getByRole('button', { name: '↻ Atualizar' }));
    await waitFor(() => expect(screen.getByRole('alert')).toHaveTextContent('Falha ao carregar'));
  });

  it('shows the empty state for an answer with two lists under other keys', async () => {
    request.mockResolvedValue({ a: [1], b: [2] });
    render(<GenericScreen module={moduleById('admin')} member={ADMIN} />);
    expect(await screen.findByText('Nenhum registro encontrado')).toBeInTheDocument();
    expect(screen.getByText('0 registros')).toBeInTheDocument();
  });
});
