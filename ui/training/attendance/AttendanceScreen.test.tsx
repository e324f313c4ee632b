import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { Member } from '../../core/api/member';
import { AttendanceScreen } from './AttendanceScreen';

const request = vi.hoisted(() => vi.fn());
vi.mock('../../core/api/client', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/api/client')>()),
  request,
}));

const COUNSELLOR: Member = { matricula: 2024000005, nome: 'Conselheiro Demo', email: '', funcao: 'Conselheiro', unidade: 'Águias' };
const ROLL = [
  { matricula: 2024000011, nome: 'Ana Beatriz' },
  { matricula: '2024000014', nome: 'Pedro Augusto' },
];
const STORED = {
  id: 7,
  data: '2026-03-01',
  tipo: 'Reunião do clube',
  unidade: 'Águias',
  horario_inicio: '09:00',
  horario_fim: '11:00',
  presentes: [2024000011],
  faltosos: ['2024/14'],
  presentes_detalhes: [{ matricula: '2024000011', nome: 'Ana Beatriz' }],
  faltosos_detalhes: [{ matricula: '2024/14', nome: 'Pedro Augusto' }],
  relatorios: {},
  pode_editar_relatorios: true,
  criado_por: 2024000005,
};

let history: Record<string, unknown>;

function answer(path: string, options?: { method?: string; body?: string }) {
  if (options?.method === 'POST') {
    if (path === '/frequency/register') return Promise.resolve({ id: 99 });
    return Promise.resolve({ frequencia: { ...STORED, presentes: [2024000011, '2024/14'], faltosos: [] } });
  }
  if (path === '/unidades') return Promise.resolve({ unidades: [{ nome: 'Águias' }, { nome: 'Leões' }] });
  if (path.startsWith('/frequency/unidade/')) return Promise.resolve(history);
  if (path.startsWith('/frequency/membros/')) return Promise.resolve({ membros: ROLL });
  return Promise.reject(new Error(`unexpected ${path}`));
}

function posted(path: string): Record<string, unknown> {
  const call = request.mock.calls.find(([p, o]) => p === path && o?.method === 'POST');
  expect(call).toBeDefined();
  return JSON.parse(call![1].body as string) as Record<string, unknown>;
}

async function openRoll(user: ReturnType<typeof userEvent.setup>) {
  await user.click(await screen.findByRole('button', { name: '+ Nova frequência' }));
  const dialog = await screen.findByRole('dialog', { name: 'Registrar frequência' });
  await within(dialog).findByText('Ana Beatriz');
  return dialog;
}

beforeEach(() => {
  request.mockReset();
  request.mockImplementation(answer);
  history = { frequencias: [], estatisticas: {} };
});

