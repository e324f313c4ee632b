import { useMemo, useState } from 'react';
import type { Member } from '../../core/api/member';
import { ErrorLine, LoadingCard, Page, SuccessLine } from '../../core/frame/elements';
import { PageHeader } from '../../core/frame/PageHeader';
import { ClassCard } from './ClassCard';
import { ClassDetail } from './ClassDetail';
import {
  countStatuses,
  filterClasses,
  generalProgress,
  mayDownloadReport,
  memberOptionLabel,
  nameInitials,
  selectableMembers,
  yearsText,
  type StatusFilter,
} from './rules';
import { useClasses } from './useClasses';
import './classes.css';

const FILTERS: [StatusFilter, string][] = [
  ['todos', 'Todas as situações'],
  ['NAO_INICIADO', 'Não iniciadas'],
  ['EM_ANDAMENTO', 'Em andamento'],
  ['CONCLUIDO', 'Concluídas'],
  ['INVESTIDO', 'Investido'],
];

export interface ClassesScreenProps {
  member: Member | null;
}

export function ClassesScreen({ member }: ClassesScreenProps) {
  const state = useClasses(member);
  const { answer, selected, running } = state;
  const mayPdf = mayDownloadReport(member?.funcao);
  const [search, setSearch] = useState('');
  const [filter, setFilter] = useState<StatusFilter>('todos');
  const classes = useMemo(() => answer?.classes ?? [], [answer]);
  const listed = useMemo(() => filterClasses(classes, search, filter), [classes, search, filter]);
  const counters = countStatuses(classes);
  const general = generalProgress(classes);

  if (selected) {
    return (
      <Page className="classes-screen">
        <ClassDetail
          progress={selected}
          mayModify={answer?.pode_modificar === true}
          busy={state.busy}
          saving={state.saving}
          error={state.error}
          success={state.success}
          onBack={state.close}
          onStart={(agrupada) => void state.start(selected, agrupada)}
          onStatus={(status) => void state.changeStatus(selected, status)}
          onToggle={(requirement) => void state.toggle(requirement)}
        />
      </Page>
    );
  }

  const person = answer?.desbravador;
  const shownName = person?.nome || member?.nome || '';

  return (
    <Page className="classes-screen">
      <PageHeader
        page="classes"
        eyebrow="CRESCIMENTO E FORMAÇÃO"
        title="Classes"
        description="Acompanhe requisitos, progresso e o caminho até a investidura."
        actions={
          (state.leader || mayPdf) && (
            <>
              {state.leader && (
                <select
                  className="classes-member-select"
                  aria-label="Membro acompanhado"
                  value={String(state.chosen)}
                  onChange={(event) => state.choose(Number(event.target.value))}
                >
                  <option value={String(state.own)}>Meu progresso</option>
                  {selectableMembers(state.clubMembers, state.own).map((m) => (
                    <option key={String(m.matricula)} value={String(m.matricula)}>
                      {memberOptionLabel(m)}
                    </option>
                  ))}
                </select>
              )}
              {mayPdf && (
                <button type="button" className="btn btn-ghost" disabled={running === 'pdf'} onClick={() => void state.downloadReport()}>
                  {running === 'pdf' ? 'Gerando…' : 'Relatório PDF'}
                </button>
              )}
            </>
          )
        }
      />
      <ErrorLine message={state.error} />
      <SuccessLine message={state.success} onDismiss={state.dismissSuccess} />

      <section className="panel classes-member" aria-label="Membro">
        <span className="avatar classes-avatar" aria-hidden="true">
          {nameInitials(shownName)}
        </span>
        <div className="classes-member-text">
          <span className="eyebrow">PROGRESSO DE</span>
          <h2>{shownName}</h2>
          <p>{`${person?.unidade || 'Sem unidade'} · ${yearsText(person?.idade)} anos`}</p>
        </div>
        <div className="classes-suggested">
          <small>Classe recomendada</small>
          <strong>{answer?.classe_sugerida || 'Não definida'}</strong>
        </div>
      </section>

      <section className="classes-counters">
        {(
          [
            ['Em andamento', counters.emAndamento],
            ['Concluídas', counters.concluidas],
            ['Investiduras', counters.investiduras],
            ['Progresso geral', `${general}%`],
          ] as const
        ).map(([label, value]) => (
          <div key={label} className="panel classes-counter">
            <span>{label}</span>
            <strong>{value}</strong>
          </div>
        ))}
      </section>

      <section className="panel toolbar">
        <input
          type="search"
          aria-label="Buscar classe"
          placeholder="Buscar classe…"
          value={search}
          onChange={(event) => setSearch(event.target.value)}
        />
        <select aria-label="Situação" value={filter} onChange={(event) => setFilter(event.target.value as StatusFilter)}>
          {FILTERS.map(([value, label]) => (
            <option key={value} value={value}>
              {label}
            </option>
          ))}
        </select>
        <button type="button" className="btn btn-ghost" onClick={() => void state.reload()}>
          Atualizar
        </button>
      </section>

      {!answer && state.loading ? (
        <LoadingCard text="Carregando classes…" />
      ) : answer && listed.length === 0 ? (
        <p className="classes-empty">Nenhuma classe encontrada.</p>
      ) : (
        <section className="classes-grid">
          {listed.map((progress) => (
            <ClassCard key={progress.classe.id} progress={progress} onOpen={() => state.open(progress)} />
          ))}
        </section>
      )}
    </Page>
  );
}
