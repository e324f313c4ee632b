import { CalendarDays } from 'lucide-react';
import { EmptyState, ErrorLine, LoadingCard, Page, SuccessLine } from '../../core/frame/elements';
import { shortDate } from '../../core/text/shortDate';
import { ScreenHero, SummaryTiles } from '../shared/ScreenParts';
import { MeetingDetail } from './MeetingDetail';
import { MeetingDialog } from './MeetingDialog';
import { countOf, dateTile, FILTERS, isFinalised, type Meeting } from './rules';
import { useMeetings } from './useMeetings';
import './meetings.css';

function MeetingCard({ m, onOpen }: { m: Meeting; onOpen: () => void }) {
  const tile = dateTile(m.data);
  const done = isFinalised(m);
  return (
    <button type="button" className={`panel meetings-card${done ? ' finished' : ''}`} onClick={onOpen} aria-label={m.titulo}>
      <span className="meetings-date-tile">
        <strong>{tile.day}</strong>
        <small>{tile.month}</small>
      </span>
      <span className="meetings-card-text">
        <span className="meetings-state">{done ? 'FINALIZADA' : 'EM PLANEJAMENTO'}</span>
        <strong>{m.titulo}</strong>
        <small>{m.nome_criador || 'Direção do clube'}</small>
        <span className="meetings-card-meta">
          <span>{m.hora_inicio || 'Horário aberto'}</span>
          <span>{countOf(m.topicos)} pautas</span>
          <span>{countOf(m.presentes)} presentes</span>
        </span>
      </span>
    </button>
  );
}

export function MeetingsScreen() {
  const s = useMeetings();
  const tiles = [
    { label: 'Reuniões registradas', value: s.figures.total },
    { label: 'Em planejamento', value: s.figures.planning, tone: 'warn' as const },
    { label: 'Finalizadas', value: s.figures.done, tone: 'good' as const },
    {
      label: 'PRÓXIMO ENCONTRO',
      value: s.next ? (
        <span className="meetings-next">
          <span>{shortDate(s.next.data)}</span>
          <small>{s.next.titulo}</small>
        </span>
      ) : (
        <span className="meetings-next">
          <span>Sem reunião agendada</span>
          <small>A agenda está livre</small>
        </span>
      ),
    },
  ];
  return (
    <Page className="admin-screen meetings-screen">
      <ScreenHero
        module="reunioes"
        eyebrow="ORGANIZAÇÃO DA DIREÇÃO"
        title="Reuniões"
        text="Planeje pautas, registre decisões e transforme encontros em ações."
        actions={
          <>
            <button type="button" className="btn btn-ghost" onClick={() => void s.reload()}>
              Atualizar
            </button>
            <button type="button" className="btn btn-primary" onClick={s.openNew}>
              <CalendarDays size={16} aria-hidden="true" /> Nova reunião
            </button>
          </>
        }
      />
      <ErrorLine message={s.error} />
      <ErrorLine message={s.failure} />
      <SuccessLine message={s.notice} onDismiss={s.dismissNotice} />
      <SummaryTiles tiles={tiles} />

      <section className="panel meetings-workspace" aria-label="Reuniões do clube">
        <div className="meetings-workspace-head">
          <div>
            <span className="eyebrow">AGENDA E HISTÓRICO</span>
            <h2>Reuniões do clube</h2>
          </div>
          <div className="meetings-filters" role="group" aria-label="Filtro">
            {FILTERS.map(([value, label]) => (
              <button key={value} type="button" aria-pressed={s.filter === value} className={s.filter === value ? 'active' : undefined} onClick={() => s.setFilter(value)}>
                {label}
              </button>
            ))}
          </div>
          <input
            type="search"
            aria-label="Buscar reunião"
            placeholder="Buscar reunião ou responsável…"
            value={s.search}
            onChange={(e) => s.setSearch(e.target.value)}
          />
        </div>
      </section>
      {s.loading && s.items.length === 0 ? (
        <LoadingCard text="Organizando a agenda…" />
      ) : s.visible.length === 0 ? (
        <EmptyState symbol="▦" title="Nenhuma reunião encontrada" text="Crie uma reunião ou altere os filtros da agenda." />
      ) : (
        <div className="meetings-grid">
          {s.visible.map((m) => (
            <MeetingCard key={m.id} m={m} onOpen={() => s.show(m)} />
          ))}
        </div>
      )}

      {s.detail && <MeetingDetail m={s.detail} state={s} />}
      {s.dialogOpen && (
        <MeetingDialog editing={s.editing !== null} form={s.form} onChange={s.setForm} busy={s.busy} error={s.failure} onSave={() => void s.save()} onClose={s.closeDialog} />
      )}
    </Page>
  );
}
