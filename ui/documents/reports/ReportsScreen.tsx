import {
  CalendarDays,
  ChartColumn,
  ClipboardCheck,
  FileDown,
  FileText,
  PackageOpen,
  RefreshCw,
  ShieldCheck,
  User,
  WalletCards,
  type LucideIcon,
} from 'lucide-react';
import type { ScreenProps } from '../../core/modules/screenProps';
import { DateField } from '../../core/frame/DateFields';
import { ErrorLine, Page } from '../../core/frame/elements';
import { eventLabel, offeredCards, reportPath, type ReportCard, type ReportKey } from './rules';
import { useReports } from './useReports';
import './reports.css';

const ICONS: Record<ReportKey, LucideIcon> = {
  ras: ClipboardCheck,
  rfc: WalletCards,
  rp: PackageOpen,
  raa: FileText,
  rgd: User,
  rm: CalendarDays,
  classes: ClipboardCheck,
};

type State = ReturnType<typeof useReports>;

function Filters({ card, state }: { card: ReportCard; state: State }) {
  const { selections: s, select, events, members, units, director } = state;
  const memberSelect = (value: string, onChange: (v: string) => void) => (
    <label className="field">
      <span>Membro</span>
      <select value={value} onChange={(e) => onChange(e.target.value)}>
        {members.map((m) => (
          <option key={String(m.matricula)} value={String(m.matricula)}>
            {m.nome}
          </option>
        ))}
      </select>
    </label>
  );
  if (card.key === 'ras')
    return (
      <div className="report-filters">
        <label className="field">
          <span>Evento</span>
          <select value={s.evento} onChange={(e) => select({ evento: e.target.value })}>
            <option value="">Selecione um evento</option>
            {events.map((ev) => (
              <option key={String(ev.id)} value={String(ev.id)}>
                {eventLabel(ev)}
              </option>
            ))}
          </select>
        </label>
        {memberSelect(s.rasMember, (v) => select({ rasMember: v }))}
      </div>
    );
  if (card.key === 'rfc')
    return (
      <div className="report-filters">
        <label className="field">
          <span>Unidade</span>
          <select value={s.unidade} onChange={(e) => select({ unidade: e.target.value })}>
            <option value="">Clube inteiro</option>
            {units.map((u) => (
              <option key={u} value={u}>
                {u}
              </option>
            ))}
          </select>
        </label>
        <label className="field">
          <span>Data inicial</span>
          <DateField value={s.inicio} onChange={(iso) => select({ inicio: iso })} />
        </label>
        <label className="field">
          <span>Data final</span>
          <DateField value={s.fim} onChange={(iso) => select({ fim: iso })} />
        </label>
      </div>
    );
  if (card.key === 'rgd' && director)
    return <div className="report-filters">{memberSelect(s.rgdMember, (v) => select({ rgdMember: v }))}</div>;
  if (card.key === 'rgd') return null;
  return (
    <div className="report-ready">
      <ShieldCheck size={18} aria-hidden="true" />
      <div>
        <strong>Pronto para gerar</strong>
        <small>Sem filtros adicionais</small>
      </div>
    </div>
  );
}

function disabled(card: ReportCard, state: State): boolean {
  if (state.generating === card.key) return true;
  if (card.key === 'ras') return !state.selections.evento || !state.selections.rasMember;
  if (card.key === 'rgd') return !state.selections.rgdMember;
  return false;
}

function Card({ card, state }: { card: ReportCard; state: State }) {
  const Icon = ICONS[card.key];
  return (
    <article className={`panel report-doc tone-${card.tone}`} aria-label={card.title}>
      <header className="report-doc-head">
        <span className="report-doc-icon" aria-hidden="true">
          <Icon size={22} />
        </span>
        <div>
          <span className="report-doc-code">{card.code}</span>
          <h3>{card.title}</h3>
          <p>{card.description}</p>
        </div>
      </header>
      <Filters card={card} state={state} />
      <button
        type="button"
        className="btn report-doc-button"
        disabled={disabled(card, state)}
        onClick={() => void state.generate(card, reportPath(card.key, state.selections))}
      >
        <FileDown size={17} aria-hidden="true" />
        {state.generating === card.key ? 'Gerando...' : card.button}
      </button>
    </article>
  );
}

export function ReportsScreen({ member }: Pick<ScreenProps, 'member'>) {
  const state = useReports(member);
  const cards = offeredCards(member?.funcao);
  return (
    <Page className="reports-page">
      <header className="panel reports-hero">
        <span className="reports-hero-tile" aria-hidden="true">
          <ChartColumn size={30} />
        </span>
        <div className="reports-hero-text">
          <span className="eyebrow">CENTRAL DOCUMENTAL</span>
          <h1>Relatórios do Clube</h1>
          <p>Gere documentos oficiais com os filtros certos, prontos para baixar em PDF.</p>
        </div>
        <div className="reports-access">
          <ShieldCheck size={20} aria-hidden="true" />
          <div>
            <small>Acesso conforme</small>
            <strong>{member?.funcao || 'Membro'}</strong>
          </div>
        </div>
        <button type="button" className="btn btn-ghost" disabled={state.loading} onClick={() => void state.loadFilters()}>
          <RefreshCw size={16} aria-hidden="true" className={state.loading ? 'spin' : ''} /> Atualizar
        </button>
      </header>

      <section className="reports-summary" aria-label="Resumo">
        <div className="panel reports-summary-tile">
          <strong className="reports-count">{cards.length}</strong>
          <span>relatórios liberados</span>
        </div>
        <div className="panel reports-summary-tile">
          <FileText size={22} aria-hidden="true" />
          <div>
            <strong>Formato PDF</strong>
            <span>pronto para imprimir e compartilhar</span>
          </div>
        </div>
        <div className="panel reports-summary-tile">
          <ShieldCheck size={22} aria-hidden="true" />
          <div>
            <strong>Dados protegidos</strong>
            <span>documentos conforme o seu cargo</span>
          </div>
        </div>
      </section>

      <ErrorLine message={state.failure} />
      {state.message && (
        <p className="reports-message" role="status">
          {state.message}
        </p>
      )}

      <div className="reports-heading">
        <div>
          <span className="eyebrow">DOCUMENTOS DISPONÍVEIS</span>
          <h2>Escolha o relatório que deseja gerar</h2>
        </div>
        <span className="reports-options">{state.loading ? 'Carregando filtros...' : `${cards.length} opções para o seu acesso`}</span>
      </div>

      <section className="reports-grid">
        {cards.map((card) => (
          <Card key={card.key} card={card} state={state} />
        ))}
      </section>
    </Page>
  );
}
