import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../core/api/client';
import { LOAD_FAILURES } from './figures';
import { ProfileScreen } from './ProfileScreen';

const request = vi.hoisted(() => vi.fn());
vi.mock('../../core/api/client', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/api/client')>()),
  request,
}));

const MEMBER = { matricula: 2024000006, nome: 'davi lima souza', email: '', funcao: 'Desbravador', unidade: '', codigo_clube: 'DEMO01' };

function backEnd(answers: Record<string, unknown>) {
  request.mockImplementation((path: string) =>
    path in answers ? Promise.resolve(answers[path]) : Promise.reject(new ApiError('Falhou', 500)),
  );
}

const pager = () => screen.getByText((_, el) => el?.tagName === 'SPAN' && /^Página/.test(el.textContent ?? '')).textContent;

beforeEach(() => {
  request.mockReset();
});

describe('profile', () => {
  it('pages thirteen specialties by six, the third page holding one, and shows capital initials', async () => {
    const specialties = Array.from({ length: 13 }, (_, i) => ({ id: i + 1, especialidade_nome: `Especialidade ${i + 1}`, area: 'Natureza' }));
    backEnd({
      '/especialidades/atribuidas': { especialidades: specialties },
      '/desbravadores/2024000006/progresso': { classes: [] },
      '/frequency/2024000006': { estatisticas: { presencas: 8, faltas: 2 }, frequencias: [] },
      '/tasks': { tarefas: [{ respondida: true }, {}] },
      '/tests': { testes: [] },
    });
    render(<ProfileScreen member={MEMBER} open={vi.fn()} />);
    expect(await screen.findByText('Especialidade 1')).toBeInTheDocument();
    expect(screen.getByText('DL')).toBeInTheDocument();
    expect(screen.getByText('E-mail não informado')).toBeInTheDocument();
    expect(screen.getByText('80%')).toBeInTheDocument();
    expect(screen.getByText('Ótima constância')).toBeInTheDocument();
    expect(screen.getByText('Não iniciada')).toBeInTheDocument();
    expect(screen.getByText('Comece uma classe para acompanhar sua evolução aqui.')).toBeInTheDocument();
    expect(screen.getByText('1 de 2')).toBeInTheDocument();
    expect(screen.getByText('50% concluído')).toBeInTheDocument();
    expect(screen.queryByRole('alert')).toBeNull();

    const user = userEvent.setup();
    const previous = screen.getByRole('button', { name: '← Anterior' });
    const next = screen.getByRole('button', { name: 'Próxima →' });
    expect(previous).toBeDisabled();
    expect(pager()).toBe('Página 1 de 3');
    await user.click(next);
    await user.click(next);
    expect(screen.getAllByRole('button', { name: /Especialidade \d+/ }).map((b) => b.textContent)).toEqual(['Especialidade 13Natureza›']);
    expect(pager()).toBe('Página 3 de 3');
    expect(next).toBeDisabled();
    expect(previous).toBeEnabled();
  });

  it.each([
    ['all five fail', {}, LOAD_FAILURES.all],
    ['some fail', { '/tasks': { tarefas: [] }, '/tests': [] }, LOAD_FAILURES.some],
  ])('%s: says so and shows the empty parts', async (_, answers, text) => {
    backEnd(answers);
    render(<ProfileScreen member={MEMBER} open={vi.fn()} />);
    expect(await screen.findByRole('alert')).toHaveTextContent(text);
    expect(screen.getByText('Nenhuma especialidade registrada')).toBeInTheDocument();
    expect(screen.getByText('Precisa de atenção')).toBeInTheDocument();
    await waitFor(() => expect(screen.queryByText('Atualizando informações do perfil…')).toBeNull());
  });

  it('shows a plain-text specialty with its default line', async () => {
    backEnd({ '/especialidades/atribuidas': ['Culinária'] });
    render(<ProfileScreen member={MEMBER} open={vi.fn()} />);
    expect(await screen.findByText('Culinária')).toBeInTheDocument();
    expect(screen.getByText('Especialidade concluída')).toBeInTheDocument();
  });
});
