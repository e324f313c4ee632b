/*
 * Keeps programmes in programas_reuniao and their activities in programa_atividades, one row per
 * activity keyed by programme and position. A read takes both tables inside one snapshot call and
 * attaches each activity to its programme. Writes run in transactions. A patch reads the programme
 * row with the dialect's for_update suffix, applies the given fields, and then checks or clamps
 * the current position against the activity count after any new list.
 */
#include "areas/meeting_control/sql_programme_store.h"

#include <algorithm>
#include <map>

#include "util/dates.h"

namespace quarvo::areas::meeting_control {
namespace {

// Thrown from inside the transaction callback to stop it; patch catches it outside the transaction
// and returns the outcome it carries.
struct Refused {
  PatchOutcome why;
};

}  // namespace

std::vector<Programme> SqlProgrammeStore::programmes(std::int64_t clube_id) {
  std::vector<Programme> out;
  db_.snapshot([&] {
    out = db_.list<Programme>(
        "SELECT p.id, p.clube_id, p.titulo, p.data, p.status, p.indice_atual, p.criado_por, COALESCE(m.nome, ''),"
        " p.criado_em FROM programas_reuniao p LEFT JOIN membros m ON m.matricula = p.criado_por"
        " WHERE p.clube_id = ? ORDER BY p.data DESC, p.id DESC",
        {clube_id}, [](const db::Row& r) {
          Programme p;
          p.id = r.int64(0);
          p.clube_id = r.int64(1);
          p.titulo = r.text(2);
          p.data = r.text(3);
          p.status = r.text(4);
          p.indice_atual = r.int64(5);
          p.criado_por = r.opt_int64(6);
          p.nome_criador = r.text(7);
          p.criado_em = r.text(8);
          return p;
        });
    std::map<std::int64_t, Programme*> by_id;
    // Pointers are taken only after out is fully built, because growing the vector would move its
    // elements and leave the pointers dangling.
    for (auto& p : out) by_id[p.id] = &p;
    db_.run(
        "SELECT a.programa_id, a.nome, a.minutos, a.icone, a.padrao, a.extras FROM programa_atividades a"
        " JOIN programas_reuniao p ON p.id = a.programa_id WHERE p.clube_id = ? ORDER BY a.programa_id, a.posicao",
        {clube_id}, [&](const db::Row& r) {
          Activity a;
          a.nome = r.text(1);
          a.minutos = r.int64(2);
          a.icone = r.text(3);
          if (const auto padrao = r.opt_int64(4)) a.padrao = *padrao != 0;
          a.extras = r.text(5);
          by_id.at(r.int64(0))->atividades.push_back(std::move(a));
        });
  });
  return out;
}

void SqlProgrammeStore::insert_activities(std::int64_t programa_id, const std::vector<Activity>& list) {
  std::int64_t posicao = 0;
  for (const auto& a : list) {
    db_.execute(
        "INSERT INTO programa_atividades (programa_id, posicao, nome, minutos, icone, padrao, extras)"
        " VALUES (?, ?, ?, ?, ?, ?, ?)",
        {programa_id, posicao++, a.nome, a.minutos, a.icone, a.padrao, a.extras});
  }
}

std::int64_t SqlProgrammeStore::create(const Programme& p) {
  std::int64_t id = 0;
  db_.transaction([&] {
    id = db_.insert(
        "INSERT INTO programas_reuniao (clube_id, titulo, data, status, indice_atual, criado_por, criado_em)"
        " VALUES (?, ?, ?, ?, 0, ?, ?) RETURNING id",
        {p.clube_id, p.titulo, p.data, p.status, p.criado_por, dates::utc_now_iso()});
    insert_activities(id, p.atividades);
  });
  return id;
}

PatchOutcome SqlProgrammeStore::patch(std::int64_t clube_id, std::int64_t id, const ProgrammePatch& c) {
  try {
    db_.transaction([&] {
      const auto sql = std::string("SELECT indice_atual FROM programas_reuniao WHERE clube_id = ? AND id = ?") +
                       std::string(db_.dialect().for_update());
      // This read also confirms that the programme belongs to this club; the updates below key by
      // id alone and rely on that check.
      const auto current = db_.one<std::int64_t>(sql, {clube_id, id}, [](const db::Row& r) { return r.int64(0); });
      if (!current) throw Refused{PatchOutcome::no_programme};
      if (c.titulo) db_.execute("UPDATE programas_reuniao SET titulo = ? WHERE id = ?", {*c.titulo, id});
      if (c.data) db_.execute("UPDATE programas_reuniao SET data = ? WHERE id = ?", {*c.data, id});
      if (c.status) db_.execute("UPDATE programas_reuniao SET status = ? WHERE id = ?", {*c.status, id});
      if (c.atividades) {
        // A new list replaces the old one entirely, and its positions are rewritten from zero in
        // list order.
        db_.execute("DELETE FROM programa_atividades WHERE programa_id = ?", {id});
        insert_activities(id, *c.atividades);
      }
      // The count is taken after any replacement, so the position is checked against the new list.
      // With no activities, last is 0. Example: 5 activities, current position 4, new list of 3
      // gives last 2. With no indice_atual it is clamped to 2, and an indice_atual of 3 is refused
      // with no_activity.
      const auto count = db_.scalar("SELECT COUNT(*) FROM programa_atividades WHERE programa_id = ?", {id});
      const auto last = std::max<std::int64_t>(count - 1, 0);
      if (c.indice_atual) {
        if (*c.indice_atual > last) throw Refused{PatchOutcome::no_activity};
        db_.execute("UPDATE programas_reuniao SET indice_atual = ? WHERE id = ?", {*c.indice_atual, id});
      } else if (*current > last) {
        db_.execute("UPDATE programas_reuniao SET indice_atual = ? WHERE id = ?", {last, id});
      }
    });
  } catch (const Refused& r) {
    return r.why;
  }
  return PatchOutcome::done;
}

bool SqlProgrammeStore::remove(std::int64_t clube_id, std::int64_t id) {
  // True only when a row of this club with that id was deleted.
  return db_.execute("DELETE FROM programas_reuniao WHERE clube_id = ? AND id = ?", {clube_id, id}) > 0;
}

}  // namespace quarvo::areas::meeting_control
