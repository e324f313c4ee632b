/*
 * Wires the specialty test HTTP routes to SpecialtyTestService. The generic item routes sit under
 * /tests with read_test as their body reader, and club routes submit, list responses, grade,
 * release and schedule a test. The read_* helpers turn request bodies into service inputs and
 * refuse malformed or oversized values through fail_invalid before the service runs.
 */
#include <string>

#include "areas/specialty_tests/specialty_test_area.h"
#include "areas/specialty_tests/specialty_test_service.h"
#include "areas/specialty_tests/sql_specialty_test_store.h"
#include "core/api_error.h"
#include "core/questions.h"
#include "http/item_routes.h"

namespace quarvo::areas::specialty_tests {
namespace {

using http::body_object;
using http::body_or_empty;
using http::id_of;
using http::Method;
using http::send_json;
using nlohmann::json;

SpecialtyTestInput read_test(const json& body) {
  SpecialtyTestInput in;
  in.especialidade = http::trimmed_line(body, "especialidade", http::kMaxTitleChars);
  in.nome_teste = http::trimmed_line(body, "nome_teste", http::kMaxTitleChars);
  in.nota_maxima = http::opt_nota_maxima(body);
  // liberado is optional: when absent or null the input keeps its default, and any value that is
  // not a boolean is refused.
  if (const auto it = body.find("liberado"); it != body.end() && !it->is_null()) {
    if (!it->is_boolean()) fail_invalid("O campo liberado deve ser verdadeiro ou falso.");
    in.liberado = it->get<bool>();
  }
  // Without questoes the input carries a JSON null; either way the nested texts are checked
  // against kMaxLongTextChars.
  in.questoes = body.contains("questoes") ? body["questoes"] : json();
  http::check_nested_texts(in.questoes, "questoes", http::kMaxLongTextChars);
  return in;
}

// The body of a submission is a bare JSON list: one answer per question, in order.
std::vector<std::string> read_submission(const std::string& body) {
  // Parsing without exceptions yields a discarded value for bad JSON, which is refused on the next
  // line.
  const auto answers = json::parse(body, nullptr, false);
  if (answers.is_discarded()) fail_invalid("O corpo da requisição não é um JSON válido.");
  if (!answers.is_array()) fail_invalid("Envie a lista de respostas do teste.");
  std::vector<std::string> out;
  // Each element is converted by answer_text and limited to kMaxLongTextChars; an empty list
  // passes.
  for (const auto& v : answers) {
    out.push_back(questions::answer_text(v));
    if (http::utf8_length(out.back()) > http::kMaxLongTextChars)
      fail_invalid("Cada resposta aceita no máximo " + std::to_string(http::kMaxLongTextChars) + " caracteres.");
  }
  return out;
}

CorrectionInput read_correction(const json& body) {
  CorrectionInput in;
  const auto matricula = http::opt_matricula(body, "matricula");
  // The matricula names whose submission is graded; notas_subjetivas becomes null when absent.
  if (!matricula) fail_invalid("Informe a matrícula da resposta.");
  in.matricula = *matricula;
  in.notas_subjetivas = body.value("notas_subjetivas", json());
  in.observacao = http::text_or_empty(body, "observacao", http::kMaxLongTextChars);
  return in;
}

void add_routes(http::Routes& routes, SpecialtyTestService& service) {
  const std::string item = "/tests/{id}";
  http::add_item_routes(routes, service, "/tests", read_test);

  routes.club(Method::post, item + "/submit",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                send_json(res, 200, service.submit(actor, id_of(req), read_submission(req.body)));
              });

  routes.club(Method::get, item + "/responses",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                send_json(res, 200, service.responses(actor, id_of(req), http::page_of(req)));
              });

  routes.club(Method::post, item + "/corrigir",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                service.correct(actor, id_of(req), read_correction(body_object(req)));
                send_json(res, 200, {{"ok", true}});
              });

  routes.club(Method::post, item + "/liberar",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                body_or_empty(req);
                service.release(actor, id_of(req));
                send_json(res, 200, {{"ok", true}});
              });

  routes.club(Method::post, item + "/programar-liberacao",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                body_or_empty(req);
                // The date and time come from request parameters, not from the body; httplib gives
                // an empty string for a missing parameter.
                service.schedule(actor, id_of(req), req.get_param_value("data_liberacao"),
                                 req.get_param_value("hora_liberacao"));
                send_json(res, 200, {{"ok", true}});
              });
}

void register_area(app::Registry& reg) {
  // keep takes ownership; the store is kept before the service that refers to it.
  auto& store = reg.keep(std::make_unique<SqlSpecialtyTestStore>(reg.db()));
  add_routes(reg.api(), reg.keep(std::make_unique<SpecialtyTestService>(store)));
}

}  // namespace

// Names the area together with its migrations, route registration and demo seeding.
app::Area area() { return {"specialty_tests", migrations(), register_area, seed_demo}; }

}  // namespace quarvo::areas::specialty_tests
