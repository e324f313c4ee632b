import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../core/api/client';
import { offered } from '../../core/modules/catalogue';
import { DashboardScreen } from './DashboardScreen';
import { LOAD_FAILURES } from './figures';

const request = vi.hoisted(() => vi.fn());
vi.mock('../../core/api/client', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/api/client')>()),
  request,
}));

const PATHFINDER = { matricula: 2024000006, nome: 'Davi Lima', email: 'd@x', funcao: 'Desbravador', unidade: 'Águias', codigo_clube: 'DEMO01' };
const SECRETARY = { matricula: 2024000002, nome: 'Sara Melo', email: 's@x', funcao: 'Secretário de Clube', unidade: '', codigo_clube: 'DEMO01' };

const ANSWERS: Record<string, unknown> = {
  '/tasks': { tarefas: [{ id: 1, titulo: 'Hino', prazo: '2030-03-09' }, { id: 2, titulo: 'Feita', respostas: [{ matricula: '2024000006' }] }] },
  '/tests': { testes: [{ id: 4, especialidade: 'Astronomia', data_liberacao: '2030-03-15' }] },
  '/eventos': { eventos: [{ titulo: 'Acampamento', data: '2030-04-02', local: '', hora: '08:00' }] },
  '/especialidades/atribuidas': { especialidades: ['Nós', 'Fogos', 'Culinária'] },
  '/desbravadores/2024000006/progresso': { classes: [{ status: 'EM_ANDAMENTO', classe: { nome: 'Amigo' }, total_obrigatorios: 4, requisitos_concluidos: 1 }] },
  '/desbravadores/2024000002/progresso': { classes: [] },
  '/frequency/2024000006': { frequencias: [{ presente: true }, { presente: true }, { presente: false }] },
  '/frequency/unidade/todas': { frequencias: [{ presentes: [1, 2, 3], faltosos: [4] }] },
  '/usuarios': { usuarios: [{}, {}, {}, {}, {}] },
};

function backEnd(failing: (path: string) => boolean = () => false) {
  request.mockImplementation((path: string) => {
    if (failing(path)) return Promise.reject(new ApiError('Falhou', 500));
    return Promise.resolve(ANSWERS[path] ?? {});
  });
}

const value = (label: string) => screen.getByText(label, { selector: '.dash-metric small' }).previousSibling?.textContent;

beforeEach(() => {
  request.mockReset();
});

describe('dashboard', () => {
  it("shows a member's own figures, lists and shortcuts, opening modules from them", async () => {
    backEnd();
    const open = vi.fn();
    const modules = offered(PATHFINDER);
    render(<DashboardScreen member={PATHFINDER} open={open} offered={modules} />);
    await waitFor(() => expect(screen.queryByText('Atualizando…')).toBeNull());
    expect(request.mock.calls.map(([p]) => p).sort()).toEqual(
      ['/tasks', '/tests', '/eventos', '/especialidades/atribuidas', '/desbravadores/2024000006/progresso', '/frequency/2024000006'].sort(),
    );
    expect(screen.getByText('MEU RESUMO')).toBeInTheDocument();
    expect(screen.getByText('Visão do membro')).toBeInTheDocument();
    expect(screen.queryByText('Membros do clube')).toBeNull();
    expect(value('Minha presença')).toBe('67%');
    expect(value('Tarefas pendentes')).toBe('1');
    expect(value('Especialidades')).toBe('3');
    expect(value('Amigo')).toBe('25%');
    expect(screen.getByText('Acampamento')).toBeInTheDocument();
    expect(screen.getByText('Local a confirmar · 08:00')).toBeInTheDocument();
    expect(screen.getByText('Prazo: 09 de mar.')).toBeInTheDocument();
    expect(screen.getByText('15 de mar.')).toBeInTheDocument();
    expect(screen.getByText(`${modules.length - 1} acessos disponíveis`)).toBeInTheDocument();
    expect(screen.queryByRole('alert')).toBeNull();

    const user = userEvent.setup();
    await user.click(screen.getByRole('button', { name: /Hino/ }));
    await user.click(screen.getByRole('button', { name: 'Agenda →' }));
    await user.click(screen.getByRole('button', { name: /Minha presença/ }));
    expect(open.mock.calls.map(([id]) => id)).toEqual(['tarefas', 'eventos', 'frequencia']);
  });

  it('shows zeros and the whole-failure text when every request of a member fails', async () => {
    backEnd(() => true);
    render(<DashboardScreen member={PATHFINDER} open={vi.fn()} offered={offered(PATHFINDER)} />);
    expect(await screen.findByRole('alert')).toHaveTextContent(LOAD_FAILURES.all);
    expect(request).toHaveBeenCalledTimes(6);
    expect(value('Minha presença')).toBe('0%');
    expect(value('Tarefas pendentes')).toBe('0');
    expect(value('Classe não iniciada')).toBe('0%');
    expect(screen.getByText('Nenhum evento próximo')).toBeInTheDocument();
    expect(screen.getByText('Nenhuma tarefa pendente')).toBeInTheDocument();
    expect(screen.getByText('Nenhum teste agendado')).toBeInTheDocument();
  });

  it('gives a club secretary the direction view, with the partial text when only the members fail', async () => {
    backEnd((path) => path === '/usuarios');
    render(<DashboardScreen member={SECRETARY} open={vi.fn()} offered={offered(SECRETARY)} />);
    expect(await screen.findByRole('alert')).toHaveTextContent(LOAD_FAILURES.some);
    expect(request).toHaveBeenCalledWith('/frequency/unidade/todas');
    expect(request).toHaveBeenCalledTimes(7);
    expect(screen.getByText('RESUMO DO CLUBE')).toBeInTheDocument();
    expect(screen.getByText('Visão da direção')).toBeInTheDocument();
    expect(value('Membros do clube')).toBe('0');
    expect(value('Presença geral')).toBe('75%');
    expect(value('Especialidades')).toBe('3');
  });
});
