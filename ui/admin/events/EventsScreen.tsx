import { Bus, CalendarDays, Clock, MapPin } from 'lucide-react';
import type { Member } from '../../core/api/member';
import { EmptyState, ErrorLine, LoadingCard, Page, SuccessLine } from '../../core/frame/elements';
import { ModuleIcon } from '../../core/modules/ModuleIcon';
import { NewEventDialog } from './NewEventDialog';
import { ParticipantsDialog } from './ParticipantsDialog';
import { RegistrationDialog } from './RegistrationDialog';
import {
  capacityPercent,
  capacityText,
  dateTile,
  FILTERS,
  isFull,
  isRegistered,
  longDate,
  type ClubEvent,
  type Filter,
} from './rules';
import { useEvents } from './useEvents';
import './events.css';

interface CardProps {
  event: ClubEvent;
  manager: boolean;
  registered: boolean;
  onList: () => void;
  onRegister: () => void;
  onWithdraw: () => void;
}

function EventCard({ event, manager, registered, onList, onRegister, onWithdraw }: CardProps) {
  const full = isFull(event);
  const tile = dateTile(event.data);
  const percent = capacityPercent(event);
  return (
    <article className="panel events-card" aria-label={event.titulo ?? ''}>
      <div className="events-card-top">
        <div className="events-date" aria-hidden="true">
          <strong>{tile.day}</strong>
          <span>{tile.month}</span>
        </div>
        <div className="events-badges">
          <span className={`events-badge ${full ? 'full' : 'open'}`}>{full ? 'Lotado' : 'Inscrições abertas'}</span>
          {event.onibus === true && (
            <span className="events-badge bus">
              <Bus size={14} aria-hidden="true" />
              Ônibus
            </span>
          )}
        </div>
      </div>
      <h3>{event.titulo}</h3>
      <p className="events-description">{event.descricao || 'Confira as informações desta programação.'}</p>
      <ul className="events-info">
        <li>
          <CalendarDays size={15} aria-hidden="true" />
          {longDate(event.data)}
        </li>
        <li>
          <Clock size={15} aria-hidden="true" />
          {event.hora || 'Horário a definir'}
        </li>
        <li>
          <MapPin size={15} aria-hidden="true" />
          {event.local || 'Local a definir'}
        </li>
      </ul>
      <div className="events-capacity">
        <div className="events-bar" aria-hidden="true">
          <span style={{ width: `${percent}%` }} />
        </div>
        <small>{capacityText(event)}</small>
      </div>
      <div className="events-actions">
        {manager && (
          <button type="button" className="btn btn-ghost small" onClick={onList}>
            Ver lista
          </button>
        )}
        {registered ? (
          <button type="button" className="btn btn-danger small" onClick={onWithdraw}>
            Remover interesse
          </button>
        ) : (
          <button type="button" className="btn btn-primary small" onClick={onRegister} disabled={full}>
            {full ? 'Sem vagas' : 'Tenho interesse'}
          </button>
        )}
      </div>
    </article>
  );
}

export function EventsScreen({ member }: { member: Member | null }) {
  const ev = useEvents(member);
  const { manager, busy, error } = ev;

  return (
    <Page className="events-screen">
      <header className="panel events-header">
        <ModuleIcon name="eventos" size={30} />
        <div className="events-header-text">
          <span className="eyebrow">AGENDA E PARTICIPAÇÃO</span>
          <h1>Eventos</h1>
          <p>Programações, vagas e inscrições do clube em uma agenda simples de acompanhar.</p>
        </div>
        <div className="events-header-actions">
          <button type="button" className="btn btn-ghost" onClick={() => void ev.events.reload()}>
            Atualizar
          </button>
          {manager && (
            <button type="button" className="btn btn-primary" onClick={ev.creation.start}>
              Novo evento
            </button>
          )}
        </div>
      </header>

      <ErrorLine message={error} />
      <SuccessLine message={ev.success} onDismiss={ev.dismissSuccess} />

      <section className="events-stats" aria-label="Resumo">
        <div className="panel events-stat">
          <strong>{ev.totals.total}</strong>
          <span>Eventos cadastrados</span>
        </div>
        <div className="panel events-stat">
          <strong>{ev.totals.upcoming}</strong>
          <span>Próximos eventos</span>
        </div>
        <div className="panel events-stat">
          <strong>{ev.totals.registrations}</strong>
          <span>Inscrições registradas</span>
        </div>
      </section>

      <div className="panel toolbar">
        <input
          type="search"
          aria-label="Buscar eventos"
          placeholder="Buscar por evento ou local…"
          value={ev.search}
          onChange={(e) => ev.setSearch(e.target.value)}
        />
        <select aria-label="Filtro" value={ev.filter} onChange={(e) => ev.setFilter(e.target.value as Filter)}>
          {FILTERS.map(([value, label]) => (
            <option key={value} value={value}>
              {label}
            </option>
          ))}
        </select>
      </div>

      {busy && ev.events.data.length === 0 ? (
        <LoadingCard text="Carregando eventos…" />
      ) : ev.visible.length === 0 ? (
        <EmptyState symbol={<CalendarDays size={40} />} title="Nenhum evento encontrado" />
      ) : (
        <section className="events-grid">
          {ev.visible.map((event) => (
            <EventCard
              key={String(event.id)}
              event={event}
              manager={manager}
              registered={isRegistered(event, ev.matricula)}
              onList={() => ev.participants.open(event)}
              onRegister={() => ev.registration.open(event)}
              onWithdraw={() => void ev.withdrawInterest(event)}
            />
          ))}
        </section>
      )}

      {ev.registration.event && (
        <RegistrationDialog
          event={ev.registration.event}
          form={ev.registration.form}
          guardians={ev.registration.guardians}
          busy={busy}
          error={error}
          onForm={ev.registration.setForm}
          onConfirm={() => void ev.registration.confirm()}
          onClose={ev.closeRegistration}
        />
      )}
      {ev.participants.event && (
        <ParticipantsDialog
          event={ev.participants.event}
          error={error}
          onRemove={(person) => void ev.participants.remove(person)}
          onDelete={() => void ev.participants.deleteShown()}
          onClose={ev.participants.close}
        />
      )}
      {ev.creation.open && (
        <NewEventDialog
          form={ev.creation.form}
          busy={busy}
          error={error}
          onForm={ev.creation.setForm}
          onCreate={() => void ev.createEvent()}
          onClose={ev.creation.close}
        />
      )}
    </Page>
  );
}
