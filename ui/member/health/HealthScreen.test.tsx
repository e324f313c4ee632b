import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Member } from '../../core/api/member';
import { HealthScreen } from './HealthScreen';

const request = vi.hoisted(() => vi.fn());
vi.mock('../../core/api/client', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/api/client')>()),
  request,
}));

const STRETCHER: Member = { matricula: 2024000008, nome: 'Padioleiro Demo', email: '', funcao: 'Padioleiro', unidade: 'Leões' };
const PATHFINDER: Member = { matricula: 2024000006, nome: 'Desbravador Demo', email: '', funcao: 'Desbravador', unidade: 'Águias' };

const ANA = { matricula: 2024000011, nome: 'Ana Souza', unidade: 'Leões', dados: { tipo_sanguineo: 'A+', alergias: 'Pó', telefone_emergencia: '(11) 5555' } };
const BRUNO = { matricula: 2024000013, nome: 'Bruno Lima', unidade: 'Leões' };

let failures: Record<string, Error>;

function answer(path: string, options?: { method?: string }) {
  const key = `${options?.method ?? 'GET'} ${path}`;
  if (failures[key]) return Promise.reject(failures[key]);
  if (path.startsWith('/member-health')) return Promise.resolve({ membros: [ANA, BRUNO] });
  if (path === '/unidades') return Promise.resolve({ unidades: [{ nome: 'Águias' }, { nome: 'Leões' }, { nome: 'Falcões & Cia' }, { nome: '' }] });
  return Promise.resolve({ ok: true });
}

const gets = () => request.mock.calls.filter(([, o]) => !o?.method).map(([p]) => p as string);

beforeEach(() => {
  request.mockReset();
  request.mockImplementation(answer);
  failures = {};
});
afterEach(() => vi.restoreAllMocks());

describe('who sees the desk', () => {
  it('shows a pathfinder only the protected notice, asking nothing', () => {
    render(<HealthScreen member={PATHFINDER} />);
    expect(screen.getByRole('heading', { name: 'Dados de saúde exigem autorização' })).toBeInTheDocument();
    expect(screen.getByText('ÁREA PROTEGIDA')).toBeInTheDocument();
    expect(request).not.toHaveBeenCalled();
  });
});

describe('the caretaker desk', () => {
  it('loads the own unit, counts the figures and marks what needs attention', async () => {
    render(<HealthScreen member={STRETCHER} />);
    const ana = await screen.findByRole('button', { name: 'Ana Souza' });
    expect(gets()).toContain('/member-health?unidade=Le%C3%B5es');
    expect(within(ana).getByText('Atenção')).toBeInTheDocument();
    expect(within(ana).getByText('A+')).toBeInTheDocument();
    expect(within(ana).getByText('Ver ficha →')).toBeInTheDocument();
    const bruno = screen.getByRole('button', { name: 'Bruno Lima' });
    expect(within(bruno).getByText('Ficha não preenchida')).toBeInTheDocument();
    expect(within(bruno).getByText('Não informado')).toBeInTheDocument();
    expect(screen.getByText('1 ainda pendentes')).toBeInTheDocument();
    expect(screen.getByText('Acesso protegido')).toBeInTheDocument();
  });

  it('loads another unit URL-encoded and the own one again through "Minha unidade"', async () => {
    render(<HealthScreen member={STRETCHER} />);
    const user = userEvent.setup();
    const unit = await screen.findByRole('combobox', { name: 'Unidade' });
    expect(within(unit).getAllByRole('option').map((o) => o.textContent)).toEqual(['Minha unidade', 'Águias', 'Falcões & Cia']);
    await user.selectOptions(unit, 'Falcões & Cia');
    expect(gets()).toContain('/member-health?unidade=Falc%C3%B5es%20%26%20Cia');
    await user.selectOptions(unit, 'Minha unidade');
    expect(gets().filter((p) => p === '/member-health?unidade=Le%C3%B5es')).toHaveLength(2);
  });

  it('filters and searches, with the empty state when nothing passes', async () => {
    render(<HealthScreen member={STRETCHER} />);
    const user = userEvent.setup();
    await screen.findByRole('button', { name: 'Ana Souza' });
    await user.click(screen.getByRole('button', { name: 'Sem ficha' }));
    expect(screen.queryByRole('button', { name: 'Ana Souza' })).toBeNull();
    expect(screen.getByRole('button', { name: 'Bruno Lima' })).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Todos' }));
    await user.type(screen.getByPlaceholderText('Buscar nome ou matrícula…'), '00011');
    expect(screen.getByRole('button', { name: 'Ana Souza' })).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Bruno Lima' })).toBeNull();
    await user.type(screen.getByPlaceholderText('Buscar nome ou matrícula…'), 'zzz');
    expect(screen.getByText('Nenhuma ficha encontrada')).toBeInTheDocument();
  });

  it('fills a blank record and saves it with the registration number', async () => {
    render(<HealthScreen member={STRETCHER} />);
    const user = userEvent.setup();
    await user.click(await screen.findByRole('button', { name: 'Bruno Lima' }));
    const dialog = screen.getByRole('dialog', { name: 'Bruno Lima' });
    const blood = within(dialog).getByLabelText('Tipo sanguíneo');
    expect(blood).toHaveDisplayValue('Selecione');
    for (const label of ['Plano de saúde', 'Alergias', 'Observações importantes']) expect(within(dialog).getByLabelText(label)).toHaveValue('');
    expect(within(dialog).getByText('Leões · Matrícula 2024000013')).toBeInTheDocument();
    await user.selectOptions(blood, 'O-');
    await user.type(within(dialog).getByLabelText('Medicamentos em uso'), 'Nenhum');
    await user.click(within(dialog).getByRole('button', { name: 'Salvar ficha' }));
    expect(await screen.findByText('Ficha de saúde atualizada com sucesso.')).toBeInTheDocument();
    const post = request.mock.calls.find(([p, o]) => p === '/health' && o?.method === 'POST');
    expect(JSON.parse(post![1].body as string)).toEqual({
      matricula: 2024000013,
      tipo_sanguineo: 'O-',
      plano_saude: '',
      alergias: '',
      medicamentos: 'Nenhum',
      doencas_cronicas: '',
      cirurgias: '',
      contato_emergencia: '',
      telefone_emergencia: '',
      observacoes: '',
    });
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('keeps the dialog open with the failure text when a save is refused', async () => {
    failures['POST /health'] = new Error('Conselheiros acessam somente as fichas de saúde da própria unidade.');
    render(<HealthScreen member={STRETCHER} />);
    const user = userEvent.setup();
    await user.click(await screen.findByRole('button', { name: 'Ana Souza' }));
    await user.click(screen.getByRole('button', { name: 'Salvar ficha' }));
    expect((await screen.findAllByText('Conselheiros acessam somente as fichas de saúde da própria unidade.')).length).toBeGreaterThan(0);
    expect(screen.getByRole('dialog', { name: 'Ana Souza' })).toBeInTheDocument();
  });

  it('hides the unit selector when the unit names fail', async () => {
    failures['GET /unidades'] = new Error('x');
    render(<HealthScreen member={STRETCHER} />);
    await screen.findByRole('button', { name: 'Ana Souza' });
    expect(screen.queryByRole('combobox', { name: 'Unidade' })).toBeNull();
  });
});
