import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Member } from '../../core/api/member';
import { EventsScreen } from './EventsScreen';

const request = vi.hoisted(() => vi.fn());
vi.mock('../../core/api/client', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/api/client')>()),
  request,
}));

const DIRECTOR: Member = { matricula: 2024000001, nome: 'Diretor Demo', email: '', funcao: 'Diretor de Clube' };
const SCOUT: Member = { matricula: 2024000006, nome: 'Desbravador Demo', email: '', funcao: 'Desbravador' };

const CAMP = {
  id: 1,
  titulo: 'Acampamento de inverno',
  descricao: '',
  data: '2099-07-04',
  hora: '08:00',
  local: 'Serra Azul',
  vagas: 2,
  onibus: true,
  interessados: [
    { matricula: '2024000007', nome: 'Capitão Demo', responsavel: { nome: 'Maria Souza' } },
    { matricula: 2024000008, nome: 'Padioleiro Demo' },
  ],
  total_interessados: 2,
};
const WALK = { id: 2, titulo: 'Caminhada', data: '', vagas: 0, onibus: false, interessados: [], total_interessados: 0 };
const PAST = {
  id: 3,
  titulo: 'Feira de saúde',
  data: '2020-01-10',
  vagas: 0,
  interessados: [{ matricula: 2024000006, nome: 'Desbravador Demo' }],
};

let events: unknown[];
let failures: Record<string, Error>;

function answer(path: string, options?: { method?: string; body?: string }) {
  const key = `${options?.method ?? 'GET'} ${path}`;
  if (failures[key]) return Promise.reject(failures[key]);
  if (!options?.method) {
    if (path === '/eventos') return Promise.resolve({ eventos: events });
    if (path === '/responsaveis-salvos') return Promise.resolve({ responsaveis: [{ id: 12, nome: 'Tia Joana' }] });
    if (path === '/eventos/1') return Promise.resolve({ evento: { ...CAMP, interessados: [CAMP.interessados[1]], total_interessados: 1 } });
  }
  return Promise.resolve({ ok: true });
}

function sent(method: string, path: string): Record<string, unknown> | undefined {
  const call = request.mock.calls.find(([p, o]) => p === path && o?.method === method);
  return call ? (call[1].body ? (JSON.parse(call[1].body as string) as Record<string, unknown>) : {}) : undefined;
}

beforeEach(() => {
  request.mockReset();
  request.mockImplementation(answer);
  events = [CAMP, WALK, PAST];
  failures = {};
  vi.spyOn(window, 'confirm').mockReturnValue(true);
});
afterEach(() => {
  vi.restoreAllMocks();
});

