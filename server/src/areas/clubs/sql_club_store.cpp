/*
 * Maps the clubes and unidades tables to ClubRecord and UnitRecord through a db::Connection. Each
 * query string fixes its column list once, and a matching reader turns one row into a record by
 * position. Lookups return an empty optional when no row matches, and inserts return the id the
 * database generated. Renaming a unit and deleting an empty unit each run in one transaction, so
 * the tables they touch change together.
 */
#include "areas/clubs/sql_club_store.h"

#include "util/dates.h"

namespace quarvo::areas::clubs {
namespace {

// The SELECT prefix for every club query ends in a space so a WHERE clause can be appended
// directly. Its column order is the index order read_club uses, so adding or moving a column means
// changing both.
constexpr const char* kClubColumns =
    "SELECT id, codigo, nome, tipo, bairro, cidade, estado, endereco_igreja, telefone_contato,"
    " ativo, codigo_ativacao_hash, codigo_convite_hash FROM clubes ";

// Reads columns by position, 0 to 11 in kClubColumns order. Only the two hash columns may be NULL
// and come back as optional text.
ClubRecord read_club(const db::Row& r) {
  ClubRecord c;
  c.id = r.int64(0);
  c.codigo = r.text(1);
  c.nome = r.text(2);
  c.tipo = r.text(3);
  c.bairro = r.text(4);
  c.cidade = r.text(5);
  c.estado = r.text(6);
  c.endereco_igreja = r.text(7);
  c.telefone_contato = r.text(8);
  c.ativo = r.boolean(9);
  c.codigo_ativacao_hash = r.opt_text(10);
  c.codigo_convite_hash = r.opt_text(11);
  return c;
}

// The unit query prefix; read_unit's indices 0 to 5 follow this column order.
constexpr const char* kUnitColumns =
    "SELECT id, clube_id, nome, descricao, lider_matricula, ativa FROM unidades ";

UnitRecord read_unit(const db::Row& r) {
  UnitRecord u;
  u.id = r.int64(0);
  u.clube_id = r.int64(1);
  u.nome = r.text(2);
  u.descricao = r.text(3);
  // lider_matricula is optional: a unit may have no leader.
  u.lider_matricula = r.opt_int64(4);
  u.ativa = r.boolean(5);
  return u;
}

}  // namespace

std::optional<ClubRecord> SqlClubStore::find(std::int64_t id) {
  // The id is bound as a parameter, never spliced into the SQL text.
  return db_.one<ClubRecord>(std::string(kClubColumns) + "WHERE id = ?", {id}, read_club);
}

std::optional<ClubRecord> SqlClubStore::find_by_code(const std::string& codigo) {
  return db_.one<ClubRecord>(std::string(kClubColumns) + "WHERE codigo = ?", {codigo}, read_club);
}

std::int64_t SqlClubStore::insert(const ClubRecord& c) {
  // RETURNING id hands back the new row's key. criado_em is stamped here from the current UTC time
  // and is not taken from the record.
  return db_.insert(
      "INSERT INTO clubes (codigo, nome, tipo, bairro, cidade, estado, endereco_igreja,"
      " telefone_contato, ativo, codigo_ativacao_hash, codigo_convite_hash, criado_em)"
      " VALUES (?,?,?,?,?,?,?,?,?,?,?,?) RETURNING id",
      {c.codigo, c.nome, c.tipo, c.bairro, c.cidade, c.estado, c.endereco_igreja, c.telefone_contato,
       c.ativo, c.codigo_ativacao_hash, c.codigo_convite_hash, dates::utc_now_iso()});
}

std::int64_t SqlClubStore::count() { return db_.scalar("SELECT COUNT(*) FROM clubes"); }

std::vector<UnitRecord> SqlClubStore::units(std::int64_t clube_id) {
  // Ordering by id keeps the list stable, so unit_named's folded-name fallback picks the oldest
  // unit when two names fold alike.
  return db_.list<UnitRecord>(std::string(kUnitColumns) + "WHERE clube_id = ? ORDER BY id", {clube_id},
                              read_unit);
}

std::optional<UnitRecord> SqlClubStore::unit_by_name(std::int64_t clube_id, const std::string& nome) {
  // An exact comparison of the stored name. Matching that ignores case and accents is done by the
  // caller over units().
  return db_.one<UnitRecord>(std::string(kUnitColumns) + "WHERE clube_id = ? AND nome = ?",
                             {clube_id, nome}, read_unit);
}

std::int64_t SqlClubStore::insert_unit(const UnitRecord& u) {
  return db_.insert(
      "INSERT INTO unidades (clube_id, nome, descricao, lider_matricula, ativa, criado_em)"
      " VALUES (?,?,?,?,?,?) RETURNING id",
      {u.clube_id, u.nome, u.descricao, u.lider_matricula, u.ativa, dates::utc_now_iso()});
}

void SqlClubStore::set_unit_leader(std::int64_t unidade_id, std::optional<std::int64_t> matricula) {
  // An empty optional is bound in place of a matricula, which is how a leader is removed.
  db_.execute("UPDATE unidades SET lider_matricula = ? WHERE id = ?", {matricula, unidade_id});
}

std::optional<UnitRecord> SqlClubStore::unit(std::int64_t clube_id, std::int64_t id) {
  // Filtering by club as well as id means an id belonging to another club finds nothing.
  return db_.one<UnitRecord>(std::string(kUnitColumns) + "WHERE clube_id = ? AND id = ?", {clube_id, id},
                             read_unit);
}

void SqlClubStore::update_unit(const UnitRecord& u) {
  // The unit row and the unidade_nome copies in frequencias are updated together, so attendance
  // rows keep showing the current unit name. If either statement throws, neither change should
  // stand.
  db_.transaction([&] {
    db_.execute("UPDATE unidades SET nome = ?, descricao = ?, lider_matricula = ? WHERE clube_id = ? AND id = ?",
                {u.nome, u.descricao, u.lider_matricula, u.clube_id, u.id});
    db_.execute("UPDATE frequencias SET unidade_nome = ? WHERE clube_id = ? AND unidade_id = ?",
                {u.nome, u.clube_id, u.id});
  });
}

// Returns the number of members still in the unit. Zero means the delete ran, for example 0 → row
// removed, while 3 → nothing deleted and 3 returned.
std::int64_t SqlClubStore::delete_unit_if_empty(std::int64_t clube_id, std::int64_t id) {
  std::int64_t members = 0;
  db_.transaction([&] {
    // Taking the write lock before counting keeps another request from placing a member in the
    // unit between the count and the delete.
    db_.lock_for_writes("membros");
    members = db_.scalar("SELECT COUNT(*) FROM membros WHERE unidade_id = ?", {id});
    if (members == 0) db_.execute("DELETE FROM unidades WHERE clube_id = ? AND id = ?", {clube_id, id});
  });
  return members;
}

}  // namespace quarvo::areas::clubs
