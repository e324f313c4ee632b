#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/member.h"
#include "core/page.h"

// Clubs, their units and their members. Other areas read members and units
// through these interfaces.
namespace quarvo::areas::clubs {

struct ClubRecord {
  std::int64_t id = 0;
  std::string codigo;
  std::string nome;
  std::string tipo = "desbravadores";
  std::string bairro, cidade, estado;
  std::string endereco_igreja, telefone_contato;
  bool ativo = true;
  std::optional<std::string> codigo_ativacao_hash;
  std::optional<std::string> codigo_convite_hash;
};

struct UnitRecord {
  std::int64_t id = 0;
  std::int64_t clube_id = 0;
  std::string nome;
  std::string descricao;
  std::optional<std::int64_t> lider_matricula;
  bool ativa = true;
};

class MemberStore {
 public:
  virtual ~MemberStore() = default;
  virtual std::optional<MemberRecord> find(std::int64_t matricula) = 0;
  virtual std::optional<MemberRecord> find_by_email(const std::string& email) = 0;
  // Members of one club, ordered by name; only the page's when one is given.
  virtual std::vector<MemberRecord> list_by_club(std::int64_t clube_id, OptPage page = {}) = 0;
  // The same list with only what list screens show.
  virtual std::vector<MemberSummary> summaries_by_club(std::int64_t clube_id, OptPage page = {}) = 0;
  virtual std::int64_t count_in_club(std::int64_t clube_id) = 0;
  // Active members of one unit of a club, ordered by name.
  virtual std::vector<MemberRecord> list_by_unit(std::int64_t clube_id, std::int64_t unidade_id) = 0;
  // Next free number of the form YYYY000001 for the given year.
  virtual std::int64_t next_matricula(int year) = 0;
  // Throws db::ConstraintError on a taken e-mail or registration number.
  virtual void insert(const MemberRecord& m) = 0;
  // In one transaction: refuses a taken e-mail (db::ConstraintError), gives `m`
  // the next free number of `year` and inserts it. Returns that number.
  virtual std::int64_t insert_with_next_matricula(MemberRecord m, int year) = 0;
  virtual std::int64_t count() = 0;
  // What the direction edits of a member: name, role text and unit (none: no unit).
  virtual void update_placement(std::int64_t matricula, const std::string& nome, const std::string& funcao,
                                std::optional<std::int64_t> unidade_id) = 0;
};

class ClubStore {
 public:
  virtual ~ClubStore() = default;
  virtual std::optional<ClubRecord> find(std::int64_t id) = 0;
  virtual std::optional<ClubRecord> find_by_code(const std::string& codigo) = 0;
  virtual std::int64_t insert(const ClubRecord& c) = 0;
  virtual std::int64_t count() = 0;
  // Units of a club in the order they were created.
  virtual std::vector<UnitRecord> units(std::int64_t clube_id) = 0;
  // The unit of that exact name in the club.
  virtual std::optional<UnitRecord> unit_by_name(std::int64_t clube_id, const std::string& nome) = 0;
  virtual std::int64_t insert_unit(const UnitRecord& u) = 0;
  virtual void set_unit_leader(std::int64_t unidade_id, std::optional<std::int64_t> matricula) = 0;
  virtual std::optional<UnitRecord> unit(std::int64_t clube_id, std::int64_t id) = 0;
  // Name, description and leader. Members and most records point at the unit by id;
  // the roll calls also keep the unit's name, which follows the rename.
  virtual void update_unit(const UnitRecord& u) = 0;
  // Deletes the unit unless a member still belongs to it; gives how many do
  // (0: deleted). Counted and deleted in one transaction, so nobody joins between.
  virtual std::int64_t delete_unit_if_empty(std::int64_t clube_id, std::int64_t id) = 0;
};

}  // namespace quarvo::areas::clubs
