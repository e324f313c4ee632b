import {
  classBadge,
  classPercent,
  countStatuses,
  filterClasses,
  generalProgress,
  isClassLeader,
  mayDownloadReport,
  memberOptionLabel,
  nameInitials,
  reportFileName,
  requirementToggleBody,
  sectionCount,
  selectableMembers,
  selectedClass,
  statusChangeBody,
  statusLabel,
  type ClassProgress,
} from './rules';

function progress(id: number, nome: string, done: number, total: number, status?: string): ClassProgress {
  return { classe: { id, nome }, status, requisitos_concluidos: done, total_obrigatorios: total, secoes: [] };
}

describe('class percentage', () => {
  it.each([
    [7, 9, 78],
    [10, 9, 100],
    [0, 0, 0],
    [3, 0, 0],
    [1, 8, 13], // 12.5 rounds half up
    [0, 9, 0],
    [9, 9, 100],
  ])('%i of %i mandatory requirements give %i%%', (done, total, expected) => {
    expect(classPercent({ requisitos_concluidos: done, total_obrigatorios: total })).toBe(expected);
  });

  it('treats missing counts as zero', () => {
    expect(classPercent({})).toBe(0);
    expect(classPercent({ total_obrigatorios: 4 })).toBe(0);
  });
});

describe('general progress', () => {
  it('averages the class percentages', () => {
    const classes = [progress(1, 'A', 10, 10), progress(2, 'B', 5, 10), progress(3, 'C', 0, 10)];
    expect(generalProgress(classes)).toBe(50);
  });

  it('is 0 without classes and rounds the average half up', () => {
    expect(generalProgress([])).toBe(0);
    expect(generalProgress([progress(1, 'A', 1, 1), progress(2, 'B', 0, 1)])).toBe(50);
    // 100 + 0 + 0 + 50 → 37.5 → 38
    expect(
      generalProgress([progress(1, 'A', 1, 1), progress(2, 'B', 0, 1), progress(3, 'C', 0, 0), progress(4, 'D', 1, 2)]),
    ).toBe(38);
  });
});

describe('badges', () => {
  it.each([
    ['Amigo', '/classes/b_amigo.png'],
    ['Amigo da Natureza', '/classes/b_amigo.png'],
    ['Guia Maior', '/classes/b_guia.png'],
    ['COMPANHEIRO', '/classes/b_companheiro.png'],
    ['Pesquisador de Campo e Bosque', '/classes/b_pesquisador.png'],
    ['Pióneiro', '/classes/b_pioneiro.png'],
    ['Excursionista', '/classes/b_excursionista.png'],
    ['Aventureiro', '/classes/b_amigo.png'],
    ['', '/classes/b_amigo.png'],
    ['constructor', '/classes/b_amigo.png'],
  ])('%s uses %s', (nome, file) => {
    expect(classBadge(nome)).toBe(file);
  });
});

describe('role rules', () => {
  it.each([
    ['Conselheiro', true, false],
    ['Secretário de Clube', true, true],
    ['Diretor de Clube', true, true],
    ['diretora associada', true, true],
    ['Administrador Master', true, true],
    ['Tesoureiro de Clube', true, true],
    ['Desbravador', false, false],
    ['Capitão', false, false],
    ['Tesoureiro de Unidade', false, false],
    ['', false, false],
  ])('%s: selector %s, PDF %s', (funcao, leader, pdf) => {
    expect(isClassLeader(funcao)).toBe(leader);
    expect(mayDownloadReport(funcao)).toBe(pdf);
  });

  it('reads a missing role as empty text', () => {
    expect(isClassLeader(undefined)).toBe(false);
    expect(mayDownloadReport(null)).toBe(false);
  });
});