describe('new roll call', () => {
  it('with "Culto" a click flips presence and the save sends no reports', async () => {
    const user = userEvent.setup();
    render(<AttendanceScreen member={COUNSELLOR} />);
    const dialog = await openRoll(user);
    expect(request).toHaveBeenCalledWith('/frequency/membros/%C3%81guias');

    await user.selectOptions(within(dialog).getByLabelText('Tipo'), 'culto');
    const ana = within(dialog).getByRole('button', { name: /Ana Beatriz/ });
    expect(ana).toHaveTextContent('Falta');
    await user.click(ana);
    expect(ana).toHaveTextContent('Presente');
    expect(ana).not.toHaveTextContent('Relatório');
    expect(screen.queryByRole('dialog', { name: 'Ana Beatriz' })).toBeNull();

    await user.click(within(dialog).getByRole('button', { name: 'Salvar chamada' }));
    const body = posted('/frequency/register');
    expect(body).toMatchObject({ unidade: 'Águias', tipo: 'culto', horario_inicio: '09:00', horario_fim: '11:00' });
    expect(body.presentes).toEqual([2024000011]);
    expect(body.faltosos).toEqual(['2024000014']);
    expect(body.relatorios).toEqual({});
    await waitFor(() => expect(screen.queryByRole('dialog', { name: 'Registrar frequência' })).toBeNull());
  });

  it('with "Reunião" a click opens the checklist and the save sends every mark, absent ones included', async () => {
    const user = userEvent.setup();
    render(<AttendanceScreen member={COUNSELLOR} />);
    const dialog = await openRoll(user);
    const ana = within(dialog).getByRole('button', { name: /Ana Beatriz/ });
    expect(ana).toHaveTextContent('Falta · Relatório');

    await user.click(ana);
    const report = await screen.findByRole('dialog', { name: 'Ana Beatriz' });
    await user.click(within(report).getByRole('switch', { name: 'Presente?' }));
    await user.click(within(report).getByRole('switch', { name: 'Trouxe a Bíblia?' }));
    await user.click(within(report).getByRole('button', { name: 'Confirmar relatório' }));
    expect(ana).toHaveTextContent('Presente · Relatório');

    await user.click(within(dialog).getByRole('button', { name: 'Salvar chamada' }));
    const body = posted('/frequency/register');
    expect(body.presentes).toEqual([2024000011]);
    const none = {
      presente: false,
      classe_em_dia: false,
      ano_biblico: false,
      trouxe_biblia: false,
      farda_completa: false,
      material_completo: false,
    };
    expect(body.relatorios).toEqual({
      '2024000011': { ...none, presente: true, trouxe_biblia: true },
      '2024000014': none,
    });
  });

  it('keeps "Salvar chamada" disabled while the unit has no members', async () => {
    request.mockImplementation((path: string, options?: { method?: string }) =>
      path.startsWith('/frequency/membros/') ? Promise.resolve({ membros: [] }) : answer(path, options),
    );
    const user = userEvent.setup();
    render(<AttendanceScreen member={COUNSELLOR} />);
    await user.click(await screen.findByRole('button', { name: '+ Nova frequência' }));
    const dialog = await screen.findByRole('dialog', { name: 'Registrar frequência' });
    await waitFor(() => expect(request).toHaveBeenCalledWith('/frequency/membros/%C3%81guias'));
    expect(within(dialog).getByRole('button', { name: 'Salvar chamada' })).toBeDisabled();
  });

  it('asks for no roll of an empty unit: a member without one picks a unit first', async () => {
    const user = userEvent.setup();
    render(<AttendanceScreen member={{ ...COUNSELLOR, unidade: '' }} />);
    await waitFor(() => expect(request).toHaveBeenCalledWith('/frequency/unidade/todas?limite=30&deslocamento=0'));
    await user.click(screen.getByRole('button', { name: '+ Nova frequência' }));
    const dialog = await screen.findByRole('dialog', { name: 'Registrar frequência' });
    expect(request.mock.calls.map(([p]) => p)).not.toContain('/frequency/membros/');
    expect(request.mock.calls.map(([p]) => String(p)).filter((p) => p.startsWith('/frequency/unidade/?'))).toEqual([]);
    await user.selectOptions(within(dialog).getByLabelText('Unidade'), 'Leões');
    expect(await within(dialog).findByText('Ana Beatriz')).toBeInTheDocument();
    expect(request).toHaveBeenCalledWith('/frequency/membros/Le%C3%B5es');
  });
});

describe('what each role is offered', () => {
  it.each([
    ['Desbravador', false, false],
    ['', false, false],
    ['Capitão', true, false],
    ['Secretário de Clube', true, true],
  ])('%j: new roll %s, all units %s', async (funcao, taker, all) => {
    render(<AttendanceScreen member={{ ...COUNSELLOR, funcao }} />);
    await screen.findByRole('option', { name: 'Leões' });
    expect(screen.queryByRole('button', { name: '+ Nova frequência' }) !== null).toBe(taker);
    expect(screen.queryByRole('option', { name: 'Todas as unidades' }) !== null).toBe(all);
    expect(screen.getByText('Nenhuma frequência encontrada.')).toBeInTheDocument();
  });
});

