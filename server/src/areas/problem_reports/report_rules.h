#pragma once
#include <nlohmann/json.hpp>
#include <string>

// What a problem report and a status change must look like before anything is
// stored. The readers throw ApiError 422 with a Portuguese `detail` on bad input.
namespace quarvo::areas::problem_reports {

struct ReportDraft {
  std::string origem = "desktop";    // desktop, android, site or discord
  std::string categoria = "bug";     // bug, sugestao, duvida or seguranca
  std::string prioridade = "normal"; // baixa, normal, alta or critica
  std::string titulo;
  std::string descricao;
  std::string passos;
};

// A `status` sent by a member is not read: every report starts as received.
ReportDraft read_report(const nlohmann::json& body);

// The status a report is moved to: "em_analise" or "resolvido"; nothing moves a
// report back to "recebido".
std::string read_status(const nlohmann::json& body);

}  // namespace quarvo::areas::problem_reports