describe('request bodies', () => {
  it('toggles a requirement', () => {
    expect(requirementToggleBody({ status: 'CONCLUIDO' })).toEqual({ concluido: false, observacoes: '' });
    expect(requirementToggleBody({ status: 'PENDENTE' })).toEqual({ concluido: true, observacoes: '' });
    expect(requirementToggleBody({})).toEqual({ concluido: true, observacoes: '' });
  });

  it('sends the investiture instant only with INVESTIDO', () => {
    const now = new Date('2026-03-04T05:06:07.089Z');
    expect(statusChangeBody('INVESTIDO', now)).toEqual({ status: 'INVESTIDO', data_investidura: '2026-03-04T05:06:07.089Z' });
    expect(statusChangeBody('CONCLUIDO', now)).toEqual({ status: 'CONCLUIDO' });
    expect(statusChangeBody('EM_ANDAMENTO', now)).toEqual({ status: 'EM_ANDAMENTO' });
  });

  it('names the report by the UTC date', () => {
    expect(reportFileName(new Date('2026-12-31T23:30:00-03:00'))).toBe('Relatorio_Classes_2027-01-01.pdf');
  });
});

describe('texts and lists', () => {
  it('labels statuses', () => {
    expect(statusLabel(undefined)).toBe('Não iniciada');
    expect(statusLabel('EM_ANDAMENTO')).toBe('Em andamento');
    expect(statusLabel('CONCLUIDO')).toBe('Concluída');
    expect(statusLabel('INVESTIDO')).toBe('Investido');
    expect(statusLabel('PAUSADO')).toBe('PAUSADO');
  });

  const classes = [
    progress(1, 'Amigo', 2, 9, 'EM_ANDAMENTO'),
    progress(2, 'Companheiro', 9, 9, 'CONCLUIDO'),
    progress(3, 'Pesquisador', 9, 9, 'INVESTIDO'),
    progress(4, 'Pioneiro', 0, 9),
    progress(5, 'Guia', 1, 9, 'EM_ANDAMENTO'),
  ];

  it('counts over all classes', () => {
    expect(countStatuses(classes)).toEqual({ emAndamento: 2, concluidas: 1, investiduras: 1 });
  });

  it.each([
    ['', 'todos', [1, 2, 3, 4, 5]],
    ['pio', 'todos', [4]],
    ['AMI', 'todos', [1]],
    ['', 'EM_ANDAMENTO', [1, 5]],
    ['gu', 'EM_ANDAMENTO', [5]],
    ['amigo', 'CONCLUIDO', []],
  ] as const)('search %j with filter %s lists %j', (search, filter, ids) => {
    expect(filterClasses(classes, search, filter).map((c) => c.classe.id)).toEqual(ids);
  });

  it('counts the done requirements of a section', () => {
    expect(
      sectionCount({
        nome: 'Gerais',
        requisitos: [
          { id: 1, nome: 'a', status: 'CONCLUIDO' },
          { id: 2, nome: 'b' },
          { id: 3, nome: 'c', status: 'CONCLUIDO', avancada: true },
        ],
      }),
    ).toBe('2/3');
  });

  it('builds the selector', () => {
    const members = [
      { matricula: 2024000005, nome: 'Conselheiro Demo', unidade: 'Águias' },
      { matricula: '2024000006', nome: 'Desbravador Demo', unidade: 'Águias' },
      { matricula: 2024000001, nome: 'Diretor Demo', unidade: null },
    ];
    expect(selectableMembers(members, 2024000005).map((m) => m.nome)).toEqual(['Desbravador Demo', 'Diretor Demo']);
    expect(selectableMembers(members, '2024000006').map(memberOptionLabel)).toEqual([
      'Conselheiro Demo · Águias',
      'Diretor Demo · Sem unidade',
    ]);
    expect(nameInitials('Desbravador  Demo Silva')).toBe('DD');
  });

  it('follows the open class across reloads', () => {
    const fresh = progress(2, 'Companheiro', 3, 9, 'EM_ANDAMENTO');
    expect(selectedClass({ classes: [progress(1, 'Amigo', 0, 9), fresh] }, 2)).toBe(fresh);
    expect(selectedClass({ classes: [progress(1, 'Amigo', 0, 9)] }, 2)).toBeNull();
    expect(selectedClass({ classes: [fresh] }, null)).toBeNull();
    expect(selectedClass(null, 2)).toBeNull();
  });
});
