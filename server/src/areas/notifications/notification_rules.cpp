/*
 * Turns notification requests into checked values. A publish body becomes a draft, with type,
 * priority and target defaulted and matched against fixed lists, and its form questions
 * normalised. A form's answers are matched against the stored questions. Every refusal goes
 * through fail_invalid with a message that numbers questions and answers from 1.
 */
#include "areas/notifications/notification_rules.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/api_error.h"
#include "core/roles.h"
#include "http/json_io.h"
#include "util/text.h"

namespace quarvo::areas::notifications {
namespace {

using nlohmann::json;

constexpr std::array<std::string_view, 6> kTypes = {"aviso", "evento", "formulario", "prazo", "urgente", "info"};
constexpr std::array<std::string_view, 4> kPriorities = {"baixa", "normal", "alta", "critica"};
// Counted in UTF-8 characters by utf8_length, not in bytes.
constexpr std::size_t kMaxOptionChars = 120;

template <std::size_t N>
bool one_of(const std::array<std::string_view, N>& allowed, std::string_view value) {
  return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

// A trimmed one-line field; absent, null or blank gives `fallback`.
std::string choice(const json& body, const char* key, const char* fallback) {
  auto value = text::trim(http::line_or_empty(body, key, 40));
  // Matching later is exact and case-sensitive: "  Alta " is trimmed to "Alta", which one_of then
  // rejects.
  return value.empty() ? fallback : value;
}

std::string numbered(const char* before, std::size_t position, const char* after) {
  // Positions are 0-based indexes shown from 1: position 0 gives "A pergunta 1 …".
  return before + std::to_string(position + 1) + after;
}

json read_options(const json& question, std::size_t position) {
  json out = json::array();
  const auto it = question.find("opcoes");
  // An absent or null list gives no options.
  if (it == question.end() || it->is_null()) return out;
  if (!it->is_array()) fail_invalid(numbered("As opções da pergunta ", position, " devem vir em uma lista."));
  for (const auto& option : *it) {
    if (!option.is_string()) fail_invalid(numbered("As opções da pergunta ", position, " devem ser textos."));
    const auto text = text::trim(option.get<std::string>());
    if (text.empty()) continue;  // a blank line left in the editor is no choice
    if (http::utf8_length(text) > kMaxOptionChars || http::has_control_char(text))
      fail_invalid(numbered("Cada opção da pergunta ", position, " deve ser uma linha de até 120 caracteres."));
    // Duplicates are compared after trimming, so " Sim" and "Sim" clash.
    if (std::find(out.begin(), out.end(), text) != out.end())
      fail_invalid(numbered("A pergunta ", position, " repete uma opção."));
    out.push_back(text);
  }
  // The count is checked after blanks are dropped, so blank lines never count toward the limit.
  if (out.size() > kMaxOptions) fail_invalid(numbered("A pergunta ", position, " aceita no máximo 12 opções."));
  return out;
}

json read_question(const json& question, std::size_t position) {
  if (!question.is_object()) fail_invalid(numbered("A pergunta ", position, " deve ser um objeto."));
  const auto text = text::trim(http::line_or_empty(question, "pergunta", http::kMaxTitleChars));
  if (text.empty()) fail_invalid(numbered("Escreva o texto da pergunta ", position, "."));
  auto options = read_options(question, position);
  // Options alone are enough to make a choice question: the page may send no kind.
  auto kind = text::trim(http::line_or_empty(question, "tipo", 40));
  // For example, {"pergunta": "X", "opcoes": ["a", "b"]} becomes alternativa, and the same
  // question with no options becomes texto.
  if (kind.empty()) kind = options.empty() ? "texto" : "alternativa";
  if (kind != "alternativa" && kind != "verdadeiro_falso" && kind != "texto")
    fail_invalid(numbered("Tipo inválido na pergunta ", position, ": use alternativa, verdadeiro_falso ou texto."));
  if (kind == "alternativa" && options.size() < 2)
    fail_invalid(numbered("A pergunta ", position, " precisa de pelo menos duas opções."));
  // Options are kept only for alternativa: a verdadeiro_falso question sent with options is stored
  // with an empty list.
  if (kind != "alternativa") options = json::array();
  return {{"pergunta", text}, {"tipo", kind}, {"opcoes", options}};
}

json read_questions(const json& body) {
  const auto it = body.find("questoes");
  if (it == body.end() || it->is_null()) return json::array();
  if (!it->is_array()) fail_invalid("As perguntas devem vir em uma lista.");
  // The size is checked before any question is read, so an oversized list fails as a whole.
  if (it->size() > kMaxQuestions) fail_invalid("Uma notificação aceita no máximo 20 perguntas.");
  json out = json::array();
  for (std::size_t i = 0; i < it->size(); ++i) out.push_back(read_question((*it)[i], i));
  return out;
}

// The choices a non-empty answer must be one of; empty for free text.
std::vector<std::string> choices_of(const json& question) {
  const auto kind = question.value("tipo", std::string());
  // Fixed choices, the exact words that read_answers compares answers to.
  if (kind == "verdadeiro_falso") return {"Verdadeiro", "Falso"};
  if (kind != "alternativa") return {};
  std::vector<std::string> out;
  for (const auto& o : question.value("opcoes", json::array()))
    if (o.is_string()) out.push_back(o.get<std::string>());
  return out;
}

}  // namespace

bool is_notification_manager(std::string_view funcao) {
  return roles::has_any(funcao, {"diretor", "administrador master", "de clube"});
}

NotificationDraft read_notification(const json& body) {
  NotificationDraft d;
  d.titulo = text::trim(http::line_or_empty(body, "titulo", http::kMaxTitleChars));
  if (d.titulo.empty()) fail_invalid("Informe o título da notificação.");
  d.mensagem = text::trim(http::text_or_empty(body, "mensagem", http::kMaxLongTextChars));
  if (d.mensagem.empty()) fail_invalid("Escreva a mensagem da notificação.");
  d.tipo = choice(body, "tipo", "aviso");
  if (!one_of(kTypes, d.tipo))
    fail_invalid("Tipo de notificação inválido: use aviso, evento, formulario, prazo, urgente ou info.");
  d.prioridade = choice(body, "prioridade", "normal");
  if (!one_of(kPriorities, d.prioridade)) fail_invalid("Prioridade inválida: use baixa, normal, alta ou critica.");
  d.alvo = choice(body, "alvo", "clube");
  if (d.alvo != "clube" && d.alvo != "unidade") fail_invalid("Destino inválido: use clube ou unidade.");
  // The page sends `unidade`, empty, for the whole club too; it only counts for a unit.
  const auto unidade = text::trim(http::line_or_empty(body, "unidade", http::kMaxNameChars));
  // For alvo clube the unit sent is dropped, blank or not.
  if (d.alvo == "unidade") {
    if (unidade.empty()) fail_invalid("Informe a unidade que receberá a notificação.");
    d.unidade = unidade;
  }
  d.questoes = read_questions(body);
  return d;
}

json read_answers(const json& body, const json& questoes) {
  const auto it = body.find("respostas");
  if (it == body.end() || !it->is_array()) fail_invalid("Envie as respostas em uma lista.");
  // There must be one answer per question, matched by index rather than by question text.
  if (it->size() != questoes.size()) fail_invalid("Envie uma resposta para cada pergunta da notificação.");
  json out = json::array();
  for (std::size_t i = 0; i < questoes.size(); ++i) {
    const auto& given = (*it)[i];
    if (!given.is_object()) fail_invalid(numbered("A resposta ", i, " deve ser um objeto."));
    const auto answer = text::trim(http::text_or_empty(given, "resposta", http::kMaxLongTextChars));
    const auto choices = choices_of(questoes[i]);
    // An empty answer passes for every kind, so a question may be left unanswered; a free-text
    // question accepts any text.
    if (!answer.empty() && !choices.empty() && std::find(choices.begin(), choices.end(), answer) == choices.end())
      fail_invalid(numbered("A resposta da pergunta ", i, " não está entre as opções."));
    // The question text is taken from the stored questions, not from the request.
    out.push_back({{"pergunta", questoes[i].value("pergunta", std::string())}, {"resposta", answer}});
  }
  return out;
}

bool read_interest(const std::optional<std::string>& value) {
  // Only the exact strings match: "1", "TRUE" or nullopt fall through to fail_invalid.
  if (value == "true") return true;
  if (value == "false") return false;
  fail_invalid("Informe interessado=true ou interessado=false.");
}

}  // namespace quarvo::areas::notifications
