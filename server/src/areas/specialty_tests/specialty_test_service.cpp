/*
 * Implements the specialty-test service on top of a SpecialtyTestStore. Role checks decide who
 * builds and releases tests (admins) and who sees and grades submissions (reviewers). Each
 * operation on one test first loads it through club_test, scoped to the actor's club. Whether a
 * member can see or answer a test depends on released(), which compares the stored release date
 * and time as text against the server's current local minute. Automatic questions are graded once,
 * at submit. A later correction merges the reviewer's marks with earlier ones and regrades the
 * whole submission.
 */
#include "areas/specialty_tests/specialty_test_service.h"

#include <algorithm>
#include <ctime>
#include <regex>

#include "core/api_error.h"
#include "core/questions.h"
#include "core/roles.h"
#include "db/connection.h"
#include "util/dates.h"

namespace quarvo::areas::specialty_tests {
namespace {

using nlohmann::json;

// The shape shared by a member's own submission in detail and by the reviewers' list. A submission
// still awaiting a reviewer has no nota, so it is written as JSON null rather than 0.
json submission_json(const SubmissionRecord& a) {
  return {{"matricula", a.matricula},
          {"nome", a.nome},
          {"unidade", a.unidade},
          {"respostas", a.respostas},
          {"nota", a.nota ? json(*a.nota) : json()},
          {"status_correcao", a.status_correcao},
          {"corrigido", a.corrigido},
          {"observacao", a.observacao}};
}

// Builds the record to store from editor input. Fields the input leaves out keep the record's
// defaults: nota_maxima 10 and liberado false.
SpecialtyTestRecord test_from_input(const SpecialtyTestInput& in) {
  SpecialtyTestRecord t;
  t.especialidade = in.especialidade;
  t.nome_teste = in.nome_teste;
  // Either name fills in for the other. For example, especialidade "" with nome_teste "Nós" stores
  // "Nós" in both.
  if (t.especialidade.empty()) t.especialidade = t.nome_teste;
  if (t.nome_teste.empty()) t.nome_teste = t.especialidade;
  // After the two fallbacks, especialidade is empty only when both names were empty.
  if (t.especialidade.empty()) fail_invalid("Informe o nome da especialidade ou do teste.");
  // An absent nota_maxima keeps 10, while an explicit zero or negative value is rejected.
  if (in.nota_maxima) {
    if (*in.nota_maxima <= 0) fail_invalid("A nota máxima deve ser um número maior que zero.");
    t.nota_maxima = *in.nota_maxima;
  }
  if (in.liberado) t.liberado = *in.liberado;
  // Questions are normalized and then turned back into one JSON text per question, which is the
  // form the store keeps.
  t.questoes = questions::to_texts(questions::normalize(in.questoes));
  return t;
}

}  // namespace

// Roles such as "diretor" and "administrador master" appear in both lists and may both edit and
// grade. Roles found only in the admin list, such as the club secretary, may edit tests but not
// read submissions.
bool is_test_reviewer(std::string_view funcao) {
  return roles::has_any(funcao, {"conselheiro", "diretor", "administrador master", "de clube"});
}

// Both spellings of the secretary role are listed, with and without the accent.
bool is_test_admin(std::string_view funcao) {
  return roles::has_any(funcao, {"diretor", "administrador master", "secretário de clube",
                                 "secretario de clube", "tesoureiro de clube", "almoxarife de clube",
                                 "direção"});
}

// Plain string comparison is correct only because both sides are zero-padded "YYYY-MM-DD HH:MM".
// For example, hora "09:30" on today's date against a now of "10:00" on the same date gives "...
// 09:30" <= "... 10:00", so the test is open.
bool released(bool liberado, const std::string& data, const std::string& hora, const std::string& now) {
  if (liberado) return true;
  // Without liberado and without a date, a test stays closed however its time is set.
  if (data.empty()) return false;
  // An empty hour becomes "00:00", so the test opens at the first minute of its day.
  return data + " " + (hora.empty() ? std::string("00:00") : hora) <= now;
}

// Produces the same fixed-width text that released() compares against. Schedules are therefore
// read in the server's local time zone, not in UTC.
std::string local_now_minute() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  // localtime_r writes into the caller's tm, avoiding the shared buffer that localtime uses.
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
  return buf;
}

