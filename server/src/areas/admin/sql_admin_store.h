/*
 * Declares the AdminStore that reads the club overviews through a SQL connection it holds by
 * reference.
 */
#pragma once
#include "areas/admin/admin_store.h"
#include "db/connection.h"

namespace quarvo::areas::admin {

class SqlAdminStore final : public AdminStore {
 public:
  explicit SqlAdminStore(db::Connection& db) : db_(db) {}
  std::vector<ClubOverview> clubs() override;

 private:
  db::Connection& db_;
};

}  // namespace quarvo::areas::admin
