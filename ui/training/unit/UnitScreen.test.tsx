import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, expect, it, vi } from 'vitest';
import type { Member } from '../../core/api/member';
import { UnitScreen } from './UnitScreen';

const request = vi.hoisted(() => vi.fn());
vi.mock('../../core/api/client', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/api/client')>()),
  request,
}));

const SCOUT: Member = { matricula: 2024000006, nome: 'Desbravador Demo', email: '', funcao: 'Desbravador', unidade: 'Águias' };

beforeEach(() => {
  request.mockReset();
});

it('shows each member with attendance, and opens the attendance screen from the average', async () => {
  request.mockImplementation((path: string) => {
    if (path === '/frequency/membros/%C3%81guias')
      return Promise.resolve({
        membros: [
          { matricula: 2024000006, nome: 'Desbravador Demo', funcao: 'Desbravador', ano_nascimento: '09/09/2012' },
          { matricula: '2024000005', nome: 'Conselheiro Demo', funcao: 'Conselheiro', email: 'c@demo.test' },
        ],
      });
    if (path === '/frequency/unidade/%C3%81guias?limite=1') return Promise.resolve({ estatisticas: { presenca_media: 81, total_registros: 12 } });
    if (path === '/frequency/unidade/%C3%81guias/stats-membros')
      return Promise.resolve({ stats: [{ matricula: '2024000006', presentes: 9, faltas: 3, total: 12, taxa_presenca: 75 }] });
    if (path === '/unidades') return Promise.resolve({ unidades: [{ nome: 'Águias', descricao: 'Os mais rápidos.', ativa: false }] });
    return Promise.reject(new Error(path));
  });
  const open = vi.fn();
  const user = userEvent.setup();
  render(<UnitScreen member={SCOUT} open={open} />);

  const own = (await screen.findByText('Desbravador Demo', { selector: '.unit-member-text strong' })).closest('button')!;
  expect(own).toHaveTextContent('Você');
  expect(own).toHaveTextContent('9 presenças em 12 registros');
  expect(within(own).getByText('75%')).toHaveClass('tone-good');
  const counsellor = screen.getByText('Conselheiro Demo', { selector: '.unit-member-text strong' }).closest('button')!;
  expect(counsellor).toHaveTextContent('0 presenças em 0 registros');
  expect(within(counsellor).getByText('0%')).toHaveClass('tone-bad');
  expect(screen.getByText('Os mais rápidos.')).toBeInTheDocument();
  expect(screen.getByText('Inativa')).toBeInTheDocument();
  expect(screen.getByText('1 responsáveis')).toBeInTheDocument();
  expect(screen.getByText('2 resultados')).toBeInTheDocument();

  await user.click(screen.getByRole('button', { name: /Atenção na frequência/ }));
  expect(screen.getByText('1 resultado')).toBeInTheDocument();

  await user.click(screen.getByText('Conselheiro Demo', { selector: '.unit-member-text strong' }));
  const dialog = await screen.findByRole('dialog', { name: 'Conselheiro Demo' });
  expect(dialog).toHaveTextContent('c@demo.test');
  expect(dialog).toHaveTextContent('Águias');
  expect(dialog).toHaveTextContent('Não informada');
  await user.click(within(dialog).getByRole('button', { name: 'Fechar' }));

  await user.click(screen.getByRole('button', { name: /Presença média/ }));
  expect(open).toHaveBeenCalledWith('frequencia');
  expect(screen.getByText('81%')).toBeInTheDocument();
  expect(screen.getByText('12 chamadas')).toBeInTheDocument();
});

it('reports a failure only when all three attendance requests fail', async () => {
  request.mockImplementation((path: string) =>
    path === '/unidades' ? Promise.resolve({ unidades: [] }) : Promise.reject(new Error('x')),
  );
  render(<UnitScreen member={SCOUT} open={vi.fn()} />);
  expect(await screen.findByRole('alert')).toHaveTextContent('Não foi possível carregar as informações da sua unidade.');
});

it('asks nothing for a member without a unit', async () => {
  render(<UnitScreen member={{ ...SCOUT, unidade: '' }} open={vi.fn()} />);
  expect(await screen.findByText('Unidade não informada')).toBeInTheDocument();
  await waitFor(() => expect(screen.queryByText('Organizando sua unidade…')).toBeNull());
  expect(request).not.toHaveBeenCalled();
  // No team, figures or state of a unit that does not exist.
  expect(screen.getByRole('heading', { name: 'Você não faz parte de uma unidade' })).toBeInTheDocument();
  for (const text of ['Unidade ativa', '0%', '0 membros']) expect(screen.queryByText(text)).toBeNull();
});
