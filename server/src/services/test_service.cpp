/*
 * Handles a club's specialty tests: listing, detail, creating, editing, deleting, releasing now or
 * at a set minute, a single submission with automatic grading, and reviewer correction. Tests are
 * reached only through club_test or require_club, so the actor's club scopes every read and write.
 * A test is open when its `liberado` flag is set, or when its date and time, written as
 * "YYYY-MM-DD HH:MM" text, are not later than the server's local minute. list, detail and submit
 * work this out on each request. Answers are stored as one text per question. At submit,
 * questions::grade with no marks decides whether the score is final or waits for a reviewer, and
 * correct merges the reviewer's marks and grades again.
 */
#include "services/test_service.h"

#include <algorithm>
#include <ctime>
#include <regex>

#include "services/api_error.h"
#include "services/questions.h"
#include "services/roles.h"
#include "store/sqlite_db.h"
#include "util/dates.h"
#include "util/text.h"

namespace quarvo {
namespace {

using nlohmann::json;

std::int64_t require_club(const store::MemberRecord& actor) {
  if (!actor.clube_id) fail_forbidden("Você ainda não faz parte de um clube.");
  return *actor.clube_id;
}

// Used both for the actor's own answer in detail and for every answer in the reviewer listing.
json own_answer_json(const store::TestAnswerRecord& a) {
  return {{"matricula", a.matricula},
          {"nome", a.nome},
          {"unidade", a.unidade},
          {"respostas", a.respostas},
          {"nota", a.nota ? json(*a.nota) : json()},
          {"status_correcao", a.status_correcao},
          {"corrigido", a.corrigido},
          {"observacao", a.observacao}};
}

// One text per stored value. submit stores exactly one value per question, so the positions line
// up with the question indices.
std::vector<std::string> answer_texts(const store::TestAnswerRecord& a) {
  std::vector<std::string> out;
  for (const auto& v : a.respostas) out.push_back(questions::answer_text(v));
  return out;
}

// Builds a test from a request body. Either name fills the other when left blank, for example only
// `especialidade` given copies it into `nome_teste`. Both blank are refused. Missing fields keep
// the TestRecord defaults.
store::TestRecord test_from_body(const json& body) {
  store::TestRecord t;
  const auto text_field = [&](const char* key) -> std::string {
    const auto it = body.find(key);
    if (it == body.end() || it->is_null()) return {};
    if (!it->is_string()) fail_invalid(std::string("O campo ") + key + " deve ser um texto.");
    return text::trim(it->get<std::string>());
  };
  t.especialidade = text_field("especialidade");
  t.nome_teste = text_field("nome_teste");
  if (t.especialidade.empty()) t.especialidade = t.nome_teste;
  if (t.nome_teste.empty()) t.nome_teste = t.especialidade;
  if (t.especialidade.empty()) fail_invalid("Informe o nome da especialidade ou do teste.");
  if (const auto it = body.find("nota_maxima"); it != body.end() && !it->is_null()) {
    if (!it->is_number() || it->get<double>() <= 0) fail_invalid("A nota máxima deve ser um número maior que zero.");
    t.nota_maxima = it->get<double>();
  }
  if (const auto it = body.find("liberado"); it != body.end() && !it->is_null()) {
    if (!it->is_boolean()) fail_invalid("O campo liberado deve ser verdadeiro ou falso.");
    t.liberado = it->get<bool>();
  }
  t.questoes = questions::normalize(body.contains("questoes") ? body["questoes"] : json());
  return t;
}

}  // namespace

// Same role words as task reviewers. Counselors may read and correct answers.
bool is_test_reviewer(std::string_view funcao) {
  return roles::has_any(funcao, {"conselheiro", "diretor", "administrador master", "de clube"});
}

// Differs from the task admin list by also accepting "direção". Only these roles may create, edit,
// delete, release or schedule tests.
bool is_test_admin(std::string_view funcao) {
  return roles::has_any(funcao, {"diretor", "administrador master", "secretário de clube",
                                 "secretario de clube", "tesoureiro de clube", "almoxarife de clube",
                                 "direção"});
}

// The flag wins. With no date the test stays closed. Otherwise the text comparison works because
// both sides are zero-padded in the same format. Example: day D with hour "14:30" opens once now
// reads D 14:30, and day D with no hour opens at D 00:00.
bool released(bool liberado, const std::string& data, const std::string& hora, const std::string& now) {
  if (liberado) return true;
  if (data.empty()) return false;
  return data + " " + (hora.empty() ? std::string("00:00") : hora) <= now;
}

// Uses the server's local time to the minute, in the same format that released compares against.
std::string local_now_minute() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
  return buf;
}

