import { Award, CalendarClock, Pencil, Trash2, Unlock } from 'lucide-react';
import { useCallback, useEffect, useRef, useState } from 'react';
import { jsonPost, jsonPut, request } from '../../core/api/client';
import type { Member } from '../../core/api/member';
import { FixedModal } from '../../core/frame/FixedModal';
import { ErrorLine, Field, Modal, Page, SuccessLine } from '../../core/frame/elements';
import { failureMessage, newOrderSeed, pointsSumError } from '../../core/questions';
import { AnswerInputs } from '../../core/questions/AnswerInputs';
import { GradingModal } from '../../core/questions/GradingList';
import { ReviewGroups } from '../../core/questions/ReviewGroups';
import { ReviewButton, TrainingGrid, TrainingHeader, TrainingStats, TrainingToolbar } from '../../core/questions/TrainingParts';
import '../../core/questions/questions.css';
import { TestEditor } from './TestEditor';
import {
  filterTests,
  isTestAdmin,
  isTestReviewer,
  newTestForm,
  ownTestAnswer,
  releaseText,
  submissionBody,
  submitMessage,
  testAnswerFields,
  testId,
  testPath,
  testPayload,
  testStats,
  type SpecialtyTest,
  type TestAnswer,
  type TestFilter,
  type TestForm,
} from './testRules';

export interface TestsScreenProps {
  member: Member | null;
}

