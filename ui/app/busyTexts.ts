import type { NetworkRecord } from '../core/api/events';
import { lowerPt } from '../core/text/lowerPt';

const SUBJECTS: ReadonlyArray<readonly [readonly string[], string]> = [
  [['tarefas', 'tasks'], 'tarefas e respostas'],
  [['testes', 'tests'], 'testes e resultados'],
  [['frequencia', 'frequency'], 'registros de frequência'],
  [['especialidades'], 'especialidades'],
  [['progresso', 'classes'], 'progresso de classes'],
  [['eventos'], 'eventos'],
  [['reunioes', 'meetings', 'controle-reuniao'], 'reuniões'],
  [['oficios'], 'ofícios'],
  [['relatorios'], 'relatórios'],
  [['tesouraria', 'treasury', 'mensalidades'], 'dados financeiros'],
  [['almoxarifado'], 'itens do almoxarifado'],
  [['health', 'saude'], 'dados de saúde'],
  [['notifications', 'notificacoes'], 'notificações'],
  [['materiais'], 'materiais'],
  [['ranking', 'desbravitos'], 'ranking e Zezozuvorod'],
  [['usuarios'], 'dados dos membros'],
  [['unidades'], 'dados das unidades'],
  [['auth/me'], 'dados da sessão'],
];

export function verb(method: string): string {
  switch (method.toUpperCase()) {
    case 'GET':
      return 'Carregando';
    case 'DELETE':
      return 'Removendo';
    case 'PUT':
    case 'PATCH':
      return 'Atualizando';
    default:
      return 'Salvando';
  }
}

export function subject(path: string): string {
  const lower = lowerPt(path);
  const match = SUBJECTS.find(([words]) => words.some((word) => lower.includes(word)));
  if (match) return match[1];
  const last = path.split('?')[0].split('/').filter((segment) => segment !== '').pop();
  return last ? last.replaceAll('-', ' ') : 'dados solicitados';
}

export function busyWhat(record: Pick<NetworkRecord, 'method' | 'path'>): string {
  return `${verb(record.method)} ${subject(record.path)}`;
}

export function phaseText(record: Pick<NetworkRecord, 'phase' | 'attempt'>): string {
  const n = record.attempt + 1;
  if (record.phase === 'retrying') return `A API não respondeu. Preparando a tentativa ${n} de 3…`;
  if (record.phase === 'processing') return 'Resposta recebida. Processando os dados…';
  if (record.phase === 'connecting' && record.attempt > 0) return `Reconectando à API — tentativa ${n} de 3…`;
  return 'Aguardando resposta da API…';
}

export function othersLine(count: number): string {
  if (count <= 1) return 'Esta janela fechará assim que a operação terminar.';
  if (count === 2) return '1 outra operação em andamento';
  return `${count - 1} outras operações em andamento`;
}
