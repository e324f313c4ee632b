#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// What a notice, its attached questions and a member's answers must look like
// before anything is stored. Every reader throws ApiError 422 with a Portuguese
// `detail` on bad input.
namespace quarvo::areas::notifications {

// Who may publish and remove notices.
bool is_notification_manager(std::string_view funcao);

// At most this many questions on one notice, and options on one question.
inline constexpr std::size_t kMaxQuestions = 20;
inline constexpr std::size_t kMaxOptions = 12;

struct NotificationDraft {
  std::string titulo;
  std::string mensagem;
  std::string tipo = "aviso";
  std::string prioridade = "normal";
  std::string alvo = "clube";  // "clube" or "unidade"
  std::string unidade;         // the typed unit name, with `alvo` "unidade"
  // As stored: a list of {pergunta, tipo, opcoes}, `tipo` one of "alternativa",
  // "verdadeiro_falso" and "texto".
  nlohmann::json questoes = nlohmann::json::array();
};

NotificationDraft read_notification(const nlohmann::json& body);

// The answers of a POST .../responder body, checked against the notice's stored
// questions: one per question, in order; an empty answer is allowed, any other
// must be one of the question's choices. Gives them as stored, a list of
// {pergunta, resposta} whose `pergunta` is the notice's own text.
nlohmann::json read_answers(const nlohmann::json& body, const nlohmann::json& questoes);

// The `interessado` query parameter: "true" or "false"; anything else is a 422.
bool read_interest(const std::optional<std::string>& value);

}  // namespace quarvo::areas::notifications
