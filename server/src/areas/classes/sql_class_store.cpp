/*
 * Implements ClassStore over the db connection. catalogue reads the classes, then the sections
 * joined to their requirements, inside one snapshot and stitches them into records; the other
 * reads are single queries. Writes rely on unique keys and ON CONFLICT rather than a check
 * followed by a write, so the database settles requests sent at the same time.
 */
#include "areas/classes/sql_class_store.h"

#include <map>

namespace quarvo::areas::classes {
namespace {

// Thrown inside a transaction to undo a grouped start whose chosen class was taken.
struct AlreadyStarted {};

}  // namespace

std::vector<ClassRecord> SqlClassStore::catalogue() {
  std::vector<ClassRecord> classes;
  // Both queries run in one snapshot, so the sections match the classes just read.
  db_.snapshot([&] {
    classes = db_.list<ClassRecord>(
        "SELECT id, nome, descricao, idade_minima, cor FROM classes ORDER BY ordem, id", {},
        [](const db::Row& r) {
          ClassRecord c;
          c.id = r.int64(0);
          c.nome = r.text(1);
          c.descricao = r.text(2);
          c.idade_minima = static_cast<int>(r.int64(3));
          c.cor = r.text(4);
          return c;
        });
    // These pointers into classes stay valid because the vector is not resized after this point.
    std::map<std::int64_t, ClassRecord*> by_id;
    for (auto& c : classes) by_id[c.id] = &c;
    // Sections and requirements arrive in order, so each row either opens a new
    // section or adds to the last one.
    std::int64_t last_section = -1;
    // The LEFT JOIN keeps a section with no requirements as one row whose requirement columns are
    // null.
    db_.run(
        "SELECT s.classe_id, s.id, s.nome, r.id, r.nome, r.descricao, r.avancada"
        " FROM classe_secoes s LEFT JOIN classe_requisitos r ON r.secao_id = s.id"
        " ORDER BY s.classe_id, s.ordem, s.id, r.ordem, r.id",
        {}, [&](const db::Row& r) {
          const auto it = by_id.find(r.int64(0));
          // Rows for a class missing from the first query are dropped.
          if (it == by_id.end()) return;
          auto& secoes = it->second->secoes;
          // The ORDER BY groups rows by section, so comparing with the last section id seen is
          // enough to tell when a new section begins.
          if (r.int64(1) != last_section) {
            secoes.push_back({r.text(2), {}});
            last_section = r.int64(1);
          }
          // A null requirement id marks an empty section, which is kept without requirements.
          if (!r.is_null(3)) secoes.back().requisitos.push_back({r.int64(3), r.text(4), r.text(5), r.boolean(6)});
        });
  });
  return classes;
}

std::vector<ProgressRecord> SqlClassStore::progress_of(std::int64_t matricula) {
  return db_.list<ProgressRecord>(
      "SELECT id, classe_id, status, agrupada, data_investidura FROM progresso_classes WHERE matricula = ?",
      {matricula}, [](const db::Row& r) {
        return ProgressRecord{r.int64(0), r.int64(1), r.text(2), r.boolean(3), r.opt_text(4)};
      });
}

// Only rows with concluido 1 count. A requirement marked back to not done keeps its row with
// concluido 0 and is left out.
std::vector<std::int64_t> SqlClassStore::done_requirements(std::int64_t matricula) {
  return db_.list<std::int64_t>(
      "SELECT pr.requisito_id FROM progresso_requisitos pr"
      " JOIN progresso_classes pc ON pc.id = pr.progresso_id"
      " WHERE pc.matricula = ? AND pr.concluido = 1",
      {matricula}, [](const db::Row& r) { return r.int64(0); });
}

// No row gives nothing, which the service reports as an unknown requirement.
std::optional<std::int64_t> SqlClassStore::class_of_requirement(std::int64_t requisito_id) {
  return db_.one<std::int64_t>(
      "SELECT s.classe_id FROM classe_requisitos r JOIN classe_secoes s ON s.id = r.secao_id WHERE r.id = ?",
      {requisito_id}, [](const db::Row& r) { return r.int64(0); });
}

bool SqlClassStore::start(const StartRequest& q) {
  try {
    // All classes are inserted in one transaction. An insert that adds nothing for an earlier
    // class is passed over, but for the last, chosen class it throws AlreadyStarted, and the
    // transaction is left by that exception.
    db_.transaction([&] {
      for (std::size_t i = 0; i < q.classe_ids.size(); ++i) {
        // The unique (member, class) pair decides between two starts sent at once.
        const auto added = db_.execute(
            "INSERT INTO progresso_classes (matricula, classe_id, status, observacoes, agrupada, iniciado_por,"
            " criado_em, atualizado_em) VALUES (?, ?, 'EM_ANDAMENTO', ?, ?, ?, ?, ?)"
            " ON CONFLICT (matricula, classe_id) DO NOTHING",
            {q.matricula, q.classe_ids[i], q.observacoes, q.agrupada, q.iniciado_por, q.agora, q.agora});
        // Example: ids {A,B,C} with B already started. B adds 0 rows and is passed over. If C also
        // adds 0, the throw undoes the insert of A, so nothing is started.
        if (added == 0 && i + 1 == q.classe_ids.size()) throw AlreadyStarted{};
      }
    });
  } catch (const AlreadyStarted&) {
    // Caught outside the transaction call, so the transaction sees the exception before it reaches
    // here.
    return false;
  }
  return true;
}

bool SqlClassStore::set_status(std::int64_t matricula, std::int64_t classe_id, const std::string& status,
                               const std::optional<std::string>& data_investidura, const std::string& agora) {
  // data_investidura is written as given, so a null clears an earlier investiture day. Zero
  // changed rows means the member has no progress row for that class.
  return db_.execute(
             "UPDATE progresso_classes SET status = ?, data_investidura = ?, atualizado_em = ?"
             " WHERE matricula = ? AND classe_id = ?",
             {status, data_investidura, agora, matricula, classe_id}) > 0;
}

// An unknown requirement id, or a class not started, makes the SELECT yield no row, so the result
// is false. On conflict the existing row gets the new done flag, notes, author and time, so
// unmarking keeps the row with concluido 0.
bool SqlClassStore::set_requirement(std::int64_t matricula, std::int64_t requisito_id, bool concluido,
                                    const std::string& observacoes, std::int64_t registrado_por,
                                    const std::string& agora) {
  // One statement: the row is written only when the member has started the
  // requirement's class, so there is no gap between the check and the write.
  return db_.execute(
             "INSERT INTO progresso_requisitos (progresso_id, requisito_id, concluido, observacoes,"
             " registrado_por, atualizado_em)"
             " SELECT pc.id, r.id, ?, ?, ?, ? FROM classe_requisitos r"
             " JOIN classe_secoes s ON s.id = r.secao_id"
             " JOIN progresso_classes pc ON pc.classe_id = s.classe_id AND pc.matricula = ?"
             " WHERE r.id = ?"
             " ON CONFLICT (progresso_id, requisito_id) DO UPDATE SET concluido = excluded.concluido,"
             " observacoes = excluded.observacoes, registrado_por = excluded.registrado_por,"
             " atualizado_em = excluded.atualizado_em",
             {concluido, observacoes, registrado_por, agora, matricula, requisito_id}) > 0;
}

std::vector<ClubProgressLine> SqlClassStore::club_progress(std::int64_t clube_id) {
  // The subquery counts only done, non-advanced requirements of each progress row. Rows come in
  // member order, then catalogue order, and include members of the club whether active or not.
  return db_.list<ClubProgressLine>(
      "SELECT pc.matricula, pc.classe_id, pc.status,"
      " (SELECT COUNT(*) FROM progresso_requisitos pr JOIN classe_requisitos r ON r.id = pr.requisito_id"
      "  WHERE pr.progresso_id = pc.id AND pr.concluido = 1 AND r.avancada = 0)"
      " FROM progresso_classes pc JOIN membros m ON m.matricula = pc.matricula"
      " JOIN classes c ON c.id = pc.classe_id"
      " WHERE m.clube_id = ? ORDER BY pc.matricula, c.ordem, c.id",
      {clube_id}, [](const db::Row& r) {
        return ClubProgressLine{r.int64(0), r.int64(1), r.text(2), static_cast<int>(r.int64(3))};
      });
}

}  // namespace quarvo::areas::classes
