import { useState } from 'react';
import type { Member } from '../../core/api/member';
import { pointsSumError, typedGrades } from '../shared/questions';
import { useTrainingScreen } from '../shared/useTrainingScreen';
import * as api from './api';
import {
  filterTests,
  isTestAdmin,
  isTestReviewer,
  newTestForm,
  ownTestAnswer,
  submissionBody,
  submitMessage,
  testAnswerFields,
  testFormFrom,
  testId,
  testPayload,
  testStats,
  type SpecialtyTest,
  type TestAnswer,
  type TestFilter,
  type TestForm,
} from './testRules';

/** Everything the tests screen and its dialogs share: the list, what is open, and the changes. */
export function useTests(member: Member | null) {
  const reviewer = isTestReviewer(member);
  const admin = isTestAdmin(member);
  const screen = useTrainingScreen<SpecialtyTest, TestAnswer, TestFilter, TestForm>(
    api.loadTests,
    'Não foi possível carregar os testes.',
    'todos',
  );
  const { action, change, list, openItem: openTest, grading, form, editingId, setSuccess } = screen;
  const [observacao, setObservacao] = useState('');
  const [scheduling, setScheduling] = useState<SpecialtyTest | null>(null);
  const [scheduleDate, setScheduleDate] = useState('');
  const [scheduleTime, setScheduleTime] = useState('');

  const openForAnswer = (test: SpecialtyTest) =>
    action.run(async () => {
      const merged = await api.loadTest(test);
      screen.showAnswer(merged, testAnswerFields(merged, ownTestAnswer(merged, member)));
    }, 'Não foi possível abrir o teste.');

  const openReview = (test: SpecialtyTest) =>
    action.run(async () => {
      const answer = await api.loadResponses(test);
      screen.showReview({ ...test, questoes: answer.questoes }, answer.respostas);
    }, 'Não foi possível carregar as respostas.');

  const submit = () =>
    openTest &&
    action.run(async () => {
      const nota = await api.submitTest(openTest, submissionBody(openTest, screen.fields));
      setSuccess(submitMessage(nota));
      screen.close();
      void list.reload();
    }, 'Não foi possível enviar o teste.');

  const startGrading = (answer: TestAnswer) => {
    setObservacao(answer.observacao ?? '');
    screen.startGrading(answer);
  };

  const finishGrading = async () => {
    if (!openTest || !grading) return;
    const done = await action.run(
      () => api.gradeTest(openTest, grading.matricula, typedGrades(screen.grades), observacao),
      'Não foi possível corrigir o teste.',
    );
    if (!done) return;
    setSuccess('Correção salva e nota final calculada.');
    screen.stopGrading();
    await openReview(openTest);
  };

  const release = (test: SpecialtyTest) =>
    change(() => api.releaseTest(test), 'Teste liberado com sucesso.', 'Não foi possível liberar o teste.');

  const remove = async (test: SpecialtyTest) => {
    if (!window.confirm(`Excluir o teste “${test.especialidade ?? ''}”?`)) return;
    await change(() => api.deleteTest(test), 'Teste excluído.', 'Não foi possível excluir o teste.', true);
  };

  const confirmSchedule = async () => {
    if (!scheduling) return;
    if (!scheduleDate || !scheduleTime) {
      action.setError('Informe a data e o horário.');
      return;
    }
    const test = scheduling;
    await change(
      async () => {
        await api.scheduleRelease(test, scheduleDate, scheduleTime);
        setScheduling(null);
      },
      'Liberação registrada com sucesso.',
      'Não foi possível programar a liberação.',
    );
  };

  const startEdit = (test: SpecialtyTest) =>
    action.run(
      async () => screen.startEditor(testId(test), testFormFrom(await api.loadTestDetail(test), test)),
      'Não foi possível editar o teste.',
      true,
    );

  const save = async () => {
    if (!form) return;
    const invalid = form.nome.trim() ? pointsSumError(form.questoes, form.nota_maxima) : 'Informe o nome da especialidade ou do teste.';
    if (invalid) {
      action.setError(invalid);
      return;
    }
    await change(
      async () => {
        await api.saveTest(editingId, testPayload(form));
        screen.closeEditor();
      },
      editingId === null ? 'Teste criado.' : 'Teste atualizado.',
      'Não foi possível salvar o teste.',
    );
  };

  const own = openTest ? ownTestAnswer(openTest, member) : undefined;
  return {
    ...screen,
    reviewer,
    admin,
    listed: filterTests(screen.items, screen.search, screen.filter),
    stats: testStats(screen.items),
    openTest,
    own,
    answered: !!openTest && (!!openTest.respondido || !!own),
    observacao,
    setObservacao,
    scheduling,
    scheduleDate,
    setScheduleDate,
    scheduleTime,
    setScheduleTime,
    openForAnswer,
    openReview,
    submit,
    startGrading,
    finishGrading,
    release,
    startSchedule: (test: SpecialtyTest) => setScheduling(test),
    stopSchedule: () => setScheduling(null),
    confirmSchedule,
    startCreate: () => screen.startEditor(null, newTestForm()),
    startEdit,
    save,
    remove,
  };
}

export type TestsState = ReturnType<typeof useTests>;
