import {
  answerAt,
  answerShape,
  displayAnswer,
  formatSum,
  isSubjective,
  joinList,
  joinTrueFalseKey,
  listTexts,
  parseCompound,
  pointsSumError,
  seededOrder,
  setCompoundItem,
  splitList,
  splitTrueFalseKey,
  withListText,
  type Question,
} from '.';

describe('compound answer', () => {
  it('keeps item keys in ascending order whatever order they were answered in', () => {
    let text = '';
    text = setCompoundItem(text, 10, 'c');
    text = setCompoundItem(text, 2, 'b');
    text = setCompoundItem(text, 0, 'a');
    expect(text).toBe('{"0":"a","2":"b","10":"c"}');
  });

  it('answers only the second statement of a true/false list with the single key "1"', () => {
    expect(setCompoundItem('', 1, 'V')).toBe('{"1":"V"}');
  });

  it('keeps an item set back to the empty choice as the empty text', () => {
    expect(setCompoundItem('{"0":"V","1":"F"}', 0, '')).toBe('{"0":"","1":"F"}');
  });

  it.each(['', 'não é JSON', '[1,2]', '"texto"', 'null', '42'])('reads %j as an empty object', (text) => {
    expect(parseCompound(text)).toEqual({});
  });

  it('reads stored values as texts', () => {
    expect(parseCompound('{"0":"V","1":3,"2":null}')).toEqual({ '0': 'V', '1': '3', '2': '' });
  });
});

describe('reading answer i of a task answer', () => {
  const answer = {
    resposta: 'livre',
    respostas_questoes: [
      { questao_idx: '1', resposta: 'segunda' },
      { questao_idx: 2, resposta: { 0: 'V' } },
    ],
  };
  it.each([
    [1, 'segunda'],
    [2, { 0: 'V' }],
    [0, 'livre'],
    [3, ''],
  ])('question %i', (i, expected) => {
    expect(answerAt(answer, i)).toEqual(expected);
  });
  it('is empty without an answer', () => {
    expect(answerAt(undefined, 0)).toBe('');
  });
});

describe('display text of a stored answer', () => {
  it.each([
    [undefined, ''],
    ['texto simples', 'texto simples'],
    ['{"0":"Alça fixa","1":"Unir cordas"}', 'Alça fixa · Unir cordas'],
    ['["a","b"]', 'a · b'],
    [{ 0: 'V', 1: 'F' }, 'V · F'],
    [['x', { 0: 'y' }], 'x · y'],
    ['{quebrado', '{quebrado'],
    [8.5, '8.5'],
  ])('%j shows as %j', (value, expected) => {
    expect(displayAnswer(value)).toBe(expected);
    expect(displayAnswer(value)).not.toContain('[object Object]');
  });
});

describe('list fields of the editors', () => {
  it('splits at ";", trims and drops empty pieces', () => {
    expect(splitList(' a ; b;c ; ')).toEqual(['a', 'b', 'c']);
    expect(joinList(['a', 'b'])).toBe('a; b');
  });

  it('reads the true/false key keeping empty pieces, "v" in any case meaning true', () => {
    expect(splitTrueFalseKey('V; f; v;;x')).toEqual([true, false, true, false, false]);
    expect(joinTrueFalseKey([true, false])).toBe('V; F');
  });

  it('opens an existing question with its lists as text and sets lists from typed text', () => {
    const q: Question = { opcoes: ['a', 'b'], respostas_vf: [true, false] };
    expect(listTexts(q)).toEqual({ opcoes: 'a; b', respostas_vf: 'V; F' });
    expect(withListText(q, 'respostas_vf', 'F; V').respostas_vf).toEqual([false, true]);
    expect(withListText(q, 'colunas_direita', 'x; ;y').colunas_direita).toEqual(['x', 'y']);
  });
});

describe('points-sum check of the test builder', () => {
  const q = (pontos: number, pontos_extras = false): Question => ({ tipo: 'multipla', pontos, pontos_extras });
  it('passes 4 + 6 with an extra-credit question against 10', () => {
    expect(pointsSumError([q(4), q(6), q(2, true)], '10')).toBeNull();
  });
  it('stops 4 + 5 naming the sum and the maximum', () => {
    expect(pointsSumError([q(4), q(5)], '10')).toBe('A soma das questões (9) precisa ser igual à nota máxima (10).');
  });
  it('skips a test with no questions', () => {
    expect(pointsSumError([], 'qualquer')).toBeNull();
  });
  it('writes a decimal sum without floating-point residue', () => {
    expect(formatSum(0.1 + 0.2)).toBe('0.3');
    expect(pointsSumError([q(0.1), q(0.2)], '1')).toBe('A soma das questões (0.3) precisa ser igual à nota máxima (1).');
  });
});

describe('subjective questions', () => {
  it.each([
    [{ tipo: 'subjetiva' }, true],
    [{ tipo: 'subjetiva_itens' }, true],
    [{ tipo: 'Subjetiva' }, true],
    [{}, true],
    [{ tipo: 'multipla' }, false],
    [{ tipo: 'classificacao' }, false],
  ])('%j → %s', (question, expected) => {
    expect(isSubjective(question)).toBe(expected);
  });
});

describe('right column of a matching question', () => {
  const right = ['um', 'dois', 'três', 'quatro', 'cinco', 'seis'];
  it('keeps one order for one seed and is not the stored (key) order for every seed', () => {
    expect(seededOrder(right, 7)).toEqual(seededOrder(right, 7));
    expect([...seededOrder(right, 7)].sort()).toEqual([...right].sort());
    const orders = new Set([1, 2, 3, 4, 5].map((seed) => seededOrder(right, seed).join()));
    expect(orders.size).toBeGreaterThan(1);
  });
  it('is what the answer shape offers, with the item values still the texts', () => {
    const shape = answerShape(
      { tipo: 'associar_coluna', colunas_esquerda: ['a', 'b'], colunas_direita: ['A', 'B'] },
      'test',
      (items) => [...items].reverse(),
    );
    expect(shape).toEqual({
      kind: 'items',
      items: ['a', 'b'],
      choices: [
        { value: 'B', label: 'B' },
        { value: 'A', label: 'A' },
      ],
    });
  });
});

describe('answer shape', () => {
  it('offers radio choices for any task question with options, only multipla and true/false in a test', () => {
    const odd: Question = { tipo: 'subjetiva', opcoes: ['x', 'y'] };
    expect(answerShape(odd, 'task')).toEqual({ kind: 'choices', options: ['x', 'y'] });
    expect(answerShape(odd, 'test')).toEqual({ kind: 'text' });
    expect(answerShape({ tipo: 'verdadeiro_falso', opcoes: [] }, 'test')).toEqual({
      kind: 'choices',
      options: ['Verdadeiro', 'Falso'],
    });
  });
});
