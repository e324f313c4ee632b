/*
 * Declares the SQL-backed member and club stores, which implement the MemberStore and ClubStore
 * interfaces over one shared db::Connection. Each store holds only a reference, so the connection
 * must outlive both stores. The member store's insert_with_next_matricula combines its own
 * next_matricula, find_by_email and insert inside a single locked transaction.
 */
#pragma once
#include "areas/clubs/club_store.h"
#include "db/connection.h"

namespace quarvo::areas::clubs {

class SqlMemberStore final : public MemberStore {
 public:
  // Keeps a reference only; the store never owns or closes the connection.
  explicit SqlMemberStore(db::Connection& db) : db_(db) {}
  std::optional<MemberRecord> find(std::int64_t matricula) override;
  std::optional<MemberRecord> find_by_email(const std::string& email) override;
  std::vector<MemberRecord> list_by_club(std::int64_t clube_id, OptPage page = {}) override;
  std::vector<MemberSummary> summaries_by_club(std::int64_t clube_id, OptPage page = {}) override;
  std::int64_t count_in_club(std::int64_t clube_id) override;
  std::vector<MemberRecord> list_by_unit(std::int64_t clube_id, std::int64_t unidade_id) override;
  // Returns the next free registration number for a year, without reserving it.
  std::int64_t next_matricula(int year) override;
  // Inserts with the caller's matricula as given. Use insert_with_next_matricula to have one
  // assigned.
  void insert(const MemberRecord& m) override;
  // Takes the record by value so the assigned matricula can be written into it and returned.
  std::int64_t insert_with_next_matricula(MemberRecord m, int year) override;
  std::int64_t count() override;
  void update_placement(std::int64_t matricula, const std::string& nome, const std::string& funcao,
                        std::optional<std::int64_t> unidade_id) override;

 private:
  db::Connection& db_;
};

class SqlClubStore final : public ClubStore {
 public:
  explicit SqlClubStore(db::Connection& db) : db_(db) {}
  std::optional<ClubRecord> find(std::int64_t id) override;
  std::optional<ClubRecord> find_by_code(const std::string& codigo) override;
  std::int64_t insert(const ClubRecord& c) override;
  std::int64_t count() override;
  std::vector<UnitRecord> units(std::int64_t clube_id) override;
  std::optional<UnitRecord> unit_by_name(std::int64_t clube_id, const std::string& nome) override;
  std::int64_t insert_unit(const UnitRecord& u) override;
  void set_unit_leader(std::int64_t unidade_id, std::optional<std::int64_t> matricula) override;
  std::optional<UnitRecord> unit(std::int64_t clube_id, std::int64_t id) override;
  void update_unit(const UnitRecord& u) override;
  std::int64_t delete_unit_if_empty(std::int64_t clube_id, std::int64_t id) override;

 private:
  db::Connection& db_;
};

}  // namespace quarvo::areas::clubs
