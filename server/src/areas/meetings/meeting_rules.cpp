/*
 * Decides who may read or keep meetings and turns request JSON into meeting info, topics,
 * decisions and attendee lists. It fails with a Portuguese message on the first bad field. Text
 * fields are trimmed and bounded in length by shared helpers. Required fields fail when empty, and
 * optional times are checked only when given. Each list's size is checked before any of its
 * elements is read.
 */
#include "areas/meetings/meeting_rules.h"

#include <algorithm>

#include "core/api_error.h"
#include "core/roles.h"
#include "http/item_routes.h"
#include "util/dates.h"

namespace quarvo::areas::meetings {
namespace {

using http::trimmed_line;
using http::trimmed_text;

// More would be a programme, not an agenda; it also bounds what one request writes.
constexpr std::size_t kMaxTopics = 100;
constexpr std::size_t kMaxAttendees = 500;

// An absent or empty time passes as empty; otherwise it must be a valid HH:MM, so "7:30" is
// refused.
std::string read_time(const nlohmann::json& body, const char* key, const char* label) {
  auto t = trimmed_line(body, key, 5);
  if (!t.empty() && !valid_time(t)) fail_invalid(std::string("Informe o horário de ") + label + " como HH:MM.");
  return t;
}

// Absent and null both mean no list; any other value that is not an array fails with the given
// detail.
const nlohmann::json* list_of(const nlohmann::json& body, const char* key, const char* detail) {
  const auto it = body.find(key);
  if (it == body.end() || it->is_null()) return nullptr;
  if (!it->is_array()) fail_invalid(detail);
  return &*it;
}

}  // namespace

// Keepers also count as readers, so the direction passes both checks.
bool reads_meetings(std::string_view funcao) { return keeps_meetings(funcao) || roles::is_club_officer(funcao); }

bool keeps_meetings(std::string_view funcao) { return roles::is_direction(funcao); }

bool valid_time(std::string_view t) {
  // "23:59" passes, "24:00" fails on the hour and "12:60" on the minute; signs or spaces fail the
  // digit check.
  if (t.size() != 5 || t[2] != ':') return false;
  for (const auto i : {0, 1, 3, 4})
    if (t[i] < '0' || t[i] > '9') return false;
  const int h = (t[0] - '0') * 10 + (t[1] - '0');
  const int m = (t[3] - '0') * 10 + (t[4] - '0');
  return h < 24 && m < 60;
}

MeetingInfo read_info(const nlohmann::json& body) {
  MeetingInfo i;
  i.titulo = trimmed_line(body, "titulo", http::kMaxTitleChars);
  if (i.titulo.empty()) fail_invalid("Informe o título da reunião.");
  const auto data = trimmed_line(body, "data", 10);
  const auto iso = dates::parse_date(data);
  // The parsed date must equal the text as sent, so only text already in the parser's YYYY-MM-DD
  // form is accepted.
  if (!iso || *iso != data) fail_invalid("Informe a data da reunião como AAAA-MM-DD.");
  i.data = *iso;
  i.hora_inicio = read_time(body, "hora_inicio", "início");
  i.hora_fim = read_time(body, "hora_fim", "término");
  i.oracao_inicial = trimmed_line(body, "oracao_inicial", http::kMaxNameChars);
  i.oracao_final = trimmed_line(body, "oracao_final", http::kMaxNameChars);
  i.devocional = trimmed_text(body, "devocional", http::kMaxLongTextChars);
  return i;
}

TopicDraft read_topic(const nlohmann::json& body) {
  TopicDraft t;
  t.titulo = trimmed_line(body, "titulo", http::kMaxTitleChars);
  if (t.titulo.empty()) fail_invalid("Informe o título da pauta.");
  t.descricao = trimmed_text(body, "descricao", http::kMaxLongTextChars);
  t.responsavel_topico = trimmed_line(body, "responsavel_topico", http::kMaxNameChars);
  return t;
}

std::string read_decision(const nlohmann::json& body) {
  auto d = trimmed_text(body, "decisao", http::kMaxLongTextChars);
  if (d.empty()) fail_invalid("Registre o que foi decidido.");
  return d;
}

std::vector<TopicDraft> read_first_topics(const nlohmann::json& body) {
  std::vector<TopicDraft> out;
  const auto* list = list_of(body, "topicos", "As pautas devem vir em uma lista.");
  if (!list) return out;
  if (list->size() > kMaxTopics) fail_invalid("Uma reunião aceita no máximo 100 pautas.");
  for (const auto& t : *list) {
    if (!t.is_object()) fail_invalid("Cada pauta deve ter ao menos um título.");
    out.push_back(read_topic(t));
  }
  return out;
}

std::vector<std::int64_t> read_attendees(const nlohmann::json& body) {
  std::vector<std::int64_t> out;
  const auto* list = list_of(body, "presentes", "Os participantes devem vir em uma lista.");
  if (!list) return out;
  if (list->size() > kMaxAttendees) fail_invalid("A lista de participantes é longa demais.");
  for (const auto& p : *list) {
    // A bare value is wrapped as {"matricula": value}, so numbers, digit texts and objects go
    // through the same reader. A repeated number keeps its first place, so [5, "5", 7] gives [5,
    // 7].
    const auto m = http::opt_matricula(p.is_object() ? p : nlohmann::json{{"matricula", p}}, "matricula");
    if (!m) fail_invalid("Informe a matrícula de cada participante.");
    if (std::find(out.begin(), out.end(), *m) == out.end()) out.push_back(*m);
  }
  return out;
}

}  // namespace quarvo::areas::meetings