// Looks the test up by the actor's club, so an id belonging to another club gets the same
// not-found answer as a missing one.
SpecialtyTestRecord SpecialtyTestService::club_test(const ClubActor& actor, std::int64_t id) {
  const auto t = tests_.find(actor.clube_id, id);
  if (!t) fail_not_found("Teste não encontrado.");
  return *t;
}

namespace {

// The test's fields as every reader gets them, inside an object the caller opened.
void write_test_fields(JsonWriter& w, const SpecialtyTestRecord& t, const MemberRecord& member,
                       const SubmissionCount& answers, bool open) {
  // open is decided by the caller, so a list computes the time once for all tests.
  const bool admin = is_test_admin(member.funcao);
  w.field("id_teste", t.id)
      .field("id", t.id)
      .field("especialidade", t.especialidade)
      .field("nome_teste", t.nome_teste)
      .field("nota_maxima", t.nota_maxima)
      .field("liberado", open)
      .text_or_null("data_liberacao", t.data_liberacao)
      .text_or_null("hora_liberacao", t.hora_liberacao);
  // Members see the questions of an open test only, and never its answer keys.
  w.key("questoes");
  // Admins get the questions even before release, and the admin flag passed on decides whether
  // answer keys are written.
  if (admin || open) questions::write_questions(w, t.questoes, admin);
  else w.begin_array().end_array();
  // Reviewers see the real number of submissions. Everyone else sees 0 or 1, depending only on
  // their own submission, so they do not learn how many others answered.
  w.field("total_questoes", t.questoes.size())
      .field("nota", answers.own_nota)
      .field("respondido", answers.own)
      .field("total_respostas", is_test_reviewer(member.funcao) ? answers.total : (answers.own ? 1 : 0))
      .field("criado_via", t.criado_via)
      .field("deletado", false);
}

}  // namespace

// Loads every test of the club and the actor's submission counts once, then writes only the page
// slice [first, last).
JsonText SpecialtyTestService::list(const ClubActor& actor, OptPage page) {
  // One clock reading for the whole list, so every test is judged against the same minute.
  const auto now = local_now_minute();
  // The map has no entry for tests without submissions. Those tests get an empty SubmissionCount:
  // 0 total, not answered, null nota.
  const auto counts = tests_.submission_counts(actor.clube_id, actor.member.matricula);
  const auto tests = tests_.list(actor.clube_id);
  // page_bounds works on the in-memory list, so paging does not reduce what is read from the
  // store.
  const auto [first, last] = page_bounds(tests.size(), page);
  JsonText out;
  JsonWriter w(out.text);
  w.begin_object().key("testes").begin_array();
  for (auto i = first; i < last; ++i) {
    const auto& t = tests[i];
    const bool open = released(t.liberado, t.data_liberacao, t.hora_liberacao, now);
    const auto c = counts.find(t.id);
    w.begin_object();
    write_test_fields(w, t, actor.member, c == counts.end() ? SubmissionCount{} : c->second, open);
    w.end_object();
  }
  w.end_array();
  // tem_mais is written only for paged calls. It is true while the slice ends before the last
  // test.
  if (page) w.field("tem_mais", last < tests.size());
  w.end_object();
  return out;
}

// Returns one test with the actor's own submission, if any.
JsonText SpecialtyTestService::detail(const ClubActor& actor, std::int64_t id) {
  const auto t = club_test(actor, id);
  const bool open = released(t.liberado, t.data_liberacao, t.hora_liberacao, local_now_minute());
  // A closed test is refused to anyone who is not an admin, including reviewers who are not
  // admins.
  if (!open && !is_test_admin(actor.member.funcao)) fail_forbidden("Este teste ainda não foi liberado.");
  JsonText out;
  JsonWriter w(out.text);
  w.begin_object().key("teste").begin_object();
  write_test_fields(w, t, actor.member, tests_.submission_count(t.id, actor.member.matricula), open);
  // minha_resposta is present only when the actor has submitted. It carries the member's own
  // answers and grade.
  if (const auto a = tests_.submission_of(t.id, actor.member.matricula)) w.field("minha_resposta", submission_json(*a));
  w.end_object().end_object();
  return out;
}

