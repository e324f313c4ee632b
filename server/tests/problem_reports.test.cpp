/*
 * Drives the problem-report endpoint over HTTP against the demo club server, covering who may file
 * a report, who may read the list, who may change a report's status and which bodies are refused.
 * Each test gets tokens for demo accounts with `token_of` and passes them as bearer tokens. The
 * `ProblemReports` fixture adds two helpers: one for status changes and one for listing reports
 * with the administrator's token. Counts are taken before and after each action, so the checks
 * rest on differences rather than on a fixed total.
 */
#include <gtest/gtest.h>

#include <string>

#include "tasks_http.h"
#include "test_server.h"

using namespace quarvo::testing;
using nlohmann::json;

namespace {

inline constexpr DemoAccount kAdmin{2024000009, "admin@demo.quarvo.test", "25/12/1975"};
inline constexpr DemoAccount kNoClub{2024000010, "semclube@demo.quarvo.test", "11/08/2013"};

// Yields an empty string when there was no response at all, so a dropped connection fails the
// detail comparison instead of dereferencing an empty result.
std::string detail_of(const httplib::Result& r) { return r ? json_of(r).value("detail", std::string()) : ""; }

// Builds a body that passes validation, then lets `extra` overwrite single keys. For example,
// `report("X", {{"origem", "ios"}})` keeps every default except `origem`, so each refusal case
// changes exactly one field.
json report(const std::string& titulo, const json& extra = json::object()) {
  json body{{"origem", "desktop"}, {"categoria", "bug"}, {"prioridade", "normal"},
            {"titulo", titulo},    {"descricao", "A tela ficou em branco."}, {"passos", ""}};
  body.update(extra);
  return body;
}

class ProblemReports : public DemoClubTest {
 protected:
  // Sends `PATCH /reportar/<id>` with the JSON body and the given token as bearer.
  httplib::Result patch(long long id, const std::string& token, const json& body) {
    auto c = api();
    return c.Patch(("/reportar/" + std::to_string(id)).c_str(), bearer(token), body.dump(), "application/json");
  }
  // Reads the `reportes` array; the token passed must be the master administrator's, since the
  // list is refused to everyone else.
  json reports(const std::string& admin) { return list_of("/reportar", "reportes", admin); }
};

TEST_F(ProblemReports, AnyoneSendsOnlyTheMasterAdministratorReads) {
  auto c = api();
  const auto admin = token_of(c, kAdmin);
  const auto director = token_of(c, kDirector);
  const auto me = token_of(c, kPathfinder);
  const auto no_club = token_of(c, kNoClub);
  const auto before = reports(admin).size();
  ASSERT_GE(before, 3u);  // the demo reports

  // The status is the server's: a member cannot file a report as already solved.
  ASSERT_EQ(status_of(send(c, "POST", "/reportar", me,
                           report("Tela branca", {{"status", "resolvido"}, {"origem", "discord"}}).dump())),
            201);
  ASSERT_EQ(status_of(send(c, "POST", "/reportar", no_club, report("Sem clube também reporta").dump())), 201);

  // Neither the director nor an ordinary member may read the list.
  for (const auto& token : {director, me}) {
    const auto r = send(c, "GET", "/reportar", token);
    EXPECT_EQ(status_of(r), 403);
    EXPECT_EQ(detail_of(r), "Apenas o Administrador Master vê os reportes.");
  }
  const auto list = reports(admin);
  ASSERT_EQ(list.size(), before + 2);
  // The no-club report was posted after this one, so with newest first it sits at index 0 and this
  // one at index 1.
  const auto& mine = list[1];  // newest first
  EXPECT_EQ(mine["titulo"], "Tela branca");
  EXPECT_EQ(mine["status"], "recebido");
  EXPECT_EQ(mine["origem"], "discord");
  // The sender's name comes from the account behind the token, since the body carries no name.
  EXPECT_EQ(mine["nome"], "Desbravador Demo");
  EXPECT_EQ(list[0]["nome"], "Sem Clube Demo");
}

TEST_F(ProblemReports, OnlyTheMasterAdministratorMovesAReportForward) {
  auto c = api();
  const auto admin = token_of(c, kAdmin);
  const auto director = token_of(c, kDirector);
  ASSERT_EQ(status_of(send(c, "POST", "/reportar", director, report("Botão sumiu").dump())), 201);
  // Looks up the report's id by its unique title in the administrator's listing.
  const auto id = id_where(reports(admin), "titulo", "Botão sumiu");

  const auto refused = patch(id, director, {{"status", "resolvido"}});
  EXPECT_EQ(status_of(refused), 403);
  EXPECT_EQ(detail_of(refused), "Apenas o Administrador Master altera o status dos reportes.");

  ASSERT_EQ(status_of(patch(id, admin, {{"status", "resolvido"}})), 200);
  ASSERT_EQ(status_of(patch(id, admin, {{"status", "em_analise"}})), 200);  // either way between the two
  // Going back to `recebido` has its own message; an unknown status and a missing status share
  // one.
  const struct {
    json body;
    const char* detail;
  } bad[] = {
      {{{"status", "recebido"}}, "Um reporte não volta a ser recebido: use em_analise ou resolvido."},
      {{{"status", "arquivado"}}, "Status inválido: use em_analise ou resolvido."},
      {json::object(), "Status inválido: use em_analise ou resolvido."},
  };
  for (const auto& k : bad) {
    const auto r = patch(id, admin, k.body);
    EXPECT_EQ(status_of(r), 422) << k.body;
    EXPECT_EQ(detail_of(r), k.detail);
  }
  // The director's report is still the newest, and the refused patches left the last accepted
  // status in place.
  EXPECT_EQ(reports(admin)[0]["status"], "em_analise");
  // An id with no report answers 404 rather than 422.
  EXPECT_EQ(status_of(patch(999999, admin, {{"status", "resolvido"}})), 404);
}

TEST_F(ProblemReports, BadReportsAreRefusedWithAReasonAndStoreNothing) {
  auto c = api();
  const auto admin = token_of(c, kAdmin);
  const auto before = reports(admin).size();
  const struct {
    json body;
    const char* detail;
  } bad[] = {
      {report("X", {{"origem", "ios"}}), "Origem inválida: use desktop, android, site ou discord."},
      {report("X", {{"categoria", "elogio"}}), "Tipo inválido: use bug, sugestao, duvida ou seguranca."},
      {report("X", {{"prioridade", "urgente"}}), "Prioridade inválida: use baixa, normal, alta ou critica."},
      {report(" "), "Resuma o problema no título."},
      {report("X", {{"descricao", "\n"}}), "Conte o que aconteceu."},
  };
  for (const auto& k : bad) {
    const auto r = send(c, "POST", "/reportar", admin, k.body.dump());
    EXPECT_EQ(status_of(r), 422) << k.body;
    EXPECT_EQ(detail_of(r), k.detail);
  }
  // None of the refused bodies added a row.
  EXPECT_EQ(reports(admin).size(), before);
}

}  // namespace
