/*
 * Runs the materials queries for MaterialStore. Every statement filters or writes by `clube_id`.
 * The list joins units for the unit's name, and the insert stamps the current instant when the
 * record carries none.
 */
#include "areas/materials/sql_material_store.h"

#include "util/dates.h"

namespace quarvo::areas::materials {

std::vector<MaterialRecord> SqlMaterialStore::list(std::int64_t clube_id, std::optional<std::int64_t> unidade_id,
                                                   bool all_units) {
  // `? = 1` binds `all_units`, and `m.unidade_id = ?` binds the member's unit; a null unit
  // compares as NULL and matches nothing. The LEFT JOIN keeps club-wide materials, whose unit name
  // comes back empty. Equal instants are ordered by id.
  return db_.list<MaterialRecord>(
      "SELECT m.id, m.clube_id, m.titulo, m.descricao, m.categoria, m.link, m.publico, m.unidade_id,"
      " COALESCE(u.nome, ''), m.autor_matricula, m.nome_autor, m.criado_em"
      " FROM materiais m LEFT JOIN unidades u ON u.id = m.unidade_id"
      " WHERE m.clube_id = ? AND (m.publico = 'clube' OR ? = 1 OR m.unidade_id = ?)"
      " ORDER BY m.criado_em DESC, m.id DESC",
      {clube_id, all_units, unidade_id}, [](const db::Row& r) {
        MaterialRecord m;
        m.id = r.int64(0);
        m.clube_id = r.int64(1);
        m.titulo = r.text(2);
        m.descricao = r.text(3);
        m.categoria = r.text(4);
        m.link = r.text(5);
        m.publico = r.text(6);
        m.unidade_id = r.opt_int64(7);
        m.unidade = r.text(8);
        m.autor_matricula = r.opt_int64(9);
        m.nome_autor = r.text(10);
        m.criado_em = r.text(11);
        return m;
      });
}

std::int64_t SqlMaterialStore::insert(const MaterialRecord& m) {
  // An empty `criado_em` gets the current UTC instant; the demo seed passes earlier instants to
  // spread its entries out.
  return db_.insert(
      "INSERT INTO materiais (clube_id, titulo, descricao, categoria, link, publico, unidade_id, autor_matricula,"
      " nome_autor, criado_em) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
      {m.clube_id, m.titulo, m.descricao, m.categoria, m.link, m.publico, m.unidade_id, m.autor_matricula,
       m.nome_autor, m.criado_em.empty() ? dates::utc_now_iso() : m.criado_em});
}

bool SqlMaterialStore::remove(std::int64_t clube_id, std::int64_t id) {
  return db_.execute("DELETE FROM materiais WHERE clube_id = ? AND id = ?", {clube_id, id}) > 0;
}

}  // namespace quarvo::areas::materials
