// The specialty tests screen's requests and the shapes of their answers.
import { jsonPost, jsonPut, request } from '../../core/api/client';
import type { Question } from '../shared/questions';
import { LIST_PAGE, type ListPage } from '../shared/useTrainingScreen';
import { testPath, type SpecialtyTest, type TestAnswer } from './testRules';

/** One page of the club's tests, from the `skip`th on; deleted ones stay out of every list. */
export async function loadTests(skip: number): Promise<ListPage<SpecialtyTest>> {
  const answer = await request<{ testes?: SpecialtyTest[]; tem_mais?: boolean }>(
    `/tests?limite=${LIST_PAGE}&deslocamento=${skip}`,
  );
  const list = Array.isArray(answer?.testes) ? answer.testes : [];
  return { items: list.filter((t) => t.deletado !== true), more: answer?.tem_mais === true };
}

/** The test as the back-end keeps it, with its questions and this member's own answer. */
export async function loadTestDetail(test: SpecialtyTest): Promise<SpecialtyTest> {
  const answer = await request<Record<string, unknown>>(testPath(test));
  return (answer && typeof answer.teste === 'object' ? answer.teste : answer) as SpecialtyTest;
}

/** The card's test completed by its detail. */
export async function loadTest(test: SpecialtyTest): Promise<SpecialtyTest> {
  return { ...test, ...(await loadTestDetail(test)) };
}

export async function loadResponses(test: SpecialtyTest): Promise<{ questoes: Question[]; respostas: TestAnswer[] }> {
  const answer = await request<{ respostas?: TestAnswer[]; questoes?: Question[] }>(testPath(test, '/responses'));
  return { questoes: answer?.questoes ?? [], respostas: Array.isArray(answer?.respostas) ? answer.respostas : [] };
}

/** Hands in one answer per question; the answer carries the grade when no person must grade. */
export async function submitTest(test: SpecialtyTest, answers: string[]): Promise<unknown> {
  const answer = await request<{ nota?: unknown }>(testPath(test, '/submit'), jsonPost(answers));
  return answer?.nota;
}

export function gradeTest(test: SpecialtyTest, matricula: TestAnswer['matricula'], grades: Record<string, number>, observacao: string) {
  return request(testPath(test, '/corrigir'), jsonPost({ matricula, notas_subjetivas: grades, observacao }));
}

export function releaseTest(test: SpecialtyTest): Promise<unknown> {
  return request(testPath(test, '/liberar'), jsonPost({}));
}

/** `date` as YYYY-MM-DD and `time` as HH:MM. */
export function scheduleRelease(test: SpecialtyTest, date: string, time: string): Promise<unknown> {
  const query = `?data_liberacao=${encodeURIComponent(date)}&hora_liberacao=${encodeURIComponent(time)}`;
  return request(testPath(test, `/programar-liberacao${query}`), jsonPost({}));
}

/** Creates a test when `id` is null, else replaces the test with that id. */
export function saveTest(id: string | null, payload: unknown): Promise<unknown> {
  return id === null ? request('/tests/create', jsonPost(payload)) : request(testPath(id), jsonPut(payload));
}

export function deleteTest(test: SpecialtyTest): Promise<unknown> {
  return request(testPath(test), { method: 'DELETE' });
}
