#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

#include "areas/onboarding/onboarding_service.h"
#include "club_entry.h"

using namespace quarvo::testing;
using nlohmann::json;

namespace {

class OnboardingTest : public ClubEntryTest {
 protected:
  // What the operator reads: `quarvo-server outbox` on the server's database.
  std::string outbox(int limit = 1) {
    const auto command = std::string(QUARVO_SERVER_EXE) + " outbox --db '" + test_database(db_file()) +
                         "' --limit " + std::to_string(limit);
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
      char buf[512];
      while (fgets(buf, sizeof buf, p)) out += buf;
      EXPECT_EQ(pclose(p), 0) << out;
    }
    return out;
  }
  // The code of the newest message, sent to `destino`.
  std::string last_code(const std::string& destino) {
    const auto line = outbox();
    EXPECT_NE(line.find(destino), std::string::npos) << line;
    std::smatch m;
    EXPECT_TRUE(std::regex_search(line, m, std::regex("é ([0-9]{6})\\."))) << line;
    return m.size() > 1 ? m[1].str() : std::string();
  }
  int send_code(const std::string& tok, const char* canal = "email") {
    return status_of(call("POST", std::string("/account/verification/") + canal + "/send", tok));
  }
  httplib::Result verify(const std::string& tok, const std::string& code, const char* canal = "email") {
    return call("POST", std::string("/account/verification/") + canal + "/verify", tok, {{"codigo", code}});
  }
  json profile(const std::string& tok) { return get("/onboarding/profile", tok); }
  std::string wrong(const std::string& code) { return code == "000000" ? "111111" : "000000"; }
};

TEST_F(OnboardingTest, CodesAreSecretExpireAndAllowFiveAttempts) {
  const auto who = newcomer(2024000961, "codigo961@demo.quarvo.test");
  const auto tok = token(who);

  // The code reaches only the outbox: not the answer, not the log, not the table.
  auto sent = call("POST", "/account/verification/email/send", tok);
  ASSERT_EQ(status_of(sent), 200);
  auto code = last_code(who.email);
  ASSERT_EQ(code.size(), 6u);
  EXPECT_EQ(sent->body.find(code), std::string::npos);
  EXPECT_EQ(open()->scalar("SELECT COUNT(*) FROM codigos_verificacao WHERE matricula = ? AND codigo_hash LIKE ?",
                           {std::int64_t{who.matricula}, "%" + code + "%"}),
            0);

  // Five wrong guesses spend the code: the right one then fails as well.
  for (int i = 0; i < 5; ++i) {
    const auto r = verify(tok, wrong(code));
    EXPECT_EQ(status_of(r), 422);
    EXPECT_EQ(detail_of(r), "Código incorreto.");
  }
  EXPECT_EQ(status_of(verify(tok, code)), 422);
  EXPECT_EQ(profile(tok)["verificado_email"], false);

  // A new code replaces the old; one past its fifteen minutes is refused.
  ASSERT_EQ(send_code(tok), 200);
  code = last_code(who.email);
  open()->execute("UPDATE codigos_verificacao SET expira_em = '2000-01-01T00:00:00Z' WHERE matricula = ?",
                  {std::int64_t{who.matricula}});
  EXPECT_EQ(detail_of(verify(tok, code)), "O código expirou. Solicite um novo código.");

  ASSERT_EQ(send_code(tok), 200);
  const auto old = code;
  code = last_code(who.email);
  if (old != code) EXPECT_EQ(status_of(verify(tok, old)), 422);
  ASSERT_EQ(status_of(verify(tok, code)), 200);
  EXPECT_EQ(profile(tok)["verificado_email"], true);
  // Spent once confirmed.
  EXPECT_EQ(status_of(verify(tok, code)), 422);
  EXPECT_EQ(server_output().find(code), std::string::npos);
}

