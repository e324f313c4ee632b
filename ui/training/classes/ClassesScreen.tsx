import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import type { Member } from '../../core/api/member';
import { ErrorLine, LoadingCard, Page, SuccessLine } from '../../core/frame/elements';
import { PageHeader } from '../../core/frame/PageHeader';
import { saveFile } from '../../core/frame/saveFile';
import { failureMessage } from '../../core/questions';
import { changeStatus, downloadClassReport, loadClubMembers, loadProgress, startClass, toggleRequirement } from './api';
import { ClassCard } from './ClassCard';
import { ClassDetail } from './ClassDetail';
import {
  countStatuses,
  filterClasses,
  generalProgress,
  isClassLeader,
  mayDownloadReport,
  memberOptionLabel,
  nameInitials,
  refreshSelected,
  reportFileName,
  selectableMembers,
  yearsText,
  type ClassProgress,
  type ClassStatus,
  type ClubMember,
  type ProgressAnswer,
  type Requirement,
  type StatusFilter,
} from './rules';
import './classes.css';

const FILTERS: [StatusFilter, string][] = [
  ['todos', 'Todas as situações'],
  ['NAO_INICIADO', 'Não iniciadas'],
  ['EM_ANDAMENTO', 'Em andamento'],
  ['CONCLUIDO', 'Concluídas'],
  ['INVESTIDO', 'Investido'],
];

/** Start, status change and the PDF run one at a time; requirements are saved each on its own. */
export type RunningAction = 'start' | 'status' | 'pdf' | null;

export interface ClassesScreenProps {
  member: Member | null;
}

export function ClassesScreen({ member }: ClassesScreenProps) {
  const own = member?.matricula ?? 0;
  const funcao = member?.funcao ?? '';
  const leader = isClassLeader(funcao);
  const [chosen, setChosen] = useState<number>(Number(own));
  const [answer, setAnswer] = useState<ProgressAnswer | null>(null);
  const [clubMembers, setClubMembers] = useState<ClubMember[]>([]);
  const [selected, setSelected] = useState<ClassProgress | null>(null);
  const [search, setSearch] = useState('');
  const [filter, setFilter] = useState<StatusFilter>('todos');
  const [loading, setLoading] = useState(false);
  const [running, setRunning] = useState<RunningAction>(null);
  const [saving, setSaving] = useState<ReadonlySet<number>>(new Set());
  const [error, setError] = useState('');
  const [success, setSuccess] = useState('');

  // Only the latest load may store its answer: switching members quickly must not
  // let an older, slower answer replace the newer one.
  const lastLoad = useRef(0);
  const chosenRef = useRef(chosen);
  chosenRef.current = chosen;

  const load = useCallback(async () => {
    const ticket = ++lastLoad.current;
    setLoading(true);
    setError('');
    try {
      const fresh = await loadProgress(chosenRef.current);
      if (ticket !== lastLoad.current) return;
      setAnswer(fresh);
      setSelected((current) => refreshSelected(current, fresh));
    } catch (failure) {
      if (ticket !== lastLoad.current) return;
      setError(failureMessage(failure, 'Não foi possível carregar o progresso.'));
    } finally {
      if (ticket === lastLoad.current) setLoading(false);
    }
  }, []);

  useEffect(() => {
    void load();
  }, [chosen, load]);

  useEffect(() => {
    if (!leader) return;
    let current = true;
    loadClubMembers().then(
      (list) => current && setClubMembers(list),
      () => undefined, // the selector then offers only the member's own progress
    );
    return () => {
      current = false;
    };
  }, [leader]);

  const classes = useMemo(() => answer?.classes ?? [], [answer]);
  const listed = useMemo(() => filterClasses(classes, search, filter), [classes, search, filter]);
  const counters = countStatuses(classes);
  const general = generalProgress(classes);
  const mayModify = answer?.pode_modificar === true;

  async function runAction(kind: Exclude<RunningAction, null>, work: () => Promise<string>, fallback: string) {
    setRunning(kind);
    setSuccess('');
    try {
      setSuccess(await work());
    } catch (failure) {
      setError(failureMessage(failure, fallback));
    } finally {
      setRunning(null);
    }
  }

  const start = (progress: ClassProgress, agrupada: boolean) =>
    runAction(
      'start',
      async () => {
        await startClass(chosenRef.current, progress.classe.id, agrupada);
        await load();
        return agrupada ? 'Classes agrupadas iniciadas.' : 'Classe iniciada.';
      },
      'Falha ao iniciar.',
    );

  const setStatus = (progress: ClassProgress, status: ClassStatus) =>
    runAction(
      'status',
      async () => {
        await changeStatus(chosenRef.current, progress.classe.id, status);
        await load();
        return 'Situação atualizada.';
      },
      'Falha ao atualizar.',
    );

  const downloadReport = () =>
    runAction(
      'pdf',
      async () => {
        saveFile(await downloadClassReport(), reportFileName());
        return 'Relatório gerado.';
      },
      'Falha ao gerar relatório.',
    );

  async function toggle(requirement: Requirement) {
    if (saving.has(requirement.id)) return;
    setSaving((ids) => new Set(ids).add(requirement.id));
    setSuccess('');
    try {
      await toggleRequirement(chosenRef.current, requirement);
      await load();
      setSuccess('Requisito atualizado.');
    } catch (failure) {
      setError(failureMessage(failure, 'Falha ao atualizar requisito.'));
    } finally {
      setSaving((ids) => {
        const next = new Set(ids);
        next.delete(requirement.id);
        return next;
      });
    }
  }

  function choose(value: string) {
    setSelected(null);
    setChosen(Number(value));
  }

  const busy = running !== null || saving.size > 0;

  if (selected) {
    return (
      <Page className="classes-screen">
        <ClassDetail
          progress={selected}
          mayModify={mayModify}
          busy={busy}
          saving={saving}
          error={error}
          success={success}
          onBack={() => setSelected(null)}
          onStart={(agrupada) => void start(selected, agrupada)}
          onStatus={(status) => void setStatus(selected, status)}
          onToggle={(requirement) => void toggle(requirement)}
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
          (leader || mayDownloadReport(funcao)) && (
            <>
              {leader && (
                <select
                  className="classes-member-select"
                  aria-label="Membro acompanhado"
                  value={String(chosen)}
                  onChange={(event) => choose(event.target.value)}
                >
                  <option value={String(own)}>Meu progresso</option>
                  {selectableMembers(clubMembers, own).map((m) => (
                    <option key={String(m.matricula)} value={String(m.matricula)}>
                      {memberOptionLabel(m)}
                    </option>
                  ))}
                </select>
              )}
              {mayDownloadReport(funcao) && (
                <button type="button" className="btn btn-ghost" disabled={running === 'pdf'} onClick={() => void downloadReport()}>
                  {running === 'pdf' ? 'Gerando…' : 'Relatório PDF'}
                </button>
              )}
            </>
          )
        }
      />
      <ErrorLine message={error} />
      <SuccessLine message={success} onDismiss={() => setSuccess('')} />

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

      <section className="panel classes-toolbar">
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
        <button type="button" className="btn btn-ghost" onClick={() => void load()}>
          Atualizar
        </button>
      </section>

      {!answer && loading ? (
        <LoadingCard text="Carregando classes…" />
      ) : answer && listed.length === 0 ? (
        <p className="classes-empty">Nenhuma classe encontrada.</p>
      ) : (
        <section className="classes-grid">
          {listed.map((progress) => (
            <ClassCard key={progress.classe.id} progress={progress} onOpen={() => setSelected(progress)} />
          ))}
        </section>
      )}
    </Page>
  );
}
