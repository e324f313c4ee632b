#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quarvo::areas::materials {

struct MaterialRecord {
  std::int64_t id = 0;
  std::int64_t clube_id = 0;
  std::string titulo;
  std::string descricao;
  std::string categoria = "Geral";
  std::string link;
  std::string publico = "clube";  // "clube" or "unidade"
  std::optional<std::int64_t> unidade_id;
  std::string unidade;  // the unit's name, read alongside
  std::optional<std::int64_t> autor_matricula;
  std::string nome_autor;
  std::string criado_em;
};

// The club's library of links. A unit's materials are listed for that unit, or
// for every unit when `all_units` (the direction).
class MaterialStore {
 public:
  virtual ~MaterialStore() = default;
  // Newest first.
  virtual std::vector<MaterialRecord> list(std::int64_t clube_id, std::optional<std::int64_t> unidade_id,
                                           bool all_units) = 0;
  virtual std::int64_t insert(const MaterialRecord& m) = 0;
  // False when the club has no such material.
  virtual bool remove(std::int64_t clube_id, std::int64_t id) = 0;
};

}  // namespace quarvo::areas::materials
