import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import type { Member } from '../../core/api/member';
import { ErrorLine, LoadingNote, Page, SuccessLine } from '../../core/frame/elements';
import { PageHeader } from '../../core/frame/PageHeader';
import { failureMessage } from '../../core/data/resource';
import { ModuleIcon } from '../../core/modules/ModuleIcon';
import * as api from './api';
import { DetailDialog } from './DetailDialog';
import { NewRollDialog, type RollForm } from './NewRollDialog';
import { ReportDialog } from './ReportDialog';
import {
  ALL_UNITS,
  absentCount,
  capitalised,
  defaultReport,
  freshMarks,
  isMeetingKind,
  localDate,
  matchesSearch,
  mayChooseAllUnits,
  mergeSaved,
  isRollTaker,
  originTag,
  presentCount,
  splitRoll,
  storedReport,
  timeLine,
  todayUtc,
  totals,
  type AttendanceRecord,
  type DetailTab,
  type Marks,
  type MemberSummary,
  type QuestionKey,
  type Report,
  type Statistics,
} from './rules';
import './attendance.css';

export function AttendanceScreen({ member }: { member: Member | null }) {
  const ownUnit = member?.unidade ?? '';
  const funcao = String(member?.funcao ?? '');
  const taker = isRollTaker(funcao);
  const allowAll = mayChooseAllUnits(funcao);

  const [units, setUnits] = useState<string[]>([]);
  const [unit, setUnit] = useState(ownUnit || ALL_UNITS);
  const [records, setRecords] = useState<AttendanceRecord[]>([]);
  const [more, setMore] = useState(false);
  const [stats, setStats] = useState<Statistics>({});
  const [rollMembers, setRollMembers] = useState<MemberSummary[]>([]);
  const [marks, setMarks] = useState<Marks>({});
  const [rollOpen, setRollOpen] = useState(false);
  const [selected, setSelected] = useState<AttendanceRecord | null>(null);
  const [tab, setTab] = useState<DetailTab>('todos');
  const [rollReportOf, setRollReportOf] = useState<MemberSummary | null>(null);
  const [storedOf, setStoredOf] = useState<MemberSummary | null>(null);
  const [working, setWorking] = useState<Report>(defaultReport());
  const [search, setSearch] = useState('');
  const [form, setForm] = useState<RollForm>({ tipo: 'reuniao', data: todayUtc(), inicio: '09:00', fim: '11:00' });
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  // Failures of what is done inside the roll-call or report dialog show inside it.
  const [dialogError, setDialogError] = useState('');
  const [success, setSuccess] = useState('');

  // Only the newest load may write the history: an older answer arriving late is dropped.
  const loadSeq = useRef(0);
  const membersSeq = useRef(0);

  const loadHistory = useCallback(async (target: string) => {
    const seq = ++loadSeq.current;
    setBusy(true);
    setError('');
    // Without a unit there is no history to ask for; the units still load so one can be chosen.
    const [unitsAnswer, history] = await Promise.allSettled([
      api.loadUnitNames(),
      target === '' ? Promise.resolve(null) : api.loadHistory(target),
    ]);
    if (seq !== loadSeq.current) return;
    if (unitsAnswer.status === 'fulfilled') setUnits(unitsAnswer.value);
    if (history.status === 'rejected') {
      setError(failureMessage(history.reason, 'Falha ao carregar'));
    } else if (history.value) {
      setRecords(history.value.records);
      setStats(history.value.stats);
      setMore(history.value.more);
    } else {
      setMore(false);
    }
    setBusy(false);
  }, []);

  // The next page of older roll calls, after those shown; a roll already listed (the
  // history grew meanwhile) is not listed twice.
  const loadMore = async () => {
    const seq = loadSeq.current;
    setBusy(true);
    setError('');
    try {
      const page = await api.loadHistory(unit, records.length);
      if (seq !== loadSeq.current) return;
      if (page) {
        setRecords((shown) => {
          const ids = new Set(shown.map((r) => String(r.id)));
          return [...shown, ...page.records.filter((r) => !ids.has(String(r.id)))];
        });
        setStats(page.stats);
      }
      setMore(page?.more ?? false);
    } catch (failure) {
      if (seq === loadSeq.current) setError(failureMessage(failure, 'Falha ao carregar'));
    } finally {
      if (seq === loadSeq.current) setBusy(false);
    }
  };

  const changeUnit = useCallback(
    async (target: string, fromDialog: boolean) => {
      setUnit(target);
      setError('');
      void loadHistory(target);
      if (!fromDialog) return;
      setDialogError('');
      const seq = ++membersSeq.current;
      if (target === ALL_UNITS || target === '') {
        setRollMembers([]);
        return;
      }
      try {
        const members = await api.loadRollMembers(target);
        if (seq !== membersSeq.current) return;
        setRollMembers(members);
        setMarks(freshMarks(members));
      } catch (failure) {
        if (seq === membersSeq.current) setDialogError(failureMessage(failure, 'Não foi possível trocar a unidade.'));
      }
    },
    [loadHistory],
  );

  useEffect(() => {
    const start = ownUnit || ALL_UNITS;
    setUnit(start);
    void loadHistory(start);
  }, [ownUnit, loadHistory]);

  const openRoll = () => {
    setSuccess('');
    setRollOpen(true);
    void changeUnit(unit === ALL_UNITS ? ownUnit : unit, true);
  };

  const mark = (m: MemberSummary) => {
    const key = String(m.matricula);
    if (isMeetingKind(form.tipo)) {
      setRollReportOf(m);
      return;
    }
    setMarks((current) => {
      const report = current[key] ?? defaultReport();
      return { ...current, [key]: { ...report, presente: !report.presente } };
    });
  };

  const saveRoll = async () => {
    setBusy(true);
    const { presentes, faltosos } = splitRoll(rollMembers, marks);
    try {
      await api.registerRoll({
        data: form.data,
        unidade: unit,
        tipo: form.tipo,
        horario_inicio: form.inicio,
        horario_fim: form.fim,
        presentes,
        faltosos,
        relatorios: isMeetingKind(form.tipo) ? marks : {},
      });
      setRollOpen(false);
      setBusy(false);
      setSuccess('Frequência registrada com sucesso.');
      void loadHistory(unit);
    } catch (failure) {
      setDialogError(failureMessage(failure, 'Falha ao salvar'));
      setBusy(false);
    }
  };

  const openDetail = (record: AttendanceRecord, which: DetailTab) => {
    setSelected(record);
    setTab(which);
  };

  const openStored = (m: MemberSummary) => {
    if (!selected) return;
    setDialogError('');
    setStoredOf(m);
    setWorking(storedReport(selected, m.matricula));
  };

  const saveStored = async () => {
    if (!selected || !storedOf) return;
    setBusy(true);
    setError('');
    setDialogError('');
    try {
      const saved = await api.saveStoredReport(selected, storedOf.matricula, working);
      const next = mergeSaved(selected, saved);
      setSelected(next);
      setRecords((list) => list.map((r) => (String(r.id) === String(next.id) ? next : r)));
      setStoredOf(null);
    } catch (failure) {
      setDialogError(failureMessage(failure, 'Não foi possível atualizar o relatório.'));
    } finally {
      setBusy(false);
    }
  };

  const figures = useMemo(() => totals(stats, records), [stats, records]);
  const listed = useMemo(() => records.filter((r) => matchesSearch(r, search)), [records, search]);
  const unitOptions = [
    ...(allowAll ? [{ value: ALL_UNITS, label: 'Todas as unidades' }] : []),
    ...(ownUnit && !units.includes(ownUnit) ? [{ value: ownUnit, label: ownUnit }] : []),
    ...units.map((nome) => ({ value: nome, label: nome })),
  ];

  return (
    <Page className="attendance">
      <PageHeader
        page="frequencia"
        title="Controle de Frequência"
        description="Chamadas, participação e relatórios reunidos em uma visão clara."
        member={member}
        compact
        actions={
          taker && (
            <button type="button" className="btn btn-primary small" onClick={openRoll}>
              + Nova frequência
            </button>
          )
        }
      />
      <ErrorLine message={error} />
      <SuccessLine message={success} onDismiss={() => setSuccess('')} />

      <section className="panel attendance-unit-panel">
        <ModuleIcon name="frequencia" size={28} />
        <div>
          <h2>Controle rápido</h2>
          <p>Escolha a unidade que deseja acompanhar.</p>
        </div>
        <select aria-label="Unidade" value={unit} onChange={(event) => void changeUnit(event.target.value, false)}>
          {!unitOptions.some((o) => o.value === unit) && <option value={unit} hidden />}
          {unitOptions.map((o) => (
            <option key={o.value} value={o.value}>
              {o.label}
            </option>
          ))}
        </select>
      </section>

      <section className="attendance-stats">
        <StatCard icon="ranking" label="Presença média" value={`${figures.average}%`} note="Índice geral de participação" emphasised />
        <StatCard icon="frequencia" label="Registros" value={String(figures.records)} />
        <StatCard icon="perfil" label="Presenças" value={String(figures.presences)} />
        <StatCard icon="reportar" label="Faltas" value={String(figures.absences)} />
      </section>

      <section className="panel attendance-history">
        <header className="attendance-history-head">
          <div>
            <span className="eyebrow">HISTÓRICO</span>
            <h2>Frequências registradas</h2>
            <p>Selecione um registro para visualizar os membros.</p>
          </div>
          <input
            type="search"
            placeholder="Buscar frequência…"
            value={search}
            onChange={(event) => setSearch(event.target.value)}
          />
        </header>
        {listed.length === 0 && !busy && <p className="attendance-empty">Nenhuma frequência encontrada.</p>}
        <ul className="attendance-rows">
          {listed.map((record) => (
            <HistoryRow key={String(record.id)} record={record} onOpen={(which) => openDetail(record, which)} />
          ))}
        </ul>
        {more && (
          <button type="button" className="btn btn-ghost attendance-more" disabled={busy} onClick={() => void loadMore()}>
            Carregar mais
          </button>
        )}
      </section>

      {busy && <LoadingNote text="Atualizando frequências…" />}

      {rollOpen && (
        <NewRollDialog
          units={units}
          unit={unit}
          form={form}
          members={rollMembers}
          marks={marks}
          busy={busy}
          error={rollReportOf ? '' : dialogError}
          onUnit={(u) => void changeUnit(u, true)}
          onForm={setForm}
          onMark={mark}
          onSave={() => void saveRoll()}
          onClose={() => {
            setDialogError('');
            setRollOpen(false);
          }}
        />
      )}
      {rollOpen && rollReportOf && (
        <ReportDialog
          name={rollReportOf.nome}
          report={marks[String(rollReportOf.matricula)] ?? defaultReport()}
          editable
          onChange={(key: QuestionKey, value: boolean) =>
            setMarks((current) => {
              const k = String(rollReportOf.matricula);
              return { ...current, [k]: { ...(current[k] ?? defaultReport()), [key]: value } };
            })
          }
          onConfirm={() => setRollReportOf(null)}
          onClose={() => setRollReportOf(null)}
        />
      )}
      {selected && (
        <DetailDialog record={selected} tab={tab} onTab={setTab} onOpenReport={openStored} onClose={() => setSelected(null)} />
      )}
      {selected && storedOf && (
        <ReportDialog
          name={storedOf.nome}
          report={working}
          editable={selected.pode_editar_relatorios === true}
          busy={busy}
          error={dialogError}
          onChange={(key, value) => setWorking((w) => ({ ...w, [key]: value }))}
          onConfirm={() => void saveStored()}
          onClose={() => setStoredOf(null)}
        />
      )}
    </Page>
  );
}