TEST_F(OnboardingTest, ProfileSaveTakesOnlyEditableFieldsAndAsksForTheChangedContactAgain) {
  const auto who = newcomer(2024000962, "perfil962@demo.quarvo.test", true);
  const auto tok = token(who);
  open()->execute("UPDATE membros SET verificado_sms = 1 WHERE matricula = ?", {std::int64_t{who.matricula}});

  // Fields the server decides are refused or ignored, never written.
  EXPECT_EQ(status_of(call("POST", "/onboarding/profile", tok, {{"funcao", "Diretor de Clube"}})), 422);
  EXPECT_EQ(status_of(call("POST", "/onboarding/profile", tok, {{"email", "sem-arroba"}})), 422);
  EXPECT_EQ(status_of(call("POST", "/onboarding/profile", tok, {{"email", "diretor@demo.quarvo.test"}})), 409);
  EXPECT_EQ(me(who)["funcao"], "Desbravador");

  auto p = profile(tok);
  p["matricula"] = 2024000001;
  p["verificado_email"] = true;
  p["verificado_sms"] = true;
  p["cidade"] = "Campinas";
  ASSERT_EQ(status_of(call("POST", "/onboarding/profile", tok, p)), 200);
  auto after = profile(tok);
  EXPECT_EQ(after["matricula"], who.matricula);
  EXPECT_EQ(after["cidade"], "Campinas");
  EXPECT_EQ(after["verificado_email"], true) << "nothing of the contact changed";
  EXPECT_EQ(after["verificado_sms"], true);

  struct Case {
    const char* field;
    const char* value;
    const char* flag;
  };
  for (const auto& c : {Case{"email", "Novo962@Demo.Quarvo.Test", "verificado_email"},
                        Case{"telefone", "(19) 91234-0000", "verificado_sms"}}) {
    SCOPED_TRACE(c.field);
    auto edited = profile(tok);
    edited[c.field] = c.value;
    ASSERT_EQ(status_of(call("POST", "/onboarding/profile", tok, edited)), 200);
    after = profile(tok);
    EXPECT_EQ(after[c.field], c.value);
    EXPECT_EQ(after[c.flag], false);
  }
  // The fields come in the order the page shows them.
  const auto raw = call("GET", "/onboarding/profile", tok);
  ASSERT_EQ(status_of(raw), 200);
  EXPECT_LT(raw->body.find("\"nome\""), raw->body.find("\"email\""));
  EXPECT_LT(raw->body.find("\"telefone\""), raw->body.find("\"bairro\""));
  EXPECT_LT(raw->body.find("\"estado\""), raw->body.find("\"matricula\""));

  // A code sent to an address the member replaced confirms nothing.
  ASSERT_EQ(send_code(tok, "sms"), 200);
  const auto code = last_code("(19) 91234-0000");
  auto changed = profile(tok);
  changed["telefone"] = "(19) 90000-0000";
  ASSERT_EQ(status_of(call("POST", "/onboarding/profile", tok, changed)), 200);
  EXPECT_EQ(detail_of(verify(tok, code, "sms")), "O contato mudou desde o envio. Solicite um novo código.");
  EXPECT_EQ(profile(tok)["verificado_sms"], false);

  // A member of a club changes basic data through the direction.
  EXPECT_EQ(status_of(call("POST", "/onboarding/profile", token(kPathfinder), {{"cidade", "Recife"}})), 409);
}

TEST_F(OnboardingTest, ActivationCodesAreSingleUse) {
  quarvo::secrets::init();
  open()->execute(
      "INSERT INTO clubes (codigo, nome, tipo, cidade, estado, ativo, codigo_ativacao_hash, criado_em)"
      " VALUES ('NOVO01', 'Clube Novo', 'aventureiros', 'São Paulo', 'SP', 0, ?, '2025-01-01')",
      {quarvo::secrets::digest("ATIVA-NOVO01")});
  const auto unconfirmed = newcomer(2024000963, "ativa963@demo.quarvo.test");
  const auto first = newcomer(2024000964, "ativa964@demo.quarvo.test", true);
  const auto second = newcomer(2024000965, "ativa965@demo.quarvo.test", true);
  const json body = {{"codigo_ativacao", " ATIVA-NOVO01 "}};

  EXPECT_EQ(status_of(call("POST", "/onboarding/clubs/activate", token(unconfirmed), body)), 403);
  EXPECT_EQ(status_of(call("POST", "/onboarding/clubs/activate", token(first), {{"codigo_ativacao", "ATIVA-X"}})),
            422);
  const auto r = call("POST", "/onboarding/clubs/activate", token(first), body);
  ASSERT_EQ(status_of(r), 200);
  EXPECT_EQ(json_of(r)["codigo_clube"], "NOVO01");
  EXPECT_EQ(me(first)["codigo_clube"], "NOVO01");
  EXPECT_EQ(me(first)["funcao"], "Diretor de Clube");

  EXPECT_EQ(status_of(call("POST", "/onboarding/clubs/activate", token(second), body)), 422);
  EXPECT_EQ(me(second)["codigo_clube"], "");
  EXPECT_EQ(status_of(call("POST", "/onboarding/clubs/activate", token(first), body)), 409);
  EXPECT_EQ(open()->scalar("SELECT COUNT(*) FROM membros WHERE clube_id = (SELECT id FROM clubes WHERE codigo = 'NOVO01')"),
            1);
}

