import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { request } from '../../core/api/client';
import type { Member } from '../../core/api/member';
import { TasksScreen } from './TasksScreen';
import type { Task, TaskAnswer } from './taskRules';

vi.mock('../../core/api/client', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/api/client')>()),
  request: vi.fn(),
}));
const requestMock = vi.mocked(request);

const member = (funcao: string): Member => ({ matricula: 2024000006, nome: 'Desbravador Demo', email: 'd@x', funcao });

const QUESTIONS = [
  { tipo: 'subjetiva', enunciado: 'Explique.', pontos: 2 },
  { tipo: 'subjetiva_itens', enunciado: 'Itens.', pontos: 1, itens_subjetivos: ['primeiro', 'segundo'] },
  { tipo: 'multipla', enunciado: 'Escolha.', pontos: 1, opcoes: ['A', 'B'] },
  { tipo: 'verdadeiro_falso', enunciado: 'Certo?', pontos: 1, opcoes: [] },
  { tipo: 'multipla_vf', enunciado: 'Julgue.', pontos: 1, opcoes: ['s1', 's2'] },
  { tipo: 'associar_coluna', enunciado: 'Associe.', pontos: 1, colunas_esquerda: ['e1', 'e2'], colunas_direita: ['d1', 'd2'] },
  { tipo: 'classificacao', enunciado: 'Classifique.', pontos: 1.5, pontos_extras: true, opcoes: ['i1'], classificadores: ['C1', 'C2'] },
];

const TASK: Task = { id: 7, titulo: 'Tarefa das sete', descricao: 'Todas as questões', questoes: QUESTIONS, total_respostas: 0 };

function serve(task: Task, own?: TaskAnswer, extra: Record<string, unknown> = {}) {
  requestMock.mockImplementation(async (path: string, options?: { method?: string }) => {
    if (options?.method && options.method !== 'GET') return {};
    if (path === '/tasks?limite=50&deslocamento=0') return { tarefas: [task] };
    if (path === `/tasks/${task.id}`) return { tarefa: { ...task, respostas: own ? [own] : [] } };
    if (extra[path] !== undefined) return extra[path];
    throw new Error(`unexpected ${path}`);
  });
}

function sentBody(path: string, method: string): unknown {
  const call = requestMock.mock.calls.find(([p, o]) => p === path && (o as { method?: string })?.method === method);
  return call ? JSON.parse(String((call[1] as { body?: string }).body)) : undefined;
}

beforeEach(() => {
  requestMock.mockReset();
});

async function openTask(user: ReturnType<typeof userEvent.setup>) {
  await user.click(await screen.findByRole('button', { name: /Abrir tarefa|Ver resposta/ }));
  return screen.findByRole('dialog', { name: TASK.titulo });
}

