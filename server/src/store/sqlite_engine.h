/*
 * Declares the member, session and club classes; each binds a store interface to one shared
 * SqliteDb held by reference, so that connection must outlive them.
 */
#pragma once
// The SQLite engine of the store interfaces, one class per domain; each lives in
// its own sqlite_<domain>.cpp. Only sqlite_store.cpp assembles them.
#include "store/sqlite_db.h"
#include "store/store.h"

namespace quarvo::store {

class SqliteMembers final : public MemberStore {
 public:
  explicit SqliteMembers(SqliteDb& db) : db_(db) {}
  std::optional<MemberRecord> find(std::int64_t matricula) override;
  std::optional<MemberRecord> find_by_email(const std::string& email) override;
  std::vector<MemberRecord> list_by_club(std::int64_t clube_id) override;
  // Returns the next free matricula within the numeric block for the given year.
  std::int64_t next_matricula(int year) override;
  void insert(const MemberRecord& m) override;
  std::int64_t count() override;

 private:
  SqliteDb& db_;
};

class SqliteSessions final : public SessionStore {
 public:
  explicit SqliteSessions(SqliteDb& db) : db_(db) {}
  void create(const std::string& token_hash, std::int64_t matricula, const std::string& origem,
              const std::string& expira_em) override;
  // Matches only a session whose expiry sorts after now, and yields nullopt for an unknown or
  // expired hash.
  std::optional<std::int64_t> member_of(const std::string& token_hash,
                                        const std::string& now) override;
  void remove_expired(const std::string& now) override;

 private:
  SqliteDb& db_;
};

class SqliteClubs final : public ClubStore {
 public:
  explicit SqliteClubs(SqliteDb& db) : db_(db) {}
  std::optional<ClubRecord> find(std::int64_t id) override;
  std::optional<ClubRecord> find_by_code(const std::string& codigo) override;
  std::int64_t insert(const ClubRecord& c) override;
  std::int64_t count() override;
  std::vector<UnitRecord> units(std::int64_t clube_id) override;
  std::int64_t insert_unit(const UnitRecord& u) override;
  // nullopt clears the unit's leader.
  void set_unit_leader(std::int64_t unidade_id, std::optional<std::int64_t> matricula) override;

 private:
  SqliteDb& db_;
};

}  // namespace quarvo::store
