import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Member } from '../../core/api/member';
import { ProblemReportsScreen } from './ProblemReportsScreen';

const request = vi.hoisted(() => vi.fn());
vi.mock('../../core/api/client', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/api/client')>()),
  request,
}));

const ADMIN: Member = { matricula: 9, nome: 'Administrador Demo', email: '', funcao: 'Administrador Master' };
const DIRECTOR: Member = { matricula: 1, nome: 'Diretor Demo', email: '', funcao: 'Diretor de Clube' };

const REPORTS = [
  { id: 1, origem: 'discord', categoria: 'bug', prioridade: 'critica', titulo: 'Bot calado', descricao: 'Não responde.', passos: 'Digitar /presenca\nEsperar', status: 'recebido', nome: 'Ana', criado_em: '2025-03-05T12:00:00Z' },
  { id: 2, origem: 'site', categoria: 'sugestao', prioridade: 'baixa', titulo: 'Modo escuro', descricao: 'Ideia.', passos: '', status: 'em_analise', nome: '' },
  { id: 3, origem: 'desktop', categoria: 'seguranca', prioridade: 'alta', titulo: 'Senha visível', descricao: 'Aparece.', status: 'resolvido', nome: 'Zé' },
];

let failures: Record<string, Error>;

function answer(path: string, options?: { method?: string }) {
  const key = `${options?.method ?? 'GET'} ${path}`;
  if (failures[key]) return Promise.reject(failures[key]);
  if (path === '/reportar' && !options?.method) return Promise.resolve({ reportes: REPORTS });
  return Promise.resolve({ ok: true });
}

const lists = () => request.mock.calls.filter(([p, o]) => p === '/reportar' && !o?.method).length;

beforeEach(() => {
  request.mockReset();
  request.mockImplementation(answer);
  failures = {};
});
afterEach(() => {
  vi.restoreAllMocks();
});

async function sendReport() {
  await userEvent.click(screen.getByRole('button', { name: 'Novo reporte' }));
  const dialog = screen.getByRole('dialog', { name: 'Novo reporte' });
  expect([...within(dialog).getByLabelText('Prioridade').querySelectorAll('option')].map((o) => o.textContent)).toEqual([
    'Baixa',
    'Normal',
    'Alta',
    'Impede o uso',
  ]);
  await userEvent.selectOptions(within(dialog).getByLabelText('Onde aconteceu?'), 'discord');
  await userEvent.type(within(dialog).getByLabelText('Título'), 'Tela branca');
  await userEvent.type(within(dialog).getByLabelText('O que aconteceu?'), 'Sumiu tudo.');
  await userEvent.click(within(dialog).getByRole('button', { name: 'Enviar reporte' }));
  return dialog;
}

describe('a member', () => {
  it('never asks for the list, and sends a report that ends in the thanks panel', async () => {
    render(<ProblemReportsScreen member={DIRECTOR} />);
    expect(screen.getByRole('heading', { name: 'Reportar problema' })).toBeInTheDocument();
    expect(screen.getByText('Um bom reporte acelera a solução')).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Atualizar' })).toBeNull();
    await sendReport();
    expect(await screen.findByText('Obrigado pela sua colaboração!')).toBeInTheDocument();
    expect(request.mock.calls).toEqual([
      [
        '/reportar',
        {
          method: 'POST',
          body: JSON.stringify({ origem: 'discord', categoria: 'bug', prioridade: 'normal', titulo: 'Tela branca', descricao: 'Sumiu tudo.', passos: '' }),
        },
      ],
    ]);
    expect(screen.queryByRole('article')).toBeNull();

    // "Novo reporte" starts over with a blank form and hides the thanks.
    await userEvent.click(screen.getByRole('button', { name: 'Novo reporte' }));
    expect(screen.queryByText('Obrigado pela sua colaboração!')).toBeNull();
    expect(screen.getByLabelText('Título')).toHaveValue('');
  });

  it('keeps the form open with the reason when sending fails', async () => {
    failures['POST /reportar'] = new Error('');
    render(<ProblemReportsScreen member={DIRECTOR} />);
    const dialog = await sendReport();
    expect(await within(dialog).findByText('Não foi possível enviar o reporte.')).toBeInTheDocument();
    expect(within(dialog).getByLabelText('Título')).toHaveValue('Tela branca');
  });
});

describe('the master administrator', () => {
  it('sees the reports with their tags, edges and statuses, and filters them', async () => {
    render(<ProblemReportsScreen member={ADMIN} />);
    const bot = await screen.findByRole('article', { name: 'Bot calado' });
    expect(screen.getByRole('heading', { name: 'Reportes recebidos' })).toBeInTheDocument();
    expect(bot).toHaveClass('edge-critica');
    expect(within(bot).getByText('FAGULHABOT')).toBeInTheDocument();
    expect(within(bot).getByText('CRITICA')).toBeInTheDocument();
    expect(within(bot).getByText('Recebido')).toBeInTheDocument();
    expect(within(bot).getByText('Como reproduzir')).toBeInTheDocument();
    const idea = screen.getByRole('article', { name: 'Modo escuro' });
    expect(within(idea).getByText('Em analise')).toBeInTheDocument();
    expect(within(idea).getByText(/^Usuário do QUARVO · /)).toBeInTheDocument();
    expect(within(idea).getByRole('button', { name: 'Em análise' })).toBeDisabled();
    expect(within(screen.getByRole('article', { name: 'Senha visível' })).getByRole('button', { name: 'Resolver' })).toBeDisabled();
    expect(screen.getByText('alta prioridade').previousSibling).toHaveTextContent('2');

    await userEvent.selectOptions(screen.getByRole('combobox', { name: 'Status' }), 'resolvido');
    expect(screen.getAllByRole('article').map((a) => a.getAttribute('aria-label'))).toEqual(['Senha visível']);
    await userEvent.selectOptions(screen.getByRole('combobox', { name: 'Status' }), 'todos');
    await userEvent.type(screen.getByRole('searchbox', { name: 'Buscar reporte' }), 'zé');
    expect(screen.getAllByRole('article').map((a) => a.getAttribute('aria-label'))).toEqual(['Senha visível']);
  });

  it('moves a report and reloads; a failure shows its reason', async () => {
    render(<ProblemReportsScreen member={ADMIN} />);
    const bot = await screen.findByRole('article', { name: 'Bot calado' });
    await userEvent.click(within(bot).getByRole('button', { name: 'Resolver' }));
    await waitFor(() => expect(lists()).toBe(2));
    expect(request).toHaveBeenCalledWith('/reportar/1', { method: 'PATCH', body: '{"status":"resolvido"}' });

    failures['PATCH /reportar/1'] = new Error('');
    await userEvent.click(within(await screen.findByRole('article', { name: 'Bot calado' })).getByRole('button', { name: 'Em análise' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Falha ao atualizar reporte.');
    expect(lists()).toBe(2);
  });

  it('lists a report it sent only after "Atualizar"', async () => {
    render(<ProblemReportsScreen member={ADMIN} />);
    await screen.findByRole('article', { name: 'Bot calado' });
    await sendReport();
    expect(await screen.findByText('Obrigado pela sua colaboração!')).toBeInTheDocument();
    expect(lists()).toBe(1);
    await userEvent.click(screen.getByRole('button', { name: 'Atualizar' }));
    await waitFor(() => expect(lists()).toBe(2));
  });
});
