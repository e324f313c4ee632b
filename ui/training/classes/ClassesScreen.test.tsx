import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, expect, it, vi } from 'vitest';
import type { Member } from '../../core/api/member';
import { ClassesScreen } from './ClassesScreen';
import type { ClassProgress, ProgressAnswer } from './rules';

const request = vi.hoisted(() => vi.fn());
vi.mock('../../core/api/client', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/api/client')>()),
  request,
}));
const saveFile = vi.hoisted(() => vi.fn());
vi.mock('../../core/frame/saveFile', () => ({ saveFile }));

const COUNSELLOR: Member = { matricula: 2024000005, nome: 'Conselheiro Demo', email: '', funcao: 'Conselheiro', unidade: 'Águias' };
const SCOUT: Member = { matricula: 2024000006, nome: 'Desbravador Demo', email: '', funcao: 'Desbravador', unidade: 'Águias' };
const SECRETARY: Member = { matricula: 2024000002, nome: 'Secretário Demo', email: '', funcao: 'Secretário de Clube' };

function amigo(started: boolean, done: number[] = []): ClassProgress {
  const reqs = [
    { id: 11, nome: 'Conhecer o voto', avancada: false },
    { id: 12, nome: 'Aprender o hino', avancada: false, descricao: 'Cantar com a unidade.' },
    { id: 13, nome: 'Constelações', avancada: true },
  ].map((r) => ({ ...r, status: done.includes(r.id) ? 'CONCLUIDO' : 'PENDENTE' }));
  return {
    classe: { id: 1, nome: 'Amigo', descricao: '', idade_minima: 10, cor: '#2f6fdf' },
    status: started ? 'EM_ANDAMENTO' : 'NAO_INICIADO',
    progresso_id: started ? 100 : undefined,
    requisitos_concluidos: done.filter((id) => id !== 13).length,
    total_obrigatorios: 2,
    secoes: [{ nome: 'Gerais', requisitos: reqs }],
  };
}

function answer(nome: string, classes: ClassProgress[], pode_modificar = true): ProgressAnswer {
  return { desbravador: { nome, unidade: 'Águias', idade: 14 }, classe_sugerida: 'Excursionista', pode_modificar, classes };
}

const CLUB = {
  desbravadores: [
    { matricula: 2024000005, nome: 'Conselheiro Demo', unidade: 'Águias' },
    { matricula: '2024000006', nome: 'Desbravador Demo', unidade: 'Águias' },
    { matricula: 2024000001, nome: 'Diretor Demo', unidade: null },
  ],
};

beforeEach(() => {
  request.mockReset();
  saveFile.mockReset();
});

it('lets a counsellor pick a member, keeping the newest answer when the choice changes quickly', async () => {
  const pending: Record<string, (value: unknown) => void> = {};
  request.mockImplementation((path: string) => {
    if (path === '/clubes/relatorio-classes') return Promise.resolve(CLUB);
    if (path === '/desbravadores/2024000005/progresso') return Promise.resolve(answer('Conselheiro Demo', []));
    return new Promise((resolve) => (pending[path] = resolve));
  });
  const user = userEvent.setup();
  render(<ClassesScreen member={COUNSELLOR} />);

  const selector = await screen.findByRole('combobox', { name: 'Membro acompanhado' });
  await waitFor(() => expect(within(selector).getAllByRole('option')).toHaveLength(3));
  expect(within(selector).getAllByRole('option').map((o) => o.textContent)).toEqual([
    'Meu progresso',
    'Desbravador Demo · Águias',
    'Diretor Demo · Sem unidade',
  ]);
  expect(screen.queryByRole('button', { name: 'Relatório PDF' })).not.toBeInTheDocument();

  await user.selectOptions(selector, '2024000006');
  await user.selectOptions(selector, '2024000001');
  pending['/desbravadores/2024000001/progresso'](answer('Diretor Demo', [amigo(false)]));
  expect(await screen.findByRole('heading', { name: 'Diretor Demo' })).toBeInTheDocument();
  // The older request answers last; it must not replace the chosen member's progress.
  pending['/desbravadores/2024000006/progresso'](answer('Desbravador Demo', [amigo(true, [11])]));
  await new Promise((r) => setTimeout(r, 20));
  expect(screen.getByRole('heading', { name: 'Diretor Demo' })).toBeInTheDocument();
  expect(screen.queryByRole('heading', { name: 'Desbravador Demo' })).not.toBeInTheDocument();
}, 20000);