describe('answer dialog', () => {
  it('answers every kind of question and sends the compound answers as JSON texts', async () => {
    const user = userEvent.setup();
    serve(TASK);
    render(<TasksScreen member={member('Desbravador')} />);
    const dialog = await openTask(user);

    const cards = within(dialog).getAllByRole('listitem');
    expect(within(cards[0]).getByText('01')).toBeInTheDocument();
    expect(within(cards[6]).getByText('1.5 ponto(s) · extra')).toBeInTheDocument();
    await user.type(within(cards[0]).getByPlaceholderText('Digite sua resposta…'), 'Porque sim');
    const items = within(cards[1]).getAllByPlaceholderText('Digite a resposta deste item…');
    await user.type(items[1], 'só o segundo');
    await user.click(within(cards[2]).getByRole('radio', { name: 'B' }));
    await user.click(within(cards[3]).getByRole('radio', { name: 'Falso' }));
    await user.selectOptions(within(cards[4]).getAllByRole('combobox')[1], 'V');
    const matching = within(cards[5]).getAllByRole('combobox');
    expect(within(matching[0]).getAllByRole('option').map((o) => o.textContent).sort()).toEqual(['Selecione…', 'd1', 'd2']);
    await user.selectOptions(matching[0], 'd2');
    await user.selectOptions(within(cards[6]).getByRole('combobox'), 'C2');

    await user.click(within(dialog).getByRole('button', { name: 'Enviar resposta' }));
    await screen.findByText('Resposta enviada com sucesso.');
    expect(sentBody('/tasks/7/response', 'POST')).toEqual({
      matricula: 2024000006,
      resposta: '',
      respostas_questoes: [
        { questao_idx: 0, resposta: 'Porque sim' },
        { questao_idx: 1, resposta: '{"1":"só o segundo"}' },
        { questao_idx: 2, resposta: 'B' },
        { questao_idx: 3, resposta: 'Falso' },
        { questao_idx: 4, resposta: '{"1":"V"}' },
        { questao_idx: 5, resposta: '{"0":"d2"}' },
        { questao_idx: 6, resposta: '{"0":"C2"}' },
      ],
    });
  });

  it('answers a task without questions with one text area and no respostas_questoes', async () => {
    const user = userEvent.setup();
    const task: Task = { id: 3, titulo: TASK.titulo, descricao: '', questoes: [] };
    serve(task);
    render(<TasksScreen member={member('')} />);
    await user.click(await screen.findByRole('button', { name: 'Abrir tarefa' }));
    await user.type(await screen.findByPlaceholderText('Escreva sua resposta…'), 'Minha resposta');
    await user.click(screen.getByRole('button', { name: 'Enviar resposta' }));
    await screen.findByText('Resposta enviada com sucesso.');
    expect(sentBody('/tasks/3/response', 'POST')).toEqual({ matricula: 2024000006, resposta: 'Minha resposta' });
  });

  it('offers one edit (PUT) of a saved answer, filled with the stored answers', async () => {
    const user = userEvent.setup();
    const own: TaskAnswer = {
      matricula: '2024000006',
      status: 'salva',
      respostas_questoes: [
        { questao_idx: 2, resposta: 'A' },
        { questao_idx: 4, resposta: 'não é JSON' },
      ],
    };
    serve({ ...TASK, respondida: true }, own);
    render(<TasksScreen member={member('Desbravador')} />);
    const dialog = await openTask(user);
    expect(within(dialog).getByText('Resposta salva')).toBeInTheDocument();
    expect(within(dialog).getByText('Você ainda pode fazer uma edição antes de enviar para correção.')).toBeInTheDocument();
    expect(within(dialog).getByRole('radio', { name: 'A' })).toBeChecked();
    // A stored compound answer that is not JSON shows every item unanswered.
    const vf = within(within(dialog).getAllByRole('listitem')[4]).getAllByRole('combobox');
    expect(vf.map((s) => (s as HTMLSelectElement).value)).toEqual(['', '']);
    expect(within(dialog).queryByRole('button', { name: 'Enviar resposta' })).toBeNull();
    await user.click(within(dialog).getByRole('radio', { name: 'B' }));
    await user.click(within(dialog).getByRole('button', { name: 'Salvar edição' }));
    await screen.findByText('Resposta editada com sucesso.');
    expect((sentBody('/tasks/7/response', 'PUT') as { respostas_questoes: unknown[] }).respostas_questoes[2]).toEqual({
      questao_idx: 2,
      resposta: 'B',
    });
  });

  it.each([
    [{ status: 'salva', editada: true }, 'Resposta salva'],
    [{ status: 'em_correcao' }, 'Enviada para correção'],
    [{ status: 'corrigida', nota: 8.5 }, 'Corrigida · Nota 8.5'],
  ])('locks an answer %j', async (state, heading) => {
    const user = userEvent.setup();
    serve({ ...TASK, respondida: true }, { matricula: 2024000006, ...state });
    render(<TasksScreen member={member('Desbravador')} />);
    const dialog = await openTask(user);
    expect(within(dialog).getByText(heading)).toBeInTheDocument();
    expect(within(dialog).getByText('Esta resposta não pode mais ser alterada.')).toBeInTheDocument();
    expect(within(dialog).getByPlaceholderText('Digite sua resposta…')).toBeDisabled();
    for (const name of ['Salvar edição', 'Enviar para correção', 'Enviar resposta'])
      expect(within(dialog).queryByRole('button', { name })).toBeNull();
  });
});

describe('roles and grading', () => {
  it.each([
    ['Conselheiro', true, false],
    ['Tesoureiro de Clube', true, true],
    ['', false, false],
  ])('%j: creates/corrects %s, edits/deletes %s', async (funcao, reviewer, admin) => {
    serve({ ...TASK, total_respostas: 0 });
    render(<TasksScreen member={member(funcao)} />);
    await screen.findByText(TASK.titulo!);
    expect(!!screen.queryByRole('button', { name: 'Criar tarefa' })).toBe(reviewer);
    expect(!!screen.queryByRole('button', { name: 'Sem respostas :(' })).toBe(reviewer);
    expect(!!screen.queryByRole('button', { name: 'Editar tarefa' })).toBe(admin);
    expect(!!screen.queryByRole('button', { name: 'Excluir tarefa' })).toBe(admin);
  });

  it('shows compound answers as their values and grades only the subjective questions', async () => {
    const user = userEvent.setup();
    const answer: TaskAnswer = {
      matricula: 2024000011,
      nome: 'Ana',
      unidade: 'Águias',
      indice_resposta: 12,
      status: 'em_correcao',
      respostas_questoes: [
        { questao_idx: 1, resposta: '{"0":"um","1":"dois"}' },
        { questao_idx: 5, resposta: { 0: 'd2', 1: 'd1' } },
      ],
    };
    serve({ ...TASK, total_respostas: 1 }, undefined, {
      '/tasks/7/responses': { respostas: [answer], questoes: QUESTIONS },
    });
    render(<TasksScreen member={member('Conselheiro')} />);
    await user.click(await screen.findByRole('button', { name: 'Corrigir (1)' }));
    const review = await screen.findByRole('dialog', { name: TASK.titulo });
    expect(within(review).getByText('1 entrega(s)')).toBeInTheDocument();
    await user.click(within(review).getByRole('button', { name: 'Corrigir tarefa' }));
    const grading = await screen.findByRole('dialog', { name: 'Ana' });
    expect(within(grading).getByText('um · dois')).toBeInTheDocument();
    expect(within(grading).getByText('d2 · d1')).toBeInTheDocument();
    expect(within(grading).queryByText(/object Object/)).toBeNull();
    const marks = within(grading).getAllByRole('spinbutton');
    expect(marks).toHaveLength(2); // the two subjective questions
    expect(within(grading).getAllByText('Correção automática')).toHaveLength(5);
    await user.type(marks[0], '1.5');
    await user.click(within(grading).getByRole('button', { name: 'Atribuir nota e concluir' }));
    await screen.findByText('Correção concluída e nota calculada.');
    expect(sentBody('/tasks/7/response/grade', 'POST')).toEqual({ resposta_index: 12, notas_subjetivas: { '0': 1.5 } });
  });
});

