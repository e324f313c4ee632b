import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Member } from '../../core/api/member';
import { MaterialsScreen } from './MaterialsScreen';

const request = vi.hoisted(() => vi.fn());
vi.mock('../../core/api/client', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/api/client')>()),
  request,
}));

const DIRECTOR: Member = { matricula: 1, nome: 'Diretor Demo', email: '', funcao: 'Diretor de Clube' };
const SCOUT: Member = { matricula: 6, nome: 'Desbravador Demo', email: '', funcao: 'Desbravador' };

const LIST = [
  { id: 1, titulo: 'Manual', descricao: 'Ideais e história', categoria: 'Geral', link: 'https://exemplo.com/manual', nome_autor: 'Diretor Demo' },
  { id: 2, titulo: 'Ficha', descricao: '', categoria: '', link: 'ftp://exemplo.com/ficha.pdf' },
  { id: 3, titulo: 'Nós', descricao: 'Apostila de amarras', categoria: 'Estudos', link: 'https://exemplo.com/nos', publico: 'unidade', unidade: 'Águias' },
];

let failures: Record<string, Error>;

function answer(path: string, options?: { method?: string }) {
  const key = `${options?.method ?? 'GET'} ${path}`;
  if (failures[key]) return Promise.reject(failures[key]);
  if (path === '/materiais' && !options?.method) return Promise.resolve({ materiais: LIST });
  if (path === '/unidades') return Promise.resolve({ unidades: [] });
  return Promise.resolve({ ok: true });
}

const posts = () => request.mock.calls.filter(([, o]) => o?.method === 'POST').map(([p, o]) => [p, JSON.parse(o.body)]);
const titles = () => screen.queryAllByRole('article').map((a) => a.getAttribute('aria-label'));

beforeEach(() => {
  request.mockReset();
  request.mockImplementation(answer);
  failures = {};
  vi.spyOn(window, 'confirm').mockReturnValue(true);
});
afterEach(() => {
  vi.restoreAllMocks();
});

describe('browsing', () => {
  it('offers category pills in first-appearance order, counts them and searches trimmed', async () => {
    render(<MaterialsScreen member={SCOUT} />);
    await screen.findByRole('article', { name: 'Manual' });
    const pills = within(screen.getByRole('group', { name: 'Categorias' })).getAllByRole('button');
    expect(pills.map((p) => p.textContent)).toEqual(['Todos', 'Geral', 'Estudos']);
    expect(screen.getByText('categorias organizadas').previousSibling).toHaveTextContent('2');
    expect(screen.getByText('materiais de unidade').previousSibling).toHaveTextContent('1');

    await userEvent.click(pills[1]);
    expect(titles()).toEqual(['Manual', 'Ficha']);
    await userEvent.click(pills[0]);
    await userEvent.type(screen.getByRole('searchbox', { name: 'Buscar material' }), '  AMARRAS ');
    expect(titles()).toEqual(['Nós']);
    const card = screen.getByRole('article', { name: 'Nós' });
    expect(within(card).getByText('ESTUDOS')).toBeInTheDocument();
    expect(within(card).getByText('Águias')).toBeInTheDocument();

    await userEvent.type(screen.getByRole('searchbox', { name: 'Buscar material' }), 'zzz');
    expect(screen.getByText('Nenhum material encontrado')).toBeInTheDocument();
  });

  it('gives a member no guide, no editor and no bin, and refuses to open another scheme', async () => {
    render(<MaterialsScreen member={SCOUT} />);
    const card = await screen.findByRole('article', { name: 'Ficha' });
    expect(within(card).getByText('Material disponibilizado pela direção do clube.')).toBeInTheDocument();
    expect(within(card).getByText('Direção do clube')).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Instruções de inserção' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Novo material' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Remover material' })).toBeNull();

    await userEvent.click(within(card).getByRole('button', { name: 'Abrir material' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Endereço externo inválido.');
  });
});

describe('publishing', () => {
  it('refuses a link of another scheme before sending, then sends a web link', async () => {
    render(<MaterialsScreen member={DIRECTOR} />);
    await userEvent.click(await screen.findByRole('button', { name: 'Instruções de inserção' }));
    const guide = screen.getByRole('dialog', { name: 'Instruções de inserção' });
    expect(within(guide).getAllByRole('listitem')).toHaveLength(4);
    await userEvent.click(within(guide).getByRole('button', { name: 'Entendi, adicionar material' }));

    const dialog = screen.getByRole('dialog', { name: 'Novo material' });
    await userEvent.type(within(dialog).getByLabelText('Título'), 'Mapa');
    // A valid address for the web view's own check, so the screen's check is what stops it.
    const link = within(dialog).getByLabelText('Link do arquivo');
    await userEvent.type(link, 'ftp://exemplo.com/mapa');
    await userEvent.click(within(dialog).getByRole('button', { name: 'Publicar material' }));
    expect(await within(dialog).findByText('Informe um link completo, começando com http:// ou https://.')).toBeInTheDocument();
    expect(posts()).toEqual([]);

    await userEvent.clear(link);
    // The web-address field itself drops blanks around what is typed.
    await userEvent.type(link, '  https://exemplo.com/mapa');
    await userEvent.click(within(dialog).getByRole('button', { name: 'Publicar material' }));
    expect(await screen.findByText('Material publicado com sucesso.')).toBeInTheDocument();
    expect(posts()).toEqual([
      [
        '/materiais',
        { titulo: 'Mapa', descricao: '', categoria: 'Geral', link: 'https://exemplo.com/mapa', publico: 'clube', unidade: '' },
      ],
    ]);
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('goes from the editor to the guide and back keeping the draft, and removes after confirming', async () => {
    render(<MaterialsScreen member={DIRECTOR} />);
    await userEvent.click(await screen.findByRole('button', { name: 'Novo material' }));
    await userEvent.type(screen.getByLabelText('Título'), 'Rascunho');
    await userEvent.click(screen.getByRole('button', { name: /Primeira publicação\?/ }));
    await userEvent.click(screen.getByRole('button', { name: 'Entendi, adicionar material' }));
    expect(screen.getByLabelText('Título')).toHaveValue('Rascunho');
    await userEvent.click(screen.getByRole('button', { name: 'Cancelar' }));

    await userEvent.click(within(screen.getByRole('article', { name: 'Manual' })).getByRole('button', { name: 'Remover material' }));
    expect(window.confirm).toHaveBeenCalledWith('Remover o material \u201CManual\u201D?');
    expect(await screen.findByText('Material removido.')).toBeInTheDocument();
    await waitFor(() => expect(request.mock.calls.filter(([p]) => p === '/materiais')).toHaveLength(2));
    expect(request).toHaveBeenCalledWith('/materiais/1', { method: 'DELETE' });
  });
});
