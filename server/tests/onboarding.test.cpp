/*
 * Tests the way a person gets into the system: confirming email and phone by code, editing a
 * profile, activating a new club with an operator-issued code, finding a club nearby and asking to
 * join it, and the limits on guessing codes and sending them. The OnboardingTest fixture runs
 * quarvo-server subcommands through popen on the test database, both to read the outbox where
 * codes are delivered and to issue activation codes. last_code() pulls the six digits out of the
 * newest outbox message. Pure rules (how a typed activation code is read, whether a club is near)
 * are checked without a server. OnboardingLimitsTest empties the attempt table in SetUp. It
 * describes each limited action as a Kind with its own attempt lambda, so one test body runs over
 * every kind.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <deque>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "areas/auth/sql_attempt_store.h"
#include "areas/onboarding/onboarding_service.h"
#include "club_entry.h"

using namespace quarvo::testing;
using nlohmann::json;

namespace {

namespace auth = quarvo::areas::auth;
namespace onboarding = quarvo::areas::onboarding;

class OnboardingTest : public ClubEntryTest {
 protected:
  // Result of one command run; exit stays -1 when popen fails or the process does not end
  // normally.
  struct Command {
    int exit = -1;
    std::string out;  // standard output only
  };
  // An operator's command on the server's database: `quarvo-server WHAT --db ... ARGS`.
  Command server_command(const std::string& what, const std::vector<std::string>& args) {
    // Each argument is single-quoted for the shell, so "NOVO 04" reaches the command as one
    // argument. Standard error is discarded, so `out` holds only standard output, which the
    // failure cases compare with "".
    auto command = std::string(QUARVO_SERVER_EXE) + " " + what + " --db '" + test_database(db_file()) + "'";
    for (const auto& a : args) command += " '" + a + "'";
    command += " 2>/dev/null";
    Command result;
    // Reads output until end of file; pclose returns the wait status, which WIFEXITED and
    // WEXITSTATUS turn into the exit code.
    if (FILE* p = popen(command.c_str(), "r")) {
      char buf[512];
      while (fgets(buf, sizeof buf, p)) result.out += buf;
      const int status = pclose(p);
      result.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return result;
  }
  // What the operator reads: `quarvo-server outbox` on the server's database.
  std::string outbox(int limit = 1) {
    // With the default limit of 1, only the newest message is printed.
    const auto r = server_command("outbox", {"--limit", std::to_string(limit)});
    EXPECT_EQ(r.exit, 0) << r.out;
    return r.out;
  }
  // What the master administrator hands to a director: a fresh activation code.
  std::string activation_code(const std::vector<std::string>& args) {
    const auto r = server_command("activation-code", args);
    EXPECT_EQ(r.exit, 0) << r.out;
    std::smatch m;
    // The whole output must be exactly one code of three dash-joined groups of four characters
    // from A–Z and 2–9, followed by a newline. On a mismatch "" is returned, so the later
    // activation fails visibly.
    EXPECT_TRUE(std::regex_match(r.out, m, std::regex("([A-Z2-9]{4}-[A-Z2-9]{4}-[A-Z2-9]{4})\n"))) << r.out;
    return m.size() > 1 ? m[1].str() : std::string();
  }
  httplib::Result activate(const DemoAccount& who, const std::string& code) {
    return call("POST", "/onboarding/clubs/activate", token(who), {{"codigo_ativacao", code}});
  }
  // The code of the newest message, sent to `destino`.
  std::string last_code(const std::string& destino) {
    // The newest message must name `destino` and contain "é " followed by six digits and a period;
    // those digits are the code.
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
  // Always returns a six-digit code different from `code`: "000000" gives "111111", anything else
  // gives "000000".
  std::string wrong(const std::string& code) { return code == "000000" ? "111111" : "000000"; }
};

TEST_F(OnboardingTest, CodesAreSecretExpireAndAllowFiveAttempts) {
  const auto who = newcomer(2024000961, "codigo961@demo.quarvo.test");
  const auto tok = token(who);

  // The code reaches only the outbox: not the answer, not the log, not the table.
  auto sent = call("POST", "/account/verification/email/send", tok);
  // The response must not contain the code, and no stored hash may contain it as plain text.
  ASSERT_EQ(status_of(sent), 200);
  auto code = last_code(who.email);
  ASSERT_EQ(code.size(), 6u);
  EXPECT_EQ(sent->body.find(code), std::string::npos);
  EXPECT_EQ(open()->scalar("SELECT COUNT(*) FROM codigos_verificacao WHERE matricula = ? AND codigo_hash LIKE ?",
                           {std::int64_t{who.matricula}, "%" + code + "%"}),
            0);

  // Five wrong guesses spend the code: the right one then fails as well.
  for (int i = 0; i < 5; ++i) {
    // Each wrong guess is answered as incorrect until the attempts run out.
    const auto r = verify(tok, wrong(code));
    EXPECT_EQ(status_of(r), 422);
    EXPECT_EQ(detail_of(r), "Código incorreto.");
  }
  // After five wrong guesses the code is used up, so even the right one fails and email stays
  // unconfirmed.
  EXPECT_EQ(status_of(verify(tok, code)), 422);
  EXPECT_EQ(profile(tok)["verificado_email"], false);

  // A new code replaces the old; one past its fifteen minutes is refused.
  ASSERT_EQ(send_code(tok), 200);
  code = last_code(who.email);
  // Forces the newest code past its expiry by moving its expiry time into the past, so it is
  // refused as expired.
  open()->execute("UPDATE codigos_verificacao SET expira_em = '2000-01-01T00:00:00Z' WHERE matricula = ?",
                  {std::int64_t{who.matricula}});
  EXPECT_EQ(detail_of(verify(tok, code)), "O código expirou. Solicite um novo código.");

  ASSERT_EQ(send_code(tok), 200);
  const auto old = code;
  code = last_code(who.email);
  // If the new code happens to equal the old one, checking the old code would test nothing, so the
  // check is skipped.
  if (old != code) {
    EXPECT_EQ(status_of(verify(tok, old)), 422);
  }
  ASSERT_EQ(status_of(verify(tok, code)), 200);
  EXPECT_EQ(profile(tok)["verificado_email"], true);
  // Spent once confirmed.
  EXPECT_EQ(status_of(verify(tok, code)), 422);
  // The code never appears in the server's output.
  EXPECT_EQ(server_output().find(code), std::string::npos);
}

TEST_F(OnboardingTest, ProfileSaveTakesOnlyEditableFieldsAndAsksForTheChangedContactAgain) {
  const auto who = newcomer(2024000962, "perfil962@demo.quarvo.test", true);
  const auto tok = token(who);
  // Marks SMS as confirmed directly, so the test can see whether a save clears the flag.
  open()->execute("UPDATE membros SET verificado_sms = 1 WHERE matricula = ?", {std::int64_t{who.matricula}});

  // Fields the server decides are refused or ignored, never written.
  EXPECT_EQ(status_of(call("POST", "/onboarding/profile", tok, {{"funcao", "Diretor de Clube"}})), 422);
  EXPECT_EQ(status_of(call("POST", "/onboarding/profile", tok, {{"email", "sem-arroba"}})), 422);
  EXPECT_EQ(status_of(call("POST", "/onboarding/profile", tok, {{"email", "diretor@demo.quarvo.test"}})), 409);
  EXPECT_EQ(me(who)["funcao"], "Desbravador");

  // The whole profile is sent back with matricula and both flags tampered. Only the ordinary field
  // (cidade) is written; an unchanged contact keeps its confirmation.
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
  // Changing the email or phone stores the value as typed (mixed case included) and clears that
  // contact's confirmation.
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
  // Secrets must be ready before digest() computes the stored hash.
  quarvo::secrets::init();
  // An inactive club whose activation code is kept only as a digest.
  open()->execute(
      "INSERT INTO clubes (codigo, nome, tipo, cidade, estado, ativo, codigo_ativacao_hash, criado_em)"
      " VALUES ('NOVO01', 'Clube Novo', 'aventureiros', 'São Paulo', 'SP', 0, ?, '2025-01-01')",
      {quarvo::secrets::digest("ATIVA-NOVO01")});
  const auto unconfirmed = newcomer(2024000963, "ativa963@demo.quarvo.test");
  const auto first = newcomer(2024000964, "ativa964@demo.quarvo.test", true);
  const auto second = newcomer(2024000965, "ativa965@demo.quarvo.test", true);
  // The spaces around the code must be ignored, since this body later succeeds.
  const json body = {{"codigo_ativacao", " ATIVA-NOVO01 "}};

  // A newcomer without confirmed contact is forbidden (403); a wrong code is refused (422).
  EXPECT_EQ(status_of(call("POST", "/onboarding/clubs/activate", token(unconfirmed), body)), 403);
  EXPECT_EQ(status_of(call("POST", "/onboarding/clubs/activate", token(first), {{"codigo_ativacao", "ATIVA-X"}})),
            422);
  // Activating makes this member the club's director and puts them in it.
  const auto r = call("POST", "/onboarding/clubs/activate", token(first), body);
  ASSERT_EQ(status_of(r), 200);
  EXPECT_EQ(json_of(r)["codigo_clube"], "NOVO01");
  EXPECT_EQ(me(first)["codigo_clube"], "NOVO01");
  EXPECT_EQ(me(first)["funcao"], "Diretor de Clube");

  // The code is used up for anyone else (422); the member who used it is already in a club (409);
  // the club has one member.
  EXPECT_EQ(status_of(call("POST", "/onboarding/clubs/activate", token(second), body)), 422);
  EXPECT_EQ(me(second)["codigo_clube"], "");
  EXPECT_EQ(status_of(call("POST", "/onboarding/clubs/activate", token(first), body)), 409);
  EXPECT_EQ(open()->scalar("SELECT COUNT(*) FROM membros WHERE clube_id = (SELECT id FROM clubes WHERE codigo = 'NOVO01')"),
            1);
}

TEST_F(OnboardingTest, TheOperatorIssuesFreshActivationCodesOnlyForClubsNotYetActivated) {
  const auto director = newcomer(2024000968, "ativa968@demo.quarvo.test", true);
  // Whether NOVO02 shows up in the widest club search.
  const auto searching = [&] {
    const auto answer = get("/onboarding/clubs?scope=todos", token(director));
    for (const auto& c : answer["clubes"])
      if (c["codigo"] == "NOVO02") return true;
    return false;
  };

  // A new club waits, out of the search, for its director.
  const auto first = activation_code({"NOVO02", "--nome", "Clube Novo Dois", "--tipo", "aventureiros", "--cidade",
                                      "São Paulo", "--estado", "SP"});
  ASSERT_FALSE(first.empty());
  EXPECT_FALSE(searching());
  // No stored digest contains the plain code.
  EXPECT_EQ(open()->scalar("SELECT COUNT(*) FROM clubes WHERE codigo = 'NOVO02' AND codigo_ativacao_hash LIKE ?",
                           {"%" + first + "%"}),
            0)
      << "only the digest is kept";

  // A second code replaces the first; the first then opens nothing.
  const auto second = activation_code({"novo02"});
  ASSERT_FALSE(second.empty());
  EXPECT_NE(second, first);
  EXPECT_EQ(status_of(activate(director, first)), 422);
  // Typed the way people copy a code off paper: small letters, spaces for dashes.
  std::string typed = second;
  // Lowercases the code and turns dashes into spaces, for example "ABCD-EFGH-JK23" becomes "abcd
  // efgh jk23".
  for (auto& c : typed) c = c == '-' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const auto r = activate(director, typed);
  ASSERT_EQ(status_of(r), 200) << r->body;
  EXPECT_EQ(json_of(r)["codigo_clube"], "NOVO02");
  EXPECT_EQ(me(director)["funcao"], "Diretor de Clube");
  EXPECT_TRUE(searching());

  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exit;
  };
  // In these cases exit 0 means a code was printed, 1 that the club's state refuses it, and 2 bad
  // usage. A refused run prints nothing to standard output.
  const Case cases[] = {
      {"a club already activated", {"NOVO02"}, 1},
      {"the demo club's code taken by a new name", {"DEMO01", "--nome", "Outro"}, 0},
      {"an unknown club without a name", {"NOVO03"}, 1},
      {"a club code of two words", {"NOVO 04", "--nome", "Clube"}, 1},
      {"no club", {}, 2},
      {"an unknown option", {"NOVO05", "--senha", "x"}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = server_command("activation-code", c.args);
    EXPECT_EQ(result.exit, c.exit) << result.out;
    if (c.exit != 0) {
      EXPECT_EQ(result.out, "");
    }
  }
  // None of the refused runs created a club, and issuing a code for an existing club did not
  // rename it.
  EXPECT_EQ(open()->scalar("SELECT COUNT(*) FROM clubes WHERE codigo IN ('NOVO03', 'NOVO 04', 'NOVO05')"), 0);
  EXPECT_EQ(open()->scalar("SELECT COUNT(*) FROM clubes WHERE nome = 'Outro'"), 0)
      << "an existing club keeps its name";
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
  // Before the address changes, DEMO01 matches the newcomer's neighbourhood and city, and the wide
  // scope lists the other club too.
  EXPECT_TRUE(has(codes("bairro"), "DEMO01"));
  EXPECT_TRUE(has(codes("cidade"), "DEMO01"));
  EXPECT_TRUE(has(codes("todos"), "OUTRO1"));
  // A different neighbourhood and a lowercase, unaccented city: the neighbourhood no longer
  // matches, the city still does.
  open()->execute("UPDATE membros SET bairro = 'Moema', cidade = 'sao paulo' WHERE matricula = ?",
                  {std::int64_t{who.matricula}});
  EXPECT_FALSE(has(codes("bairro"), "DEMO01"));
  EXPECT_TRUE(has(codes("cidade"), "DEMO01")) << "case and accents aside, the same city";
  // An unknown scope is refused.
  EXPECT_EQ(status_of(call("GET", "/onboarding/clubs?scope=planeta", tok)), 422);

  const auto join = [&](const char* convite, const char* funcao) {
    return call("POST", "/onboarding/clubs/join", tok,
                {{"clube_codigo", "DEMO01"}, {"codigo_convite", convite}, {"funcao", funcao}});
  };
  // A wrong invitation code is refused (422); a newcomer without confirmed contact is forbidden
  // (403).
  EXPECT_EQ(status_of(join("CONVITE-ERRADO", "Desbravador")), 422);
  EXPECT_EQ(status_of(call("POST", "/onboarding/clubs/join", token(newcomer(2024000967, "e967@demo.quarvo.test")),
                           {{"clube_codigo", "DEMO01"}, {"codigo_convite", "CONVITE-DEMO01"}})),
            403);
  // Asking twice is accepted both times.
  ASSERT_EQ(status_of(join("CONVITE-DEMO01", "Desbravador")), 201);
  ASSERT_EQ(status_of(join("CONVITE-DEMO01", "Conselheiro")), 201);
  // One waiting entry per member, in the direction's queue, with the role asked for.
  int waiting = 0;
  // The queue holds a single pending request for the member, carrying the role asked for last.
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

// Reading a typed code: the cases show ASCII letters uppercased, whitespace dropped, and twelve
// characters without dashes regrouped as 4-4-4. Anything else keeps its shape, and the leading ç
// is left as typed.
TEST(OnboardingRules, ActivationCodesAreReadAsPrinted) {
  using quarvo::areas::onboarding::activation_code_as_typed;
  const std::pair<const char*, const char*> cases[] = {
      {"ABCD-EFGH-JK23", "ABCD-EFGH-JK23"},
      {"abcd-efgh-jk23", "ABCD-EFGH-JK23"},
      {"abcdefghjk23", "ABCD-EFGH-JK23"},
      {" abcd efgh\tjk23 ", "ABCD-EFGH-JK23"},
      {"ABCD-EFGHJK23", "ABCD-EFGHJK23"},  // dashes where the person put them
      {"ABCDEFGHJK2", "ABCDEFGHJK2"},      // too short to be one: left as typed, and refused
      {"çabcd-efgh-jk23", "çABCD-EFGH-JK23"},
      {"", ""},
  };
  for (const auto& [typed, read] : cases) EXPECT_EQ(activation_code_as_typed(typed), read) << typed;
  quarvo::secrets::init();
  // Every generated code is already in printed form, so reading it back changes nothing.
  for (int i = 0; i < 20; ++i) {
    const auto code = quarvo::areas::onboarding::new_activation_code();
    EXPECT_EQ(activation_code_as_typed(code), code);
  }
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

// The guessing limits on the way into a club, on a server of their own: every
// test starts with nothing counted.
class OnboardingLimitsTest : public OnboardingTest {
 protected:
  // Empties the attempt table so earlier requests count toward no limit.
  void SetUp() override {
    OnboardingTest::SetUp();
    open()->execute("DELETE FROM tentativas_acesso");
  }

  // A confirmed member without a club, numbered from `next_`.
  DemoAccount member() {
    // Each call takes the next matricula, so no two members share one.
    const auto matricula = next_++;
    // A deque keeps earlier strings in place as new ones are added, so the pointers held by
    // earlier DemoAccounts stay valid.
    emails_.push_back("novo" + std::to_string(matricula) + "@limites.quarvo.test");
    return newcomer(matricula, emails_.back().c_str(), true);
  }

  // One counted way in: the attempt (with the right code or a wrong one), the
  // answer when it passes, and its limits.
  struct Kind {
    // The limited action's name, its attempt kind, a request that tries it with the right or a
    // wrong value, the status that means it passed, and its per-member and per-address limits.
    const char* name;
    auth::AttemptKind kind;
    std::function<httplib::Result(const DemoAccount&, bool right)> attempt;
    int passed_status;
    auth::AttemptLimit per_member, per_address;
  };
  // The codes a member types: invitation and activation codes.
  std::vector<Kind> guesses() {
    // The right invitation code joins DEMO01; the wrong one is refused.
    const auto join = [this](const DemoAccount& who, bool right) {
      return call("POST", "/onboarding/clubs/join", token(who),
                  {{"clube_codigo", "DEMO01"}, {"codigo_convite", right ? "CONVITE-DEMO01" : "CONVITE-ERRADO"}});
    };
    const auto activation = [this](const DemoAccount& who, bool right) {
      // Each member a club of their own.
      const auto club = "LIM" + std::to_string(who.matricula % 10000);
      return activate(who, right ? activation_code({club, "--nome", "Clube " + club}) : "AAAA-BBBB-CCCC");
    };
    return {{"invitation codes", auth::AttemptKind::invitation, join, 201, onboarding::kCodeGuessesPerMember,
             onboarding::kCodeGuessesPerAddress},
            {"activation codes", auth::AttemptKind::activation, activation, 200, onboarding::kCodeGuessesPerMember,
             onboarding::kCodeGuessesPerAddress}};
  }
  // The guesses and the confirmation codes sent (whether "right" or not).
  std::vector<Kind> every_kind() {
    auto out = guesses();
    // Every send counts, so `right` is ignored.
    const auto send = [this](const DemoAccount& who, bool) {
      return call("POST", "/account/verification/email/send", token(who));
    };
    out.push_back({"codes sent", auth::AttemptKind::code_sent, send, 200, onboarding::kCodesSentPerMember,
                   onboarding::kCodesSentPerAddress});
    return out;
  }

  // How many attempts are stored for this member, at any address.
  std::int64_t counted(long long matricula) {
    return open()->scalar("SELECT COUNT(*) FROM tentativas_acesso WHERE matricula = ?", {std::int64_t{matricula}});
  }
  // Attempts made `age_seconds` ago, as earlier requests would have left them.
  void record(auth::AttemptKind kind, long long matricula, const char* endereco, long long age_seconds, int times) {
    // Writes attempts straight into the table, dated `age_seconds` before now. A limit of 1000 per
    // day lets each one in, and admit() must not refuse any of them.
    auto db = open();
    auth::SqlAttemptStore attempts(*db);
    for (int i = 0; i < times; ++i)
      ASSERT_FALSE(attempts.admit(kind, matricula, endereco, std::time(nullptr) - age_seconds, std::nullopt,
                                  {1000, 24 * 60 * 60}));
  }

 private:
  long long next_ = 2024000980;
  std::deque<std::string> emails_;  // DemoAccount points into these
};

// A 429 as the contract wants it: a Portuguese detail and the seconds to wait.
void expect_locked(const httplib::Result& r, long long at_most_seconds) {
  // The 429 must carry a Retry-After of at least 1 second and at most `at_most_seconds`.
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 429) << r->body;
  EXPECT_NE(json_of(r).value("detail", std::string()).find("Tente novamente em"), std::string::npos) << r->body;
  const auto header = r->get_header_value("Retry-After");
  ASSERT_FALSE(header.empty());
  EXPECT_GE(std::stoll(header), 1);
  EXPECT_LE(std::stoll(header), at_most_seconds);
}

TEST_F(OnboardingLimitsTest, WrongCodesLockTheMemberUntilTheRightOneEvenAfterARestart) {
  std::vector<std::pair<Kind, DemoAccount>> locked;
  for (const auto& k : guesses()) {
    SCOPED_TRACE(k.name);
    const auto lucky = member();
    const auto guesser = member();
    const auto other = member();

    // The right code clears the member's wrong ones.
    for (int i = 0; i < k.per_member.most - 1; ++i) EXPECT_EQ(status_of(k.attempt(lucky, false)), 422);
    EXPECT_EQ(status_of(k.attempt(lucky, true)), k.passed_status);
    EXPECT_EQ(counted(lucky.matricula), 0);

    // Over the limit even the right code is refused, and the lock is the member's.
    for (int i = 0; i < k.per_member.most; ++i) EXPECT_EQ(status_of(k.attempt(guesser, false)), 422);
    expect_locked(k.attempt(guesser, true), k.per_member.window_seconds);
    EXPECT_EQ(status_of(k.attempt(other, false)), 422);
    locked.emplace_back(k, guesser);
  }
  // The locks are kept in the database, so they still hold after a restart.
  restart_server();
  for (const auto& [k, who] : locked) {
    SCOPED_TRACE(k.name);
    expect_locked(k.attempt(who, true), k.per_member.window_seconds);
  }
}

TEST_F(OnboardingLimitsTest, SendingCodesIsLimitedPerMemberOnBothChannels) {
  const auto who = member();
  const auto other = member();
  // Alternates email and SMS sends; both channels share one per-member count.
  for (int i = 0; i < onboarding::kCodesSentPerMember.most; ++i)
    EXPECT_EQ(status_of(call("POST", i % 2 ? "/account/verification/sms/send" : "/account/verification/email/send",
                             token(who))),
              200)
        << i;
  // The 50 newest messages are compared, to prove the refused send added nothing.
  const auto before = outbox(50);
  const auto refused = call("POST", "/account/verification/sms/send", token(who));
  expect_locked(refused, onboarding::kCodesSentPerMember.window_seconds);
  EXPECT_NE(detail_of(refused).find("códigos"), std::string::npos);
  EXPECT_EQ(outbox(50), before) << "nothing more goes out";
  EXPECT_EQ(status_of(call("POST", "/account/verification/email/send", token(other))), 200);
}

TEST_F(OnboardingLimitsTest, OnlyAttemptsInsideTheWindowCount) {
  for (const auto& k : every_kind()) {
    for (const bool expired : {true, false}) {
      SCOPED_TRACE(std::string(k.name) + (expired ? ", long ago" : ", lately"));
      const auto who = member();
      // From another address, so that only the member's count matters.
      const long long age = expired ? k.per_member.window_seconds + 60 : k.per_member.window_seconds / 2;
      record(k.kind, who.matricula, "10.9.8.7", age, k.per_member.most);
      const auto r = k.attempt(who, true);
      if (expired) {
        EXPECT_EQ(status_of(r), k.passed_status) << r->body;
      } else {
        // The lock ends when the oldest attempt leaves the window.
        expect_locked(r, k.per_member.window_seconds - age);
      }
    }
  }
}

// The address limit counts attempts from different members together.
TEST_F(OnboardingLimitsTest, TheAddressLimitSpansMembers) {
  for (const auto& k : every_kind()) {
    SCOPED_TRACE(k.name);
    open()->execute("DELETE FROM tentativas_acesso");
    // Many numbers, one address: a guesser going from member to member.
    for (int i = 0; i < k.per_address.most - 1; ++i) record(k.kind, 2031000000 + i, "127.0.0.1", 60, 1);
    const auto last = member();
    const auto late = member();
    // This attempt is the last the address allows, so it is not locked.
    EXPECT_NE(status_of(k.attempt(last, false)), 429) << "the last one in";
    // The next one, by yet another member and with the right value, is locked by the address
    // limit.
    expect_locked(k.attempt(late, true), k.per_address.window_seconds);
  }
}

}  // namespace
