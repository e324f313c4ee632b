/*
 * Turns a report body into a ReportDraft and a status change into a status string, failing with a
 * 422 through fail_invalid on bad input. The three choice fields share one helper that takes a
 * fallback and an allowed list. The title and description must be non-empty after trimming, and
 * the steps may be empty.
 */
#include "areas/problem_reports/report_rules.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/api_error.h"
#include "http/json_io.h"
#include "util/text.h"

namespace quarvo::areas::problem_reports {
namespace {

using nlohmann::json;

// A trimmed choice; absent, null or blank gives `fallback`; outside `allowed` is
// a 422 with `detail`.
template <std::size_t N>
std::string choice(const json& body, const char* key, const char* fallback,
                   const std::array<std::string_view, N>& allowed, const char* detail) {
  // The value is read with a 40-character limit and then trimmed, so " android " matches android
  // while "ios" fails with the detail message.
  auto value = text::trim(http::line_or_empty(body, key, 40));
  if (value.empty()) return fallback;
  if (std::find(allowed.begin(), allowed.end(), value) == allowed.end()) fail_invalid(detail);
  return value;
}

}  // namespace

ReportDraft read_report(const json& body) {
  ReportDraft d;
  d.origem = choice(body, "origem", "desktop", std::array<std::string_view, 4>{"desktop", "android", "site", "discord"},
                    "Origem inválida: use desktop, android, site ou discord.");
  d.categoria = choice(body, "categoria", "bug",
                       std::array<std::string_view, 4>{"bug", "sugestao", "duvida", "seguranca"},
                       "Tipo inválido: use bug, sugestao, duvida ou seguranca.");
  d.prioridade = choice(body, "prioridade", "normal",
                        std::array<std::string_view, 4>{"baixa", "normal", "alta", "critica"},
                        "Prioridade inválida: use baixa, normal, alta ou critica.");
  d.titulo = text::trim(http::line_or_empty(body, "titulo", http::kMaxTitleChars));
  if (d.titulo.empty()) fail_invalid("Resuma o problema no título.");
  d.descricao = text::trim(http::text_or_empty(body, "descricao", http::kMaxLongTextChars));
  if (d.descricao.empty()) fail_invalid("Conte o que aconteceu.");
  // The steps may stay empty, unlike the title and description.
  d.passos = text::trim(http::text_or_empty(body, "passos", http::kMaxLongTextChars));
  return d;
}

std::string read_status(const json& body) {
  const auto status = text::trim(http::line_or_empty(body, "status", 40));
  if (status == "em_analise" || status == "resolvido") return status;
  // recebido gets its own message so the client learns that moving back is refused, not that the
  // value is unknown.
  if (status == "recebido") fail_invalid("Um reporte não volta a ser recebido: use em_analise ou resolvido.");
  fail_invalid("Status inválido: use em_analise ou resolvido.");
}

}  // namespace quarvo::areas::problem_reports