TEST_F(OnboardingTest, SearchByPlaceAndJoinWithTheInvitationCode) {
  const auto who = newcomer(2024000966, "entrada966@demo.quarvo.test", true);
  const auto tok = token(who);
  const auto codes = [&](const char* scope) {
    std::vector<std::string> out;
    const auto answer = get(std::string("/onboarding/clubs?scope=") + scope, tok);
    for (const auto& c : answer["clubes"]) out.push_back(c["codigo"]);
    return out;
  };
  const auto has = [](const std::vector<std::string>& v, const char* c) {
    return std::find(v.begin(), v.end(), c) != v.end();
  };
  EXPECT_TRUE(has(codes("bairro"), "DEMO01"));
  EXPECT_TRUE(has(codes("cidade"), "DEMO01"));
  EXPECT_TRUE(has(codes("todos"), "OUTRO1"));
  open()->execute("UPDATE membros SET bairro = 'Moema', cidade = 'sao paulo' WHERE matricula = ?",
                  {std::int64_t{who.matricula}});
  EXPECT_FALSE(has(codes("bairro"), "DEMO01"));
  EXPECT_TRUE(has(codes("cidade"), "DEMO01")) << "case and accents aside, the same city";
  EXPECT_EQ(status_of(call("GET", "/onboarding/clubs?scope=planeta", tok)), 422);

  const auto join = [&](const char* convite, const char* funcao) {
    return call("POST", "/onboarding/clubs/join", tok,
                {{"clube_codigo", "DEMO01"}, {"codigo_convite", convite}, {"funcao", funcao}});
  };
  EXPECT_EQ(status_of(join("CONVITE-ERRADO", "Desbravador")), 422);
  EXPECT_EQ(status_of(call("POST", "/onboarding/clubs/join", token(newcomer(2024000967, "e967@demo.quarvo.test")),
                           {{"clube_codigo", "DEMO01"}, {"codigo_convite", "CONVITE-DEMO01"}})),
            403);
  ASSERT_EQ(status_of(join("CONVITE-DEMO01", "Desbravador")), 201);
  ASSERT_EQ(status_of(join("CONVITE-DEMO01", "Conselheiro")), 201);
  // One waiting entry per member, in the direction's queue, with the role asked for.
  int waiting = 0;
  const auto queue = get("/join-requests", token(kDirector))["solicitacoes"];
  for (const auto& r : queue)
    if (r["matricula"] == who.matricula && r["status"] == "pendente") {
      ++waiting;
      EXPECT_EQ(r["tipo"], "entrada_clube");
      EXPECT_EQ(r["dados_extras"]["funcao"], "Conselheiro");
    }
  EXPECT_EQ(waiting, 1);
  EXPECT_EQ(me(who)["codigo_clube"], "") << "nothing changes before the direction decides";
}

TEST(OnboardingRules, ClubsNearTheMember) {
  quarvo::areas::clubs::ClubRecord club;
  club.bairro = "Centro";
  club.cidade = "São Paulo";
  club.estado = "SP";
  struct Case {
    const char *bairro, *cidade, *estado, *scope;
    bool near;
  };
  const Case cases[] = {
      {"centro", "SAO PAULO", "sp", "bairro", true}, {"Moema", "São Paulo", "SP", "bairro", false},
      {"Moema", "São Paulo", "SP", "cidade", true},  {"Centro", "Campinas", "SP", "cidade", false},
      {"Centro", "Campinas", "SP", "estado", true},  {"Centro", "São Paulo", "RJ", "bairro", false},
      {"", "", "", "estado", false},                 {"", "", "", "todos", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.bairro) + "/" + c.cidade + "/" + c.estado + " " + c.scope);
    quarvo::MemberRecord m;
    m.bairro = c.bairro;
    m.cidade = c.cidade;
    m.estado = c.estado;
    EXPECT_EQ(quarvo::areas::onboarding::near(club, m, c.scope), c.near);
  }
}

}  // namespace
