import { describe, expect, it } from 'vitest';
import {
  answerKey,
  answersFor,
  counters,
  hasAnswered,
  headline,
  interestOf,
  isRead,
  publishBody,
  visibleNotices,
  BLANK_DRAFT,
  type Filter,
  type Notice,
} from './rules';

const notice = (id: number, extra: Partial<Notice> = {}): Notice => ({ id, titulo: `N${id}`, ...extra });

describe('read state', () => {
  it.each([
    [42, ['42'], true],
    ['42', [42], true],
    [42, [420, '4'], false],
    [42, undefined, false],
    [undefined, ['42'], false],
  ])('member %s with lido_por %j is read: %s', (matricula, lido_por, read) => {
    expect(isRead(notice(1, { lido_por: lido_por as Notice['lido_por'] }), matricula)).toBe(read);
  });

  it('finds interest and answers by the number as text', () => {
    const n = notice(1, { interessados: ['7'], nao_interessados: [8], respostas_questoes: { '9': [] } });
    expect(interestOf(n, 7)).toBe('sim');
    expect(interestOf(n, '8')).toBe('nao');
    expect(interestOf(n, 9)).toBeNull();
    expect(hasAnswered(n, 9)).toBe(true);
    expect(hasAnswered(n, 7)).toBe(false);
    expect(hasAnswered(notice(2, { respostas_questoes: null }), 9)).toBe(false);
  });
});

describe('counters and filters', () => {
  const list = [
    notice(1, { tipo: 'aviso', prioridade: 'baixa', lido_por: [5] }),
    notice(2, { tipo: 'urgente', prioridade: 'critica' }),
    notice(3, { tipo: 'formulario', prioridade: 'alta', lido_por: ['5'] }),
    notice(4, { tipo: 'evento' }),
    notice(5, { tipo: 'info' }),
    notice(6, { tipo: 'prazo', prioridade: 'normal', lido_por: [5] }),
  ];

  it('counts unread, received, forms and high priority over everything loaded', () => {
    expect(counters(list, 5)).toEqual({ unread: 3, received: 6, forms: 1, high: 2 });
  });

  it.each<[Filter, number[]]>([
    ['todas', [1, 2, 3, 4, 5, 6]],
    ['nao_lidas', [2, 4, 5]],
    ['aviso', [1]],
    ['evento', [4]],
    ['formulario', [3]],
    ['prazo', [6]],
  ])('%s lists %j in the back-end order', (filter, ids) => {
    expect(visibleNotices(list, filter, 5).map((n) => n.id)).toEqual(ids);
  });
});

describe('answers', () => {
  it('keys typed answers by id and position and sends a blank answer for a skipped question', () => {
    expect(answerKey(17, 0)).toBe('17_0');
    expect(answerKey('ab', 2)).toBe('ab_2');
    const n = notice(17, { questoes: [{ pergunta: 'A' }, { pergunta: 'B' }, { pergunta: 'C' }] });
    expect(answersFor(n, { '17_0': 'um', '17_2': 'três', '18_1': 'de outra' })).toEqual([
      { pergunta: 'A', resposta: 'um' },
      { pergunta: 'B', resposta: '' },
      { pergunta: 'C', resposta: 'três' },
    ]);
  });
});

describe('texts and the publish body', () => {
  it('writes the type and instant in capitals, "aviso" standing in for a missing type', () => {
    const at = new Date(2025, 2, 5, 14, 3, 22);
    expect(headline(notice(1, { criado_em: at.toISOString() }))).toBe(`AVISO · ${at.toLocaleString('pt-BR')}`.toUpperCase());
    expect(headline(notice(1, { tipo: 'evento', criado_em: 'ontem' }))).toBe('EVENTO · ONTEM');
  });

  it('sends the draft unchanged and adds questions only when some were written', () => {
    expect(publishBody(BLANK_DRAFT, [])).toEqual(BLANK_DRAFT);
    const body = publishBody({ ...BLANK_DRAFT, alvo: 'unidade', unidade: 'Águias' }, [
      { pergunta: 'Dia?', tipo: 'alternativa', opcoes: ' Sábado \n\nDomingo\n' },
      { pergunta: 'Vai?', tipo: 'verdadeiro_falso', opcoes: 'sobrou' },
    ]);
    expect(body.unidade).toBe('Águias');
    expect(body.questoes).toEqual([
      { pergunta: 'Dia?', tipo: 'alternativa', opcoes: ['Sábado', 'Domingo'] },
      { pergunta: 'Vai?', tipo: 'verdadeiro_falso', opcoes: [] },
    ]);
  });
});
