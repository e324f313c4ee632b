import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../core/api/client';
import { JoinRequestsScreen } from './JoinRequestsScreen';

const request = vi.hoisted(() => vi.fn());
vi.mock('../../core/api/client', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/api/client')>()),
  request,
}));

const ENTRY = {
  id: 11,
  tipo: 'entrada_clube',
  nome: '<img src=x onerror=alert(1)>Rafa',
  matricula: 2024000010,
  email: 'rafa@x.test',
  criado_em: '2026-03-04',
  dados_extras: { unidade: 'Águias', mensagem: '<b>Olá</b>', telefone_responsavel: null },
};
const CHANGE = { id: 12, tipo: 'alteracao_dados', status: 'pendente', nome: 'Bia', dados_extras: { telefone: '11 9' } };

let failDecisions: Error | null;

beforeEach(() => {
  failDecisions = null;
  request.mockReset();
  request.mockImplementation((_path: string, options?: { method?: string }) => {
    if (!options?.method || options.method === 'GET') return Promise.resolve({ solicitacoes: [ENTRY, CHANGE] });
    return failDecisions ? Promise.reject(failDecisions) : Promise.resolve({ ok: true });
  });
});

const bodyOf = (path: string) => {
  const call = request.mock.calls.find(([p]) => p === path);
  return call ? (JSON.parse(call[1].body as string) as Record<string, unknown>) : undefined;
};

describe('join-request queue', () => {
  it('shows what outsiders wrote as text, never as markup', async () => {
    const user = userEvent.setup();
    const { container } = render(<JoinRequestsScreen />);
    const card = await screen.findByRole('article', { name: ENTRY.nome });
    expect(container.querySelector('img[src="x"]')).toBeNull();
    await user.click(within(card).getByRole('button', { name: 'Ver detalhes' }));
    const dialog = screen.getByRole('dialog');
    expect(within(dialog).getByText('<b>Olá</b>')).toBeInTheDocument();
    expect(dialog.querySelector('b')).toBeNull();
    expect(within(dialog).getByText('telefone responsavel').nextSibling).toHaveTextContent('—');
  });

  it('approves a club entry with the unit and role prefilled, and other kinds with the proposed values', async () => {
    const user = userEvent.setup();
    render(<JoinRequestsScreen />);
    await user.click(within(await screen.findByRole('article', { name: ENTRY.nome })).getByRole('button', { name: 'Aprovar' }));
    expect(screen.getByPlaceholderText('Unidade do novo membro')).toHaveValue('Águias');
    await user.clear(screen.getByPlaceholderText('Unidade do novo membro'));
    await user.click(screen.getByRole('button', { name: 'Confirmar aprovação' }));
    expect(bodyOf('/join-requests/11/approve')).toEqual({ unidade: null, cargo: 'Desbravador', approved_from: 'quarvo' });
    expect(await screen.findByText('Solicitação aprovada com sucesso.')).toBeInTheDocument();

    await user.click(within(screen.getByRole('article', { name: 'Bia' })).getByRole('button', { name: 'Aprovar' }));
    expect(screen.queryByPlaceholderText('Unidade do novo membro')).toBeNull();
    await user.click(screen.getByRole('button', { name: 'Confirmar aprovação' }));
    expect(bodyOf('/join-requests/12/approve')).toEqual({ unidade: null, cargo: 'Desbravador', approved_from: 'quarvo' });
  });

  it('sends no refusal without a reason and keeps the dialog open on a failure', async () => {
    const user = userEvent.setup();
    render(<JoinRequestsScreen />);
    await user.click(within(await screen.findByRole('article', { name: 'Bia' })).getByRole('button', { name: 'Recusar' }));
    const reason = screen.getByPlaceholderText('Explique por que o pedido foi recusado…');
    await user.type(reason, '   ');
    await user.click(screen.getByRole('button', { name: 'Confirmar recusa' }));
    expect(bodyOf('/join-requests/12/deny')).toBeUndefined();

    failDecisions = new ApiError('Esta solicitação já foi decidida.', 409);
    await user.clear(reason);
    await user.type(reason, ' Dados incompletos ');
    await user.click(screen.getByRole('button', { name: 'Confirmar recusa' }));
    expect(bodyOf('/join-requests/12/deny')).toEqual({ motivo: 'Dados incompletos' });
    expect(await screen.findByText('Esta solicitação já foi decidida.')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Confirmar recusa' })).toBeEnabled();
  });
});
