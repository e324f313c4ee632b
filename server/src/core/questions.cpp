/*
 * Checks, stores, hides and grades the questions shared by tasks and specialty tests. normalize
 * validates an editor's list and stamps each question's 1-based ordem_original. to_texts,
 * from_texts and write_questions move questions to and from their stored text, and without_keys
 * strips the answer keys for members who may not see them. auto_score grades objective answers,
 * and grade adds them to reviewer marks that checked_marks has validated. A compound answer is the
 * text of a JSON object keyed by item index ("0", "1", ...); compound parses it and share counts
 * its right items.
 */
#include "core/questions.h"

#include <algorithm>
#include <cmath>

#include "core/api_error.h"
#include "util/text.h"

namespace quarvo::questions {
namespace {

using nlohmann::json;

// Gives "" for a missing, non-string or empty tipo, so callers cannot tell those cases apart;
// is_subjective reads the raw field for that reason.
std::string tipo_of(const json& q) {
  const auto it = q.find("tipo");
  return it != q.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Alternatives compared as people type them: blanks around and case do not count.
std::string norm(std::string_view s) { return text::lower_pt(text::trim(s)); }

// A missing or non-array field yields a reference to one static empty array, so callers may take
// size() and index without checks.
const json& list_field(const json& q, const char* key) {
  static const json empty = json::array();
  const auto it = q.find(key);
  return it != q.end() && it->is_array() ? *it : empty;
}

// Strings are returned as they are; numbers and booleans become their JSON text, so 3 becomes "3".
std::string item_text(const json& v) { return v.is_string() ? v.get<std::string>() : answer_text(v); }

// Share of `items` answered right, each item compared by `right(i, answer)`.
template <typename Right>
double share(std::size_t items, const json& answers, Right right) {
  // No items scores 0 instead of dividing by zero.
  if (items == 0) return 0;
  std::size_t ok = 0;
  for (std::size_t i = 0; i < items; ++i) {
    // An item absent from the answer object counts as wrong but stays in the denominator: 4 items
    // with "0" and "2" both right give 2/4 = 0.5.
    const auto it = answers.find(std::to_string(i));
    if (it == answers.end()) continue;
    if (right(i, item_text(*it))) ++ok;
  }
  return static_cast<double>(ok) / static_cast<double>(items);
}

// Accepts only v, verdadeiro, f or falso after trimming and lower-casing; on any other text it
// returns false and leaves `out` untouched.
bool true_false(const std::string& answer, bool& out) {
  const auto a = norm(answer);
  if (a == "v" || a == "verdadeiro") return out = true, true;
  if (a == "f" || a == "falso") return out = false, true;
  return false;
}

// Fields without_keys erases; respostas_classificacao also appears in kTextLists, so normalize
// requires it to be a list of texts.
constexpr const char* kKeyFields[] = {"resposta_correta", "respostas_vf", "respostas_classificacao",
                                      "gabarito"};
constexpr const char* kTextLists[] = {"opcoes", "itens_subjetivos", "colunas_esquerda",
                                      "colunas_direita", "classificadores", "respostas_classificacao"};

}  // namespace

// A non-object is subjective, so auto_score gives nothing for it and grade waits for a mark. A
// missing, null or empty tipo also means subjective, while a non-string tipo such as a number
// means objective, and auto_score then scores it 0.
bool is_subjective(const json& q) {
  if (!q.is_object()) return true;
  const auto tipo = tipo_of(q);
  if (tipo.empty()) return !q.contains("tipo") || q["tipo"].is_null() || q["tipo"].is_string();
  // Any tipo containing the word counts, in any case: "Subjetiva" and "subjetiva_longa" both
  // match.
  return text::lower_pt(tipo).find("subjetiva") != std::string::npos;
}

// Missing, non-numeric and non-finite points all count as 0.
double points(const json& q) {
  if (!q.is_object()) return 0;
  const auto it = q.find("pontos");
  if (it == q.end() || !it->is_number()) return 0;
  const double v = it->get<double>();
  return std::isfinite(v) ? v : 0;
}

// Zero or negative points allow marks up to 10; pontos 5 allows up to 5.
double max_subjective_mark(const json& q) {
  const double p = points(q);
  return p > 0 ? p : 10;
}

// Null and any other kind give "", the same as an unanswered question.
std::string answer_text(const json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_object() || value.is_array()) return value.dump();
  if (value.is_number() || value.is_boolean()) return value.dump();
  return {};
}

// Parsing with exceptions off yields a discarded value on bad text; that value, and valid JSON
// that is not an object such as a list, both become an empty object.
json compound(const std::string& text) {
  auto j = json::parse(text, nullptr, false);
  return j.is_object() ? j : json::object();
}

std::optional<double> auto_score(const json& q, const std::string& answer) {
  if (is_subjective(q)) return std::nullopt;
  const double pts = points(q);
  const auto tipo = tipo_of(q);
  // A blank key earns 0 even for a blank answer; otherwise the key " B " matches the answer "b".
  if (tipo == "multipla") {
    const auto it = q.find("resposta_correta");
    if (it == q.end() || !it->is_string() || norm(it->get<std::string>()).empty()) return 0.0;
    return norm(answer) == norm(it->get<std::string>()) ? pts : 0.0;
  }
  // Both the key and the answer must be one of the four true/false words; anything else earns 0.
  if (tipo == "verdadeiro_falso") {
    const auto it = q.find("resposta_correta");
    bool key = false, given = false;
    if (it == q.end() || !true_false(item_text(*it), key) || !true_false(answer, given)) return 0.0;
    return key == given ? pts : 0.0;
  }
  // Parsed once for the compound kinds below; an unknown tipo leaves the result unused.
  const auto answers = compound(answer);
  if (tipo == "multipla_vf") {
    const auto& key = list_field(q, "respostas_vf");
    // The item count is the longer of opcoes and the key, and a missing or non-boolean key entry
    // means false. With 3 options, key [true,false] and answers {"0":"V","1":"F","2":"F"}, all
    // three are right and the answer earns the full points.
    const auto n = std::max(list_field(q, "opcoes").size(), key.size());
    return pts * share(n, answers, [&](std::size_t i, const std::string& a) {
             bool given = false;
             const bool k = i < key.size() && key[i].is_boolean() && key[i].get<bool>();
             return true_false(a, given) && given == k;
           });
  }
  // classificacao checks each opcoes item against respostas_classificacao, while associar_coluna
  // expects left item i to be answered with right entry i in stored order. A blank answer is never
  // right: with 6 points, 3 items and 2 right, the answer earns 4.
  if (tipo == "associar_coluna" || tipo == "classificacao") {
    const auto& key = list_field(q, tipo == "classificacao" ? "respostas_classificacao" : "colunas_direita");
    const auto& items = list_field(q, tipo == "classificacao" ? "opcoes" : "colunas_esquerda");
    return pts * share(items.size(), answers, [&](std::size_t i, const std::string& a) {
             return i < key.size() && key[i].is_string() && !norm(a).empty() &&
                    norm(a) == norm(key[i].get<std::string>());
           });
  }
  // A kind this version does not know: no key to grade against.
  return 0.0;
}

// A null list gives an empty list; each failed check calls fail_invalid with the question's
// 1-based position in the message.
json normalize(const json& questions) {
  if (questions.is_null()) return json::array();
  if (!questions.is_array()) fail_invalid("O campo questoes deve ser uma lista.");
  json out = json::array();
  int pos = 0;
  for (const auto& in : questions) {
    ++pos;
    const auto where = " (questão " + std::to_string(pos) + ").";
    if (!in.is_object()) fail_invalid("Cada questão deve ser um objeto" + where);
    // A copy, so the caller's input is left unchanged.
    json q = in;
    if (q.contains("enunciado") && !q["enunciado"].is_null() && !q["enunciado"].is_string())
      fail_invalid("O enunciado deve ser um texto" + where);
    if (q.contains("tipo") && !q["tipo"].is_null() && !q["tipo"].is_string())
      fail_invalid("O tipo deve ser um texto" + where);
    // Missing or null points are stored as 0; zero is allowed, while negative, non-finite or
    // non-numeric points are rejected.
    if (!q.contains("pontos") || q["pontos"].is_null()) {
      q["pontos"] = 0;
    } else if (!q["pontos"].is_number() || !std::isfinite(q["pontos"].get<double>()) ||
               q["pontos"].get<double>() < 0) {
      fail_invalid("Os pontos devem ser um número maior ou igual a zero" + where);
    }
    // Null list fields are skipped and left null, except opcoes, which becomes [] below.
    for (const char* key : kTextLists) {
      if (!q.contains(key) || q[key].is_null()) continue;
      if (!q[key].is_array()) fail_invalid(std::string("O campo ") + key + " deve ser uma lista" + where);
      for (const auto& v : q[key])
        if (!v.is_string()) fail_invalid(std::string("O campo ") + key + " deve listar textos" + where);
    }
    // Booleans only, because multipla_vf counts any non-boolean key entry as false.
    if (q.contains("respostas_vf") && !q["respostas_vf"].is_null()) {
      if (!q["respostas_vf"].is_array()) fail_invalid("O gabarito V/F deve ser uma lista" + where);
      for (const auto& v : q["respostas_vf"])
        if (!v.is_boolean()) fail_invalid("O gabarito V/F deve listar verdadeiro ou falso" + where);
    }
    if (!q.contains("opcoes") || q["opcoes"].is_null()) q["opcoes"] = json::array();
    // Overwrites any ordem_original the editor sent.
    q["ordem_original"] = pos;
    out.push_back(std::move(q));
  }
  return out;
}

// Non-objects come back unchanged, and erasing an absent key is harmless.
json without_keys(const json& question) {
  if (!question.is_object()) return question;
  json q = question;
  for (const char* key : kKeyFields) q.erase(key);
  if (q.contains("colunas_direita") && q["colunas_direita"].is_array()) {
    auto right = q["colunas_direita"].get<std::vector<json>>();
    // The right column is sorted by normalized text, so its order no longer reveals which left
    // item it matches. The stable sort keeps equal texts in stored order, and grading still reads
    // the stored order, not this copy.
    std::stable_sort(right.begin(), right.end(), [](const json& a, const json& b) {
      return norm(item_text(a)) < norm(item_text(b));
    });
    q["colunas_direita"] = right;
  }
  return q;
}

// Anything but a list gives an empty list.
json without_keys_all(const json& questions) {
  json out = json::array();
  if (questions.is_array())
    for (const auto& q : questions) out.push_back(without_keys(q));
  return out;
}

// Keys must be plain decimal positions: a non-numeric key, a key with trailing text or one too
// large for stoul is skipped silently. A mark is re-keyed by its parsed position, so "01" is
// stored as "1".
json checked_marks(const json& questions, const json& marks) {
  if (marks.is_null()) return json::object();
  if (!marks.is_object()) fail_invalid("O campo notas_subjetivas deve ser um objeto.");
  json out = json::object();
  for (const auto& [key, value] : marks.items()) {
    std::size_t pos = 0;
    try {
      std::size_t used = 0;
      pos = std::stoul(key, &used);
      if (used != key.size()) continue;
    } catch (const std::exception&) {
      continue;
    }
    // Marks for positions beyond the list or for objective questions are dropped, not rejected.
    if (pos >= questions.size() || !is_subjective(questions[pos])) continue;
    if (!value.is_number() || !std::isfinite(value.get<double>()))
      fail_invalid("Cada nota deve ser um número (questão " + std::to_string(pos + 1) + ").");
    const double v = value.get<double>();
    const double most = max_subjective_mark(questions[pos]);
    // The 1e-9 slack accepts float noise: on a question with 0 points (most 10), a mark of
    // 10.0000000001 passes and is stored as given.
    if (v < 0 || v > most + 1e-9)
      fail_invalid("A nota da questão " + std::to_string(pos + 1) + " deve estar entre 0 e " +
                   nlohmann::json(most).dump() + ".");
    out[std::to_string(pos)] = v;
  }
  return out;
}

std::vector<std::string> to_texts(const json& questions) {
  std::vector<std::string> out;
  for (const auto& q : questions) out.push_back(q.dump());
  return out;
}

// An unparseable text is pushed as a discarded value rather than throwing, which keeps positions
// aligned with the answers.
json from_texts(const std::vector<std::string>& texts) {
  json out = json::array();
  for (const auto& t : texts) out.push_back(json::parse(t, nullptr, false));
  return out;
}

// Stored texts are taken to be dumps of normalized questions; with_keys decides whether they pass
// through as raw text or are stripped first.
void write_questions(JsonWriter& w, const std::vector<std::string>& texts, bool with_keys) {
  w.begin_array();
  for (const auto& t : texts) {
    // The server wrote each text as the dump of a checked question, so it is
    // already the answer's text; only the members' copy needs parsing.
    if (with_keys) w.raw(t);
    else w.value(without_keys(json::parse(t, nullptr, false)));
  }
  w.end_array();
}

// A non-object gives no marks; keys are taken as they are, without the position checks of
// checked_marks.
Marks marks_of(const json& marks) {
  Marks out;
  if (!marks.is_object()) return out;
  for (const auto& [key, value] : marks.items())
    if (value.is_number()) out[key] = value.get<double>();
  return out;
}

json marks_json(const Marks& marks) {
  json out = json::object();
  for (const auto& [key, value] : marks) out[key] = value;
  return out;
}

// Answers line up with questions by position, and a missing answer counts as "". An objective
// score is added even if a mark exists for that position; a subjective question adds its numeric
// mark, or adds nothing and flags awaits_reviewer.
Grade grade(const json& questions, const std::vector<std::string>& answers, const json& marks,
            double nota_maxima) {
  Grade g;
  double sum = 0;
  for (std::size_t i = 0; i < questions.size(); ++i) {
    const std::string answer = i < answers.size() ? answers[i] : std::string();
    if (const auto s = auto_score(questions[i], answer)) {
      sum += *s;
      continue;
    }
    const auto it = marks.find(std::to_string(i));
    if (it != marks.end() && it->is_number()) sum += it->get<double>();
    else g.awaits_reviewer = true;
  }
  // The cap applies only when nota_maxima is positive; zero or negative means no cap.
  if (nota_maxima > 0) sum = std::min(sum, nota_maxima);
  // Rounds to two decimals: 7.456 becomes 745.6, rounds to 746, and gives 7.46.
  g.nota = std::round(sum * 100) / 100;
  return g;
}

}  // namespace quarvo::questions
