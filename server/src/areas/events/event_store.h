#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "areas/events/event_rules.h"

namespace quarvo::areas::events {


// One line of an event's list: who registered, under which participant name, and
// the guardian's name (empty when none comes along).
struct RegistrationRow {
  std::int64_t matricula = 0;
  std::string nome;
  std::string responsavel_nome;
};

struct EventRecord {
  std::int64_t id = 0;
  std::int64_t clube_id = 0;
  std::string titulo;
  std::string descricao;
  std::string data;  // YYYY-MM-DD or empty
  std::string hora;  // HH:MM or empty
  std::string local;
  std::int64_t vagas = 0;  // 0: no limit
  bool onibus = false;
  std::optional<std::int64_t> criado_por;
  std::vector<RegistrationRow> interessados;  // in registration order
};

struct SavedGuardian {
  std::int64_t id = 0;
  std::int64_t matricula = 0;  // the member who keeps it
  Person pessoa;
};

// A member's registration as it is stored: the guardian's data is copied in, so
// the list keeps it even when a saved guardian is later removed.
struct NewRegistration {
  std::int64_t evento_id = 0;
  std::int64_t matricula = 0;
  Person participante;
  std::optional<std::int64_t> responsavel_id;
  Person responsavel;
};

enum class RegisterOutcome { done, missing, full, duplicate };

// Events of a club, their registrations and each member's saved guardians. Every
// event read and write is scoped by the club; saved guardians by their owner.
class EventStore {
 public:
  virtual ~EventStore() = default;
  // Dated events by date and time, then those still without a date.
  virtual std::vector<EventRecord> list(std::int64_t clube_id) = 0;
  virtual std::optional<EventRecord> find(std::int64_t clube_id, std::int64_t id) = 0;
  virtual std::int64_t insert(const EventRecord& e) = 0;
  // False when the club has no such event.
  virtual bool remove(std::int64_t clube_id, std::int64_t id) = 0;

  // Takes one place and stores the registration in one transaction, so that
  // neither the capacity nor the one-registration rule can be beaten by requests
  // arriving together. With `save` the guardian is kept for the member as well,
  // and the registration points at it. Nothing is written unless the outcome is
  // `done`.
  virtual RegisterOutcome register_member(std::int64_t clube_id, NewRegistration r, bool save) = 0;
  // Gives the place back; false when there was no such registration in the club.
  virtual bool unregister(std::int64_t clube_id, std::int64_t evento_id, std::int64_t matricula) = 0;

  // The member's saved guardians, in the order they were saved.
  virtual std::vector<SavedGuardian> guardians(std::int64_t matricula) = 0;
  virtual std::optional<SavedGuardian> guardian(std::int64_t matricula, std::int64_t id) = 0;
};

}  // namespace quarvo::areas::events
