import { Trash2 } from 'lucide-react';
import { FixedModal } from '../../core/frame/FixedModal';
import { personInitials, registrationCount, type ClubEvent, type Registration } from './rules';

export interface ParticipantsDialogProps {
  event: ClubEvent;
  error: string;
  onRemove: (person: Registration) => void;
  onDelete: () => void;
  onClose: () => void;
}

export function ParticipantsDialog({ event, error, onRemove, onDelete, onClose }: ParticipantsDialogProps) {
  const people = event.interessados ?? [];
  const footer = (
    <>
      <button type="button" className="btn btn-danger" onClick={onDelete}>
        Excluir evento
      </button>
      <button type="button" className="btn btn-ghost" onClick={onClose}>
        Fechar
      </button>
    </>
  );
  return (
    <FixedModal eyebrow="LISTA DE PARTICIPANTES" title={event.titulo ?? ''} onClose={onClose} footer={footer} error={error}>
      <p className="events-count">{`${registrationCount(event)} inscrição(ões)`}</p>
      {people.length === 0 ? (
        <p className="events-none">Nenhuma inscrição.</p>
      ) : (
        <ul className="events-people">
          {people.map((person, index) => (
            <li key={`${String(person.matricula)}-${index}`} className="events-person">
              <span className="avatar" aria-hidden="true">
                {personInitials(person.nome)}
              </span>
              <span className="events-person-text">
                <strong>{person.nome}</strong>
                <small>
                  {person.responsavel?.nome ? `Responsável: ${person.responsavel.nome}` : 'Sem responsável informado'}
                </small>
              </span>
              <button
                type="button"
                className="btn btn-ghost small events-remove"
                title="Remover"
                aria-label={`Remover ${person.nome ?? ''}`}
                onClick={() => onRemove(person)}
              >
                <Trash2 size={16} aria-hidden="true" />
              </button>
            </li>
          ))}
        </ul>
      )}
    </FixedModal>
  );
}