// The club and the creator come from the actor, never from the input. criado_via keeps the
// record's default.
void SpecialtyTestService::create(const ClubActor& actor, const SpecialtyTestInput& in) {
  const auto clube_id = actor.clube_id;
  if (!is_test_admin(actor.member.funcao)) fail_forbidden("Seu cargo não permite criar testes.");
  auto t = test_from_input(in);
  // Runs only after validation has passed, so nothing is stored for invalid input.
  t.clube_id = clube_id;
  t.criado_por = actor.member.matricula;
  tests_.insert(t);
}

// Replaces the names, maximum grade, liberado flag and questions. The stored release date and hour
// are left as they were.
void SpecialtyTestService::update(const ClubActor& actor, std::int64_t id, const SpecialtyTestInput& in) {
  if (!is_test_admin(actor.member.funcao)) fail_forbidden("Seu cargo não permite editar testes.");
  const auto old = club_test(actor, id);
  auto t = test_from_input(in);
  t.id = old.id;
  t.clube_id = old.clube_id;
  // liberado comes from the input. When the editor leaves it out, it is false, so the edit closes
  // a released test unless a past schedule still opens it.
  tests_.update(t);
}

// Marks the test deleted. From then on, club_test no longer finds it.
void SpecialtyTestService::remove(const ClubActor& actor, std::int64_t id) {
  if (!is_test_admin(actor.member.funcao)) fail_forbidden("Seu cargo não permite excluir testes.");
  const auto t = club_test(actor, id);
  tests_.remove(t.clube_id, t.id);
}

// Sets liberado while keeping any schedule, so the test is open from now on.
void SpecialtyTestService::release(const ClubActor& actor, std::int64_t id) {
  if (!is_test_admin(actor.member.funcao)) fail_forbidden("Seu cargo não permite liberar testes.");
  const auto t = club_test(actor, id);
  tests_.set_release(t.clube_id, t.id, true, t.data_liberacao, t.hora_liberacao);
}

// Sets a release moment and clears liberado, so a test that was already released closes until that
// moment.
void SpecialtyTestService::schedule(const ClubActor& actor, std::int64_t id, const std::string& data,
                                    const std::string& hora) {
  if (!is_test_admin(actor.member.funcao)) fail_forbidden("Seu cargo não permite programar testes.");
  const auto t = club_test(actor, id);
  const auto day = dates::parse_date(data);
  // Requires two-digit hours 00 to 23 and minutes 00 to 59. "9:30" is rejected, because released()
  // compares zero-padded text.
  static const std::regex kTime("([01][0-9]|2[0-3]):[0-5][0-9]");
  // The date is stored in the form parse_date returns, not as the raw input.
  if (!day || !std::regex_match(hora, kTime)) fail_invalid("Informe a data e o horário.");
  // The test stays closed until its moment; a moment already past opens it at once.
  tests_.set_release(t.clube_id, t.id, false, *day, hora);
}

