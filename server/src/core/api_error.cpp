/*
 * Builds ApiError from a status, a detail and a retry delay. Each fail_* helper throws it with a
 * fixed HTTP status, so callers never continue.
 */
#include "core/api_error.h"

namespace quarvo {

ApiError::ApiError(int status, std::string detail, long long retry_after_seconds)
    : std::runtime_error(detail), status_(status), detail_(std::move(detail)), retry_after_(retry_after_seconds) {}

void fail_invalid(const std::string& detail) { throw ApiError(422, detail); }
void fail_unauthorized(const std::string& detail) { throw ApiError(401, detail); }
void fail_forbidden(const std::string& detail) { throw ApiError(403, detail); }
void fail_not_found(const std::string& detail) { throw ApiError(404, detail); }
void fail_conflict(const std::string& detail) { throw ApiError(409, detail); }
// Only the 429 helper passes a delay. All the others keep the default 0, so they send no
// Retry-After.
void fail_too_many(const std::string& detail, long long retry_after_seconds) {
  throw ApiError(429, detail, retry_after_seconds);
}

}  // namespace quarvo
