import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { request } from '../../core/api/client';
import type { Member } from '../../core/api/member';
import { TestsScreen } from './TestsScreen';
import type { SpecialtyTest } from './testRules';

vi.mock('../../core/api/client', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/api/client')>()),
  request: vi.fn(),
}));
const requestMock = vi.mocked(request);

const member = (funcao: string): Member => ({ matricula: 2024000006, nome: 'Desbravador Demo', email: 'd@x', funcao });

const RELEASED: SpecialtyTest = {
  id_teste: 5,
  especialidade: 'Nós e Amarras',
  liberado: true,
  total_questoes: 3,
  questoes: [
    { tipo: 'multipla', enunciado: 'Qual?', pontos: 4, opcoes: ['A', 'B'] },
    { tipo: 'associar_coluna', enunciado: 'Associe.', pontos: 4, colunas_esquerda: ['e1', 'e2'], colunas_direita: ['d1', 'd2'] },
    { enunciado: 'Sem tipo.', pontos: 2 },
  ],
};
const DRAFT: SpecialtyTest = { id: 9, especialidade: 'Primeiros Socorros', liberado: false, total_questoes: 1 };
const DELETED: SpecialtyTest = { id: 10, especialidade: 'Apagado', liberado: true, deletado: true, total_respostas: 4 };

function serve(extra: Record<string, unknown> = {}, submitAnswer: unknown = { nota: null }) {
  requestMock.mockImplementation(async (path: string, options?: { method?: string }) => {
    if (path.endsWith('/submit')) return submitAnswer;
    if (options?.method && options.method !== 'GET') return {};
    if (path === '/tests?limite=50&deslocamento=0') return { testes: [RELEASED, DRAFT, DELETED] };
    if (path === '/tests/5') return { teste: RELEASED };
    if (extra[path] !== undefined) return extra[path];
    throw new Error(`unexpected ${path}`);
  });
}

const sent = (path: string) => {
  const call = requestMock.mock.calls.find(([p]) => p === path);
  return call ? JSON.parse(String((call[1] as { body?: string }).body)) : undefined;
};

beforeEach(() => {
  requestMock.mockReset();
});

describe('tests screen', () => {
  it('leaves deleted tests out, and a plain member can open released tests only', async () => {
    serve();
    render(<TestsScreen member={member('Desbravador')} />);
    await screen.findByText('Nós e Amarras');
    expect(screen.queryByText('Apagado')).toBeNull();
    const stats = screen.getByText('Testes cadastrados').parentElement!;
    expect(within(stats).getByText('2')).toBeInTheDocument();
    const buttons = screen.getAllByRole('button', { name: 'Fazer teste' });
    expect(buttons.map((b) => (b as HTMLButtonElement).disabled)).toEqual([false, true]);
    expect(screen.queryByRole('button', { name: 'Novo teste' })).toBeNull();
    expect(screen.queryByRole('button', { name: /Corrigir|Sem respostas/ })).toBeNull();
  });

  it('takes a test once: sends one answer per question and shows the waiting message', async () => {
    const user = userEvent.setup();
    serve();
    render(<TestsScreen member={member('Desbravador')} />);
    await user.click((await screen.findAllByRole('button', { name: 'Fazer teste' }))[0]);
    const dialog = await screen.findByRole('dialog', { name: 'Nós e Amarras' });
    expect(within(dialog).getByText('3 questões')).toBeInTheDocument();
    await user.click(within(dialog).getByRole('radio', { name: 'B' }));
    await user.selectOptions(within(dialog).getAllByRole('combobox')[1], 'd1');
    await user.click(within(dialog).getByRole('button', { name: 'Finalizar e enviar' }));
    await screen.findByText('Teste enviado. As questões subjetivas aguardam correção.');
    expect(sent('/tests/5/submit')).toEqual(['B', '{"1":"d1"}', '']);
  });

  it('shows the automatic grade of a submission', async () => {
    const user = userEvent.setup();
    serve({}, { nota: 8.5 });
    render(<TestsScreen member={member('Desbravador')} />);
    await user.click((await screen.findAllByRole('button', { name: 'Fazer teste' }))[0]);
    await user.click(await screen.findByRole('button', { name: 'Finalizar e enviar' }));
    expect(await screen.findByText('Teste corrigido automaticamente. Nota: 8.5.')).toBeInTheDocument();
  });

  it('shows an answered test read-only without a send button', async () => {
    const user = userEvent.setup();
    serve({ '/tests/5': { teste: { ...RELEASED, respondido: true, minha_resposta: { respostas: ['A', { 0: 'd2' }, 'x'], nota: null, status_correcao: 'pendente' } } } });
    render(<TestsScreen member={member('Desbravador')} />);
    requestMock.mockImplementation(async (path: string) => {
      if (path === '/tests?limite=50&deslocamento=0') return { testes: [{ ...RELEASED, respondido: true }] };
      return { teste: { ...RELEASED, respondido: true, minha_resposta: { respostas: ['A', { 0: 'd2' }, 'x'], nota: null, status_correcao: 'pendente' } } };
    });
    await user.click(await screen.findByRole('button', { name: 'Atualizar' }));
    await user.click(await screen.findByRole('button', { name: 'Ver resultado' }));
    const dialog = await screen.findByRole('dialog', { name: 'Nós e Amarras' });
    expect(within(dialog).getByText('Aguardando correção')).toBeInTheDocument();
    expect(within(dialog).getByText('Há respostas subjetivas para avaliação.')).toBeInTheDocument();
    expect(within(dialog).getByRole('radio', { name: 'A' })).toBeChecked();
    expect(within(dialog).getByRole('radio', { name: 'A' })).toBeDisabled();
    expect((within(dialog).getAllByRole('combobox')[0] as HTMLSelectElement).value).toBe('d2');
    expect(within(dialog).queryByRole('button', { name: 'Finalizar e enviar' })).toBeNull();
  });

  it('grades an untyped question as subjective and sends the observation', async () => {
    const user = userEvent.setup();
    serve({
      '/tests/5/responses': {
        questoes: RELEASED.questoes,
        respostas: [{ matricula: 2024000011, nome: 'Ana', unidade: 'Águias', respostas: ['B', '{"0":"d2","1":"d1"}', 'texto'], observacao: 'antes' }],
      },
    });
    requestMock.mockImplementationOnce(async () => ({ testes: [{ ...RELEASED, total_respostas: 1 }] }));
    render(<TestsScreen member={member('Conselheiro')} />);
    await user.click(await screen.findByRole('button', { name: 'Corrigir (1)' }));
    await user.click(await screen.findByRole('button', { name: 'Corrigir teste' }));
    const grading = await screen.findByRole('dialog', { name: 'Ana' });
    expect(within(grading).getByText('d2 · d1')).toBeInTheDocument();
    const marks = within(grading).getAllByRole('spinbutton');
    expect(marks).toHaveLength(1);
    expect(within(grading).getByText('de 2')).toBeInTheDocument();
    await user.type(marks[0], '1.5');
    const note = within(grading).getByPlaceholderText('Comentário opcional para o membro…');
    expect(note).toHaveValue('antes');
    await user.clear(note);
    await user.type(note, 'Bom');
    await user.click(within(grading).getByRole('button', { name: 'Calcular nota final' }));
    await screen.findByText('Correção salva e nota final calculada.');
    expect(sent('/tests/5/corrigir')).toEqual({ matricula: 2024000011, notas_subjetivas: { '2': 1.5 }, observacao: 'Bom' });
  });
});

