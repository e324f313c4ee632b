#pragma once
#include <libpq-fe.h>

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "db/connection.h"

namespace quarvo::db {

// A PostgreSQL database reached through libpq, for several server instances
// sharing one club's data. Request threads borrow server connections from a small
// pool: a statement outside a transaction borrows one for itself; a transaction or
// snapshot keeps its connection bound to the calling thread until it ends, so the
// store functions called inside it run on that same connection.
//
// Transactions run at PostgreSQL's READ COMMITTED level: rules that read and then
// write lock the rows they read first (Dialect::for_update) or lean on constraints.
//
// Each server connection keeps the statements it has run prepared (parsed and
// planned once, as the SQLite side keeps its statements), keyed by their text and
// the types of their values.
class PgConnection final : public Connection {
 public:
  // `uri` is a libpq connection address ("postgresql://user@host/dbname?...").
  // `pool_size` bounds the server connections this object opens.
  explicit PgConnection(std::string uri, std::size_t pool_size = 16);
  ~PgConnection() override;
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  const Dialect& dialect() const override { return dialect_; }
  std::int64_t run(std::string_view sql, const Params& params, const RowFn& each) override;
  void transaction(const std::function<void()>& body) override;
  void snapshot(const std::function<void()>& body) override;
  void script(std::string_view sql) override;
  bool has_table(std::string_view name) override;

  // `?` placeholders as PostgreSQL's `$1, $2, ...`; quoted text and comments are
  // left alone.
  static std::string numbered_placeholders(std::string_view sql);

 private:
  struct Session;
  struct Binding;
  Session* acquire();
  void release(Session* session);
  PGconn* connect();
  Binding* bound();
  // Runs `body` inside BEGIN `begin` ... COMMIT on a connection bound to this thread.
  void bind_and_run(const char* begin, const std::function<void()>& body);

  // The connections that transactions of this thread hold, one per object.
  static thread_local std::vector<Binding*> bindings_;

  std::string uri_;
  std::size_t pool_size_;
  Dialect dialect_{Engine::postgresql};
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<Session*> idle_;
  std::size_t open_ = 0;
};

// Whether `target` names a PostgreSQL database rather than a SQLite file.
bool is_postgresql_uri(std::string_view target);

}  // namespace quarvo::db