// Looks the test up by the actor's club and id only. Role and release checks are left to the
// callers.
store::TestRecord TestService::club_test(const store::MemberRecord& actor, std::int64_t id) {
  const auto t = store_.tests().find(require_club(actor), id);
  if (!t) fail_not_found("Teste não encontrado.");
  return *t;
}

namespace {

// total_questoes always gives the real count, even when the question list is hidden. `liberado`
// reports the computed open state, not the stored flag.
json test_json(const store::TestRecord& t, const store::MemberRecord& actor,
               const std::vector<store::TestAnswerRecord>& answers, bool open) {
  const bool admin = is_test_admin(actor.funcao);
  const auto own = std::find_if(answers.begin(), answers.end(),
                                [&](const auto& a) { return a.matricula == actor.matricula; });
  // Members see the questions of an open test only, and never its answer keys.
  json qs = admin ? t.questoes : (open ? questions::without_keys_all(t.questoes) : json::array());
  return {{"id_teste", t.id},
          {"id", t.id},
          {"especialidade", t.especialidade},
          {"nome_teste", t.nome_teste},
          {"nota_maxima", t.nota_maxima},
          {"liberado", open},
          {"data_liberacao", t.data_liberacao.empty() ? json() : json(t.data_liberacao)},
          {"hora_liberacao", t.hora_liberacao.empty() ? json() : json(t.hora_liberacao)},
          {"questoes", qs},
          {"total_questoes", t.questoes.size()},
          {"nota", own != answers.end() && own->nota ? json(*own->nota) : json()},
          {"respondido", own != answers.end()},
          {"total_respostas", is_test_reviewer(actor.funcao) ? answers.size()
                                                             : (own != answers.end() ? 1u : 0u)},
          {"criado_via", t.criado_via},
          {"deletado", false}};
}

}  // namespace

json TestService::list(const store::MemberRecord& actor) {
  // One reading of the clock serves the whole list, so every test is judged at the same minute.
  // Closed tests are still listed, without their questions.
  const auto now = local_now_minute();
  json out = json::array();
  for (const auto& t : store_.tests().list(require_club(actor))) {
    const bool open = released(t.liberado, t.data_liberacao, t.hora_liberacao, now);
    out.push_back(test_json(t, actor, store_.tests().answers(t.id), open));
  }
  return {{"testes", out}};
}

json TestService::detail(const store::MemberRecord& actor, std::int64_t id) {
  const auto t = club_test(actor, id);
  const bool open = released(t.liberado, t.data_liberacao, t.hora_liberacao, local_now_minute());
  // Admins may open a test before it is released.
  if (!open && !is_test_admin(actor.funcao)) fail_forbidden("Este teste ainda não foi liberado.");
  const auto answers = store_.tests().answers(t.id);
  auto j = test_json(t, actor, answers, open);
  // `minha_resposta` appears only when the actor has answered.
  for (const auto& a : answers)
    if (a.matricula == actor.matricula) j["minha_resposta"] = own_answer_json(a);
  return {{"teste", j}};
}

void TestService::create(const store::MemberRecord& actor, const json& body) {
  const auto clube_id = require_club(actor);
  // Creating needs an admin role, while for tasks a reviewer role is enough.
  if (!is_test_admin(actor.funcao)) fail_forbidden("Seu cargo não permite criar testes.");
  auto t = test_from_body(body);
  t.clube_id = clube_id;
  t.criado_por = actor.matricula;
  store_.tests().insert(t);
}

void TestService::update(const store::MemberRecord& actor, std::int64_t id, const json& body) {
  if (!is_test_admin(actor.funcao)) fail_forbidden("Seu cargo não permite editar testes.");
  // The role check comes first. The replacement keeps the id and club of the stored test, whatever
  // the body says.
  const auto old = club_test(actor, id);
  auto t = test_from_body(body);
  t.id = old.id;
  t.clube_id = old.clube_id;
  store_.tests().update(t);
}

void TestService::remove(const store::MemberRecord& actor, std::int64_t id) {
  if (!is_test_admin(actor.funcao)) fail_forbidden("Seu cargo não permite excluir testes.");
  const auto t = club_test(actor, id);
  store_.tests().remove(t.clube_id, t.id);
}

void TestService::release(const store::MemberRecord& actor, std::int64_t id) {
  if (!is_test_admin(actor.funcao)) fail_forbidden("Seu cargo não permite liberar testes.");
  const auto t = club_test(actor, id);
  // Sets the flag and keeps the stored date and hour as they are.
  store_.tests().set_release(t.clube_id, t.id, true, t.data_liberacao, t.hora_liberacao);
}

