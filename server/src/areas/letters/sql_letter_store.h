/*
 * Declares the SQL-backed `LetterStore`, which holds a reference to a `db::Connection` it does not
 * own, so the connection must outlive the store.
 */
#pragma once
#include "areas/letters/letter_store.h"
#include "db/connection.h"

namespace quarvo::areas::letters {

class SqlLetterStore final : public LetterStore {
 public:
  explicit SqlLetterStore(db::Connection& db) : db_(db) {}
  std::vector<Letter> list(std::int64_t clube_id) override;
  std::optional<Letter> find(std::int64_t clube_id, std::int64_t id) override;
  std::int64_t insert(Letter& letter) override;
  bool update(Letter& letter) override;
  bool remove(std::int64_t clube_id, std::int64_t id) override;
  bool mark_pdf(std::int64_t clube_id, std::int64_t id) override;

 private:
  // Locks `oficios` for writes and answers the year's next number; only `insert` and `update` call
  // it, each within its own transaction.
  std::int64_t next_number(std::int64_t clube_id, std::int64_t ano);
  db::Connection& db_;
};

}  // namespace quarvo::areas::letters
