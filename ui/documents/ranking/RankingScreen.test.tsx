import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { RankingScreen } from './RankingScreen';

const request = vi.hoisted(() => vi.fn());
vi.mock('../../core/api/client', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/api/client')>()),
  request,
}));

const ROWS = [
  { unidade: 'Águias', presenca: 112, membros: 8, registros: 40 },
  { unidade: 'Leões', presenca: 80, membros: 9, registros: 30 },
  { unidade: 'Falcões', presenca: 70, membros: 7, registros: 20 },
  { unidade: 'Corujas', presenca: 60, membros: 4, registros: 10 },
];
const moves = Array.from({ length: 12 }, (_, i) => ({
  unidade: i % 2 ? 'Leões' : 'Águias',
  acao: i === 1 ? 'perdeu' : i === 2 ? 'estorno' : 'ganhou',
  motivo: i === 3 ? '' : `Motivo ${i + 1}`,
  data: i === 4 ? '' : '2026-03-01',
}));

beforeEach(() => {
  request.mockReset();
  request.mockResolvedValue({ ranking: ROWS, movimentacoes: moves });
});
afterEach(() => vi.restoreAllMocks());

describe('the unit ranking', () => {
  it('stands the podium 2, 1, 3 and fills the counters', async () => {
    render(<RankingScreen />);
    const podium = await screen.findByRole('region', { name: 'Pódio' });
    const cards = within(podium).getAllByRole('article');
    expect(cards.map((c) => c.getAttribute('aria-label'))).toEqual(['2º Leões', '1º Águias', '3º Falcões']);
    expect(screen.getByText('liderança atual').previousSibling?.textContent).toBe('Águias');
    expect(screen.getByText('presença média').previousSibling?.textContent).toBe('81%');
    expect(screen.getByText('membros classificados').previousSibling?.textContent).toBe('28');
    expect(screen.getByText('unidades participantes').previousSibling?.textContent).toBe('4');
  });

  it('keeps the raw percentage beside a bar capped at full', async () => {
    render(<RankingScreen />);
    const table = await screen.findByRole('region', { name: 'Classificação completa' });
    const first = within(table).getAllByRole('listitem')[0];
    expect(within(first).getByText('112%')).toBeTruthy();
    expect((first.querySelector('.ranking-bar > span') as HTMLElement).style.width).toBe('100%');
  });

  it('draws the lines a window holds first, then every unit in order with its position', async () => {
    const many = Array.from({ length: 100 }, (_, i) => ({ unidade: `Unidade ${i + 1}`, presenca: 100 - i, membros: 3, registros: 9 }));
    request.mockResolvedValue({ ranking: many, movimentacoes: [] });
    render(<RankingScreen />);
    const table = await screen.findByRole('region', { name: 'Classificação completa' });
    const lines = () => within(table).getAllByRole('listitem').map((l) => l.querySelector('.ranking-pos')?.textContent + ' ' + l.querySelector('strong')?.textContent);
    expect(lines().length).toBeGreaterThan(0);
    expect(lines().length).toBeLessThanOrEqual(Math.ceil(window.innerHeight / 34));
    await waitFor(() => expect(lines()).toEqual(many.map((u, i) => `${i + 1} ${u.unidade}`)));
  });

  it('lists the last ten movements without amounts, losses and other actions as "Perdeu"', async () => {
    render(<RankingScreen />);
    const feed = await screen.findByRole('region', { name: 'Movimentações recentes' });
    const lines = within(feed).getAllByRole('listitem');
    expect(lines).toHaveLength(10);
    expect(lines.map((l) => within(l).getByText(/^(Ganhou|Perdeu)$/).textContent).slice(0, 4)).toEqual(['Ganhou', 'Perdeu', 'Perdeu', 'Ganhou']);
    expect(within(lines[3]).getByText('Atividade do clube')).toBeTruthy();
    expect(within(lines[0]).getByText(/01\/03\/2026/)).toBeTruthy();
    expect(within(lines[4]).getByText(/Data não informada/)).toBeTruthy();
  });

  it('shows the empty state without rows and keeps the lists after a failed reload', async () => {
    request.mockResolvedValueOnce({});
    render(<RankingScreen />);
    expect(await screen.findByText('Ranking ainda não calculado')).toBeTruthy();
    await userEvent.click(screen.getByRole('button', { name: 'Atualizar' }));
    await screen.findByRole('region', { name: 'Pódio' });
    request.mockRejectedValueOnce(new Error(''));
    await userEvent.click(screen.getByRole('button', { name: 'Atualizar' }));
    expect((await screen.findByRole('alert')).textContent).toBe('Falha ao carregar o ranking.');
    expect(screen.getByRole('region', { name: 'Pódio' })).toBeTruthy();
  });

  it('shows two units first then second without the stepped middle', async () => {
    request.mockResolvedValue({ ranking: ROWS.slice(0, 2), movimentacoes: [] });
    render(<RankingScreen />);
    const podium = await screen.findByRole('region', { name: 'Pódio' });
    expect(within(podium).getAllByRole('article').map((c) => c.getAttribute('aria-label'))).toEqual(['1º Águias', '2º Leões']);
    expect(podium.className).not.toContain('stepped');
    expect(screen.getByText('Nenhuma movimentação recente')).toBeTruthy();
  });
});