void TestService::schedule(const store::MemberRecord& actor, std::int64_t id, const std::string& data,
                           const std::string& hora) {
  if (!is_test_admin(actor.funcao)) fail_forbidden("Seu cargo não permite programar testes.");
  const auto t = club_test(actor, id);
  const auto day = dates::parse_date(data);
  // Accepts "07:05" and "23:59", but not "7:05" or "24:00".
  static const std::regex kTime("([01][0-9]|2[0-3]):[0-5][0-9]");
  if (!day || !std::regex_match(hora, kTime)) fail_invalid("Informe a data e o horário.");
  // The test stays closed until its moment; a moment already past opens it at once.
  store_.tests().set_release(t.clube_id, t.id, false, *day, hora);
}

json TestService::submit(const store::MemberRecord& actor, std::int64_t id, const json& answers) {
  const auto t = club_test(actor, id);
  // Release is checked at the current minute, so a scheduled test refuses submissions until its
  // moment.
  if (!released(t.liberado, t.data_liberacao, t.hora_liberacao, local_now_minute()))
    fail_forbidden("Este teste ainda não foi liberado.");
  if (!answers.is_array()) fail_invalid("Envie a lista de respostas do teste.");
  // A shorter list is padded with empty texts. Example: five questions and three answers store two
  // empty answers at the end.
  if (answers.size() > t.questoes.size()) fail_invalid("Há mais respostas que questões neste teste.");
  store::TestAnswerRecord a;
  a.teste_id = t.id;
  a.matricula = actor.matricula;
  for (std::size_t i = 0; i < t.questoes.size(); ++i)
    a.respostas.push_back(i < answers.size() ? questions::answer_text(answers[i]) : std::string());
  // If nothing waits for a reviewer, the score is final now. Otherwise status_correcao and
  // corrigido keep the record defaults and no score is set.
  const auto g = questions::grade(t.questoes, answer_texts(a), json::object(), t.nota_maxima);
  if (!g.awaits_reviewer) {
    a.nota = g.nota;
    a.status_correcao = "corrigido";
    a.corrigido = true;
  }
  // A second submission by the same member breaks the store's uniqueness constraint and comes back
  // as a conflict.
  try {
    store_.tests().insert_answer(a);
  } catch (const store::ConstraintError&) {
    fail_conflict("Você já respondeu este teste. Ele só pode ser respondido uma vez.");
  }
  // The score is null while the answer waits for a reviewer.
  return {{"nota", a.nota ? json(*a.nota) : json()}, {"status_correcao", a.status_correcao}};
}

json TestService::responses(const store::MemberRecord& actor, std::int64_t id) {
  // The role is checked before the test is loaded, so a non-reviewer is refused even for a missing
  // test.
  if (!is_test_reviewer(actor.funcao)) fail_forbidden("Seu cargo não permite ver as respostas.");
  const auto t = club_test(actor, id);
  json list = json::array();
  for (const auto& a : store_.tests().answers(t.id)) list.push_back(own_answer_json(a));
  return {{"respostas", list},
          {"questoes", is_test_admin(actor.funcao) ? t.questoes : questions::without_keys_all(t.questoes)}};
}

void TestService::correct(const store::MemberRecord& actor, std::int64_t id, std::int64_t matricula,
                          const json& body) {
  if (!is_test_reviewer(actor.funcao)) fail_forbidden("Seu cargo não permite corrigir testes.");
  const auto t = club_test(actor, id);
  // The answer is found by the member's number within this test, not by record id as task grading
  // does.
  const auto a = store_.tests().answer_of(t.id, matricula);
  if (!a) fail_not_found("Resposta não encontrada.");
  std::string observacao;
  // A missing or null `observacao` is passed on as empty text. A present one is kept untrimmed.
  if (const auto it = body.find("observacao"); it != body.end() && !it->is_null()) {
    if (!it->is_string()) fail_invalid("O campo observacao deve ser um texto.");
    observacao = it->get<std::string>();
  }
  auto marks = a->notas_subjetivas;
  // New marks are checked and merged over the stored ones key by key, then the whole score is
  // worked out again and saved with the grader's number.
  const auto fresh = questions::checked_marks(t.questoes, body.value("notas_subjetivas", json()));
  for (const auto& [k, v] : fresh.items()) marks[k] = v;
  const auto g = questions::grade(t.questoes, answer_texts(*a), marks, t.nota_maxima);
  store_.tests().grade_answer(a->id, marks, g.nota, observacao, actor.matricula);
}

}  // namespace quarvo
