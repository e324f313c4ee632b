import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { LettersScreen } from './LettersScreen';
import type { Letter } from './rules';

const request = vi.hoisted(() => vi.fn());
vi.mock('../../core/api/client', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/api/client')>()),
  request,
}));
const saveFile = vi.hoisted(() => vi.fn());
vi.mock('../../core/frame/saveFile', () => ({ saveFile }));

const PDF = new Blob(['%PDF-1.5'], { type: 'application/pdf' });
const SEVEN: Letter = {
  id: 31, numero: 7, ano: 2025, data: '2025-03-04', titulo: 'Convite', assunto: 'Investidura', corpo: ['Um.', 'Dois.'],
  destinatario_tratamento: 'Ao Senhor', destinatario_nome: 'João da Silva', pdf_gerado: false,
};

let letters: Letter[] = [];

beforeEach(() => {
  letters = [SEVEN];
  request.mockReset();
  saveFile.mockReset();
  request.mockImplementation(async (path: string, options?: { method?: string; body?: string }) => {
    const method = options?.method ?? 'GET';
    if (path === '/oficios' && method === 'GET') return { oficios: letters };
    if (path === '/oficios' && method === 'POST') {
      const saved = { ...(JSON.parse(options?.body ?? '{}') as Letter), id: 32, numero: 8, ano: 2025 };
      letters = [saved, ...letters];
      return { ok: true, oficio: saved };
    }
    if (path === '/oficios/31/pdf' && method === 'POST') {
      letters = letters.map((l) => (l.id === 31 ? { ...l, pdf_gerado: true } : l));
      return { ok: true };
    }
    if (path === '/oficios/31/pdf') return PDF;
    throw new Error(`unexpected ${method} ${path}`);
  });
});

describe('letters screen', () => {
  it('creates a letter without a number and previews the number the server gave', async () => {
    render(<LettersScreen />);
    await screen.findByText('OFÍCIO Nº 07/2025');
    await userEvent.click(screen.getByRole('button', { name: /Novo ofício/ }));
    await userEvent.type(screen.getByLabelText('Título interno *'), 'Pedido');
    await userEvent.type(screen.getByLabelText('Nome *'), 'Prefeitura');
    await userEvent.type(screen.getByLabelText('Assunto *'), 'Quadra');
    await userEvent.type(screen.getByLabelText('Corpo do ofício *'), 'Primeiro.{enter}{enter}   {enter}{enter}Segundo.');
    await userEvent.click(screen.getByRole('button', { name: 'Criar ofício' }));
    await waitFor(() => expect(screen.getByText('Ofício criado e numerado.')).toBeTruthy());
    const [, options] = request.mock.calls.find(([p, o]) => p === '/oficios' && o?.method === 'POST')!;
    const body = JSON.parse(options.body);
    expect('numero' in body).toBe(false);
    expect(body.corpo).toEqual(['Primeiro.', 'Segundo.']);
    expect(await screen.findByText('OFÍCIO Nº 8/2025')).toBeTruthy();
  });

  it('keeps the form open and shows a refused save inside it, never as a success', async () => {
    const refused = 'Já existe o ofício nº 7 de 2025.';
    const base = request.getMockImplementation()!;
    request.mockImplementation(async (path: string, options?: { method?: string; body?: string }) => {
      if (path === '/oficios' && options?.method === 'POST') throw new Error(refused);
      return base(path, options);
    });
    render(<LettersScreen />);
    await screen.findByText('OFÍCIO Nº 07/2025');
    await userEvent.click(screen.getByRole('button', { name: /Novo ofício/ }));
    await userEvent.type(screen.getByLabelText('Título interno *'), 'Pedido');
    await userEvent.type(screen.getByLabelText('Nome *'), 'Prefeitura');
    await userEvent.type(screen.getByLabelText('Assunto *'), 'Quadra');
    await userEvent.type(screen.getByLabelText('Corpo do ofício *'), 'Primeiro.');
    await userEvent.click(screen.getByRole('button', { name: 'Criar ofício' }));
    const dialog = screen.getByRole('dialog');
    await waitFor(() => expect(within(dialog).getByRole('alert').textContent).toContain(refused));
    expect(screen.queryByText('Ofício criado e numerado.')).toBeNull();
    expect(document.querySelector('.success-line')).toBeNull();
  });

  it('renders, then downloads the PDF under the letter number, and shows it printed', async () => {
    render(<LettersScreen />);
    const cardEl = await screen.findByRole('article', { name: 'OFÍCIO Nº 07/2025' });
    expect(within(cardEl).getByText('Em preparação')).toBeTruthy();
    await userEvent.click(within(cardEl).getByRole('button', { name: /PDF/ }));
    await waitFor(() => expect(saveFile).toHaveBeenCalledWith(PDF, 'oficio-7.pdf'));
    const order = request.mock.calls.map(([p, o]) => `${o?.method ?? 'GET'} ${p}`).filter((c) => c.includes('/pdf'));
    expect(order).toEqual(['POST /oficios/31/pdf', 'GET /oficios/31/pdf']);
    expect(await screen.findByText('PDF gerado com sucesso.')).toBeTruthy();
    await waitFor(() => expect(within(screen.getByRole('article', { name: 'OFÍCIO Nº 07/2025' })).getByText('PDF gerado')).toBeTruthy());
  });

  it('shows the empty state when the search finds nothing', async () => {
    render(<LettersScreen />);
    await screen.findByText('OFÍCIO Nº 07/2025');
    await userEvent.type(screen.getByLabelText('Buscar ofícios'), 'nada disso');
    expect(screen.getByText('Nenhum ofício encontrado')).toBeTruthy();
  });
});
