import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Member } from '../../core/api/member';
import { NotificationsScreen } from './NotificationsScreen';

const request = vi.hoisted(() => vi.fn());
vi.mock('../../core/api/client', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/api/client')>()),
  request,
}));

const SCOUT: Member = { matricula: 42, nome: 'Desbravador Demo', email: '', funcao: 'Desbravador' };
const SECRETARY: Member = { matricula: 2, nome: 'Secretário Demo', email: '', funcao: 'Secretário de Clube' };

const FORM = {
  id: 7,
  titulo: 'Pesquisa do acampamento',
  mensagem: 'Responda.',
  tipo: 'formulario',
  prioridade: 'normal',
  lido_por: [] as (number | string)[],
  questoes: [
    { pergunta: 'Qual dia?', tipo: 'alternativa', opcoes: ['Sábado', '', 'Domingo'] },
    { pergunta: 'Já acampou?', tipo: 'verdadeiro_falso' },
    { pergunta: 'Observações', tipo: 'texto' },
  ],
  respostas_questoes: {},
};

let notices: Record<string, unknown>[];
let failures: Record<string, Error>;

function answer(path: string, options?: { method?: string }) {
  const key = `${options?.method ?? 'GET'} ${path}`;
  if (failures[key]) return Promise.reject(failures[key]);
  if (path === '/notifications' && !options?.method) return Promise.resolve({ notificacoes: notices });
  if (path === '/unidades') return Promise.resolve({ unidades: [{ nome: 'Águias' }, { nome: 'Leões' }] });
  return Promise.resolve({ ok: true });
}

const calls = (method: string) =>
  request.mock.calls.filter(([, o]) => (o?.method ?? 'GET') === method).map(([p, o]) => [p, o?.body ? JSON.parse(o.body) : undefined]);
const loads = () => request.mock.calls.filter(([p, o]) => p === '/notifications' && !o?.method).length;

beforeEach(() => {
  request.mockReset();
  request.mockImplementation(answer);
  failures = {};
  notices = [];
  vi.spyOn(window, 'confirm').mockReturnValue(true);
});
afterEach(() => {
  vi.restoreAllMocks();
});

