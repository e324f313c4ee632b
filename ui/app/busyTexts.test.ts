import { describe, expect, it } from 'vitest';
import { busyWhat, othersLine, phaseText } from './busyTexts';

describe('busy texts', () => {
  it.each([
    ['GET', '/auth/me', 'Carregando dados da sessão'],
    ['DELETE', '/treasury/5', 'Removendo dados financeiros'],
    ['PATCH', '/reportar/3', 'Atualizando 3'],
    ['GET', '/desbravadores/7/progresso', 'Carregando progresso de classes'],
    ['POST', '/onboarding/clubs/activate', 'Salvando activate'],
    ['PUT', '/controle-reuniao/roteiro', 'Atualizando reuniões'],
    ['GET', '/Usuarios?busca=ANA', 'Carregando dados dos membros'],
    ['GET', '/x/meu-item-longo?tasks=1', 'Carregando tarefas e respostas'],
    ['POST', '/a/pedido-novo?x=1', 'Salvando pedido novo'],
    ['GET', '/', 'Carregando dados solicitados'],
    ['OPTIONS', '/eventos', 'Salvando eventos'],
  ])('%s %s is "%s"', (method, path, what) => {
    expect(busyWhat({ method, path })).toBe(what);
  });

  it.each([
    ['connecting', 0, 'Aguardando resposta da API…'],
    ['retrying', 1, 'A API não respondeu. Preparando a tentativa 2 de 3…'],
    ['connecting', 1, 'Reconectando à API — tentativa 2 de 3…'],
    ['retrying', 2, 'A API não respondeu. Preparando a tentativa 3 de 3…'],
    ['processing', 2, 'Resposta recebida. Processando os dados…'],
  ] as const)('phase %s at attempt %d reads "%s"', (phase, attempt, text) => {
    expect(phaseText({ phase, attempt })).toBe(text);
  });

  it.each([
    [1, 'Esta janela fechará assim que a operação terminar.'],
    [2, '1 outra operação em andamento'],
    [3, '2 outras operações em andamento'],
    [7, '6 outras operações em andamento'],
  ])('%d records give "%s"', (count, line) => {
    expect(othersLine(count)).toBe(line);
  });
});
