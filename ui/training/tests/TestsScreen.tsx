import { Award, CalendarClock, Pencil, Trash2, Unlock } from 'lucide-react';
import type { Member } from '../../core/api/member';
import { ReviewDialog } from '../shared/questions/ReviewGroups';
import { ReviewButton, TrainingPage } from '../shared/TrainingParts';
import { ScheduleDialog } from './ScheduleDialog';
import { TestAnswerDialog } from './TestAnswerDialog';
import { TestEditor } from './TestEditor';
import { TestGradingDialog } from './TestGradingDialog';
import { releaseText, testId, type SpecialtyTest } from './testRules';
import { useTests, type TestsState } from './useTests';

export interface TestsScreenProps {
  member: Member | null;
}

/** Specialty tests: take a released test once, build, release and grade tests. */
export function TestsScreen({ member }: TestsScreenProps) {
  const state = useTests(member);
  const { openTest, reviewing, stats } = state;

  return (
    <TrainingPage
      className="tests-screen"
      state={state}
      header={{
        page: 'testes',
        eyebrow: 'AVALIAÇÕES E ESPECIALIDADES',
        title: 'Testes',
        description: 'Avaliações organizadas, correção transparente e resultados em um fluxo seguro.',
        create: state.admin ? { label: 'Novo teste', onClick: state.startCreate } : null,
      }}
      stats={{
        icon: 'testes',
        stats: [
          ['Testes cadastrados', stats.cadastrados],
          ['Liberados', stats.liberados],
          ['Respondidos por mim', stats.respondidos],
          ['Respostas visíveis', stats.respostas],
        ],
      }}
      toolbar={{
        searchPlaceholder: 'Buscar teste ou especialidade…',
        filters: [
          ['todos', 'Todos os testes'],
          ['liberados', 'Liberados'],
          ['agendados', 'Agendados'],
          ['respondidos', 'Respondidos'],
          ['pendentes', 'Pendentes'],
        ],
      }}
      grid={{
        loadingText: 'Carregando testes…',
        empty: state.listed.length === 0,
        emptyTitle: 'Nenhum teste encontrado',
        emptyText: 'Não existem avaliações compatíveis com este filtro.',
      }}
      cards={state.listed.map((test) => (
        <TestCard key={testId(test)} test={test} state={state} />
      ))}
    >
      {openTest && reviewing === null && <TestAnswerDialog state={state} />}
      {openTest && reviewing !== null && (
        <ReviewDialog
          title={openTest.especialidade ?? ''}
          onClose={state.close}
          answers={reviewing}
          countLabel={(n) => `${n} resposta(s)`}
          statusOf={(a) =>
            a.corrigido === true || a.status_correcao === 'corrigido' ? `Corrigido · Nota ${a.nota ?? '—'}` : 'Correção pendente'
          }
          gradeButton="Corrigir teste"
          onGrade={state.startGrading}
        />
      )}
      <TestGradingDialog state={state} />
      <ScheduleDialog state={state} />
      {state.form && (
        <TestEditor
          form={state.form}
          editing={state.editing}
          busy={state.busy}
          onChange={state.setForm}
          onSave={() => void state.save()}
          onClose={state.closeEditor}
        />
      )}
    </TrainingPage>
  );
}

function TestCard({ test, state }: { test: SpecialtyTest; state: TestsState }) {
  const result = test.nota === null || test.nota === undefined ? 'Resultado ainda não disponível' : `Nota ${test.nota}`;
  return (
    <article className="training-card panel">
      <div className="training-tags">
        <span className="tag">{test.criado_via === 'discord' ? 'Discord' : 'QUARVO'}</span>
        <span className={`tag ${test.liberado ? 'tag-done' : 'tag-pending'}`}>{test.liberado ? 'Liberado' : 'Rascunho'}</span>
        <Award size={18} aria-hidden="true" />
      </div>
      <h3>{test.especialidade ?? ''}</h3>
      <p>{`${Number(test.total_questoes) || 0} questões · ${result}`}</p>
      {test.data_liberacao && (
        <div className="training-meta">
          <span>{releaseText(test.data_liberacao, test.hora_liberacao)}</span>
        </div>
      )}
      <div className="training-actions">
        {state.admin && (
          <>
            <button type="button" className="btn btn-ghost small icon-button" aria-label="Editar teste" title="Editar" onClick={() => void state.startEdit(test)}>
              <Pencil size={15} />
            </button>
            <button type="button" className="btn btn-ghost small icon-button" aria-label="Excluir teste" title="Excluir" onClick={() => void state.remove(test)}>
              <Trash2 size={15} />
            </button>
            <button type="button" className="btn btn-ghost small icon-button" aria-label="Programar teste" title="Programar" onClick={() => state.startSchedule(test)}>
              <CalendarClock size={15} />
            </button>
            {!test.liberado && (
              <button type="button" className="btn btn-ghost small" disabled={state.busy} onClick={() => void state.release(test)}>
                <Unlock size={15} /> Liberar
              </button>
            )}
          </>
        )}
        {state.reviewer && <ReviewButton total={test.total_respostas} onOpen={() => void state.openReview(test)} />}
        <button type="button" className="btn btn-primary small" disabled={!test.liberado && !state.admin} onClick={() => void state.openForAnswer(test)}>
          {test.respondido ? 'Ver resultado' : 'Fazer teste'}
        </button>
      </div>
    </article>
  );
}
