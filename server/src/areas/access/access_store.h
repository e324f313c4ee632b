#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The direction's help for members who cannot sign in.
namespace quarvo::areas::access {

inline constexpr int kMaxSearchResults = 50;

struct MemberRow {
  std::int64_t matricula = 0;
  std::string nome, unidade, funcao, email;
  bool ativo = true;
};

class AccessStore {
 public:
  virtual ~AccessStore() = default;
  // Members of the club whose name or registration number contains `text`
  // (taken literally, case ignored), by name, at most `limit`.
  virtual std::vector<MemberRow> search(std::int64_t clube_id, const std::string& text, int limit) = 0;
};

}  // namespace quarvo::areas::access