describe('editor', () => {
  it('saves list fields split at ";" and the maximum grade only with questions', async () => {
    const user = userEvent.setup();
    serve(TASK);
    render(<TasksScreen member={member('Diretor de Clube')} />);
    await user.click(await screen.findByRole('button', { name: 'Criar tarefa' }));
    const editor = await screen.findByRole('dialog', { name: 'Monte uma nova atividade' });
    await user.click(within(editor).getByRole('button', { name: 'Salvar tarefa' }));
    // Written inside the editor, where the eye is, not on the page behind the backdrop.
    expect(await within(editor).findByRole('alert')).toHaveTextContent('Informe o título da tarefa.');
    expect(requestMock.mock.calls.some(([p]) => p === '/tasks/create')).toBe(false);

    await user.type(within(editor).getByLabelText('Título'), ' Nova ');
    await user.click(within(editor).getByRole('button', { name: 'Adicionar questão' }));
    await user.selectOptions(within(editor).getByLabelText('Tipo da questão'), 'multipla');
    await user.type(within(editor).getByPlaceholderText('Alternativas separadas por ;'), ' a ; b;c ; ');
    await user.click(within(editor).getByRole('button', { name: 'Salvar tarefa' }));
    await screen.findByText('Tarefa criada.');
    const body = sentBody('/tasks/create', 'POST') as Record<string, unknown>;
    expect(body).toMatchObject({ titulo: 'Nova', tipo_resposta: 'questoes', enviado_para: ['clube'], prazo: null, nota_maxima: 10 });
    expect((body.questoes as Record<string, unknown>[])[0]).toMatchObject({ opcoes: ['a', 'b', 'c'], ordem_original: 1, pontos: 1 });
  });

  it('leaves nota_maxima out of a task without questions', async () => {
    const user = userEvent.setup();
    serve(TASK);
    render(<TasksScreen member={member('Conselheiro')} />);
    await user.click(await screen.findByRole('button', { name: 'Criar tarefa' }));
    const editor = await screen.findByRole('dialog', { name: 'Monte uma nova atividade' });
    await user.type(within(editor).getByLabelText('Título'), 'Texto livre');
    await user.click(within(editor).getByRole('button', { name: 'Salvar tarefa' }));
    await waitFor(() => expect(sentBody('/tasks/create', 'POST')).toBeDefined());
    const body = sentBody('/tasks/create', 'POST') as Record<string, unknown>;
    expect(body.tipo_resposta).toBe('texto');
    expect('nota_maxima' in body).toBe(false);
  });
});

describe('long lists', () => {
  it('asks for one page and appends the next on "Carregar mais", each task once', async () => {
    const older: Task = { ...TASK, id: 3, titulo: 'Tarefa mais antiga', questoes: [] };
    serve(TASK, undefined, {
      '/tasks?limite=50&deslocamento=1': { tarefas: [TASK, older], tem_mais: false },
    });
    const first = requestMock.getMockImplementation()!;
    requestMock.mockImplementation(async (path: string, options?: { method?: string }) =>
      path === '/tasks?limite=50&deslocamento=0' ? { tarefas: [TASK], tem_mais: true } : first(path, options),
    );
    const user = userEvent.setup();
    render(<TasksScreen member={member('Desbravador')} />);
    await screen.findByText('Tarefa das sete');
    expect(screen.queryByText('Tarefa mais antiga')).toBeNull();

    await user.click(screen.getByRole('button', { name: 'Carregar mais' }));
    expect(await screen.findByText('Tarefa mais antiga')).toBeInTheDocument();
    expect(screen.getAllByText('Tarefa das sete')).toHaveLength(1);
    expect(screen.queryByRole('button', { name: 'Carregar mais' })).toBeNull();
  });
});