describe('the board', () => {
  it('counts, marks read by the number as text and filters with the pills', async () => {
    notices = [
      { id: 1, titulo: 'Lido', tipo: 'aviso', lido_por: ['42'] },
      { id: 2, titulo: 'Urgente', tipo: 'urgente', prioridade: 'critica' },
      { id: 3, titulo: 'Evento', tipo: 'evento', prioridade: 'alta', interessados: [42, 5], nao_interessados: [] },
    ];
    render(<NotificationsScreen member={SCOUT} />);
    const read = await screen.findByRole('article', { name: 'Lido' });
    expect(within(read).getByText('Lida')).toBeInTheDocument();
    expect(within(read).queryByText('NOVA')).toBeNull();
    expect(screen.getByText('não lidas').previousSibling).toHaveTextContent('2');
    expect(screen.getByText('prioridade alta').previousSibling).toHaveTextContent('2');

    const event = screen.getByRole('article', { name: 'Evento' });
    expect(within(event).getByRole('button', { name: /Tenho interesse/ })).toHaveAttribute('aria-pressed', 'true');
    expect(within(event).getByRole('button', { name: /Tenho interesse/ })).toHaveTextContent('Tenho interesse 2');

    await userEvent.click(screen.getByRole('button', { name: 'Eventos' }));
    expect(screen.getAllByRole('article').map((a) => a.getAttribute('aria-label'))).toEqual(['Evento']);
    await userEvent.click(screen.getByRole('button', { name: 'Prazos' }));
    expect(screen.getByText('Você está em dia')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'Não lidas' }));
    expect(screen.getAllByRole('article').map((a) => a.getAttribute('aria-label'))).toEqual(['Urgente', 'Evento']);
    // The board offers nothing of the direction to a member.
    expect(screen.queryByRole('button', { name: 'Nova notificação' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Remover' })).toBeNull();
  });

  it('shows the empty state under the error when the first load fails', async () => {
    failures['GET /notifications'] = new Error('Servidor fora do ar.');
    render(<NotificationsScreen member={SCOUT} />);
    expect(await screen.findByRole('alert')).toHaveTextContent('Servidor fora do ar.');
    expect(screen.getByText('Você está em dia')).toBeInTheDocument();
  });

  it('"Ler todas" marks in list order, one at a time, and stops at the first failure without reloading', async () => {
    notices = [
      { id: 1, titulo: 'Um' },
      { id: 2, titulo: 'Dois', lido_por: [42] },
      { id: 3, titulo: 'Três' },
      { id: 4, titulo: 'Quatro' },
    ];
    failures['POST /notifications/3/lida'] = new Error('');
    render(<NotificationsScreen member={SCOUT} />);
    await userEvent.click(await screen.findByRole('button', { name: 'Ler todas' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Falha ao marcar como lida.');
    expect(calls('POST').map(([p]) => p)).toEqual(['/notifications/1/lida', '/notifications/3/lida']);
    expect(loads()).toBe(1);

    delete failures['POST /notifications/3/lida'];
    await userEvent.click(screen.getByRole('button', { name: 'Ler todas' }));
    await waitFor(() => expect(loads()).toBe(2));
    expect(calls('POST').slice(2).map(([p]) => p)).toEqual([
      '/notifications/1/lida',
      '/notifications/3/lida',
      '/notifications/4/lida',
    ]);
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('hides "Ler todas" when everything is read and declares interest with the query parameter', async () => {
    notices = [{ id: 9, titulo: 'Festa', tipo: 'evento', lido_por: [42] }];
    render(<NotificationsScreen member={SCOUT} />);
    const card = await screen.findByRole('article', { name: 'Festa' });
    expect(screen.queryByRole('button', { name: 'Ler todas' })).toBeNull();
    await userEvent.click(within(card).getByRole('button', { name: /Não participarei/ }));
    await waitFor(() => expect(loads()).toBe(2));
    expect(calls('POST')).toEqual([['/notifications/9/interesse?interessado=false', {}]]);
  });
});

describe('forms', () => {
  it('sends every answer under its position, a skipped one empty, then marks the notice read', async () => {
    notices = [FORM];
    render(<NotificationsScreen member={SCOUT} />);
    const card = await screen.findByRole('article', { name: FORM.titulo });
    expect(within(card).getByText('Responda às perguntas abaixo.')).toBeInTheDocument();
    const day = within(card).getByLabelText('1. Qual dia?');
    expect([...day.querySelectorAll('option')].map((o) => o.textContent)).toEqual(['Selecione…', 'Sábado', 'Domingo']);
    await userEvent.selectOptions(day, 'Domingo');
    await userEvent.type(within(card).getByLabelText('3. Observações'), 'Levo lanterna');
    await userEvent.click(within(card).getByRole('button', { name: 'Enviar respostas' }));

    expect(await screen.findByText('Respostas enviadas.')).toBeInTheDocument();
    await waitFor(() => expect(loads()).toBe(2));
    expect(calls('POST')).toEqual([
      [
        '/notifications/7/responder',
        {
          respostas: [
            { pergunta: 'Qual dia?', resposta: 'Domingo' },
            { pergunta: 'Já acampou?', resposta: '' },
            { pergunta: 'Observações', resposta: 'Levo lanterna' },
          ],
        },
      ],
      ['/notifications/7/lida', {}],
    ]);
  });

  it('reloads after answering a notice already read, so the form shows as answered', async () => {
    notices = [{ ...FORM, lido_por: ['42'] }];
    render(<NotificationsScreen member={SCOUT} />);
    const card = await screen.findByRole('article', { name: FORM.titulo });
    notices = [{ ...FORM, lido_por: ['42'], respostas_questoes: { '42': [] } }];
    await userEvent.click(within(card).getByRole('button', { name: 'Enviar respostas' }));
    expect(await within(card).findByText('Sua resposta já foi enviada.')).toBeInTheDocument();
    expect(within(card).getByLabelText('2. Já acampou?')).toBeDisabled();
    expect(within(card).queryByRole('button', { name: 'Enviar respostas' })).toBeNull();
    expect(calls('POST').map(([p]) => p)).toEqual(['/notifications/7/responder']);
  });

  it('keeps the form as typed when sending fails', async () => {
    notices = [FORM];
    failures['POST /notifications/7/responder'] = new Error('');
    render(<NotificationsScreen member={SCOUT} />);
    const card = await screen.findByRole('article', { name: FORM.titulo });
    await userEvent.type(within(card).getByLabelText('3. Observações'), 'x');
    await userEvent.click(within(card).getByRole('button', { name: 'Enviar respostas' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Falha ao enviar respostas.');
    expect(within(card).getByLabelText('3. Observações')).toHaveValue('x');
  });
});

describe('the direction', () => {
  it('lets a club secretary publish to a unit with a question, and remove after confirming', async () => {
    notices = [{ id: 3, titulo: 'Antigo', lido_por: [2] }];
    render(<NotificationsScreen member={SECRETARY} />);
    await userEvent.click(await screen.findByRole('button', { name: 'Nova notificação' }));
    const dialog = screen.getByRole('dialog', { name: 'Nova notificação' });
    await userEvent.type(within(dialog).getByLabelText('Título'), 'Saída');
    await userEvent.selectOptions(within(dialog).getByLabelText('Destino'), 'unidade');
    await userEvent.type(within(dialog).getByLabelText('Unidade'), 'Águias');
    await userEvent.type(within(dialog).getByLabelText('Mensagem'), 'Sábado cedo.');
    await userEvent.click(within(dialog).getByRole('button', { name: 'Adicionar pergunta' }));
    await userEvent.type(within(dialog).getByLabelText('Pergunta 1'), 'Vai?');
    await userEvent.selectOptions(within(dialog).getByLabelText('Tipo da pergunta 1'), 'verdadeiro_falso');
    await userEvent.click(within(dialog).getByRole('button', { name: 'Enviar notificação' }));

    expect(await screen.findByText('Notificação enviada.')).toBeInTheDocument();
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(calls('POST')).toEqual([
      [
        '/notifications',
        {
          titulo: 'Saída',
          mensagem: 'Sábado cedo.',
          tipo: 'aviso',
          prioridade: 'normal',
          alvo: 'unidade',
          unidade: 'Águias',
          questoes: [{ pergunta: 'Vai?', tipo: 'verdadeiro_falso', opcoes: [] }],
        },
      ],
    ]);

    await userEvent.click(within(screen.getByRole('article', { name: 'Antigo' })).getByRole('button', { name: 'Remover' }));
    expect(window.confirm).toHaveBeenCalledWith('Remover a notificação \u201CAntigo\u201D?');
    expect(await screen.findByText('Notificação removida.')).toBeInTheDocument();
    expect(calls('DELETE')).toEqual([['/notifications/3', undefined]]);
  });

  it('keeps the editor and its draft open when publishing fails', async () => {
    failures['POST /notifications'] = new Error('Unidade não encontrada no clube: Tigres.');
    render(<NotificationsScreen member={SECRETARY} />);
    await userEvent.click(await screen.findByRole('button', { name: 'Nova notificação' }));
    const dialog = screen.getByRole('dialog', { name: 'Nova notificação' });
    await userEvent.type(within(dialog).getByLabelText('Título'), 'Saída');
    await userEvent.type(within(dialog).getByLabelText('Mensagem'), 'Texto');
    await userEvent.click(within(dialog).getByRole('button', { name: 'Enviar notificação' }));
    expect(await within(dialog).findByText('Unidade não encontrada no clube: Tigres.')).toBeInTheDocument();
    expect(within(dialog).getByLabelText('Título')).toHaveValue('Saída');
    expect(calls('POST')[0][1]).not.toHaveProperty('questoes');
  });
});
