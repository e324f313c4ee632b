#pragma once
#include <stdexcept>
#include <string>

namespace quarvo {

// A refusal the page can show: an HTTP status and a Portuguese `detail`.
class ApiError : public std::runtime_error {
 public:
  // `retry_after_seconds` above 0 is sent as Retry-After (a refusal that ends by itself).
  ApiError(int status, std::string detail, long long retry_after_seconds = 0);
  int status() const noexcept { return status_; }
  const std::string& detail() const noexcept { return detail_; }
  long long retry_after() const noexcept { return retry_after_; }

 private:
  int status_;
  std::string detail_;
  long long retry_after_;
};

[[noreturn]] void fail_invalid(const std::string& detail);       // 422
[[noreturn]] void fail_unauthorized(const std::string& detail);  // 401
[[noreturn]] void fail_forbidden(const std::string& detail);     // 403
[[noreturn]] void fail_not_found(const std::string& detail);     // 404
[[noreturn]] void fail_conflict(const std::string& detail);      // 409
[[noreturn]] void fail_too_many(const std::string& detail, long long retry_after_seconds);  // 429

// The one text for every missing, unknown or expired bearer token.
inline constexpr const char* kSessionExpired = "Sessão inválida ou expirada. Entre novamente.";

}  // namespace quarvo
