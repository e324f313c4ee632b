/*
 * Exercises the direction's member-access endpoints over HTTP (password reset, e-mail correction
 * and member search) and calls the temporary password generator directly. AccessTest adds two
 * helpers to ClubEntryTest: reset posts a birth date to the reset route, and names runs a search
 * and returns the set of names found. Each test adds its own members, checks the status codes for
 * callers without rights, callers outside the club and bad input, and then checks the successful
 * path and what it changes.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "areas/access/access_service.h"
#include "authenticator.h"
#include "club_entry.h"

using namespace quarvo::testing;
using nlohmann::json;

namespace {

class AccessTest : public ClubEntryTest {
 protected:
  httplib::Result reset(const std::string& tok, long long matricula, const std::string& nascimento) {
    return call("POST", "/direcao/usuarios/" + std::to_string(matricula) + "/reset-acesso", tok,
                {{"mes_ano_nascimento", nascimento}});
  }
  std::set<std::string> names(const std::string& q, const std::string& tok) {
    std::set<std::string> out;
    // q goes into the URL as given, so callers encode it themselves: "%25" reaches the server as
    // "%".
    const auto answer = get("/direcao/usuarios/buscar?q=" + q, tok);
    for (const auto& u : answer["usuarios"]) out.insert(u["nome"]);
    return out;
  }
};

TEST_F(AccessTest, ResetNeedsTheRightsAndTheBirthDate) {
  add_member({2024000971, "reset971@demo.quarvo.test", "07/07/2011"}, "Membro Sem Acesso", "Desbravador", "Águias");
  const DemoAccount who{2024000971, "reset971@demo.quarvo.test", "07/07/2011"};
  const auto old_session = token(who);

  // Nobody but the direction; nobody outside the club; nobody above one's own role.
  for (const auto& caller : {kPathfinder, kCounsellor, kSecretary}) {
    SCOPED_TRACE(caller.matricula);
    EXPECT_EQ(status_of(reset(token(caller), who.matricula, who.nascimento)), 403);
  }
  // A token from another club gets 404 rather than 403, and so does a target member in another
  // club.
  EXPECT_EQ(status_of(reset(foreign_, who.matricula, who.nascimento)), 404);
  EXPECT_EQ(status_of(reset(token(kDirector), ForeignClub::kDirector, ForeignClub::kBirth)), 404);
  EXPECT_EQ(status_of(reset(token(kDirector), kAdmin.matricula, kAdmin.nascimento)), 403);
  // A wrong day, a wrong year, a well-formed ISO date of the wrong day, a month and year alone,
  // and empty text are each refused with 422.
  for (const char* date : {"08/07/2011", "07/07/2012", "2011-07-08", "07/2011", ""}) {
    SCOPED_TRACE(date);
    EXPECT_EQ(status_of(reset(token(kDirector), who.matricula, date)), 422);
  }
  EXPECT_EQ(status_of(get_with(*std::make_unique<httplib::Client>(api()), "/auth/me", old_session)), 200)
      << "nothing changed yet";

  const auto r = reset(token(kDirector), who.matricula, who.nascimento);
  ASSERT_EQ(status_of(r), 200);
  const auto answer = json_of(r);
  EXPECT_EQ(answer["usuario"], "Membro Sem Acesso");
  EXPECT_EQ(answer["matricula"], who.matricula);
  const std::string senha = answer["nova_senha"];
  // Ten characters, the same length the generator test at the end checks.
  EXPECT_EQ(senha.size(), 10u);
  EXPECT_EQ(answer["totp_desativado"], false) << "it was never on";
  EXPECT_FALSE(answer.contains("aviso"));

  auto c = api();
  EXPECT_EQ(status_of(get_with(c, "/auth/me", old_session)), 401) << "the old sessions end";
  EXPECT_TRUE(sign_in(c, who.matricula, who.email, who.nascimento, "quarvo123").empty());
  EXPECT_FALSE(sign_in(c, who.matricula, who.email, who.nascimento, senha).empty());
  // The stored hash must not contain the password in clear; the LIKE pattern wraps it in % on both
  // sides.
  EXPECT_EQ(open()->scalar("SELECT COUNT(*) FROM membros WHERE senha_hash LIKE ?", {"%" + senha + "%"}), 0);
  // The server's own output must not contain it either.
  EXPECT_EQ(server_output().find(senha), std::string::npos);

  // A second reset gives another password.
  const auto again = json_of(reset(token(kAdmin), who.matricula, "2011-07-07"));
  EXPECT_NE(again["nova_senha"], senha);
}

TEST_F(AccessTest, ResetOfAMemberWhoLostTheAuthenticatorTurnsTwoStepOffAndSaysSo) {
  const DemoAccount who{2024000975, "duasetapas975@demo.quarvo.test", "03/03/2011"};
  add_member(who, "Membro Sem Celular", "Desbravador", "Leões");
  const auto tok = token(who);
  const auto setup = call("POST", "/auth/2fa/setup", tok);
  ASSERT_EQ(status_of(setup), 200);
  // Turning two-step on takes setup, then verify with a current code computed from the returned
  // secret.
  ASSERT_EQ(status_of(call("POST", "/auth/2fa/verify", tok, {{"code", code_now(json_of(setup)["secret"])}})), 200);
  auto c = api();
  ASSERT_TRUE(sign_in(c, who.matricula, who.email, who.nascimento, "quarvo123").empty()) << "the code is asked";

  const auto r = reset(token(kDirector), who.matricula, who.nascimento);
  ASSERT_EQ(status_of(r), 200);
  const auto answer = json_of(r);
  EXPECT_EQ(answer["totp_desativado"], true);
  // When two-step has been turned off, the answer must carry a warning that mentions it.
  EXPECT_NE(answer.value("aviso", std::string()).find("duas etapas"), std::string::npos);

  // The temporary password alone lets the member in, to turn it on again.
  const auto fresh = sign_in(c, who.matricula, who.email, who.nascimento, answer["nova_senha"]);
  ASSERT_FALSE(fresh.empty());
  // After this sign-in, two-step reads as off and setup can start again.
  EXPECT_EQ(json_of(get_with(c, "/auth/me", fresh))["totp_enabled"], false);
  EXPECT_EQ(status_of(call("POST", "/auth/2fa/setup", fresh)), 200);
}

TEST_F(AccessTest, EmailCorrection) {
  add_member({2024000972, "antes972@demo.quarvo.test", "07/07/2011"}, "Membro do E-mail", "Desbravador", "Leões");
  const auto path = "/direcao/usuarios/2024000972/email";
  // Empty, blank-only and @-less addresses are each refused with 422.
  for (const char* bad : {"", "   ", "sem-arroba.com"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(status_of(call("PUT", path, token(kDirector), {{"email", bad}})), 422);
  }
  // An address another member already uses gives 409.
  EXPECT_EQ(status_of(call("PUT", path, token(kDirector), {{"email", "diretor@demo.quarvo.test"}})), 409);
  EXPECT_EQ(status_of(call("PUT", path, token(kPathfinder), {{"email", "x@demo.quarvo.test"}})), 403);
  EXPECT_EQ(status_of(call("PUT", path, foreign_, {{"email", "x@demo.quarvo.test"}})), 404);
  // Blanks around the address are dropped: the member then signs in with the trimmed address and
  // the unchanged default password.
  ASSERT_EQ(status_of(call("PUT", path, token(kDirector), {{"email", "  depois972@demo.quarvo.test "}})), 200);
  auto c = api();
  EXPECT_FALSE(sign_in(c, 2024000972, "depois972@demo.quarvo.test", "07/07/2011", "quarvo123").empty());
}

TEST_F(AccessTest, SearchTakesPercentAndUnderscoreLiterallyAndStaysInTheClub) {
  add_member({2024000973, "pct973@demo.quarvo.test", "01/01/2010"}, "Renata 100% Presente", "Desbravador", "Águias");
  add_member({2024000974, "sub974@demo.quarvo.test", "01/01/2010"}, "Bruno_Sublinhado", "Desbravador", "Águias");
  const auto tok = token(kDirector);
  // Used as LIKE wildcards, "%" and "_" would each match every non-empty name. Getting back only
  // the one name that holds the character shows that both are taken literally.
  EXPECT_EQ(names("%25", tok), std::set<std::string>{"Renata 100% Presente"});
  EXPECT_EQ(names("_", tok), std::set<std::string>{"Bruno_Sublinhado"});
  EXPECT_EQ(names("o_S", tok), std::set<std::string>{"Bruno_Sublinhado"});
  // A registration number finds its member, and names match regardless of case.
  EXPECT_EQ(names("2024000006", tok), std::set<std::string>{"Desbravador Demo"});
  EXPECT_EQ(names("renata", tok), std::set<std::string>{"Renata 100% Presente"});

  // An empty query lists more than 10 and at most 50 club members, with no password hash and
  // nobody from the other club.
  const auto all = get("/direcao/usuarios/buscar?q=", tok)["usuarios"];
  EXPECT_GT(all.size(), 10u);
  EXPECT_LE(all.size(), 50u);
  for (const auto& u : all) {
    EXPECT_FALSE(u.contains("senha_hash"));
    EXPECT_NE(u["nome"], "Forasteira Outro Clube");
  }
  EXPECT_TRUE(names("Forasteira", tok).empty());
  // The treasurer gets 403 on search.
  EXPECT_EQ(status_of(call("GET", "/direcao/usuarios/buscar?q=a", token(kTreasurer))), 403);
}

// Draws 200 passwords. Each must have ten characters and none of the look-alikes 0, O, 1, l and I,
// and all 200 must differ.
TEST(AccessRules, TemporaryPasswordsAreRandomAndUnambiguous) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const auto p = quarvo::areas::access::temporary_password();
    ASSERT_EQ(p.size(), 10u);
    EXPECT_EQ(p.find_first_of("0O1lI"), std::string::npos) << p;
    seen.insert(p);
  }
  EXPECT_EQ(seen.size(), 200u);
}

}  // namespace