describe('the list', () => {
  it('shows counters over every event and, by default, the upcoming ones', async () => {
    render(<EventsScreen member={SCOUT} />);
    const camp = await screen.findByRole('article', { name: 'Acampamento de inverno' });
    expect(screen.getByText('Eventos cadastrados').previousSibling).toHaveTextContent('3');
    expect(screen.getByText('Próximos eventos', { selector: 'span' }).previousSibling).toHaveTextContent('2');
    expect(screen.getByText('Inscrições registradas').previousSibling).toHaveTextContent('3');
    expect(screen.queryByRole('article', { name: 'Feira de saúde' })).toBeNull();

    expect(within(camp).getByText('Lotado')).toBeInTheDocument();
    expect(within(camp).getByText('Ônibus')).toBeInTheDocument();
    expect(within(camp).getByText('04 de julho de 2099')).toBeInTheDocument();
    expect(within(camp).getByText('2 de 2 participante(s)')).toBeInTheDocument();
    expect(within(camp).getByText('Confira as informações desta programação.')).toBeInTheDocument();
    expect(within(camp).getByRole('button', { name: 'Sem vagas' })).toBeDisabled();

    const walk = screen.getByRole('article', { name: 'Caminhada' });
    expect(within(walk).getByText('Data a definir')).toBeInTheDocument();
    expect(within(walk).getByText('Horário a definir')).toBeInTheDocument();
    expect(within(walk).getByText('Local a definir')).toBeInTheDocument();
    expect(within(walk).getByText('Inscrições abertas')).toBeInTheDocument();
    expect(within(walk).getByText('0 participante(s)')).toBeInTheDocument();

    // Members are offered no management.
    expect(screen.queryByRole('button', { name: 'Novo evento' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Ver lista' })).toBeNull();
  });

  it('filters by own registrations and searches title, description and place', async () => {
    const user = userEvent.setup();
    render(<EventsScreen member={SCOUT} />);
    await screen.findByRole('article', { name: 'Caminhada' });
    await user.selectOptions(screen.getByLabelText('Filtro'), 'inscritos');
    expect(screen.getAllByRole('article').map((a) => a.getAttribute('aria-label'))).toEqual(['Feira de saúde']);
    expect(screen.getByRole('button', { name: 'Remover interesse' })).toBeInTheDocument();

    await user.selectOptions(screen.getByLabelText('Filtro'), 'todos');
    await user.click(screen.getByPlaceholderText('Buscar por evento ou local…'));
    await user.paste('SERRA');
    expect(screen.getAllByRole('article').map((a) => a.getAttribute('aria-label'))).toEqual(['Acampamento de inverno']);
    await user.paste('xyz');
    expect(screen.getByText('Nenhum evento encontrado')).toBeInTheDocument();
  });

  it('keeps the events shown when a reload fails', async () => {
    const user = userEvent.setup();
    render(<EventsScreen member={SCOUT} />);
    await screen.findByRole('article', { name: 'Caminhada' });
    failures['GET /eventos'] = new Error('');
    await user.click(screen.getByRole('button', { name: 'Atualizar' }));
    expect(await screen.findByText('Não foi possível carregar eventos.')).toBeInTheDocument();
    expect(screen.getByRole('article', { name: 'Caminhada' })).toBeInTheDocument();
  });
});

describe('registration', () => {
  async function openFor(user: ReturnType<typeof userEvent.setup>) {
    render(<EventsScreen member={SCOUT} />);
    const walk = await screen.findByRole('article', { name: 'Caminhada' });
    await user.click(within(walk).getByRole('button', { name: 'Tenho interesse' }));
    const dialog = screen.getByRole('dialog', { name: 'Caminhada' });
    await within(dialog).findByRole('option', { name: 'Tia Joana' });
    return dialog;
  }

  it('with a saved guardian sends its numeric id and reports success', async () => {
    const user = userEvent.setup();
    const dialog = await openFor(user);
    expect(within(dialog).getByLabelText('Nome')).toHaveValue('Desbravador Demo');
    await user.selectOptions(within(dialog).getByLabelText('Responsável'), '12');
    await user.click(within(dialog).getByRole('button', { name: 'Confirmar interesse' }));
    expect(sent('POST', '/eventos/2/interesse')).toEqual({
      desbravador_nome: 'Desbravador Demo',
      desbravador_cpf: '',
      desbravador_telefone: '',
      desbravador_nascimento: '',
      responsavel_id: 12,
    });
    expect(await screen.findByText('Interesse registrado com sucesso.')).toBeInTheDocument();
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('with a new guardian without a name stops before sending', async () => {
    const user = userEvent.setup();
    const dialog = await openFor(user);
    await user.selectOptions(within(dialog).getByLabelText('Responsável'), 'new');
    await user.click(within(dialog).getByRole('button', { name: 'Confirmar interesse' }));
    expect(within(dialog).getByText('Informe o nome do novo responsável.')).toBeInTheDocument();
    expect(sent('POST', '/eventos/2/interesse')).toBeUndefined();
  });

  it('a refused registration keeps the dialog and what was typed', async () => {
    const user = userEvent.setup();
    const dialog = await openFor(user);
    await user.selectOptions(within(dialog).getByLabelText('Responsável'), 'new');
    await user.click(within(dialog).getByLabelText('Salvar para eventos futuros'));
    failures['POST /eventos/2/interesse'] = new Error('Evento lotado.');
    await user.click(within(dialog).getByLabelText('Nome do responsável'));
    await user.paste('Maria');
    await user.click(within(dialog).getByRole('button', { name: 'Confirmar interesse' }));
    expect(await within(dialog).findByText('Evento lotado.')).toBeInTheDocument();
    expect(sent('POST', '/eventos/2/interesse')).toMatchObject({ responsavel_nome: 'Maria', salvar_responsavel: true });
    expect(within(dialog).getByLabelText('Nome do responsável')).toHaveValue('Maria');
  });

  it('withdrawing asks first and sends nothing when declined', async () => {
    const user = userEvent.setup();
    render(<EventsScreen member={SCOUT} />);
    await screen.findByRole('article', { name: 'Caminhada' });
    await user.selectOptions(screen.getByLabelText('Filtro'), 'todos');
    vi.mocked(window.confirm).mockReturnValueOnce(false);
    await user.click(screen.getByRole('button', { name: 'Remover interesse' }));
    expect(window.confirm).toHaveBeenCalledWith('Remover seu interesse neste evento?');
    expect(sent('DELETE', '/eventos/3/interesse')).toBeUndefined();
    await user.click(screen.getByRole('button', { name: 'Remover interesse' }));
    expect(sent('DELETE', '/eventos/3/interesse')).toEqual({});
    expect(await screen.findByText('Inscrição removida.')).toBeInTheDocument();
  });
});

describe('managing', () => {
  it('creates an event, refusing an empty title, on the day and hour typed in Brazilian form', async () => {
    const user = userEvent.setup();
    render(<EventsScreen member={DIRECTOR} />);
    await user.click(await screen.findByRole('button', { name: 'Novo evento' }));
    const dialog = screen.getByRole('dialog', { name: 'Planejar programação' });
    await user.click(within(dialog).getByRole('button', { name: 'Criar evento' }));
    expect(within(dialog).getByText('Informe o título do evento.')).toBeInTheDocument();

    await user.click(within(dialog).getByLabelText('Título'));
    await user.paste('Vigília');
    await user.clear(within(dialog).getByLabelText('Quantidade de vagas'));
    await user.click(within(dialog).getByLabelText('Quantidade de vagas'));
    await user.paste('15');
    await user.click(within(dialog).getByLabelText('Terá ônibus'));
    // Day first, whatever the machine's locale: 05/03/2027 is the 5th of March.
    await user.type(within(dialog).getByLabelText('Data'), '05032027');
    await user.type(within(dialog).getByLabelText('Horário'), '1930');
    expect(within(dialog).getByLabelText('Data')).toHaveValue('05/03/2027');
    await user.click(within(dialog).getByRole('button', { name: 'Criar evento' }));
    expect(sent('POST', '/eventos')).toEqual({
      titulo: 'Vigília',
      descricao: '',
      data: '2027-03-05',
      hora: '19:30',
      local: '',
      vagas: 15,
      onibus: true,
    });
    expect(await screen.findByText('Evento criado com sucesso.')).toBeInTheDocument();
  });

  it('removes a person and shows the refreshed list', async () => {
    const user = userEvent.setup();
    render(<EventsScreen member={DIRECTOR} />);
    const camp = await screen.findByRole('article', { name: 'Acampamento de inverno' });
    await user.click(within(camp).getByRole('button', { name: 'Ver lista' }));
    const dialog = screen.getByRole('dialog', { name: 'Acampamento de inverno' });
    expect(within(dialog).getByText('2 inscrição(ões)')).toBeInTheDocument();
    expect(within(dialog).getByText('Responsável: Maria Souza')).toBeInTheDocument();
    expect(within(dialog).getByText('Sem responsável informado')).toBeInTheDocument();
    expect(within(dialog).getByText('CD')).toBeInTheDocument();

    await user.click(within(dialog).getByRole('button', { name: 'Remover Capitão Demo' }));
    expect(window.confirm).toHaveBeenCalledWith('Remover Capitão Demo da lista?');
    expect(sent('DELETE', '/eventos/1/interessados/2024000007')).toEqual({});
    expect(await screen.findByText('Pessoa removida da lista.')).toBeInTheDocument();
    await waitFor(() => expect(within(dialog).getByText('1 inscrição(ões)')).toBeInTheDocument());
    expect(within(dialog).queryByText('Capitão Demo')).toBeNull();
  });

  it('a removal that went through stays a success when the refresh fails', async () => {
    const user = userEvent.setup();
    render(<EventsScreen member={DIRECTOR} />);
    const camp = await screen.findByRole('article', { name: 'Acampamento de inverno' });
    await user.click(within(camp).getByRole('button', { name: 'Ver lista' }));
    const dialog = screen.getByRole('dialog', { name: 'Acampamento de inverno' });
    failures['GET /eventos/1'] = new Error('A API demorou para responder. Tente atualizar a página.');
    await user.click(within(dialog).getByRole('button', { name: 'Remover Capitão Demo' }));
    expect(await screen.findByText('Pessoa removida da lista.')).toBeInTheDocument();
    expect(screen.queryByText('Não foi possível remover a pessoa.')).toBeNull();
    expect(within(dialog).queryByText('Capitão Demo')).toBeNull();
    expect(within(dialog).getByText('1 inscrição(ões)')).toBeInTheDocument();
  });

  it('a refused removal says so and keeps the person', async () => {
    const user = userEvent.setup();
    render(<EventsScreen member={DIRECTOR} />);
    const camp = await screen.findByRole('article', { name: 'Acampamento de inverno' });
    await user.click(within(camp).getByRole('button', { name: 'Ver lista' }));
    const dialog = screen.getByRole('dialog', { name: 'Acampamento de inverno' });
    failures['DELETE /eventos/1/interessados/2024000007'] = new Error('');
    await user.click(within(dialog).getByRole('button', { name: 'Remover Capitão Demo' }));
    expect(await within(dialog).findByText('Não foi possível remover a pessoa.')).toBeInTheDocument();
    expect(within(dialog).getByText('Capitão Demo')).toBeInTheDocument();
    expect(screen.queryByText('Pessoa removida da lista.')).toBeNull();
  });

  it('deletes an event after confirming with its title in typographic quotes', async () => {
    const user = userEvent.setup();
    render(<EventsScreen member={DIRECTOR} />);
    const camp = await screen.findByRole('article', { name: 'Acampamento de inverno' });
    await user.click(within(camp).getByRole('button', { name: 'Ver lista' }));
    await user.click(screen.getByRole('button', { name: 'Excluir evento' }));
    expect(window.confirm).toHaveBeenCalledWith('Excluir \u201CAcampamento de inverno\u201D?');
    expect(sent('DELETE', '/eventos/1')).toEqual({});
    expect(await screen.findByText('Evento excluído.')).toBeInTheDocument();
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});
