#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quarvo::areas::problem_reports {

struct ReportRecord {
  std::int64_t id = 0;
  std::optional<std::int64_t> clube_id;   // the author's club, when they have one
  std::optional<std::int64_t> matricula;  // the author
  std::string nome;
  std::string origem;
  std::string categoria;
  std::string prioridade;
  std::string titulo;
  std::string descricao;
  std::string passos;
  std::string status = "recebido";
  std::string criado_em;
};

// Reports of every club and channel, for the master administrator.
class ReportStore {
 public:
  virtual ~ReportStore() = default;
  // Newest first.
  virtual std::vector<ReportRecord> list() = 0;
  virtual std::int64_t insert(const ReportRecord& r) = 0;
  // False when there is no such report.
  virtual bool set_status(std::int64_t id, const std::string& status) = 0;
};

}  // namespace quarvo::areas::problem_reports
