/*
 * Stores events, registrations and saved guardians in SQL on a shared connection. Reading an event
 * together with its list runs in a snapshot, so the event rows and their registration rows come
 * from one consistent view. list fetches every registration of the club in a single query and
 * attaches each row to its event by id. Registration runs in one transaction: it locks the event,
 * rejects duplicates, optionally saves the guardian and inserts the row only while a place is
 * free. Any refusal throws Refused, which undoes everything written so far.
 */
#include "areas/events/sql_event_store.h"

#include <map>

#include "util/dates.h"

namespace quarvo::areas::events {
namespace {

// Column positions here are the indices event_of_row reads, so adding or reordering a column means
// changing both. The trailing space lets a WHERE clause be appended directly.
constexpr const char* kEventColumns =
    "SELECT id, clube_id, titulo, descricao, data, hora, local, vagas, onibus, criado_por FROM eventos ";

// Dated events first, in calendar order; those still without a date after them.
constexpr const char* kEventOrder = " ORDER BY CASE WHEN data = '' THEN 1 ELSE 0 END, data, hora, id";

EventRecord event_of_row(const db::Row& r) {
  EventRecord e;
  e.id = r.int64(0);
  e.clube_id = r.int64(1);
  e.titulo = r.text(2);
  e.descricao = r.text(3);
  e.data = r.text(4);
  e.hora = r.text(5);
  e.local = r.text(6);
  e.vagas = r.int64(7);
  e.onibus = r.boolean(8);
  e.criado_por = r.opt_int64(9);
  return e;
}

// Skips column 0, the event id. Both registration queries select that column first, so list can
// group rows by it while sharing this reader.
RegistrationRow read_row(const db::Row& r) {
  return {r.int64(1), r.text(2), r.text(3)};
}

constexpr const char* kGuardianColumns =
    "SELECT id, matricula, nome, cpf, telefone, nascimento FROM responsaveis_salvos ";

SavedGuardian read_guardian(const db::Row& r) {
  // Indices follow kGuardianColumns: id, owning matrícula, then the person's name, CPF, telephone
  // and birth date.
  return {r.int64(0), r.int64(1), {r.text(2), r.text(3), r.text(4), r.text(5)}};
}

// Thrown inside the registration transaction to undo it and say why.
struct Refused {
  RegisterOutcome outcome;
};

}  // namespace

std::vector<EventRecord> SqlEventStore::list(std::int64_t clube_id) {
  std::vector<EventRecord> out;
  db_.snapshot([&] {
    out = db_.list<EventRecord>(std::string(kEventColumns) + "WHERE clube_id = ?" + kEventOrder, {clube_id},
                                event_of_row);
    // Maps each event id to its index in out, so each registration row finds its event without a
    // scan.
    std::map<std::int64_t, std::size_t> at;
    for (std::size_t i = 0; i < out.size(); ++i) at[out[i].id] = i;
    // One query covers every event of the club. Rows come in registration id order, so each
    // event's list ends up in registration order.
    db_.run(
        "SELECT i.evento_id, i.matricula, i.desbravador_nome, i.responsavel_nome FROM evento_inscricoes i"
        " JOIN eventos e ON e.id = i.evento_id WHERE e.clube_id = ? ORDER BY i.id",
        {clube_id}, [&](const db::Row& r) {
          // A registration whose event is not among those listed is skipped.
          const auto it = at.find(r.int64(0));
          if (it != at.end()) out[it->second].interessados.push_back(read_row(r));
        });
  });
  return out;
}

std::optional<EventRecord> SqlEventStore::find(std::int64_t clube_id, std::int64_t id) {
  std::optional<EventRecord> e;
  db_.snapshot([&] {
    e = db_.one<EventRecord>(std::string(kEventColumns) + "WHERE clube_id = ? AND id = ?", {clube_id, id},
                             event_of_row);
    if (!e) return;
    // The registrations query filters by event only; the club was already checked when the event
    // itself was found.
    e->interessados = db_.list<RegistrationRow>(
        "SELECT evento_id, matricula, desbravador_nome, responsavel_nome FROM evento_inscricoes"
        " WHERE evento_id = ? ORDER BY id",
        {id}, read_row);
  });
  return e;
}

std::int64_t SqlEventStore::insert(const EventRecord& e) {
  // criado_em is stamped with the current UTC time, and the returned value is the new event's id.
  return db_.insert(
      "INSERT INTO eventos (clube_id, titulo, descricao, data, hora, local, vagas, onibus, criado_por, criado_em)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
      {e.clube_id, e.titulo, e.descricao, e.data, e.hora, e.local, e.vagas, e.onibus, e.criado_por,
       dates::utc_now_iso()});
}

bool SqlEventStore::remove(std::int64_t clube_id, std::int64_t id) {
  // True when the delete affected at least one row; false for an unknown id or an event of another
  // club.
  return db_.execute("DELETE FROM eventos WHERE clube_id = ? AND id = ?", {clube_id, id}) > 0;
}

// r is taken by value so that the id of a newly saved guardian can be written into it before the
// registration insert.
RegisterOutcome SqlEventStore::register_member(std::int64_t clube_id, NewRegistration r, bool save) {
  try {
    db_.transaction([&] {
      // Locks the event row (PostgreSQL) or the file (SQLite) first, so that the
      // place count below already sees every registration committed before it.
      if (db_.execute("UPDATE eventos SET vagas = vagas WHERE clube_id = ? AND id = ?", {clube_id, r.evento_id}) == 0)
        throw Refused{RegisterOutcome::missing};
      // Checked before a guardian is saved or a place is taken; a duplicate thrown here ends the
      // transaction with nothing written.
      if (db_.scalar("SELECT COUNT(*) FROM evento_inscricoes WHERE evento_id = ? AND matricula = ?",
                     {r.evento_id, r.matricula}) > 0)
        throw Refused{RegisterOutcome::duplicate};
      const auto now = dates::utc_now_iso();
      // The guardian row goes in first so its id can be stored on the registration as
      // responsavel_id.
      if (save) {
        r.responsavel_id = db_.insert(
            "INSERT INTO responsaveis_salvos (matricula, nome, cpf, telefone, nascimento, criado_em)"
            " VALUES (?, ?, ?, ?, ?, ?) RETURNING id",
            {r.matricula, r.responsavel.nome, r.responsavel.cpf, r.responsavel.telefone, r.responsavel.nascimento,
             now});
      }
      // The place is taken only while one is free: the test and the insert are one statement.
      const auto inserted = db_.execute(
          "INSERT INTO evento_inscricoes (evento_id, matricula, desbravador_nome, desbravador_cpf,"
          " desbravador_telefone, desbravador_nascimento, responsavel_id, responsavel_nome, responsavel_cpf,"
          " responsavel_telefone, responsavel_nascimento, criado_em)"
          " SELECT e.id, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? FROM eventos e WHERE e.id = ?"
          " AND (e.vagas = 0 OR (SELECT COUNT(*) FROM evento_inscricoes c WHERE c.evento_id = e.id) < e.vagas)",
          {r.matricula, r.participante.nome, r.participante.cpf, r.participante.telefone,
           r.participante.nascimento, r.responsavel_id, r.responsavel.nome, r.responsavel.cpf,
           r.responsavel.telefone, r.responsavel.nascimento, now, r.evento_id});
      // Zero rows means the place test failed. For example, with vagas 30 and 30 registrations
      // already counted, 30 < 30 is false. The throw also undoes a guardian saved above. With
      // vagas 0 the test always passes.
      if (inserted == 0) throw Refused{RegisterOutcome::full};
    });
  } catch (const Refused& refused) {
    return refused.outcome;
  } catch (const db::ConstraintError&) {
    // The same member registering twice at the same moment: the UNIQUE rule won.
    return RegisterOutcome::duplicate;
  }
  // Reached only when the transaction ran to the end without a throw.
  return RegisterOutcome::done;
}

bool SqlEventStore::unregister(std::int64_t clube_id, std::int64_t evento_id, std::int64_t matricula) {
  // The subquery limits the delete to events of the given club, so an event id from another club
  // deletes nothing.
  return db_.execute(
             "DELETE FROM evento_inscricoes WHERE evento_id = ? AND matricula = ?"
             " AND evento_id IN (SELECT id FROM eventos WHERE clube_id = ?)",
             {evento_id, matricula, clube_id}) > 0;
}

std::vector<SavedGuardian> SqlEventStore::guardians(std::int64_t matricula) {
  // Ordered by id, which is the order in which they were saved.
  return db_.list<SavedGuardian>(std::string(kGuardianColumns) + "WHERE matricula = ? ORDER BY id", {matricula},
                                 read_guardian);
}

std::optional<SavedGuardian> SqlEventStore::guardian(std::int64_t matricula, std::int64_t id) {
  // Matching the matrícula as well as the id means another member's guardian id returns nothing.
  return db_.one<SavedGuardian>(std::string(kGuardianColumns) + "WHERE matricula = ? AND id = ?", {matricula, id},
                                read_guardian);
}

}  // namespace quarvo::areas::events
