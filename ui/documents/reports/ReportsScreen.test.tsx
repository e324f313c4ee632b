import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { Member } from '../../core/api/member';
import { ReportsScreen } from './ReportsScreen';

const request = vi.hoisted(() => vi.fn());
vi.mock('../../core/api/client', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/api/client')>()),
  request,
}));
const saveFile = vi.hoisted(() => vi.fn());
vi.mock('../../core/frame/saveFile', () => ({ saveFile }));

const DIRECTOR: Member = { matricula: 2024000001, nome: 'Diretor Demo', email: '', funcao: 'Diretor de Clube', unidade: 'Águias' };
const TREASURER: Member = { matricula: 2024000003, nome: 'Tesoureiro Demo', email: '', funcao: 'Tesoureiro' };
const PDF = new Blob(['%PDF-1.5'], { type: 'application/pdf' });

function backend(events: unknown[] = [{ id: 4, titulo: 'Acampamento' }]) {
  request.mockImplementation(async (path: string) => {
    if (path === '/eventos') return { eventos: events };
    if (path === '/usuarios/clube') return { usuarios: [{ matricula: 2024000011, nome: 'Ana Beatriz Souza' }] };
    if (path === '/unidades') return { unidades: [{ nome: 'Águias' }, { nome: 'Leões' }, { nome: '' }] };
    return PDF;
  });
}

beforeEach(() => {
  request.mockReset();
  saveFile.mockReset();
});

const card = (title: string) => screen.getByRole('article', { name: title });

describe('reports screen', () => {
  it.each([
    [DIRECTOR, 7],
    [TREASURER, 3],
    [{ ...TREASURER, funcao: 'Almoxarife' }, 2],
    [{ ...TREASURER, funcao: 'Tesoureiro e Almoxarife' }, 4],
    [{ ...TREASURER, funcao: 'Desbravador' }, 1],
  ])('offers %s the right number of cards', async (member, count) => {
    backend();
    render(<ReportsScreen member={member} />);
    expect(await screen.findByText(`${count} opções para o seu acesso`)).toBeTruthy();
    expect(screen.getByText('relatórios liberados').previousSibling?.textContent).toBe(String(count));
    expect(screen.getAllByRole('article')).toHaveLength(count);
  });

  it('starts a director on their own unit and the first event, and sends empty dates as they are', async () => {
    backend();
    render(<ReportsScreen member={DIRECTOR} />);
    await screen.findByText('7 opções para o seu acesso');
    const rfc = card('Fluxo de Caixa');
    expect((within(rfc).getByLabelText('Unidade') as HTMLSelectElement).value).toBe('Águias');
    expect((within(card('Autorização de Saída')).getByLabelText('Evento') as HTMLSelectElement).value).toBe('4');
    await userEvent.click(within(rfc).getByRole('button', { name: /Gerar fluxo de caixa/ }));
    await waitFor(() => expect(saveFile).toHaveBeenCalledWith(PDF, 'fluxo-caixa.pdf'));
    expect(request).toHaveBeenCalledWith('/relatorios/rfc?unidade=%C3%81guias&data_inicio=&data_fim=');
    expect(await screen.findByText('Documento gerado. Confira a pasta de downloads.')).toBeTruthy();
  });

  it('asks a treasurer only for their own member report and loads no member list', async () => {
    backend();
    render(<ReportsScreen member={TREASURER} />);
    await screen.findByText('3 opções para o seu acesso');
    expect(within(card('Relatório Geral do Desbravador')).queryByLabelText('Membro')).toBeNull();
    await userEvent.click(screen.getByRole('button', { name: /Gerar relatório individual/ }));
    await waitFor(() => expect(saveFile).toHaveBeenCalledWith(PDF, 'relatorio-desbravador.pdf'));
    expect(request).toHaveBeenCalledWith('/relatorios/rgd/2024000003');
    expect(request).not.toHaveBeenCalledWith('/usuarios/clube');
  });

  it('keeps the exit authorisation disabled without events and shows failures', async () => {
    backend([]);
    render(<ReportsScreen member={DIRECTOR} />);
    await screen.findByText('7 opções para o seu acesso');
    expect((within(card('Autorização de Saída')).getByRole('button', { name: /Gerar autorização/ }) as HTMLButtonElement).disabled).toBe(true);
    request.mockRejectedValueOnce(new Error('Seu cargo não dá acesso a este relatório.'));
    await userEvent.click(within(card('Livro de Atas e Atos')).getByRole('button', { name: /Gerar PDF/ }));
    expect(await screen.findByText('Seu cargo não dá acesso a este relatório.')).toBeTruthy();
    expect(saveFile).not.toHaveBeenCalled();
  });

  it('says so when a filter list does not load, and keeps the others', async () => {
    request.mockImplementation(async (path: string) => {
      if (path === '/unidades') throw new Error('fora do ar');
      if (path === '/eventos') return { eventos: [{ id: 4, nome: 'Caminhada' }] };
      return { usuarios: [] };
    });
    render(<ReportsScreen member={DIRECTOR} />);
    expect(await screen.findByText(/Alguns filtros não responderam/)).toBeTruthy();
    expect(within(card('Autorização de Saída')).getByRole('option', { name: 'Caminhada' })).toBeTruthy();
  });
});
