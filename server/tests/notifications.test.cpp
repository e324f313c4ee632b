/*
 * Exercises the notices area over HTTP against the demo club: who may publish and remove, which
 * boards a notice reaches, how bad notices and bad answers are refused with their Portuguese
 * details, and how reads, interest and form answers are kept per member. The Notifications fixture
 * wraps the shared helpers. notice() builds a valid club-wide body that each test alters.
 * publish() posts it and then recovers the new id by looking up its title. find() reads a board as
 * one caller sees it, so titles must be unique within a test. The last test writes a member-only
 * notice straight through SqlNotificationStore before any server reads the database. It then
 * checks that notice from three members and from a second club.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/areas.h"
#include "areas/notifications/sql_notification_store.h"
#include "foreign_club.h"
#include "tasks_http.h"
#include "test_server.h"

using namespace quarvo::testing;
using nlohmann::json;

namespace {

// A demo account used only to publish as the secretary, whose role is expected to count as club
// direction.
inline constexpr DemoAccount kSecretary{2024000002, "secretario@demo.quarvo.test", "05/07/1990"};

// Returns "" when the request itself failed, so a comparison with the expected detail fails
// instead of reading a missing response; otherwise it returns the body's "detail" field, or ""
// when there is none.
std::string detail_of(const httplib::Result& r) { return r ? json_of(r).value("detail", std::string()) : ""; }

// Builds a club-wide "aviso" notice that passes validation. Keys in `extra` replace the defaults
// whole: for example {{"alvo","unidade"},{"unidade","aguias"}} changes both fields and keeps the
// rest.
json notice(const std::string& titulo, const json& extra = json::object()) {
  json body{{"titulo", titulo}, {"mensagem", "Mensagem de teste."}, {"tipo", "aviso"},
            {"prioridade", "normal"}, {"alvo", "clube"}, {"unidade", ""}};
  // update() overwrites top-level keys, so a nested value such as "questoes" is replaced, never
  // merged.
  body.update(extra);
  return body;
}

// Three questions covering the stored kinds: one with options only (stored as "alternativa"), one
// explicit "verdadeiro_falso", and a bare one (stored as "texto" with an empty option list).
const json kQuestions = json::array({
    {{"pergunta", "Qual dia prefere?"}, {"opcoes", {"Sábado", "Domingo"}}},
    {{"pergunta", "Vai de ônibus?"}, {"tipo", "verdadeiro_falso"}},
    {{"pergunta", "Observações"}},
});

// Answers for kQuestions in the same order and with the same question texts; a, b and c go to
// questions 1, 2 and 3.
json answers(const std::string& a, const std::string& b, const std::string& c) {
  return {{"respostas", json::array({{{"pergunta", "Qual dia prefere?"}, {"resposta", a}},
                                     {{"pergunta", "Vai de ônibus?"}, {"resposta", b}},
                                     {{"pergunta", "Observações"}, {"resposta", c}}})}};
}

class Notifications : public DemoClubTest {
 protected:
  // The board as the token's owner sees it, so its contents depend on the caller's club and unit.
  json notices(const std::string& token) { return list_of("/notifications", "notificacoes", token); }
  // Returns the first notice with this title, or JSON null when the caller cannot see it; the
  // tests rely on is_null() to prove a notice is hidden.
  json find(const std::string& token, const std::string& titulo) {
    for (const auto& n : notices(token))
      if (n["titulo"] == titulo) return n;
    return nullptr;
  }
  // Uses EXPECT rather than ASSERT so the helper can return a value; callers that need the id
  // check that it is above zero.
  long long publish(const std::string& token, const json& body) {
    auto c = api();
    EXPECT_EQ(status_of(send(c, "POST", "/notifications", token, body.dump())), 201) << body;
    return id_where(notices(token), "titulo", body["titulo"].get<std::string>());
  }
  // For example path(7, "/lida") gives "/notifications/7/lida".
  static std::string path(long long id, const std::string& rest = "") {
    return "/notifications/" + std::to_string(id) + rest;
  }
};

TEST_F(Notifications, TheDemoBoardHoldsEveryTypeAndPriorityForItsAudience) {
  auto c = api();
  const auto director = token_of(c, kDirector);
  const auto all = notices(director);
  // Sets ignore order and duplicates, so the demo board must hold exactly these six types and four
  // priorities, with no others.
  std::set<std::string> types, priorities;
  for (const auto& n : all) {
    types.insert(n["tipo"].get<std::string>());
    priorities.insert(n["prioridade"].get<std::string>());
  }
  EXPECT_EQ(types, (std::set<std::string>{"aviso", "evento", "formulario", "prazo", "urgente", "info"}));
  EXPECT_EQ(priorities, (std::set<std::string>{"baixa", "normal", "alta", "critica"}));
  // Newest first.
  for (std::size_t i = 1; i < all.size(); ++i)
    EXPECT_GE(all[i - 1]["criado_em"].get<std::string>(), all[i]["criado_em"].get<std::string>());

  // The Leões' notice is not on an Águias member's board, and the other way round.
  const auto me = token_of(c, kPathfinder);
  // A member of the Leões unit, set against kPathfinder of Águias.
  const auto lion = token_of(c, kLion);
  EXPECT_TRUE(find(me, "Uniforme de gala no sábado").is_object());
  EXPECT_TRUE(find(me, "Treino de ordem unida dos Leões").is_null());
  EXPECT_TRUE(find(lion, "Uniforme de gala no sábado").is_null());
  // A unit notice names its unit, shown with its accent.
  EXPECT_EQ(find(lion, "Treino de ordem unida dos Leões")["unidade"], "Leões");
}

TEST_F(Notifications, AUnitNoticeReachesOnlyThatUnitAndTheDirection) {
  auto c = api();
  const auto director = token_of(c, kDirector);
  const auto me = token_of(c, kPathfinder);
  const auto lion = token_of(c, kLion);
  // The unit typed without its accent still finds "Águias".
  const auto id = publish(director, notice("Saída das Águias", {{"alvo", "unidade"}, {"unidade", "aguias"}}));
  // The unit was found, so the notice was stored and has an id.
  ASSERT_GT(id, 0);

  const auto mine = find(me, "Saída das Águias");
  ASSERT_TRUE(mine.is_object());
  EXPECT_EQ(mine["alvo"], "unidade");
  EXPECT_EQ(mine["unidade"], "Águias");
  // The notice carries the publisher's name.
  EXPECT_EQ(mine["nome_enviado"], "Diretor Demo");
  EXPECT_TRUE(find(lion, "Saída das Águias").is_null());

  // Outside the audience the notice does not exist, whatever the member tries.
  EXPECT_EQ(status_of(send(c, "POST", path(id, "/lida"), lion)), 404);
  EXPECT_EQ(status_of(send(c, "POST", path(id, "/interesse?interessado=true"), lion)), 404);
  EXPECT_EQ(status_of(send(c, "POST", path(id, "/responder"), lion, answers("", "", "").dump())), 404);
  // The refused read mark wrote nothing.
  EXPECT_TRUE(find(director, "Saída das Águias")["lido_por"].empty());

  // A club notice reaches everyone.
  publish(director, notice("Para todo o clube"));
  EXPECT_TRUE(find(lion, "Para todo o clube").is_object());
  EXPECT_TRUE(find(me, "Para todo o clube").is_object());
}

TEST_F(Notifications, OnlyTheDirectionPublishesAndRemoves) {
  auto c = api();
  const auto director = token_of(c, kDirector);
  const auto secretary = token_of(c, kSecretary);
  const auto me = token_of(c, kPathfinder);
  const auto counsellor = token_of(c, kCounsellor);
  // Baseline count, used to prove the refused posts stored nothing.
  const auto before = notices(director).size();

  // Both a plain member and a counsellor get the same refusal.
  for (const auto& token : {me, counsellor}) {
    const auto r = send(c, "POST", "/notifications", token, notice("Aviso falso").dump());
    EXPECT_EQ(status_of(r), 403);
    EXPECT_EQ(detail_of(r), "Apenas a direção do clube pode enviar notificações.");
  }
  EXPECT_EQ(notices(director).size(), before);

  // "Secretário de Clube" holds "de clube".
  const auto id = publish(secretary, notice("Aviso da secretaria"));
  ASSERT_GT(id, 0);
  // A member who can see the notice gets 403 on delete, not 404; the notice stays on their board.
  EXPECT_EQ(status_of(send(c, "DELETE", path(id), me)), 403);
  EXPECT_TRUE(find(me, "Aviso da secretaria").is_object());
  EXPECT_EQ(status_of(send(c, "DELETE", path(id), director)), 200);
  EXPECT_TRUE(find(me, "Aviso da secretaria").is_null());
  // Deleting again finds nothing, so the first delete really removed the notice.
  EXPECT_EQ(status_of(send(c, "DELETE", path(id), director)), 404);
}

TEST_F(Notifications, BadNoticesAreRefusedWithAReasonAndStoreNothing) {
  auto c = api();
  const auto director = token_of(c, kDirector);
  const auto before = notices(director).size();
  json many = json::array();
  // 21 questions, one more than the limit of 20 named in the expected detail.
  for (int i = 0; i < 21; ++i) many.push_back({{"pergunta", "P" + std::to_string(i)}});
  struct Case {
    json body;
    const char* detail;
  };
  // Each case breaks one rule. Question numbers in the details start at 1: in the options case the
  // second question has a single option, so the detail says "pergunta 2".
  const Case cases[] = {
      {notice(" "), "Informe o título da notificação."},
      {notice("X", {{"mensagem", ""}}), "Escreva a mensagem da notificação."},
      {notice("X", {{"tipo", "spam"}}),
       "Tipo de notificação inválido: use aviso, evento, formulario, prazo, urgente ou info."},
      {notice("X", {{"prioridade", "máxima"}}), "Prioridade inválida: use baixa, normal, alta ou critica."},
      {notice("X", {{"alvo", "membro"}}), "Destino inválido: use clube ou unidade."},
      {notice("X", {{"alvo", "unidade"}}), "Informe a unidade que receberá a notificação."},
      {notice("X", {{"alvo", "unidade"}, {"unidade", "Corujas Secretas"}}),
       "Unidade não encontrada no clube: Corujas Secretas."},
      {notice("X", {{"questoes", "Qual dia?"}}), "As perguntas devem vir em uma lista."},
      {notice("X", {{"questoes", many}}), "Uma notificação aceita no máximo 20 perguntas."},
      {notice("X", {{"questoes", {{{"pergunta", "  "}}}}}), "Escreva o texto da pergunta 1."},
      {notice("X", {{"questoes", {{{"pergunta", "A"}}, {{"pergunta", "B"}, {"opcoes", {"Só uma"}}}}}}),
       "A pergunta 2 precisa de pelo menos duas opções."},
      {notice("X", {{"questoes", {{{"pergunta", "A"}, {"tipo", "nota"}}}}}),
       "Tipo inválido na pergunta 1: use alternativa, verdadeiro_falso ou texto."},
  };
  // Each refusal must be a 422 with exactly the expected detail; the body is printed when a check
  // fails.
  for (const auto& k : cases) {
    const auto r = send(c, "POST", "/notifications", director, k.body.dump());
    EXPECT_EQ(status_of(r), 422) << k.body;
    EXPECT_EQ(detail_of(r), k.detail) << k.body;
  }
  // No refused body was stored.
  EXPECT_EQ(notices(director).size(), before);
}

TEST_F(Notifications, AnswersArePrivateCheckedAndReplacedOnASecondSending) {
  auto c = api();
  const auto director = token_of(c, kDirector);
  const auto me = token_of(c, kPathfinder);
  const auto ana = token_of(c, kAna);
  const auto id = publish(director, notice("Passeio", {{"tipo", "formulario"}, {"questoes", kQuestions}}));
  // Read from a member's board: the questions come back normalised by the server.
  const auto stored = find(me, "Passeio")["questoes"];
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[0]["tipo"], "alternativa");  // options alone make a choice question
  EXPECT_EQ(stored[2]["tipo"], "texto");
  EXPECT_EQ(stored[2]["opcoes"], json::array());

  // Refused answers: one answer for three questions, a string where a list is required, and
  // answers outside the allowed values; "Talvez" is not accepted for the true/false question.
  const struct {
    json body;
    const char* detail;
  } bad[] = {
      {json{{"respostas", {{{"resposta", "Sábado"}}}}}, "Envie uma resposta para cada pergunta da notificação."},
      {json{{"respostas", "Sábado"}}, "Envie as respostas em uma lista."},
      {answers("Segunda", "", ""), "A resposta da pergunta 1 não está entre as opções."},
      {answers("", "Talvez", ""), "A resposta da pergunta 2 não está entre as opções."},
  };
  for (const auto& k : bad) {
    const auto r = send(c, "POST", path(id, "/responder"), me, k.body.dump());
    EXPECT_EQ(status_of(r), 422) << k.body;
    EXPECT_EQ(detail_of(r), k.detail);
  }
  // After the refusals no answers are stored.
  EXPECT_EQ(find(director, "Passeio")["respostas_questoes"], json::object());

  // A blank answer is an answer; the notice's own question text is kept.
  ASSERT_EQ(status_of(send(c, "POST", path(id, "/responder"), me, answers("Sábado", "", "Levo lanterna").dump())), 200);
  // Ana answers too, so the private views can be compared.
  ASSERT_EQ(status_of(send(c, "POST", path(id, "/responder"), ana, answers("Domingo", "Falso", "").dump())), 200);
  // A member sees only their own answers, keyed by matricula as a string. Because only kPathfinder
  // has answered from this token, the one key "2024000006" is theirs.
  const auto own = find(me, "Passeio")["respostas_questoes"];
  ASSERT_EQ(own.size(), 1u) << own;
  EXPECT_EQ(own["2024000006"][0], (json{{"pergunta", "Qual dia prefere?"}, {"resposta", "Sábado"}}));
  EXPECT_EQ(own["2024000006"][1]["resposta"], "");
  EXPECT_EQ(find(ana, "Passeio")["respostas_questoes"].size(), 1u);
  // The director sees every member's answers.
  EXPECT_EQ(find(director, "Passeio")["respostas_questoes"].size(), 2u);

  // A second sending by the same member replaces the first: the director still sees two members,
  // and the member's answers have the new values.
  ASSERT_EQ(status_of(send(c, "POST", path(id, "/responder"), me, answers("Domingo", "Verdadeiro", "").dump())), 200);
  const auto replaced = find(director, "Passeio")["respostas_questoes"];
  ASSERT_EQ(replaced.size(), 2u);
  EXPECT_EQ(replaced["2024000006"][0]["resposta"], "Domingo");
  EXPECT_EQ(replaced["2024000006"][1]["resposta"], "Verdadeiro");

  // A notice without questions has nothing to answer.
  const auto plain = publish(director, notice("Sem perguntas"));
  // Answers sent to a notice without questions are refused outright.
  const auto r = send(c, "POST", path(plain, "/responder"), me, answers("", "", "").dump());
  EXPECT_EQ(status_of(r), 422);
  EXPECT_EQ(detail_of(r), "Esta notificação não tem perguntas para responder.");
}

TEST_F(Notifications, ReadingAndInterestAreTheCallersOwn) {
  auto c = api();
  const auto director = token_of(c, kDirector);
  const auto me = token_of(c, kPathfinder);
  const auto id = publish(director, notice("Festa junina", {{"tipo", "evento"}}));

  ASSERT_EQ(status_of(send(c, "POST", path(id, "/lida"), me)), 200);
  // Marking read twice, once with an empty body, still lists the member a single time.
  ASSERT_EQ(status_of(send(c, "POST", path(id, "/lida"), me, "")), 200);  // twice, and with no body
  EXPECT_EQ(find(director, "Festa junina")["lido_por"], json::array({kPathfinder.matricula}));

  // Interest is a switch: true puts the member in "interessados", false moves them to
  // "nao_interessados", and they are never in both lists.
  ASSERT_EQ(status_of(send(c, "POST", path(id, "/interesse?interessado=true"), me)), 200);
  auto shown = find(director, "Festa junina");
  EXPECT_EQ(shown["interessados"], json::array({kPathfinder.matricula}));
  EXPECT_EQ(shown["nao_interessados"], json::array());
  ASSERT_EQ(status_of(send(c, "POST", path(id, "/interesse?interessado=false"), me)), 200);
  shown = find(director, "Festa junina");
  EXPECT_EQ(shown["interessados"], json::array());
  EXPECT_EQ(shown["nao_interessados"], json::array({kPathfinder.matricula}));

  // A missing parameter or anything but lowercase "true" or "false" is refused.
  for (const char* query : {"", "?interessado=sim", "?interessado=TRUE"}) {
    const auto r = send(c, "POST", path(id, std::string("/interesse") + query), me);
    EXPECT_EQ(status_of(r), 422) << query;
    EXPECT_EQ(detail_of(r), "Informe interessado=true ou interessado=false.");
  }
  const auto plain = publish(director, notice("Aviso simples"));
  // The default "aviso" notice, unlike the "evento" above, takes no interest mark.
  EXPECT_EQ(status_of(send(c, "POST", path(plain, "/interesse?interessado=true"), me)), 422);
  // An id that does not exist gives 404.
  EXPECT_EQ(status_of(send(c, "POST", path(999999, "/lida"), me)), 404);
}

// Other areas (the treasury) write notices to one member straight into the table.
TEST(NotificationsToOneMember, OnlyTheRecipientSeesThemAndAnotherClubSeesNothing) {
  TempDir dir;
  const auto db_path = dir.file("db.sqlite3");
  { ServerProcess::start(db_path, true)->stop(); }
  // Adds a second club with its own director, used at the end.
  ForeignClub::seed(db_path);
  {
    // The store writes through its own handle in this scope, which closes before the server below
    // starts.
    auto db = quarvo::app::open_database(quarvo::testing::test_database(db_path));
    quarvo::areas::notifications::SqlNotificationStore store(*db);
    quarvo::areas::notifications::NotificationRecord n;
    // The demo club's id is looked up by its code rather than assumed.
    n.clube_id = db->scalar("SELECT id FROM clubes WHERE codigo = 'DEMO01'");
    n.titulo = "Mensalidade registrada";
    n.mensagem = "Recebemos sua mensalidade.";
    // "membro" is refused by POST /notifications (see the bad-notice cases), so only a direct
    // insert can create this kind of notice.
    n.alvo = "membro";
    n.destinatario_matricula = kPathfinder.matricula;
    store.insert(n);
  }
  // A second server reads the database that now holds the inserted notice.
  auto server = ServerProcess::start(db_path, false);
  auto c = server->api();
  // Joins the titles with "|", so find() tests presence; an empty string means an empty board.
  const auto titles = [&](const std::string& token) {
    std::string all;
    const auto answer = json_of(send(c, "GET", "/notifications", token));
    for (const auto& n : answer["notificacoes"])
      all += n["titulo"].get<std::string>() + "|";
    return all;
  };
  const auto me = token_of(c, kPathfinder);
  const auto director = token_of(c, kDirector);
  const auto foreign =
      sign_in(c, ForeignClub::kDirector, ForeignClub::kEmail, ForeignClub::kBirth, ForeignClub::kPassword);
  EXPECT_NE(titles(me).find("Mensalidade registrada"), std::string::npos);
  EXPECT_EQ(titles(token_of(c, kAna)).find("Mensalidade registrada"), std::string::npos);
  // Not even the director sees a notice addressed to one member.
  EXPECT_EQ(titles(director).find("Mensalidade registrada"), std::string::npos);

  // The other club's director neither sees nor reaches the demo club's notices.
  EXPECT_EQ(titles(foreign), "");
  // Takes a real demo notice id and tries it from the other club: delete and read both answer 404,
  // as for an unknown id.
  const auto demo_id = json_of(send(c, "GET", "/notifications", director))["notificacoes"][0]["id"].get<long long>();
  EXPECT_EQ(status_of(send(c, "DELETE", "/notifications/" + std::to_string(demo_id), foreign)), 404);
  EXPECT_EQ(status_of(send(c, "POST", "/notifications/" + std::to_string(demo_id) + "/lida", foreign)), 404);
}

}  // namespace
