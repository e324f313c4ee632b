/*
 * Wires the tasks area into the HTTP API. JSON bodies are read and length-checked here into
 * TaskInput, AnswerInput and GradeInput, and every rule about who may do what is left to
 * TaskService. The generic item routes get the service and read_task, and five more club routes
 * cover answering, the single edit, handing in, listing answers and grading. register_area makes
 * the registry keep the store and the service, which is what lets the route lambdas hold the
 * service by reference.
 */
#include <string>

#include "areas/tasks/sql_task_store.h"
#include "areas/tasks/task_area.h"
#include "areas/tasks/task_service.h"
#include "core/api_error.h"
#include "http/item_routes.h"

namespace quarvo::areas::tasks {
namespace {

using http::body_object;
using http::body_or_empty;
using http::id_of;
using http::Method;
using http::send_json;
using http::trimmed_text;
using nlohmann::json;

// A missing or null enviado_para leaves the list empty, which task_from_input turns into the whole
// club; entries that trim to nothing are dropped.
TaskInput read_task(const json& body) {
  TaskInput in;
  in.titulo = http::trimmed_line(body, "titulo", http::kMaxTitleChars);
  in.descricao = trimmed_text(body, "descricao", http::kMaxLongTextChars);
  in.prazo = http::trimmed_line(body, "prazo", http::kMaxShortTextChars);
  if (const auto it = body.find("enviado_para"); it != body.end() && !it->is_null()) {
    if (!it->is_array()) fail_invalid("O campo enviado_para deve ser uma lista.");
    for (const auto& d : *it) {
      if (!d.is_string()) fail_invalid("O campo enviado_para deve listar textos.");
      // Each entry is wrapped in a one-field object so the same trimming and length limit apply to
      // it.
      const auto name = http::trimmed_line({{"enviado_para", d}}, "enviado_para", http::kMaxNameChars);
      if (!name.empty()) in.enviado_para.push_back(name);
    }
  }
  // Absent questions become JSON null and are left to questions::normalize.
  in.questoes = body.contains("questoes") ? body["questoes"] : json();
  http::check_nested_texts(in.questoes, "questoes", http::kMaxLongTextChars);
  in.nota_maxima = http::opt_nota_maxima(body);
  return in;
}

// A question index sent as a number or as a text of digits; -1 otherwise.
std::int64_t question_index(const json& idx) {
  // Integers pass as they are. A text such as "2" gives 2, and stoll stops at the first non-digit,
  // so "2a" also gives 2. Text that does not parse, or is out of range, gives -1, which
  // TaskService::answer then refuses.
  if (idx.is_number_integer()) return idx.get<std::int64_t>();
  if (idx.is_string()) {
    try {
      return std::stoll(idx.get<std::string>());
    } catch (const std::exception&) {
    }
  }
  return -1;
}

// The answering member's matricula is never read from the body; the service takes it from the
// actor.
AnswerInput read_answer(const json& body) {
  AnswerInput in;
  in.resposta = http::text_or_empty(body, "resposta", http::kMaxLongTextChars);
  if (const auto it = body.find("respostas_questoes"); it != body.end() && !it->is_null()) {
    if (!it->is_array()) fail_invalid("O campo respostas_questoes deve ser uma lista.");
    for (const auto& e : *it) {
      if (!e.is_object()) fail_invalid("Cada resposta de questão deve ser um objeto.");
      auto answer = questions::answer_text(e.value("resposta", json()));
      // The length is counted in UTF-8 characters, after answer_text has turned the element into
      // text.
      if (http::utf8_length(answer) > http::kMaxLongTextChars)
        fail_invalid("Cada resposta aceita no máximo " + std::to_string(http::kMaxLongTextChars) + " caracteres.");
      in.respostas_questoes.push_back(
          {question_index(e.contains("questao_idx") ? e["questao_idx"] : json()), std::move(answer)});
    }
  }
  return in;
}

GradeInput read_grade(const json& body) {
  GradeInput in;
  // A missing or non-integer index leaves resposta_index empty, which TaskService::grade rejects.
  if (const auto it = body.find("resposta_index"); it != body.end() && it->is_number_integer())
    in.resposta_index = it->get<std::int64_t>();
  in.notas_subjetivas = body.value("notas_subjetivas", json());
  return in;
}

void add_routes(http::Routes& routes, TaskService& service) {
  const std::string item = "/tasks/{id}";
  http::add_item_routes(routes, service, "/tasks", read_task);

  routes.club(Method::post, item + "/response",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                // POST creates the answer and PUT uses the single edit; both go through
                // TaskService::answer, which picks the path by the edit flag.
                service.answer(actor, id_of(req), read_answer(body_object(req)), /*edit=*/false);
                send_json(res, 201, {{"ok", true}});
              });

  routes.club(Method::put, item + "/response",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                service.answer(actor, id_of(req), read_answer(body_object(req)), /*edit=*/true);
                send_json(res, 200, {{"ok", true}});
              });

  routes.club(Method::post, item + "/response/submit-for-review",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                body_or_empty(req);
                service.submit_for_review(actor, id_of(req));
                send_json(res, 200, {{"ok", true}});
              });

  routes.club(Method::get, item + "/responses",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                send_json(res, 200, service.responses(actor, id_of(req), http::page_of(req)));
              });

  routes.club(Method::post, item + "/response/grade",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                service.grade(actor, id_of(req), read_grade(body_object(req)));
                send_json(res, 200, {{"ok", true}});
              });
}

void register_area(app::Registry& reg) {
  // The store is kept first because the service is built over it.
  auto& store = reg.keep(std::make_unique<SqlTaskStore>(reg.db()));
  add_routes(reg.api(), reg.keep(std::make_unique<TaskService>(store)));
}

}  // namespace

// Bundles the area's name, migrations, route registration and demo seed.
app::Area area() { return {"tasks", migrations(), register_area, seed_demo}; }

}  // namespace quarvo::areas::tasks
