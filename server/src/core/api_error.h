#pragma once
#include <stdexcept>
#include <string>

namespace quarvo {

// A refusal the page can show: an HTTP status and a Portuguese `detail`.
class ApiError : public std::runtime_error {
 public:
  ApiError(int status, std::string detail);
  int status() const noexcept { return status_; }
  const std::string& detail() const noexcept { return detail_; }

 private:
  int status_;
  std::string detail_;
};

[[noreturn]] void fail_invalid(const std::string& detail);       // 422
[[noreturn]] void fail_unauthorized(const std::string& detail);  // 401
[[noreturn]] void fail_forbidden(const std::string& detail);     // 403
[[noreturn]] void fail_not_found(const std::string& detail);     // 404
[[noreturn]] void fail_conflict(const std::string& detail);      // 409

// The one text for every missing, unknown or expired bearer token.
inline constexpr const char* kSessionExpired = "Sessão inválida ou expirada. Entre novamente.";

}  // namespace quarvo
