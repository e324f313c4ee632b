import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { liveControl } from './liveControl';
import { ProgrammeScreen } from './ProgrammeScreen';
import { DEFAULT_PROGRAMME } from './rules';

const request = vi.hoisted(() => vi.fn());
vi.mock('../../core/api/client', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/api/client')>()),
  request,
}));
vi.mock('./beep', () => ({ beep: vi.fn() }));

const SATURDAY = {
  id: 3,
  titulo: 'Reunião de sábado',
  data: '2026-03-07',
  status: 'planejada',
  atividades: DEFAULT_PROGRAMME,
  criado_em: '2026-03-01T12:00:00Z',
};

const flush = () => act(() => vi.advanceTimersByTimeAsync(0));
const patches = () =>
  request.mock.calls.filter(([, o]) => o?.method === 'PATCH').map(([, o]) => JSON.parse(o.body as string) as unknown);

beforeEach(() => {
  vi.useFakeTimers();
  request.mockReset();
  request.mockImplementation((_path: string, options?: { method?: string }) =>
    Promise.resolve(options?.method ? { ok: true } : { reunioes: [SATURDAY] }),
  );
});

afterEach(() => {
  act(() => liveControl.close());
  vi.useRealTimers();
});

describe('the live control', () => {
  it('keeps running from where it was when the screen is remounted', async () => {
    const first = render(<ProgrammeScreen />);
    await flush();
    fireEvent.click(screen.getByRole('button', { name: 'Abrir controle' }));
    expect(screen.getByText('ATIVIDADE 1 DE 7')).toBeInTheDocument();
    expect(screen.getByLabelText('Tempo restante')).toHaveTextContent('10:00');
    expect(patches()).toEqual([]);
    fireEvent.click(screen.getByRole('button', { name: 'Iniciar' }));
    await act(() => vi.advanceTimersByTimeAsync(5000));
    expect(screen.getByLabelText('Tempo restante')).toHaveTextContent('09:55');
    expect(patches()).toEqual([{ status: 'em_andamento', indice_atual: 0 }]);

    // The root remounts the screen when the window is shown again; time went on meanwhile.
    first.unmount();
    await act(() => vi.advanceTimersByTimeAsync(20000));
    render(<ProgrammeScreen />);
    await flush();
    expect(screen.getByLabelText('Tempo restante')).toHaveTextContent('09:35');
    expect(screen.getByText('Temporizador em andamento')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Pausar' })).toBeInTheDocument();
    await act(() => vi.advanceTimersByTimeAsync(1000));
    expect(screen.getByLabelText('Tempo restante')).toHaveTextContent('09:34');
    // Nothing was written again by the remount.
    expect(patches()).toHaveLength(1);
  });

  it('shows the timeline with what is done, now and next, and a choice writes its position', async () => {
    render(<ProgrammeScreen />);
    await flush();
    fireEvent.click(screen.getByRole('button', { name: 'Abrir controle' }));
    fireEvent.click(screen.getByRole('button', { name: 'Próxima' }));
    const timeline = screen.getByRole('list', { name: 'Linha do tempo' });
    const rows = within(timeline).getAllByRole('button');
    expect(rows[0]).toHaveTextContent('Concluída');
    expect(rows[1]).toHaveTextContent('Agora');
    expect(rows[2]).toHaveTextContent('A seguir');
    expect(screen.getByRole('progressbar')).toHaveAttribute('aria-valuenow', '14');
    fireEvent.click(rows[4]);
    expect(screen.getByLabelText('Tempo restante')).toHaveTextContent('40:00');
    await flush();
    expect(patches().at(-1)).toEqual({ indice_atual: 4, status: 'em_andamento' });
  });

  it('deleting the programme under control closes the control', async () => {
    vi.spyOn(window, 'confirm').mockReturnValue(true);
    render(<ProgrammeScreen />);
    await flush();
    fireEvent.click(screen.getByRole('button', { name: 'Abrir controle' }));
    expect(screen.getByText('REUNIÃO EM CONTROLE')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Excluir Reunião de sábado' }));
    expect(window.confirm).toHaveBeenCalledWith('Excluir o roteiro \u201CReunião de sábado\u201D?');
    await flush();
    expect(screen.queryByText('REUNIÃO EM CONTROLE')).not.toBeInTheDocument();
    expect(screen.getByText('Roteiro excluído.')).toBeInTheDocument();
  });
});

describe('the programme dialog', () => {
  const row = (name: RegExp) => screen.getByRole('listitem', { name });

  it('starts from the default programme with its locks and bounds', async () => {
    render(<ProgrammeScreen />);
    await flush();
    fireEvent.click(screen.getByRole('button', { name: 'Planejar reunião' }));
    const dialog = screen.getByRole('dialog', { name: 'Planejar reunião' });
    expect(within(dialog).getByText('7 etapas · 130 min')).toBeInTheDocument();
    const meditation = row(/^03 Meditação$/);
    expect(within(meditation).getByLabelText('Nome')).toBeDisabled();
    expect(within(meditation).getByLabelText('Ícone')).toBeDisabled();
    expect(within(meditation).getByLabelText('Minutos')).toBeDisabled();
    const corner = within(row(/^04 Cantinho/)).getByLabelText('Minutos');
    expect(corner).toBeEnabled();
    expect(corner).toHaveAttribute('min', '20');
    expect(corner).toHaveAttribute('max', '40');
    expect(within(row(/^01 Abertura/)).getByRole('button', { name: 'Subir Abertura' })).toBeDisabled();
    expect(within(row(/^07 Encerramento/)).getByRole('button', { name: 'Descer Encerramento' })).toBeDisabled();

    fireEvent.click(within(dialog).getByRole('button', { name: 'Adicionar atividade' }));
    const added = row(/^08 Nova atividade$/);
    const name = within(added).getByLabelText('Nome');
    expect(name).toBeEnabled();
    expect(within(added).getByLabelText('Minutos')).toHaveAttribute('max', '180');
    fireEvent.change(name, { target: { value: 'Louvor' } });
    expect(within(row(/^08 Louvor$/)).getByLabelText('Nome')).toBeDisabled();
  });

  it('saves the edited order and cannot save an empty programme', async () => {
    render(<ProgrammeScreen />);
    await flush();
    fireEvent.click(screen.getByRole('button', { name: 'Planejar reunião' }));
    fireEvent.click(screen.getByRole('button', { name: 'Descer Abertura' }));
    fireEvent.click(screen.getByRole('button', { name: 'Salvar roteiro' }));
    await flush();
    const post = request.mock.calls.find(([, o]) => o?.method === 'POST');
    const body = JSON.parse(post?.[1].body as string) as { titulo: string; atividades: { nome: string }[] };
    expect(post?.[0]).toBe('/controle-reuniao');
    expect(body.titulo).toBe('Reunião regular');
    expect(body.atividades.map((a) => a.nome).slice(0, 2)).toEqual(['Louvor', 'Abertura']);
    expect(screen.getByText('Roteiro criado.')).toBeInTheDocument();

    fireEvent.click(screen.getByRole('button', { name: 'Planejar reunião' }));
    for (let i = 0; i < 7; i++) fireEvent.click(screen.getAllByRole('button', { name: /^Remover / })[0]);
    expect(screen.getByRole('button', { name: 'Salvar roteiro' })).toBeDisabled();
  });
});
