import { Award, CalendarClock, Pencil, Trash2, Unlock } from 'lucide-react';
import { useCallback, useEffect, useRef, useState } from 'react';
import { jsonPost, jsonPut, request } from '../../core/api/client';
import type { Member } from '../../core/api/member';
import { FixedModal } from '../../core/frame/FixedModal';
import { EmptyState, ErrorLine, Field, LoadingCard, Modal, Page, SuccessLine } from '../../core/frame/elements';
import { PageHeader } from '../../core/frame/PageHeader';
import { ModuleIcon } from '../../core/modules/ModuleIcon';
import {
  displayAnswer,
  gradeMaximum,
  isSubjective,
  newOrderSeed,
  pointsLabel,
  pointsSumError,
  questionNumber,
} from '../../core/questions';
import '../../core/questions/questions.css';
import { TestAnswerInputs } from './TestAnswerInputs';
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

function failureMessage(failure: unknown, fallback: string): string {
  return failure instanceof Error && failure.message ? failure.message : fallback;
}

function groupByUnit(answers: readonly TestAnswer[]): { unit: string; answers: TestAnswer[] }[] {
  const groups: { unit: string; answers: TestAnswer[] }[] = [];
  for (const a of answers) {
    const unit = a.unidade ? a.unidade : 'Sem unidade';
    let group = groups.find((g) => g.unit === unit);
    if (!group) groups.push((group = { unit, answers: [] }));
    group.answers.push(a);
  }
  return groups;
}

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
      <PageHeader
        page="testes"
        eyebrow="AVALIAÇÕES E ESPECIALIDADES"
        title="Testes"
        description="Avaliações organizadas, correção transparente e resultados em um fluxo seguro."
        actions={
          <>
            <button type="button" className="btn btn-ghost" onClick={() => void load()}>
              Atualizar
            </button>
            {admin && (
              <button
                type="button"
                className="btn btn-primary"
                onClick={() => {
                  setEditingId(null);
                  setForm(newTestForm());
                }}
              >
                Novo teste
              </button>
            )}
          </>
        }
      />
      <ErrorLine message={error} />
      <SuccessLine message={success} onDismiss={() => setSuccess('')} />

      <section className="training-stats">
        <Stat label="Testes cadastrados" value={stats.cadastrados} />
        <Stat label="Liberados" value={stats.liberados} />
        <Stat label="Respondidos por mim" value={stats.respondidos} />
        <Stat label="Respostas visíveis" value={stats.respostas} />
      </section>

      <section className="training-toolbar">
        <input
          type="search"
          placeholder="Buscar teste ou especialidade…"
          value={search}
          onChange={(e) => setSearch(e.target.value)}
        />
        <select aria-label="Filtro" value={filter} onChange={(e) => setFilter(e.target.value as TestFilter)}>
          <option value="todos">Todos os testes</option>
          <option value="liberados">Liberados</option>
          <option value="agendados">Agendados</option>
          <option value="respondidos">Respondidos</option>
          <option value="pendentes">Pendentes</option>
        </select>
      </section>

      {busy && tests.length === 0 ? (
        <LoadingCard text="Carregando testes…" />
      ) : listed.length === 0 ? (
        <EmptyState symbol="✓" title="Nenhum teste encontrado" text="Não existem avaliações compatíveis com este filtro." />
      ) : (
        <section className="training-grid">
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
                {reviewer &&
                  (Number(test.total_respostas) ? (
                    <button type="button" className="btn btn-ghost small" onClick={() => void openReview(test)}>
                      {`Corrigir (${test.total_respostas})`}
                    </button>
                  ) : (
                    <button type="button" className="btn btn-ghost small" disabled>
                      Sem respostas :(
                    </button>
                  ))}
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
        </section>
      )}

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
          <TestAnswerInputs
            questions={openTest.questoes ?? []}
            fields={fields}
            disabled={answered}
            seed={seed}
            onChange={(key, value) => setFields((f) => ({ ...f, [key]: value }))}
          />
        </Modal>
      )}

      {openTest && reviewing !== null && (
        <Modal eyebrow="RESPOSTAS POR UNIDADE" title={openTest.especialidade ?? ''} onClose={closeTest}>
          {reviewing.length === 0 ? (
            <p className="training-empty">Sem respostas :(</p>
          ) : (
            groupByUnit(reviewing).map((group) => (
              <section key={group.unit} className="review-group">
                <h3>
                  {group.unit} <small>{`${group.answers.length} resposta(s)`}</small>
                </h3>
                {group.answers.map((a, i) => (
                  <div key={`${String(a.matricula)}-${i}`} className="review-row">
                    <strong>{a.nome || String(a.matricula ?? '')}</strong>
                    <span>
                      {a.corrigido === true || a.status_correcao === 'corrigido'
                        ? `Corrigido · Nota ${a.nota ?? '—'}`
                        : 'Correção pendente'}
                    </span>
                    <button
                      type="button"
                      className="btn btn-ghost small"
                      onClick={() => {
                        setGrades({});
                        setObservacao(a.observacao ?? '');
                        setGrading(a);
                      }}
                    >
                      Corrigir teste
                    </button>
                  </div>
                ))}
              </section>
            ))
          )}
        </Modal>
      )}

      {openTest && grading && (
        <FixedModal
          eyebrow="CORREÇÃO INDIVIDUAL"
          title={grading.nome || String(grading.matricula ?? '')}
          onClose={() => setGrading(null)}
          footer={
            <>
              <button type="button" className="btn btn-ghost" onClick={() => setGrading(null)}>
                Cancelar
              </button>
              <button type="button" className="btn btn-primary" disabled={busy} onClick={() => void correct()}>
                Calcular nota final
              </button>
            </>
          }
        >
          {grading.unidade && <p className="training-description">{grading.unidade}</p>}
          <ol className="question-list">
            {(openTest.questoes ?? []).map((q, i) => {
              const stored = displayAnswer(grading.respostas?.[i]);
              const most = gradeMaximum(q);
              return (
                <li key={i} className="question-card">
                  <header className="question-head">
                    <span className="question-number">{questionNumber(i)}</span>
                    <strong>{q.enunciado ?? ''}</strong>
                    <small>{pointsLabel(q)}</small>
                  </header>
                  <p className="stored-answer">{stored || 'Sem resposta'}</p>
                  {isSubjective(q) ? (
                    <label className="grade-field">
                      <span>Nota desta questão</span>
                      <input
                        type="number"
                        min={0}
                        max={most}
                        step={0.1}
                        value={grades[String(i)] ?? ''}
                        onChange={(e) => setGrades((g) => ({ ...g, [String(i)]: e.target.value }))}
                      />
                      <span>{`de ${most}`}</span>
                    </label>
                  ) : (
                    <span className="auto-grade">Correção automática</span>
                  )}
                </li>
              );
            })}
          </ol>
          <Field label="Observação da correção" wide>
            <textarea
              className="question-text"
              placeholder="Comentário opcional para o membro…"
              value={observacao}
              onChange={(e) => setObservacao(e.target.value)}
            />
          </Field>
        </FixedModal>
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

function Stat({ label, value }: { label: string; value: number }) {
  return (
    <div className="training-stat panel">
      <ModuleIcon name="testes" size={20} />
      <span>{label}</span>
      <strong>{value}</strong>
    </div>
  );
}