describe('test builder', () => {
  it('stops a save whose points do not add up, and saves one that does', async () => {
    const user = userEvent.setup();
    serve();
    render(<TestsScreen member={member('Direção')} />);
    expect(await screen.findByRole('button', { name: 'Novo teste' })).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: /Corrigir|Sem respostas/ })).toBeNull();
    await user.click(screen.getByRole('button', { name: 'Novo teste' }));
    const editor = await screen.findByRole('dialog', { name: 'Construtor de avaliação' });
    await user.type(within(editor).getByLabelText('Nome ou especialidade'), 'Cães');
    await user.click(within(editor).getByRole('button', { name: 'Adicionar questão' }));
    await user.click(within(editor).getByRole('button', { name: 'Adicionar questão' }));
    const points = within(editor).getAllByLabelText('Pontos');
    await user.clear(points[0]);
    await user.type(points[0], '4');
    await user.clear(points[1]);
    await user.type(points[1], '5');
    await user.click(within(editor).getByRole('button', { name: 'Salvar teste' }));
    expect(await within(editor).findByRole('alert')).toHaveTextContent('A soma das questões (9) precisa ser igual à nota máxima (10).');
    expect(requestMock.mock.calls.some(([p]) => p === '/tests/create')).toBe(false);

    await user.clear(points[1]);
    await user.type(points[1], '6');
    await user.click(within(editor).getByRole('button', { name: 'Adicionar questão' }));
    await user.type(within(editor).getAllByLabelText('Pontos')[2], '2');
    await user.click(within(editor).getAllByLabelText('Ponto extra')[2]);
    await user.click(within(editor).getByRole('button', { name: 'Salvar teste' }));
    await screen.findByText('Teste criado.');
    const body = sent('/tests/create');
    expect(body).toMatchObject({ especialidade: 'Cães', nome_teste: 'Cães', nota_maxima: 10, liberado: false });
    expect(body.questoes.map((q: { ordem_original: number }) => q.ordem_original)).toEqual([1, 2, 3]);
  });

  it('asks for both date and time before scheduling', async () => {
    const user = userEvent.setup();
    serve();
    render(<TestsScreen member={member('Diretor')} />);
    await user.click((await screen.findAllByRole('button', { name: 'Programar teste' }))[0]);
    const dialog = await screen.findByRole('dialog', { name: 'Programar Nós e Amarras' });
    await user.type(within(dialog).getByLabelText('Data'), '15/03/2030');
    await user.click(within(dialog).getByRole('button', { name: 'Confirmar liberação' }));
    expect(await within(dialog).findByRole('alert')).toHaveTextContent('Informe a data e o horário.');
    expect(requestMock.mock.calls.some(([p]) => String(p).includes('programar-liberacao'))).toBe(false);
    await user.type(within(dialog).getByLabelText('Horário'), '19:30');
    await user.click(within(dialog).getByRole('button', { name: 'Confirmar liberação' }));
    await screen.findByText('Liberação registrada com sucesso.');
    expect(requestMock.mock.calls.some(([p]) => p === '/tests/5/programar-liberacao?data_liberacao=2030-03-15&hora_liberacao=19%3A30')).toBe(true);
  });
});