describe('history and stored reports', () => {
  it('shows the totals and corrects a stored report through an encoded path', async () => {
    history = { frequencias: [STORED], estatisticas: {} };
    const user = userEvent.setup();
    render(<AttendanceScreen member={COUNSELLOR} />);
    expect(await screen.findByText('50%')).toBeInTheDocument();
    expect(screen.getByText('QUARVO / APP')).toBeInTheDocument();
    expect(screen.getByText('Águias · 09:00 — 11:00')).toBeInTheDocument();

    await user.click(screen.getByRole('button', { name: /Faltosos/ }));
    const detail = await screen.findByRole('dialog', { name: 'Reunião do clube · 01/03/2026' });
    expect(within(detail).getByRole('tab', { name: 'Faltosos' })).toHaveAttribute('aria-selected', 'true');
    expect(within(detail).getByText('Edição disponível por 3 dias')).toBeInTheDocument();
    await user.click(within(detail).getByRole('button', { name: /Pedro Augusto/ }));
    const report = await screen.findByRole('dialog', { name: 'Pedro Augusto' });
    expect(within(report).getByRole('switch', { name: 'Presente?' })).not.toBeChecked();
    await user.click(within(report).getByRole('switch', { name: 'Presente?' }));
    await user.click(within(report).getByRole('button', { name: 'Confirmar relatório' }));

    expect(posted('/frequency/7/relatorio/2024%2F14')).toMatchObject({ presente: true, trouxe_biblia: false });
    await waitFor(() => expect(screen.queryByRole('dialog', { name: 'Pedro Augusto' })).toBeNull());
    // The answer moved Pedro to the present ones; the badge follows it.
    expect(within(detail).getByText('Pedro Augusto').closest('button')).toHaveTextContent('Presente');
  });

  it('opens a report read-only once the window has closed', async () => {
    history = { frequencias: [{ ...STORED, pode_editar_relatorios: false }], estatisticas: { presenca_total: 12 } };
    const user = userEvent.setup();
    render(<AttendanceScreen member={COUNSELLOR} />);
    await user.click(await screen.findByRole('button', { name: /Presentes/ }));
    const detail = await screen.findByRole('dialog', { name: /Reunião do clube/ });
    expect(within(detail).getByText('Prazo de edição encerrado')).toBeInTheDocument();
    await user.click(within(detail).getByRole('button', { name: /Ana Beatriz/ }));
    const report = await screen.findByRole('dialog', { name: 'Ana Beatriz' });
    expect(within(report).getByRole('switch', { name: 'Presente?' })).toBeChecked();
    expect(within(report).getByRole('switch', { name: 'Presente?' })).toBeDisabled();
    expect(within(report).getAllByRole('button').map((b) => b.textContent)).toEqual(['×', 'Fechar']);
  });

  it('keeps the shown history and says why when a load fails', async () => {
    history = { frequencias: [STORED], estatisticas: {} };
    const user = userEvent.setup();
    render(<AttendanceScreen member={COUNSELLOR} />);
    await screen.findByText('QUARVO / APP');
    request.mockImplementation((path: string, options?: { method?: string }) =>
      path.startsWith('/frequency/unidade/') ? Promise.reject(new Error('')) : answer(path, options),
    );
    await user.selectOptions(screen.getByRole('combobox', { name: 'Unidade' }), 'Leões');
    expect(await screen.findByRole('alert')).toHaveTextContent('Falha ao carregar');
    expect(screen.getByText('QUARVO / APP')).toBeInTheDocument();
  });

  it('asks for one page and appends the next on "Carregar mais", with the figures of the whole history', async () => {
    const older = { ...STORED, id: 6, data: '2026-02-22', tipo: 'culto' };
    request.mockImplementation((path: string, options?: { method?: string }) => {
      if (path === '/frequency/unidade/%C3%81guias?limite=30&deslocamento=0')
        return Promise.resolve({ frequencias: [STORED], estatisticas: { presenca_total: 3, total_registros: 2 }, tem_mais: true });
      if (path === '/frequency/unidade/%C3%81guias?limite=30&deslocamento=1')
        // The first roll again (the history grew meanwhile) and the older one.
        return Promise.resolve({ frequencias: [STORED, older], estatisticas: { presenca_total: 3, total_registros: 2 }, tem_mais: false });
      return answer(path, options);
    });
    const user = userEvent.setup();
    render(<AttendanceScreen member={COUNSELLOR} />);
    await screen.findByText('Reunião do clube');
    expect(screen.getByText('Registros').parentElement).toHaveTextContent('2');
    expect(screen.queryByText('Culto')).toBeNull();

    await user.click(screen.getByRole('button', { name: 'Carregar mais' }));
    expect(await screen.findByText('Culto')).toBeInTheDocument();
    expect(screen.getAllByText('Reunião do clube')).toHaveLength(1);
    expect(screen.queryByRole('button', { name: 'Carregar mais' })).toBeNull();
  });
});
