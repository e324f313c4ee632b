import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { MeetingsScreen } from './MeetingsScreen';
import type { Meeting } from './rules';

const request = vi.hoisted(() => vi.fn());
vi.mock('../../core/api/client', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/api/client')>()),
  request,
}));
const saveFile = vi.hoisted(() => vi.fn());
vi.mock('../../core/frame/saveFile', () => ({ saveFile }));

const topic = (titulo: string) => ({ titulo, descricao: '', responsavel_topico: '', decisao: '', votos_favor: [], votos_contra: [] });
let meeting: Meeting;

function answer(path: string, options?: { method?: string; body?: string }) {
  const key = `${options?.method ?? 'GET'} ${path}`;
  if (key === 'GET /meetings') return Promise.resolve({ reunioes: [meeting] });
  if (key === 'GET /meetings/4') return Promise.resolve({ reuniao: meeting });
  if (key === 'DELETE /meetings/4/topicos/1') {
    meeting = { ...meeting, topicos: [meeting.topicos![0], meeting.topicos![2]] };
    return Promise.resolve({ ok: true });
  }
  if (key === 'GET /meetings/4/pdf') return Promise.resolve(new Blob(['%PDF-1.7'], { type: 'application/pdf' }));
  return Promise.resolve({ ok: true });
}

beforeEach(() => {
  meeting = {
    id: 4,
    titulo: 'Diretoria de março',
    data: '2099-03-10',
    hora_inicio: '19:30',
    status: 'planejamento',
    presentes: [{ matricula: 1 }, { matricula: 2 }],
    topicos: [topic('Uniformes'), topic('Acampamento'), { ...topic('Investidura'), decisao: 'Dia 20', votos_favor: [1, 2, 3], votos_contra: [4] }],
  };
  request.mockReset();
  request.mockImplementation(answer);
  vi.spyOn(window, 'confirm').mockReturnValue(true);
});

async function openDetail() {
  const user = userEvent.setup();
  render(<MeetingsScreen />);
  await user.click(await screen.findByRole('button', { name: 'Diretoria de março' }));
  return { user, dialog: screen.getByRole('dialog', { name: 'Diretoria de março' }) };
}

describe('meeting detail', () => {
  it('removing the second of three topics sends position 1 and renumbers the rows', async () => {
    const { user, dialog } = await openDetail();
    expect(within(dialog).getByText('3 itens para acompanhar')).toBeInTheDocument();
    await user.click(within(dialog).getByRole('button', { name: 'Remover pauta 02' }));
    expect(window.confirm).toHaveBeenCalledWith('Remover esta pauta?');
    expect(request).toHaveBeenCalledWith('/meetings/4/topicos/1', { method: 'DELETE' });
    expect(await within(dialog).findByText('2 itens para acompanhar')).toBeInTheDocument();
    expect(within(dialog).getByRole('listitem', { name: '01 Uniformes' })).toBeInTheDocument();
    const second = within(dialog).getByRole('listitem', { name: '02 Investidura' });
    expect(second).toHaveTextContent('Dia 20');
    expect(second).toHaveTextContent('3 / 1');
  });

  it('a decision is written on the position of the topic it was opened from', async () => {
    const { user, dialog } = await openDetail();
    const row = within(dialog).getByRole('listitem', { name: '03 Investidura' });
    await user.click(within(row).getByRole('button', { name: 'Decisão' }));
    const box = within(dialog).getByLabelText('Decisão da pauta');
    expect(box).toHaveValue('Dia 20');
    await user.clear(box);
    await user.type(box, 'Dia 27');
    await user.click(within(dialog).getByRole('button', { name: 'Salvar decisão' }));
    const put = request.mock.calls.find(([p]) => p === '/meetings/4/topicos/2/decisao');
    expect(JSON.parse(put?.[1].body as string)).toEqual({ decisao: 'Dia 27' });
  });

  it('a finalised meeting offers no topic changes but still its minutes', async () => {
    meeting = { ...meeting, status: 'finalizada' };
    const { user, dialog } = await openDetail();
    expect(within(dialog).getByText('REUNIÃO FINALIZADA')).toBeInTheDocument();
    for (const name of ['Adicionar pauta', 'Decisão', 'Finalizar reunião', 'Remover pauta 01'])
      expect(within(dialog).queryByRole('button', { name })).not.toBeInTheDocument();
    await user.click(within(dialog).getByRole('button', { name: 'Gerar ata' }));
    expect(saveFile).toHaveBeenCalledWith(expect.any(Blob), 'ata-4.pdf');
    expect(await screen.findByText('PDF baixado com sucesso.')).toBeInTheDocument();
  });
});

describe('the meeting list', () => {
  it('shows the counters and the next meeting', async () => {
    render(<MeetingsScreen />);
    const card = await screen.findByRole('button', { name: 'Diretoria de março' });
    expect(card).toHaveTextContent('EM PLANEJAMENTO');
    expect(card).toHaveTextContent('3 pautas');
    expect(card).toHaveTextContent('2 presentes');
    const tiles = screen.getByRole('region', { name: 'Resumo' });
    expect(tiles).toHaveTextContent('10/03/2099');
    expect(tiles).toHaveTextContent('Reuniões registradas1');
  });

  it('creating a meeting sends an empty list of attendees and the trimmed first topic', async () => {
    const user = userEvent.setup();
    render(<MeetingsScreen />);
    await screen.findByRole('button', { name: 'Diretoria de março' });
    await user.click(screen.getByRole('button', { name: 'Nova reunião' }));
    const dialog = screen.getByRole('dialog', { name: 'Criar reunião' });
    await user.type(within(dialog).getByLabelText('Título *'), 'Conselho');
    await user.type(within(dialog).getByLabelText('Primeira pauta (opcional)'), '  Calendário  ');
    await user.click(within(dialog).getByRole('button', { name: 'Criar reunião' }));
    const post = request.mock.calls.find(([p, o]) => p === '/meetings' && o?.method === 'POST');
    const body = JSON.parse(post?.[1].body as string) as Record<string, unknown>;
    expect(body.titulo).toBe('Conselho');
    expect(body.presentes).toEqual([]);
    expect(body.topicos).toEqual([{ titulo: 'Calendário', descricao: '' }]);
    expect(await screen.findByText('Reunião criada e adicionada à agenda.')).toBeInTheDocument();
  });
});
