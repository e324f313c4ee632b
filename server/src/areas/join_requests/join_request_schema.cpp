#include "areas/join_requests/join_request_area.h"

namespace quarvo::areas::join_requests {

// The queue's table came with the first schema (planned area) and the index by
// member with the account settings; the queue is read by club and status.
std::vector<db::Migration> migrations() { return {}; }

}  // namespace quarvo::areas::join_requests