/** Specialty tests: take a released test once, build, release and grade tests. */
export function TestsScreen({ member }: TestsScreenProps) {
  const reviewer = isTestReviewer(member);
  const admin = isTestAdmin(member);

  const [tests, setTests] = useState<SpecialtyTest[]>([]);
  const [openTest, setOpenTest] = useState<SpecialtyTest | null>(null);
  const [fields, setFields] = useState<Record<string, string>>({});
  const [seed, setSeed] = useState(0);
  const [reviewing, setReviewing] = useState<TestAnswer[] | null>(null);
  const [grading, setGrading] = useState<TestAnswer | null>(null);
  const [grades, setGrades] = useState<Record<string, string>>({});
  const [observacao, setObservacao] = useState('');
  const [form, setForm] = useState<TestForm | null>(null);
  const [editingId, setEditingId] = useState<string | null>(null);
  const [scheduling, setScheduling] = useState<SpecialtyTest | null>(null);
  const [scheduleDate, setScheduleDate] = useState('');
  const [scheduleTime, setScheduleTime] = useState('');
  const [search, setSearch] = useState('');
  const [filter, setFilter] = useState<TestFilter>('todos');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  const [success, setSuccess] = useState('');
  const loadCount = useRef(0);

  const load = useCallback(async () => {
    const mine = ++loadCount.current;
    setBusy(true);
    setError('');
    try {
      const answer = await request<{ testes?: SpecialtyTest[] }>('/tests');
      const list = Array.isArray(answer?.testes) ? answer.testes : [];
      if (mine === loadCount.current) setTests(list.filter((t) => t.deletado !== true));
    } catch (failure) {
      if (mine === loadCount.current) setError(failureMessage(failure, 'Não foi possível carregar os testes.'));
    } finally {
      if (mine === loadCount.current) setBusy(false);
    }
  }, []);

  useEffect(() => {
    void load();
  }, [load]);

  const closeTest = () => {
    setOpenTest(null);
    setReviewing(null);
    setGrading(null);
  };

  const openForAnswer = async (test: SpecialtyTest) => {
    setBusy(true);
    setError('');
    try {
      const answer = await request<Record<string, unknown>>(testPath(test));
      const detail = (answer && typeof answer.teste === 'object' ? answer.teste : answer) as Partial<SpecialtyTest>;
      const merged: SpecialtyTest = { ...test, ...detail };
      setFields(testAnswerFields(merged, ownTestAnswer(merged, member)));
      setSeed(newOrderSeed());
      setReviewing(null);
      setOpenTest(merged);
    } catch (failure) {
      setError(failureMessage(failure, 'Não foi possível abrir o teste.'));
    } finally {
      setBusy(false);
    }
  };

  const openReview = async (test: SpecialtyTest) => {
    setBusy(true);
    try {
      const answer = await request<{ respostas?: TestAnswer[]; questoes?: SpecialtyTest['questoes'] }>(
        testPath(test, '/responses'),
      );
      setOpenTest({ ...test, questoes: answer?.questoes ?? [] });
      setReviewing(Array.isArray(answer?.respostas) ? answer.respostas : []);
    } catch (failure) {
      setError(failureMessage(failure, 'Não foi possível carregar as respostas.'));
    } finally {
      setBusy(false);
    }
  };

  const submit = async () => {
    if (!openTest) return;
    setBusy(true);
    try {
      const answer = await request<{ nota?: unknown }>(testPath(openTest, '/submit'), jsonPost(submissionBody(openTest, fields)));
      setSuccess(submitMessage(answer?.nota));
      closeTest();
      void load();
    } catch (failure) {
      setError(failureMessage(failure, 'Não foi possível enviar o teste.'));
    } finally {
      setBusy(false);
    }
  };

  const correct = async () => {
    if (!openTest || !grading) return;
    setBusy(true);
    try {
      const notas: Record<string, number> = {};
      for (const [key, value] of Object.entries(grades)) notas[key] = Number(value) || 0;
      await request(
        testPath(openTest, '/corrigir'),
        jsonPost({ matricula: grading.matricula, notas_subjetivas: notas, observacao }),
      );
      setSuccess('Correção salva e nota final calculada.');
      setGrading(null);
      const test = openTest;
      setBusy(false);
      await openReview(test);
    } catch (failure) {
      setError(failureMessage(failure, 'Não foi possível corrigir o teste.'));
    } finally {
      setBusy(false);
    }
  };

  const release = async (test: SpecialtyTest) => {
    setBusy(true);
    try {
      await request(testPath(test, '/liberar'), jsonPost({}));
      setSuccess('Teste liberado com sucesso.');
      void load();
    } catch (failure) {
      setError(failureMessage(failure, 'Não foi possível liberar o teste.'));
    } finally {
      setBusy(false);
    }
  };

  const confirmSchedule = async () => {
    if (!scheduling) return;
    if (!scheduleDate || !scheduleTime) {
      setError('Informe a data e o horário.');
      return;
    }
    setBusy(true);
    try {
      const query = `?data_liberacao=${encodeURIComponent(scheduleDate)}&hora_liberacao=${encodeURIComponent(scheduleTime)}`;
      await request(testPath(scheduling, `/programar-liberacao${query}`), jsonPost({}));
      setSuccess('Liberação registrada com sucesso.');
      setScheduling(null);
      void load();
    } catch (failure) {
      setError(failureMessage(failure, 'Não foi possível programar a liberação.'));
    } finally {
      setBusy(false);
    }
  };

  const edit = async (test: SpecialtyTest) => {
    try {
      const answer = await request<Record<string, unknown>>(testPath(test));
      const detail = (answer && typeof answer.teste === 'object' ? answer.teste : answer) as SpecialtyTest;
      setEditingId(testId(test));
      setForm({
        nome: detail.especialidade ?? test.especialidade ?? '',
        nota_maxima: String(Number(detail.nota_maxima) || 10),
        liberado: !!detail.liberado,
        questoes: (detail.questoes ?? []).map((q) => ({ ...q })),
      });
    } catch (failure) {
      setError(failureMessage(failure, 'Não foi possível editar o teste.'));
    }
  };

  const save = async () => {
    if (!form) return;
    if (!form.nome.trim()) {
      setError('Informe o nome da especialidade ou do teste.');
      return;
    }
    const sumError = pointsSumError(form.questoes, form.nota_maxima);
    if (sumError) {
      setError(sumError);
      return;
    }
    setBusy(true);
    try {
      const payload = testPayload(form);
      if (editingId === null) await request('/tests/create', jsonPost(payload));
      else await request(testPath(editingId), jsonPut(payload));
      setSuccess(editingId === null ? 'Teste criado.' : 'Teste atualizado.');
      setForm(null);
      setEditingId(null);
      void load();
    } catch (failure) {
      setError(failureMessage(failure, 'Não foi possível salvar o teste.'));
    } finally {
      setBusy(false);
    }
  };

  const remove = async (test: SpecialtyTest) => {
    if (!window.confirm(`Excluir o teste “${test.especialidade ?? ''}”?`)) return;
    try {
      await request(testPath(test), { method: 'DELETE' });
      setSuccess('Teste excluído.');
      void load();
    } catch (failure) {
      setError(failureMessage(failure, 'Não foi possível excluir o teste.'));
    }
  };

  const stats = testStats(tests);
  const listed = filterTests(tests, search, filter);
  const own = openTest ? ownTestAnswer(openTest, member) : undefined;
  const answered = !!openTest && (!!openTest.respondido || !!own);

  return (
    <Page className="training-screen tests-screen">
      <TrainingHeader
        page="testes"
        eyebrow="AVALIAÇÕES E ESPECIALIDADES"
        title="Testes"
        description="Avaliações organizadas, correção transparente e resultados em um fluxo seguro."
        onRefresh={() => void load()}
        create={
          admin
            ? {
                label: 'Novo teste',
                onClick: () => {
                  setEditingId(null);
                  setForm(newTestForm());
                },
              }
            : null
        }
      />
      <ErrorLine message={error} />
      <SuccessLine message={success} onDismiss={() => setSuccess('')} />

      <TrainingStats
        icon="testes"
        stats={[
          ['Testes cadastrados', stats.cadastrados],
          ['Liberados', stats.liberados],
          ['Respondidos por mim', stats.respondidos],
          ['Respostas visíveis', stats.respostas],
        ]}
      />

      <TrainingToolbar
        searchPlaceholder="Buscar teste ou especialidade…"
        search={search}
        onSearch={setSearch}
        filters={[
          ['todos', 'Todos os testes'],
          ['liberados', 'Liberados'],
          ['agendados', 'Agendados'],
          ['respondidos', 'Respondidos'],
          ['pendentes', 'Pendentes'],
        ]}
        filter={filter}
        onFilter={setFilter}
      />

      <TrainingGrid
        loading={busy && tests.length === 0}
        loadingText="Carregando testes…"
        empty={listed.length === 0}
        emptyTitle="Nenhum teste encontrado"
        emptyText="Não existem avaliações compatíveis com este filtro."
      >
        {listed.map((test) => (
          <article key={testId(test)} className="training-card panel">
            <div className="training-tags">
              <span className="tag">{test.criado_via === 'discord' ? 'Discord' : 'QUARVO'}</span>
              <span className={`tag ${test.liberado ? 'tag-done' : 'tag-pending'}`}>
                {test.liberado ? 'Liberado' : 'Rascunho'}
              </span>
              <Award size={18} aria-hidden="true" />
            </div>
            <h3>{test.especialidade ?? ''}</h3>
            <p>
              {`${Number(test.total_questoes) || 0} questões · ${
                test.nota === null || test.nota === undefined ? 'Resultado ainda não disponível' : `Nota ${test.nota}`
              }`}
            </p>
            {test.data_liberacao && (
              <div className="training-meta">
                <span>{releaseText(test.data_liberacao, test.hora_liberacao)}</span>
              </div>
            )}
            <div className="training-actions">
              {admin && (
                <>
                  <button type="button" className="btn btn-ghost small icon-button" aria-label="Editar teste" title="Editar" onClick={() => void edit(test)}>
                    <Pencil size={15} />
                  </button>
                  <button type="button" className="btn btn-ghost small icon-button" aria-label="Excluir teste" title="Excluir" onClick={() => void remove(test)}>
                    <Trash2 size={15} />
                  </button>
                  <button type="button" className="btn btn-ghost small icon-button" aria-label="Programar teste" title="Programar" onClick={() => setScheduling(test)}>
                    <CalendarClock size={15} />
                  </button>
                  {!test.liberado && (
                    <button type="button" className="btn btn-ghost small" disabled={busy} onClick={() => void release(test)}>
                      <Unlock size={15} /> Liberar
                    </button>
                  )}
                </>
              )}
              {reviewer && <ReviewButton total={test.total_respostas} onOpen={() => void openReview(test)} />}
              <button
                type="button"
                className="btn btn-primary small"
                disabled={!test.liberado && !admin}
                onClick={() => void openForAnswer(test)}
              >
                {test.respondido ? 'Ver resultado' : 'Fazer teste'}
              </button>
            </div>
          </article>
        ))}
      </TrainingGrid>

      {openTest && reviewing === null && (
        <Modal
          eyebrow="AVALIAÇÃO"
          title={openTest.especialidade ?? ''}
          onClose={closeTest}
          footer={
            <>
              <button type="button" className="btn btn-ghost" onClick={closeTest}>
                Fechar
              </button>
              {!answered && (
                <button type="button" className="btn btn-primary" disabled={busy} onClick={() => void submit()}>
                  Finalizar e enviar
                </button>
              )}
            </>
          }
        >
          <div className="result-box">
            {answered ? (
              <>
                <strong>{own?.nota === null || own?.nota === undefined ? 'Aguardando correção' : `Nota ${own.nota}`}</strong>
                <span>
                  {own?.status_correcao === 'pendente'
                    ? 'Há respostas subjetivas para avaliação.'
                    : 'Sua resposta já foi registrada.'}
                </span>
              </>
            ) : (
              <>
                <strong>{`${(openTest.questoes ?? []).length} questões`}</strong>
                <span>Revise tudo antes de enviar. O teste só pode ser respondido uma vez.</span>
              </>
            )}
          </div>
          <AnswerInputs
            questions={openTest.questoes ?? []}
            mode="test"
            namePrefix="teste-questao-"
            fields={fields}
            disabled={answered}
            seed={seed}
            onChange={(key, value) => setFields((f) => ({ ...f, [key]: value }))}
          />
        </Modal>
      )}

      {openTest && reviewing !== null && (
        <Modal eyebrow="RESPOSTAS POR UNIDADE" title={openTest.especialidade ?? ''} onClose={closeTest}>
          <ReviewGroups
            answers={reviewing}
            countLabel={(n) => `${n} resposta(s)`}
            statusOf={(a) =>
              a.corrigido === true || a.status_correcao === 'corrigido' ? `Corrigido · Nota ${a.nota ?? '—'}` : 'Correção pendente'
            }
            gradeButton="Corrigir teste"
            onGrade={(a) => {
              setGrades({});
              setObservacao(a.observacao ?? '');
              setGrading(a);
            }}
          />
        </Modal>
      )}

      {openTest && grading && (
        <GradingModal
          answer={grading}
          busy={busy}
          confirmLabel="Calcular nota final"
          onConfirm={() => void correct()}
          onClose={() => setGrading(null)}
          questions={openTest.questoes ?? []}
          storedAt={(i) => grading.respostas?.[i]}
          gradeLabel="Nota desta questão"
          grades={grades}
          onGrade={(key, value) => setGrades((g) => ({ ...g, [key]: value }))}
        >
          <Field label="Observação da correção" wide>
            <textarea
              className="question-text"
              placeholder="Comentário opcional para o membro…"
              value={observacao}
              onChange={(e) => setObservacao(e.target.value)}
            />
          </Field>
        </GradingModal>
      )}

      {scheduling && (
        <FixedModal
          eyebrow="LIBERAÇÃO"
          title={`Programar ${scheduling.especialidade ?? ''}`}
          onClose={() => setScheduling(null)}
          footer={
            <>
              <button type="button" className="btn btn-ghost" onClick={() => setScheduling(null)}>
                Cancelar
              </button>
              <button type="button" className="btn btn-primary" disabled={busy} onClick={() => void confirmSchedule()}>
                Confirmar liberação
              </button>
            </>
          }
        >
          <div className="form-grid training-form">
            <Field label="Data">
              <input type="date" value={scheduleDate} onChange={(e) => setScheduleDate(e.target.value)} />
            </Field>
            <Field label="Horário">
              <input type="time" value={scheduleTime} onChange={(e) => setScheduleTime(e.target.value)} />
            </Field>
          </div>
          <p className="training-description">A API atual registra o agendamento e libera o teste imediatamente.</p>
        </FixedModal>
      )}

      {form && (
        <TestEditor
          form={form}
          editing={editingId !== null}
          busy={busy}
          onChange={setForm}
          onSave={() => void save()}
          onClose={() => {
            setForm(null);
            setEditingId(null);
          }}
        />
      )}
    </Page>
  );
}
