/*
 * Validates meeting programme bodies. `read_new` requires a title, an exact AAAA-MM-DD date and a
 * list of activities. `read_patch` reads only the fields present and not null, and rejects a patch
 * with none of them. Each activity gets the minute range chosen by `bounds_for` from its name, and
 * any other keys travel along as a capped JSON text in `extras`. Every failure goes through
 * `fail_invalid`, and activity messages name the position.
 */
#include "areas/meeting_control/programme_rules.h"

#include <map>

#include "core/api_error.h"
#include "http/item_routes.h"
#include "util/dates.h"
#include "util/text.h"

namespace quarvo::areas::meeting_control {
namespace {

using nlohmann::json;

// The 60 also appears in the message in `read_activities`; change both together.
constexpr std::size_t kMaxActivities = 60;
constexpr std::size_t kMaxIconChars = 16;
// What an activity may carry beyond its own fields, serialised.
constexpr std::size_t kMaxExtrasBytes = 4000;

// Trimmed before the emptiness check, so a title of only blanks is rejected.
std::string read_title(const json& body) {
  auto t = http::trimmed_line(body, "titulo", http::kMaxTitleChars);
  if (t.empty()) fail_invalid("Informe o título do roteiro.");
  return t;
}

std::string read_date(const json& body) {
  const auto data = http::trimmed_line(body, "data", 10);
  const auto iso = dates::parse_date(data);
  // The parsed date must read back as exactly the text sent, so a value that parses but is not
  // already in AAAA-MM-DD form, such as a month without its leading zero, is rejected.
  if (!iso || *iso != data) fail_invalid("Informe a data da reunião como AAAA-MM-DD.");
  return *iso;
}

Activity read_activity(const json& a, std::size_t position) {
  // Positions are shown from 1, so index 0 reads "atividade 1".
  const auto where = " (atividade " + std::to_string(position + 1) + ").";
  if (!a.is_object()) fail_invalid("Cada atividade deve ter nome, minutos e ícone" + where);
  Activity out;
  // Not trimmed: the name decides the duration rule exactly as written.
  out.nome = http::line_or_empty(a, "nome", http::kMaxNameChars);
  // The stored name keeps its blanks, but a name made only of blanks is still rejected.
  if (text::trim(out.nome).empty()) fail_invalid("Informe o nome da atividade" + where);
  out.icone = http::line_or_empty(a, "icone", kMaxIconChars);
  const auto bounds = bounds_for(out.nome);
  const auto m = a.find("minutos");
  // Absent or null minutes keep Activity's default and are allowed only when the rule's minimum is
  // 0; the range check below still applies to that default.
  if (m == a.end() || m->is_null()) {
    if (bounds.min > 0) fail_invalid("Informe os minutos da atividade" + where);
  } else {
    if (!m->is_number_integer()) fail_invalid("Os minutos devem ser um número inteiro" + where);
    out.minutos = m->get<std::int64_t>();
  }
  // Example: "cantinho da unidade" with 15 minutes fails, since its rule is 20 to 40; with 30 it
  // passes.
  if (out.minutos < bounds.min || out.minutos > bounds.max)
    fail_invalid("A atividade “" + out.nome + "” aceita de " + std::to_string(bounds.min) + " a " +
                 std::to_string(bounds.max) + " minutos" + where);
  if (const auto p = a.find("padrao"); p != a.end() && !p->is_null()) {
    if (!p->is_boolean()) fail_invalid("O campo padrao deve ser verdadeiro ou falso" + where);
    out.padrao = p->get<bool>();
  }
  // Every key besides the four known fields is kept: its texts are length-checked and the
  // serialised object is capped at 4000 bytes.
  json extras = json::object();
  for (const auto& [key, value] : a.items())
    if (key != "nome" && key != "minutos" && key != "icone" && key != "padrao") extras[key] = value;
  http::check_nested_texts(extras, "atividades", http::kMaxShortTextChars);
  out.extras = extras.dump();
  if (out.extras.size() > kMaxExtrasBytes) fail_invalid("A atividade traz dados demais" + where);
  return out;
}

std::vector<Activity> read_activities(const json& body) {
  const auto it = body.find("atividades");
  if (it == body.end() || !it->is_array()) fail_invalid("Envie as atividades do roteiro em uma lista.");
  if (it->empty()) fail_invalid("O roteiro precisa de ao menos uma atividade.");
  // The size is checked before any activity is read, so an over-long list fails without per-item
  // messages.
  if (it->size() > kMaxActivities) fail_invalid("Um roteiro aceita no máximo 60 atividades.");
  std::vector<Activity> out;
  for (std::size_t i = 0; i < it->size(); ++i) out.push_back(read_activity((*it)[i], i));
  return out;
}

}  // namespace

// Looks up the name after `text::fold`, so the keys are written in that folded form. Unlisted
// names get the default MinuteBounds, and the transparent comparator lets the folded string look
// up the map.
MinuteBounds bounds_for(std::string_view nome) {
  static const std::map<std::string, MinuteBounds, std::less<>> kRules = {
      {"abertura", {0, 180}},           {"louvor", {0, 180}},        {"meditacao", {0, 180}},
      {"cantinho da unidade", {20, 40}}, {"classes regulares", {0, 180}}, {"dinamicas", {0, 180}},
      {"encerramento", {0, 180}},
  };
  const auto it = kRules.find(text::fold(nome));
  return it == kRules.end() ? MinuteBounds{} : it->second;
}

Programme read_new(const json& body) {
  Programme p;
  p.titulo = read_title(body);
  p.data = read_date(body);
  p.atividades = read_activities(body);
  return p;
}

ProgrammePatch read_patch(const json& body) {
  ProgrammePatch c;
  // A key sent as null counts as absent, so null never clears a field.
  auto has = [&body](const char* key) { return body.contains(key) && !body.at(key).is_null(); };
  if (has("titulo")) c.titulo = read_title(body);
  if (has("data")) c.data = read_date(body);
  if (has("atividades")) c.atividades = read_activities(body);
  if (has("status")) {
    const auto s = http::line_or_empty(body, "status", 20);
    // Status is compared exactly, without trimming, against the three states.
    if (s != "planejada" && s != "em_andamento" && s != "concluida")
      fail_invalid("O estado do roteiro deve ser planejada, em_andamento ou concluida.");
    c.status = s;
  }
  if (has("indice_atual")) {
    const auto& i = body.at("indice_atual");
    // Negative or non-integer positions are rejected; no upper bound against the activity count is
    // checked here.
    if (!i.is_number_integer() || i.get<std::int64_t>() < 0)
      fail_invalid("A posição da atividade atual deve ser um número inteiro a partir de 0.");
    c.indice_atual = i.get<std::int64_t>();
  }
  // At least one field must be present after null filtering, otherwise the patch would change
  // nothing.
  if (!c.titulo && !c.data && !c.atividades && !c.status && !c.indice_atual)
    fail_invalid("Nada a alterar: envie titulo, data, atividades, status ou indice_atual.");
  return c;
}

}  // namespace quarvo::areas::meeting_control