it('starts a class, ticks requirements and changes the status, reloading after each', async () => {
  let progress = answer('Desbravador Demo', [amigo(false)]);
  request.mockImplementation((path: string, options?: { method?: string; body?: string }) => {
    const method = options?.method ?? 'GET';
    if (path === '/clubes/relatorio-classes') return Promise.resolve(CLUB);
    if (method === 'GET') return Promise.resolve(progress);
    if (method === 'POST') progress = answer('Desbravador Demo', [amigo(true)]);
    if (method === 'PATCH') progress = answer('Desbravador Demo', [amigo(true, [11])]);
    return Promise.resolve({});
  });
  const user = userEvent.setup();
  render(<ClassesScreen member={COUNSELLOR} />);
  await screen.findByRole('option', { name: 'Desbravador Demo · Águias' });
  await user.selectOptions(screen.getByRole('combobox', { name: 'Membro acompanhado' }), '2024000006');
  await user.click(await screen.findByRole('button', { name: /Amigo.*Ver progresso/ }));

  expect(screen.getByRole('heading', { name: 'Amigo' })).toBeInTheDocument();
  expect(screen.getByText('Formação recomendada a partir dos 10 anos.')).toBeInTheDocument();
  expect(screen.getByRole('button', { name: /Conhecer o voto/ })).toBeDisabled();
  await user.click(screen.getByRole('button', { name: 'Iniciar classe' }));
  expect(await screen.findByText('Classe iniciada.')).toBeInTheDocument();
  expect(request).toHaveBeenCalledWith('/desbravadores/2024000006/progresso', {
    method: 'POST',
    body: JSON.stringify({ classe_id: 1, observacoes: '', agrupada: false }),
  });

  await user.click(await screen.findByRole('button', { name: /Conhecer o voto/ }));
  expect(await screen.findByText('Requisito atualizado.')).toBeInTheDocument();
  expect(request).toHaveBeenCalledWith('/desbravadores/2024000006/requisitos/11', {
    method: 'PATCH',
    body: JSON.stringify({ concluido: true, observacoes: '' }),
  });
  expect(screen.getByText('1 de 2 requisitos')).toBeInTheDocument();
  expect(screen.getByText('50%')).toBeInTheDocument();
  expect(screen.getByText('1/3')).toBeInTheDocument();
  expect(screen.getByText('Avançada')).toBeInTheDocument();

  // A requirement already done is sent back as not done.
  await user.click(screen.getByRole('button', { name: /Conhecer o voto/ }));
  await waitFor(() =>
    expect(request).toHaveBeenCalledWith('/desbravadores/2024000006/requisitos/11', {
      method: 'PATCH',
      body: JSON.stringify({ concluido: false, observacoes: '' }),
    }),
  );
  // The status list waits while a requirement is being saved.
  await waitFor(() => expect(screen.getByRole('combobox', { name: 'Alterar situação' })).toBeEnabled());

  await user.selectOptions(screen.getByRole('combobox', { name: 'Alterar situação' }), 'CONCLUIDO');
  await waitFor(() => expect(request).toHaveBeenCalledWith('/desbravadores/2024000006/progresso/1', expect.objectContaining({ method: 'PUT' })));
  const concluded = request.mock.calls.find(([path, o]) => path === '/desbravadores/2024000006/progresso/1' && o.method === 'PUT')!;
  expect(JSON.parse(concluded[1].body)).toEqual({ status: 'CONCLUIDO' });
  await user.selectOptions(screen.getByRole('combobox', { name: 'Alterar situação' }), 'INVESTIDO');
  await waitFor(() => {
    const bodies = request.mock.calls.filter(([, o]) => o?.method === 'PUT').map(([, o]) => JSON.parse(o.body));
    expect(bodies[1]).toEqual({ status: 'INVESTIDO', data_investidura: expect.stringMatching(/^\d{4}-\d\d-\d\dT.*Z$/) });
  });
  expect(await screen.findByText('Situação atualizada.')).toBeInTheDocument();

  await user.click(screen.getByRole('button', { name: 'Voltar para Classes' }));
  expect(screen.getByRole('heading', { name: 'Desbravador Demo' })).toBeInTheDocument();
}, 20000);

