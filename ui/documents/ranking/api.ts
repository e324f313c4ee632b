import { request } from '../../core/api/client';
import type { Movement, RankingRow } from './rules';

export interface RankingAnswer {
  ranking: RankingRow[];
  movimentacoes: Movement[];
}

export async function loadRanking(): Promise<RankingAnswer> {
  const answer = await request<Partial<RankingAnswer> | null>('/ranking');
  return {
    ranking: Array.isArray(answer?.ranking) ? answer.ranking : [],
    movimentacoes: Array.isArray(answer?.movimentacoes) ? answer.movimentacoes : [],
  };
}
