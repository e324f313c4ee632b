#pragma once
#include <nlohmann/json.hpp>

#include "areas/admin/admin_store.h"
#include "core/actor.h"

namespace quarvo::areas::admin {

// What only the master administrator reads, across every club on the server.
class AdminService {
 public:
  explicit AdminService(AdminStore& store) : store_(store) {}

  nlohmann::json clubs(const Actor& actor);

 private:
  AdminStore& store_;
};

}  // namespace quarvo::areas::admin
