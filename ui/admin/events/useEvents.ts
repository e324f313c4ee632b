import { useMemo, useRef, useState } from 'react';
import type { Member } from '../../core/api/member';
import { useAction, useResource } from '../../core/data/resource';
import * as api from './api';
import {
  counters,
  createBody,
  emptyRegistrationForm,
  EMPTY_EVENT_FORM,
  isEventManager,
  registrationBody,
  visibleEvents,
  withoutPerson,
  type ClubEvent,
  type EventForm,
  type Filter,
  type Registration,
  type SavedGuardian,
} from './rules';

const NO_EVENTS: ClubEvent[] = [];

/** The events screen's data, dialogs and changes; the component only lays them out. */
export function useEvents(member: Member | null) {
  const ownName = String(member?.nome ?? '');
  const matricula = member?.matricula;
  const events = useResource(api.loadEvents, NO_EVENTS, 'Não foi possível carregar eventos.');
  const action = useAction();
  const [listed, setListed] = useState<ClubEvent | null>(null);
  const [registering, setRegistering] = useState<ClubEvent | null>(null);
  const [guardians, setGuardians] = useState<SavedGuardian[]>([]);
  const [form, setForm] = useState(() => emptyRegistrationForm(ownName));
  const [creating, setCreating] = useState(false);
  const [eventForm, setEventForm] = useState<EventForm>(EMPTY_EVENT_FORM);
  const [search, setSearch] = useState('');
  const [filter, setFilter] = useState<Filter>('proximos');
  const [success, setSuccess] = useState('');
  // Only the newest opening of the registration dialog may fill its guardian list.
  const guardianSeq = useRef(0);

  const visible = useMemo(
    () => visibleEvents(events.data, search, filter, matricula, new Date()),
    [events.data, search, filter, matricula],
  );
  const totals = useMemo(() => counters(events.data, new Date()), [events.data]);

  // A dialog shows the failures of its own actions, not an older one of the page.
  const opening = (open: () => void) => () => {
    action.setError('');
    open();
  };

  const openRegistration = (event: ClubEvent) =>
    opening(() => {
      setRegistering(event);
      setForm(emptyRegistrationForm(ownName));
      setGuardians([]);
      const seq = ++guardianSeq.current;
      api.loadSavedGuardians().then(
        (list) => seq === guardianSeq.current && setGuardians(list),
        () => seq === guardianSeq.current && setGuardians([]),
      );
    })();

  const confirmRegistration = async () => {
    if (!registering) return;
    if (form.responsavel_id === 'new' && form.responsavel_nome.trim() === '') {
      action.setError('Informe o nome do novo responsável.');
      return;
    }
    const done = await action.run(
      () => api.register(registering.id, registrationBody(form, ownName)),
      'Não foi possível registrar interesse.',
    );
    if (!done) return;
    setSuccess('Interesse registrado com sucesso.');
    setRegistering(null);
    await events.reload();
  };

  const withdrawInterest = async (event: ClubEvent) => {
    if (!window.confirm('Remover seu interesse neste evento?')) return;
    if (!(await action.run(() => api.withdraw(event.id), 'Não foi possível remover a inscrição.', true))) return;
    setSuccess('Inscrição removida.');
    await events.reload();
  };

  const removePerson = async (event: ClubEvent, person: Registration) => {
    if (!window.confirm(`Remover ${person.nome ?? ''} da lista?`)) return;
    const removed = await action.run(
      () => api.removePerson(event.id, person.matricula ?? ''),
      'Não foi possível remover a pessoa.',
      true,
    );
    if (!removed) return;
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
    await events.reload();
  };

  const createEvent = async () => {
    if (eventForm.titulo.trim() === '') {
      action.setError('Informe o título do evento.');
      return;
    }
    if (!(await action.run(() => api.createEvent(createBody(eventForm)), 'Não foi possível criar o evento.'))) return;
    setSuccess('Evento criado com sucesso.');
    setCreating(false);
    setEventForm(EMPTY_EVENT_FORM);
    await events.reload();
  };

  const deleteEvent = async (event: ClubEvent) => {
    if (!window.confirm(`Excluir \u201C${event.titulo ?? ''}\u201D?`)) return;
    if (!(await action.run(() => api.deleteEvent(event.id), 'Não foi possível excluir.', true))) return;
    setListed(null);
    setSuccess('Evento excluído.');
    await events.reload();
  };

  return {
    manager: isEventManager(member?.funcao),
    matricula,
    events,
    visible,
    totals,
    busy: events.busy || action.busy,
    // One error line for the page: the newest failure of a load or of a change.
    error: action.error || events.error,
    success,
    dismissSuccess: () => setSuccess(''),
    search,
    setSearch,
    filter,
    setFilter,
    registration: { event: registering, form, setForm, guardians, open: openRegistration, confirm: confirmRegistration },
    closeRegistration: () => setRegistering(null),
    participants: {
      event: listed,
      open: (event: ClubEvent) => opening(() => setListed(event))(),
      close: () => setListed(null),
      remove: (person: Registration) => (listed ? removePerson(listed, person) : Promise.resolve()),
      deleteShown: () => (listed ? deleteEvent(listed) : Promise.resolve()),
    },
    creation: {
      open: creating,
      form: eventForm,
      setForm: setEventForm,
      start: opening(() => setCreating(true)),
      close: () => setCreating(false),
    },
    withdrawInterest,
    createEvent,
  };
}
