import type { Member } from '../../core/api/member';
import { lowerPt } from '../../core/text/lowerPt';
import { answerText, type Question } from '../shared/questions';

export interface TestAnswer {
  matricula?: number | string;
  nome?: string;
  unidade?: string;
  respostas?: unknown[];
  nota?: number | null;
  status_correcao?: string;
  corrigido?: boolean;
  observacao?: string;
}

export interface SpecialtyTest {
  id_teste?: number | string;
  id?: number | string;
  especialidade?: string;
  nome_teste?: string;
  nota_maxima?: number;
  liberado?: boolean;
  data_liberacao?: string | null;
  hora_liberacao?: string | null;
  questoes?: Question[];
  total_questoes?: number;
  nota?: number | null;
  respondido?: boolean;
  total_respostas?: number;
  criado_via?: string;
  deletado?: boolean;
  minha_resposta?: TestAnswer | null;
  respostas_alunos?: TestAnswer[];
}

export type TestFilter = 'todos' | 'liberados' | 'agendados' | 'respondidos' | 'pendentes';

const REVIEWER = /conselheiro|diretor|administrador master|de clube/i;
const ADMIN = /diretor|administrador master|secret.rio de clube|tesoureiro de clube|almoxarife de clube|direção/i;

export function isTestReviewer(member: Member | null | undefined): boolean {
  return REVIEWER.test(String(member?.funcao ?? ''));
}

/** Creates, edits, deletes, releases and schedules; may open unreleased tests. */
export function isTestAdmin(member: Member | null | undefined): boolean {
  return ADMIN.test(String(member?.funcao ?? ''));
}

export function testId(test: SpecialtyTest): string {
  return String(test.id_teste ?? test.id ?? '');
}

export function testPath(test: SpecialtyTest | string, rest = ''): string {
  const id = typeof test === 'string' ? test : testId(test);
  return `/tests/${encodeURIComponent(id)}${rest}`;
}

export function filterTests(tests: readonly SpecialtyTest[], search: string, filter: TestFilter): SpecialtyTest[] {
  const needle = lowerPt(search);
  return tests.filter((t) => {
    if (!lowerPt(t.especialidade ?? '').includes(needle)) return false;
    switch (filter) {
      case 'liberados':
        return !!t.liberado;
      case 'agendados':
        return !!t.data_liberacao;
      case 'respondidos':
        return !!t.respondido;
      case 'pendentes':
        return !t.respondido;
      default:
        return true;
    }
  });
}

export function testStats(tests: readonly SpecialtyTest[]) {
  return {
    cadastrados: tests.length,
    liberados: tests.filter((t) => t.liberado).length,
    respondidos: tests.filter((t) => t.respondido).length,
    respostas: tests.reduce((sum, t) => sum + (Number(t.total_respostas) || 0), 0),
  };
}

export function ownTestAnswer(test: SpecialtyTest, member: Member | null | undefined): TestAnswer | undefined {
  if (test.minha_resposta) return test.minha_resposta;
  if (!member) return undefined;
  return (test.respostas_alunos ?? []).find((a) => String(a.matricula) === String(member.matricula));
}

export function testAnswerFields(test: SpecialtyTest, own: TestAnswer | undefined): Record<string, string> {
  const out: Record<string, string> = {};
  (test.questoes ?? []).forEach((_, i) => {
    out[String(i)] = answerText(own?.respostas?.[i]);
  });
  return out;
}

export function submissionBody(test: SpecialtyTest, fields: Record<string, string>): string[] {
  return (test.questoes ?? []).map((_, i) => fields[String(i)] ?? '');
}

export function submitMessage(nota: unknown): string {
  return nota === null || nota === undefined
    ? 'Teste enviado. As questões subjetivas aguardam correção.'
    : `Teste corrigido automaticamente. Nota: ${String(nota)}.`;
}

/** pt-BR date and time of a registered release ("00:00" when the time is missing). */
export function releaseText(data: string, hora: string | null | undefined): string {
  const when = new Date(`${data}T${hora || '00:00'}:00`);
  if (Number.isNaN(when.getTime())) return data;
  return when.toLocaleString('pt-BR', { dateStyle: 'short', timeStyle: 'short' });
}

export interface TestForm {
  nome: string;
  nota_maxima: string;
  liberado: boolean;
  questoes: Question[];
}

export function newTestForm(): TestForm {
  return { nome: '', nota_maxima: '10', liberado: false, questoes: [] };
}

/** The editor's form for a stored test; the card's name stands in when the detail has none. */
export function testFormFrom(detail: SpecialtyTest, card: SpecialtyTest): TestForm {
  return {
    nome: detail.especialidade ?? card.especialidade ?? '',
    nota_maxima: String(Number(detail.nota_maxima) || 10),
    liberado: !!detail.liberado,
    questoes: (detail.questoes ?? []).map((q) => ({ ...q })),
  };
}

export function newTestQuestion(): Question {
  return { tipo: 'multipla', enunciado: '', pontos: 1, opcoes: [] };
}

export function testPayload(form: TestForm) {
  const nome = form.nome.trim();
  return {
    especialidade: nome,
    nome_teste: nome,
    nota_maxima: Number(form.nota_maxima),
    liberado: form.liberado,
    questoes: form.questoes.map((q, i) => ({ ...q, ordem_original: i + 1, pontos: Number(q.pontos ?? 0) || 0 })),
  };
}

export const TEST_TYPES: { value: string; label: string }[] = [
  { value: 'multipla', label: 'Múltipla escolha' },
  { value: 'verdadeiro_falso', label: 'Verdadeiro ou falso' },
  { value: 'multipla_vf', label: 'Múltiplos V/F' },
  { value: 'associar_coluna', label: 'Associar colunas' },
  { value: 'classificacao', label: 'Classificação' },
  { value: 'subjetiva', label: 'Subjetiva' },
  { value: 'subjetiva_itens', label: 'Subjetiva com itens' },
];

export function typeLabel(tipo: unknown): string {
  return TEST_TYPES.find((t) => t.value === tipo)?.label ?? String(tipo ?? '');
}