function StatCard(props: { icon: string; label: string; value: string; note?: string; emphasised?: boolean }) {
  return (
    <div className={`panel attendance-stat${props.emphasised ? ' emphasised' : ''}`}>
      <ModuleIcon name={props.icon} size={24} />
      <span className="attendance-stat-label">{props.label}</span>
      <strong className="attendance-stat-value">{props.value}</strong>
      {props.note && <small>{props.note}</small>}
    </div>
  );
}

function HistoryRow({ record, onOpen }: { record: AttendanceRecord; onOpen: (tab: DetailTab) => void }) {
  const date = localDate(record.data);
  const valid = !Number.isNaN(date.getTime());
  return (
    <li className="attendance-row">
      <button type="button" className="attendance-row-main" onClick={() => onOpen('todos')}>
        <span className="attendance-date">
          <strong>{valid ? date.getDate() : '—'}</strong>
          <small>{valid ? date.toLocaleDateString('pt-BR', { month: 'short' }).toLocaleUpperCase('pt-BR') : ''}</small>
        </span>
        <span className="attendance-row-text">
          <span className="attendance-origin">{originTag(record)}</span>
          <strong>{capitalised(record.tipo)}</strong>
          <small>{timeLine(record)}</small>
        </span>
      </button>
      <button type="button" className="attendance-count" onClick={() => onOpen('presentes')}>
        <strong>{presentCount(record)}</strong>
        <small>Presentes</small>
      </button>
      <button type="button" className="attendance-count" onClick={() => onOpen('faltosos')}>
        <strong>{absentCount(record)}</strong>
        <small>Faltosos</small>
      </button>
      <button type="button" className="btn btn-ghost small" onClick={() => onOpen('todos')}>
        Ver detalhes →
      </button>
    </li>
  );
}