// Records the actor's single submission to an open test and grades what can be graded at once.
json SpecialtyTestService::submit(const ClubActor& actor, std::int64_t id, const std::vector<std::string>& answers) {
  const auto t = club_test(actor, id);
  if (!released(t.liberado, t.data_liberacao, t.hora_liberacao, local_now_minute()))
    fail_forbidden("Este teste ainda não foi liberado.");
  // Sending fewer answers than questions is allowed; sending more is rejected. With 5 questions, 6
  // answers fail, while 3 answers are padded to 5.
  if (answers.size() > t.questoes.size()) fail_invalid("Há mais respostas que questões neste teste.");
  SubmissionRecord a;
  a.teste_id = t.id;
  a.matricula = actor.member.matricula;
  a.respostas = answers;
  // Padding with empty texts keeps respostas aligned one-to-one with questoes by position.
  a.respostas.resize(t.questoes.size());
  // No reviewer marks exist yet, so only automatic questions add to the grade at this point.
  const auto g = questions::grade(questions::from_texts(t.questoes), a.respostas, json::object(), t.nota_maxima);
  // When subjective questions await a reviewer, nota stays empty and the status keeps its
  // "pendente" default.
  if (!g.awaits_reviewer) {
    a.nota = g.nota;
    a.status_correcao = "corrigido";
    a.corrigido = true;
  }
  // There is no check before inserting. The unique (teste_id, matricula) rule rejects a second
  // submission, including one racing concurrently, and that rejection becomes a conflict.
  try {
    tests_.insert_submission(a);
  } catch (const db::ConstraintError&) {
    fail_conflict("Você já respondeu este teste. Ele só pode ser respondido uma vez.");
  }
  // nota is null while the submission waits for a reviewer.
  return {{"nota", a.nota ? json(*a.nota) : json()}, {"status_correcao", a.status_correcao}};
}

// Lists submissions in the order they arrived, for reviewers only.
json SpecialtyTestService::responses(const ClubActor& actor, std::int64_t id, OptPage page) {
  if (!is_test_reviewer(actor.member.funcao)) fail_forbidden("Seu cargo não permite ver as respostas.");
  const auto t = club_test(actor, id);
  json list = json::array();
  const auto answers = tests_.submissions(t.id, page);
  for (const auto& a : answers) list.push_back(submission_json(a));
  const auto qs = questions::from_texts(t.questoes);
  // Only reviewers who are also admins get the answer keys; other reviewers get the questions with
  // keys removed.
  json body = {{"respostas", std::move(list)},
               {"questoes", is_test_admin(actor.member.funcao) ? qs : questions::without_keys_all(qs)}};
  if (page) {
    // total counts every submission of the test; the actor's matricula plays no part in it.
    const auto total = tests_.submission_count(t.id, actor.member.matricula).total;
    body["total_respostas"] = total;
    // For example, offset 20 with 10 rows returned and a total of 35 gives 30 < 35, so tem_mais is
    // true.
    body["tem_mais"] = page->offset + static_cast<std::int64_t>(answers.size()) < total;
  }
  return body;
}

// Grades one member's submission by merging subjective marks and recomputing the whole grade.
void SpecialtyTestService::correct(const ClubActor& actor, std::int64_t id, const CorrectionInput& in) {
  if (!is_test_reviewer(actor.member.funcao)) fail_forbidden("Seu cargo não permite corrigir testes.");
  const auto t = club_test(actor, id);
  const auto a = tests_.submission_of(t.id, in.matricula);
  if (!a) fail_not_found("Resposta não encontrada.");
  // A reviewer who also submitted this test cannot grade their own submission.
  if (a->matricula == actor.member.matricula) fail_forbidden("Você não pode corrigir o seu próprio teste.");
  const auto qs = questions::from_texts(t.questoes);
  // Starts from the stored marks, so a correction that sends only some questions keeps the earlier
  // marks for the others.
  auto marks = a->notas_subjetivas;
  // New marks are checked against the questions and overwrite by key. For example, stored {0:2}
  // plus new {1:3} gives {0:2, 1:3}, and new {0:4} replaces the 2.
  for (const auto& [k, v] : questions::marks_of(questions::checked_marks(qs, in.notas_subjetivas))) marks[k] = v;
  // The grade is recomputed from all answers and all merged marks, not added to the previous nota.
  const auto g = questions::grade(qs, a->respostas, questions::marks_json(marks), t.nota_maxima);
  // observacao is replaced by whatever this correction sends.
  tests_.grade_submission(a->id, marks, g.nota, in.observacao, actor.member.matricula);
}

}  // namespace quarvo::areas::specialty_tests
