import { Bus, CalendarDays, Clock, MapPin } from 'lucide-react';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import type { Member } from '../../core/api/member';
import { EmptyState, ErrorLine, LoadingCard, Page, SuccessLine } from '../../core/frame/elements';
import { ModuleIcon } from '../../core/modules/ModuleIcon';
import * as api from './api';
import { NewEventDialog } from './NewEventDialog';
import { ParticipantsDialog } from './ParticipantsDialog';
import { RegistrationDialog } from './RegistrationDialog';
import {
  capacityPercent,
  capacityText,
  counters,
  createBody,
  dateTile,
  emptyRegistrationForm,
  EMPTY_EVENT_FORM,
  FILTERS,
  isEventManager,
  isFull,
  isRegistered,
  longDate,
  registrationBody,
  visibleEvents,
  withoutPerson,
  type ClubEvent,
  type EventForm,
  type Filter,
  type Registration,
  type SavedGuardian,
} from './rules';
import './events.css';

function messageOf(failure: unknown, fallback: string): string {
  return failure instanceof Error && failure.message ? failure.message : fallback;
}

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
  const manager = isEventManager(member?.funcao);
  const ownName = String(member?.nome ?? '');
  const matricula = member?.matricula;

  const [events, setEvents] = useState<ClubEvent[]>([]);
  const [listed, setListed] = useState<ClubEvent | null>(null);
  const [registering, setRegistering] = useState<ClubEvent | null>(null);
  const [guardians, setGuardians] = useState<SavedGuardian[]>([]);
  const [form, setForm] = useState(() => emptyRegistrationForm(ownName));
  const [creating, setCreating] = useState(false);
  const [eventForm, setEventForm] = useState<EventForm>(EMPTY_EVENT_FORM);
  const [search, setSearch] = useState('');
  const [filter, setFilter] = useState<Filter>('proximos');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  const [success, setSuccess] = useState('');
  // Only the newest opening of the registration dialog may fill its guardian list.
  const guardianSeq = useRef(0);

  const load = useCallback(async () => {
    setBusy(true);
    setError('');
    try {
      setEvents(await api.loadEvents());
    } catch (failure) {
      setError(messageOf(failure, 'Não foi possível carregar eventos.'));
    } finally {
      setBusy(false);
    }
  }, []);

  useEffect(() => {
    void load();
  }, [load]);

  const visible = useMemo(
    () => visibleEvents(events, search, filter, matricula, new Date()),
    [events, search, filter, matricula],
  );
  const totals = useMemo(() => counters(events, new Date()), [events]);

  // A dialog shows the failures of its own actions, not an older one of the page.
  const openDialog = (open: () => void) => {
    setError('');
    open();
  };

  const openRegistration = (event: ClubEvent) => {
    setRegistering(event);
    setForm(emptyRegistrationForm(ownName));
    setGuardians([]);
    const seq = ++guardianSeq.current;
    api.loadSavedGuardians().then(
      (list) => seq === guardianSeq.current && setGuardians(list),
      () => seq === guardianSeq.current && setGuardians([]),
    );
  };

  const confirmRegistration = async () => {
    if (!registering) return;
    if (form.responsavel_id === 'new' && form.responsavel_nome.trim() === '') {
      setError('Informe o nome do novo responsável.');
      return;
    }
    setBusy(true);
    let done = false;
    try {
      await api.register(registering.id, registrationBody(form, ownName));
      setSuccess('Interesse registrado com sucesso.');
      setRegistering(null);
      done = true;
    } catch (failure) {
      setError(messageOf(failure, 'Não foi possível registrar interesse.'));
    } finally {
      setBusy(false);
    }
    if (done) await load();
  };

  const withdrawInterest = async (event: ClubEvent) => {
    if (!window.confirm('Remover seu interesse neste evento?')) return;
    try {
      await api.withdraw(event.id);
    } catch (failure) {
      setError(messageOf(failure, 'Não foi possível remover a inscrição.'));
      return;
    }
    setSuccess('Inscrição removida.');
    await load();
  };

  const removePerson = async (event: ClubEvent, person: Registration) => {
    if (!window.confirm(`Remover ${person.nome ?? ''} da lista?`)) return;
    try {
      await api.removePerson(event.id, person.matricula ?? '');
    } catch (failure) {
      setError(messageOf(failure, 'Não foi possível remover a pessoa.'));
      return;
    }
    // The removal is done; a failed refresh must not make it look undone, so the
    // dialog falls back to the list it showed, less that person.
    setSuccess('Pessoa removida da lista.');
    setListed(withoutPerson(event, person.matricula));
    try {
      const fresh = await api.loadEvent(event.id);
      if (fresh) setListed((shown) => (shown && String(shown.id) === String(event.id) ? fresh : shown));
    } catch {
      // The list reload below reports the connection trouble, if it persists.
    }
    await load();
  };

  const createEvent = async () => {
    if (eventForm.titulo.trim() === '') {
      setError('Informe o título do evento.');
      return;
    }
    setBusy(true);
    let done = false;
    try {
      await api.createEvent(createBody(eventForm));
      setSuccess('Evento criado com sucesso.');
      setCreating(false);
      setEventForm(EMPTY_EVENT_FORM);
      done = true;
    } catch (failure) {
      setError(messageOf(failure, 'Não foi possível criar o evento.'));
    } finally {
      setBusy(false);
    }
    if (done) await load();
  };

  const deleteEvent = async (event: ClubEvent) => {
    if (!window.confirm(`Excluir \u201C${event.titulo ?? ''}\u201D?`)) return;
    try {
      await api.deleteEvent(event.id);
    } catch (failure) {
      setError(messageOf(failure, 'Não foi possível excluir.'));
      return;
    }
    setListed(null);
    setSuccess('Evento excluído.');
    await load();
  };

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
          <button type="button" className="btn btn-ghost" onClick={() => void load()}>
            Atualizar
          </button>
          {manager && (
            <button type="button" className="btn btn-primary" onClick={() => openDialog(() => setCreating(true))}>
              Novo evento
            </button>
          )}
        </div>
      </header>

      <ErrorLine message={error} />
      <SuccessLine message={success} onDismiss={() => setSuccess('')} />

      <section className="events-stats" aria-label="Resumo">
        <div className="panel events-stat">
          <strong>{totals.total}</strong>
          <span>Eventos cadastrados</span>
        </div>
        <div className="panel events-stat">
          <strong>{totals.upcoming}</strong>
          <span>Próximos eventos</span>
        </div>
        <div className="panel events-stat">
          <strong>{totals.registrations}</strong>
          <span>Inscrições registradas</span>
        </div>
      </section>

      <div className="panel events-toolbar">
        <input
          type="search"
          aria-label="Buscar eventos"
          placeholder="Buscar por evento ou local…"
          value={search}
          onChange={(e) => setSearch(e.target.value)}
        />
        <select aria-label="Filtro" value={filter} onChange={(e) => setFilter(e.target.value as Filter)}>
          {FILTERS.map(([value, label]) => (
            <option key={value} value={value}>
              {label}
            </option>
          ))}
        </select>
      </div>

      {busy && events.length === 0 ? (
        <LoadingCard text="Carregando eventos…" />
      ) : visible.length === 0 ? (
        <EmptyState symbol={<CalendarDays size={40} />} title="Nenhum evento encontrado" />
      ) : (
        <section className="events-grid">
          {visible.map((event) => (
            <EventCard
              key={String(event.id)}
              event={event}
              manager={manager}
              registered={isRegistered(event, matricula)}
              onList={() => openDialog(() => setListed(event))}
              onRegister={() => openDialog(() => openRegistration(event))}
              onWithdraw={() => void withdrawInterest(event)}
            />
          ))}
        </section>
      )}

      {registering && (
        <RegistrationDialog
          event={registering}
          form={form}
          guardians={guardians}
          busy={busy}
          error={error}
          onForm={setForm}
          onConfirm={() => void confirmRegistration()}
          onClose={() => setRegistering(null)}
        />
      )}
      {listed && (
        <ParticipantsDialog
          event={listed}
          error={error}
          onRemove={(person) => void removePerson(listed, person)}
          onDelete={() => void deleteEvent(listed)}
          onClose={() => setListed(null)}
        />
      )}
      {creating && (
        <NewEventDialog
          form={eventForm}
          busy={busy}
          error={error}
          onForm={setEventForm}
          onCreate={() => void createEvent()}
          onClose={() => setCreating(false)}
        />
      )}
    </Page>
  );
}