it('shows the progress without controls when the back-end does not allow changes', async () => {
  request.mockImplementation((path: string) =>
    path === '/desbravadores/2024000006/progresso'
      ? Promise.resolve(answer('Desbravador Demo', [amigo(true, [11, 13])], false))
      : Promise.reject(new Error(path)),
  );
  const user = userEvent.setup();
  render(<ClassesScreen member={SCOUT} />);

  expect(await screen.findByText('Excursionista')).toBeInTheDocument();
  expect(screen.getByText('Águias · 14 anos')).toBeInTheDocument();
  expect(screen.queryByRole('combobox', { name: 'Membro acompanhado' })).not.toBeInTheDocument();
  expect(request).not.toHaveBeenCalledWith('/clubes/relatorio-classes');
  const counters = screen.getByText('Progresso geral').closest('div')!;
  expect(counters).toHaveTextContent('50%');

  await user.click(screen.getByRole('button', { name: /Amigo.*Ver progresso/ }));
  for (const name of [/Conhecer o voto/, /Aprender o hino/, /Constelações/])
    expect(screen.getByRole('button', { name })).toBeDisabled();
  expect(screen.queryByRole('combobox', { name: 'Alterar situação' })).not.toBeInTheDocument();
  expect(screen.queryByRole('button', { name: 'Iniciar classe' })).not.toBeInTheDocument();
  expect(screen.queryByRole('button', { name: 'Iniciar agrupadas' })).not.toBeInTheDocument();
});

it('filters and searches the class cards and keeps the data on a failed reload', async () => {
  const companheiro: ClassProgress = { ...amigo(false), classe: { id: 2, nome: 'Companheiro', idade_minima: 11 }, status: 'CONCLUIDO' };
  request.mockResolvedValueOnce(answer('Desbravador Demo', [amigo(true), companheiro], false));
  const user = userEvent.setup();
  render(<ClassesScreen member={SCOUT} />);
  await screen.findByRole('button', { name: /Amigo.*Ver progresso/ });

  await user.selectOptions(screen.getByRole('combobox', { name: 'Situação' }), 'CONCLUIDO');
  expect(screen.queryByRole('button', { name: /Amigo.*Ver progresso/ })).not.toBeInTheDocument();
  expect(screen.getByRole('button', { name: /Companheiro.*Ver progresso/ })).toBeInTheDocument();
  await user.type(screen.getByRole('searchbox', { name: 'Buscar classe' }), 'ami');
  expect(screen.getByText('Nenhuma classe encontrada.')).toBeInTheDocument();

  request.mockRejectedValueOnce('no message');
  await user.click(screen.getByRole('button', { name: 'Atualizar' }));
  expect(await screen.findByText('Não foi possível carregar o progresso.')).toBeInTheDocument();
  await user.selectOptions(screen.getByRole('combobox', { name: 'Situação' }), 'todos');
  expect(screen.getByRole('button', { name: /Amigo.*Ver progresso/ })).toBeInTheDocument();
});

it('gives a club secretary the selector and the PDF report', async () => {
  const pdf = new Blob(['%PDF-1.4'], { type: 'application/pdf' });
  request.mockImplementation((path: string) => {
    if (path === '/clubes/relatorio-classes') return Promise.reject(new Error('sem acesso'));
    if (path === '/clubes/relatorio-classes-pdf') return Promise.resolve(pdf);
    return Promise.resolve(answer('Secretário Demo', []));
  });
  const user = userEvent.setup();
  render(<ClassesScreen member={SECRETARY} />);

  const selector = await screen.findByRole('combobox', { name: 'Membro acompanhado' });
  await user.click(screen.getByRole('button', { name: 'Relatório PDF' }));
  expect(await screen.findByText('Relatório gerado.')).toBeInTheDocument();
  expect(saveFile).toHaveBeenCalledWith(pdf, `Relatorio_Classes_${new Date().toISOString().slice(0, 10)}.pdf`);
  // The failed club report leaves the member's own progress as the only choice.
  expect(within(selector).getAllByRole('option').map((o) => o.textContent)).toEqual(['Meu progresso']);
  await user.click(screen.getByRole('button', { name: 'Fechar' }));
  expect(screen.queryByText('Relatório gerado.')).not.toBeInTheDocument();

  request.mockImplementation((path: string) =>
    path === '/clubes/relatorio-classes-pdf' ? Promise.reject(new Error('')) : Promise.resolve(answer('Secretário Demo', [])),
  );
  await user.click(screen.getByRole('button', { name: 'Relatório PDF' }));
  expect(await screen.findByText('Falha ao gerar relatório.')).toBeInTheDocument();
});
