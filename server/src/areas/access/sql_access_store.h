/*
 * Declares the AccessStore that answers member searches through a SQL connection it holds by
 * reference.
 */
#pragma once
#include "areas/access/access_store.h"
#include "db/connection.h"

namespace quarvo::areas::access {

class SqlAccessStore : public AccessStore {
 public:
  explicit SqlAccessStore(db::Connection& db) : db_(db) {}
  std::vector<MemberRow> search(std::int64_t clube_id, const std::string& text, int limit) override;

 private:
  db::Connection& db_;
};

}  // namespace quarvo::areas::access
