#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/attendance_store.h"
#include "store/records.h"
#include "store/task_store.h"
#include "store/test_store.h"

// The store is the only place that knows the database engine. Services speak to
// these interfaces; the SQLite engine implements them today, and a second engine
// (PostgreSQL) would implement the same ones.
namespace quarvo::store {

class MemberStore {
 public:
  virtual ~MemberStore() = default;
  virtual std::optional<MemberRecord> find(std::int64_t matricula) = 0;
  virtual std::optional<MemberRecord> find_by_email(const std::string& email) = 0;
  // Members of one club, ordered by name.
  virtual std::vector<MemberRecord> list_by_club(std::int64_t clube_id) = 0;
  // Next free number of the form YYYY000001 for the given year.
  virtual std::int64_t next_matricula(int year) = 0;
  // Throws ConstraintError on a taken e-mail or registration number.
  virtual void insert(const MemberRecord& m) = 0;
  virtual std::int64_t count() = 0;
};

class SessionStore {
 public:
  virtual ~SessionStore() = default;
  virtual void create(const std::string& token_hash, std::int64_t matricula,
                      const std::string& origem, const std::string& expira_em) = 0;
  // The member of a session that has not expired at `now` (ISO text).
  virtual std::optional<std::int64_t> member_of(const std::string& token_hash,
                                                const std::string& now) = 0;
  virtual void remove_expired(const std::string& now) = 0;
};

class ClubStore {
 public:
  virtual ~ClubStore() = default;
  virtual std::optional<ClubRecord> find(std::int64_t id) = 0;
  virtual std::optional<ClubRecord> find_by_code(const std::string& codigo) = 0;
  virtual std::int64_t insert(const ClubRecord& c) = 0;
  virtual std::int64_t count() = 0;
  virtual std::vector<UnitRecord> units(std::int64_t clube_id) = 0;
  virtual std::int64_t insert_unit(const UnitRecord& u) = 0;
  virtual void set_unit_leader(std::int64_t unidade_id, std::optional<std::int64_t> matricula) = 0;
};

class Store {
 public:
  virtual ~Store() = default;
  virtual MemberStore& members() = 0;
  virtual SessionStore& sessions() = 0;
  virtual ClubStore& clubs() = 0;
  virtual AttendanceStore& attendance() = 0;
  virtual TaskStore& tasks() = 0;
  virtual TestStore& tests() = 0;
  // Runs `body` atomically; an exception rolls everything back.
  virtual void transaction(const std::function<void()>& body) = 0;
};

// Opens (creating when needed) the SQLite file and brings its schema up to date.
std::unique_ptr<Store> open_sqlite_store(const std::string& path);

}  // namespace quarvo::store
