/*
 * Maps club and unit rows of the SQLite store to ClubRecord and UnitRecord values: lookups by id
 * or code, inserts that return the new row id, a count, and unit listing and leader updates. Every
 * method holds the shared connection's lock for its whole body, so its prepare, bind, step and
 * last_insert_id calls run with no other thread's statement in between.
 */
#include "store/sqlite_engine.h"
#include "util/dates.h"

namespace quarvo::store {
namespace {

// Ends with a space and no WHERE, so callers append their filter directly; the column order here
// fixes the indices read_club reads.
constexpr const char* kClubColumns =
    "SELECT id, codigo, nome, tipo, bairro, cidade, estado, endereco_igreja, telefone_contato,"
    " ativo, codigo_ativacao_hash, codigo_convite_hash FROM clubes ";

ClubRecord read_club(const Statement& st) {
  ClubRecord c;
  c.id = st.int64(0);
  c.codigo = st.text(1);
  c.nome = st.text(2);
  c.tipo = st.text(3);
  c.bairro = st.text(4);
  c.cidade = st.text(5);
  c.estado = st.text(6);
  c.endereco_igreja = st.text(7);
  c.telefone_contato = st.text(8);
  c.ativo = st.boolean(9);
  // The two hash columns may be NULL; they are assigned only when present, otherwise the record
  // keeps its default.
  if (!st.is_null(10)) c.codigo_ativacao_hash = st.text(10);
  if (!st.is_null(11)) c.codigo_convite_hash = st.text(11);
  return c;
}

}  // namespace

std::optional<ClubRecord> SqliteClubs::find(std::int64_t id) {
  auto g = db_.lock();
  auto st = db_.prepare(std::string(kClubColumns) + "WHERE id = ?");
  st.bind(1, id);
  // No matching row yields nullopt; only the first row is read.
  if (!st.step()) return std::nullopt;
  return read_club(st);
}

std::optional<ClubRecord> SqliteClubs::find_by_code(const std::string& codigo) {
  auto g = db_.lock();
  auto st = db_.prepare(std::string(kClubColumns) + "WHERE codigo = ?");
  st.bind(1, codigo);
  if (!st.step()) return std::nullopt;
  return read_club(st);
}

std::int64_t SqliteClubs::insert(const ClubRecord& c) {
  auto g = db_.lock();
  db_.prepare(
         "INSERT INTO clubes (codigo, nome, tipo, bairro, cidade, estado, endereco_igreja,"
         " telefone_contato, ativo, codigo_ativacao_hash, codigo_convite_hash, criado_em)"
         " VALUES (?,?,?,?,?,?,?,?,?,?,?,?)")
      .bind(1, c.codigo)
      .bind(2, c.nome)
      .bind(3, c.tipo)
      .bind(4, c.bairro)
      .bind(5, c.cidade)
      .bind(6, c.estado)
      .bind(7, c.endereco_igreja)
      .bind(8, c.telefone_contato)
      .bind(9, c.ativo)
      .bind(10, c.codigo_ativacao_hash)
      .bind(11, c.codigo_convite_hash)
      .bind(12, dates::utc_now_iso())
      .run();
  // Read while the lock is still held, so it is the rowid of the INSERT above and not that of a
  // concurrent insert from another thread.
  return db_.last_insert_id();
}

std::int64_t SqliteClubs::count() {
  auto g = db_.lock();
  auto st = db_.prepare("SELECT COUNT(*) FROM clubes");
  return st.step() ? st.int64(0) : 0;
}

std::vector<UnitRecord> SqliteClubs::units(std::int64_t clube_id) {
  auto g = db_.lock();
  auto st = db_.prepare(
      "SELECT id, clube_id, nome, descricao, lider_matricula, ativa FROM unidades"
      " WHERE clube_id = ? ORDER BY id");
  st.bind(1, clube_id);
  std::vector<UnitRecord> out;
  while (st.step()) {
    UnitRecord u;
    u.id = st.int64(0);
    u.clube_id = st.int64(1);
    u.nome = st.text(2);
    u.descricao = st.text(3);
    // A NULL leader becomes nullopt, so a unit without a leader stays distinct from one whose
    // leader is matricula 0.
    u.lider_matricula = st.opt_int64(4);
    u.ativa = st.boolean(5);
    out.push_back(std::move(u));
  }
  return out;
}

std::int64_t SqliteClubs::insert_unit(const UnitRecord& u) {
  auto g = db_.lock();
  db_.prepare(
         "INSERT INTO unidades (clube_id, nome, descricao, lider_matricula, ativa, criado_em)"
         " VALUES (?,?,?,?,?,?)")
      .bind(1, u.clube_id)
      .bind(2, u.nome)
      .bind(3, u.descricao)
      .bind(4, u.lider_matricula)
      .bind(5, u.ativa)
      .bind(6, dates::utc_now_iso())
      .run();
  return db_.last_insert_id();
}

// Passing nullopt binds NULL and clears the leader; an unknown unidade_id updates nothing and
// raises no error.
void SqliteClubs::set_unit_leader(std::int64_t unidade_id, std::optional<std::int64_t> matricula) {
  auto g = db_.lock();
  db_.prepare("UPDATE unidades SET lider_matricula = ? WHERE id = ?")
      .bind(1, matricula)
      .bind(2, unidade_id)
      .run();
}

}  // namespace quarvo::store
