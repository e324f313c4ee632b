/*
 * Tests sign-in, the /auth/me session check, self-registration and logging against real server
 * processes, most of them on a demo-seeded temporary database through the DemoServer fixture.
 * Sign-in needs four fields: registration number, e-mail, birth date and password. The returned
 * token goes as a Bearer header to later calls. Some tests bypass HTTP and write sessions or
 * members straight into the database with the session and member stores, then start a server
 * without demo data on that file to see how it treats them. Others stop and restart the server on
 * one file to check persistence, the demo seeding rule and what the log output may hold.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "core/secrets.h"
#include "app/areas.h"
#include "areas/auth/sql_session_store.h"
#include "areas/clubs/sql_club_store.h"
#include "test_server.h"
#include "util/dates.h"

using namespace quarvo::testing;
using nlohmann::json;

namespace {

class DemoServer : public ::testing::Test {
 protected:
  // Each test gets a fresh temporary database; the true flag asks for the demo accounts.
  void SetUp() override { server_ = ServerProcess::start(dir_.file("db.sqlite3"), true); }
  TempDir dir_;
  std::unique_ptr<ServerProcess> server_;
};

// A registration body that passes every check; tests copy it and change one field at a time, and
// the blank cpf shows an optional field may be sent empty.
json valid_registration() {
  return {{"nome", "Nova Conta"},     {"email", "nova.conta@exemplo.test"},
          {"telefone", "(81) 99999-0000"}, {"data_nascimento", "2011-04-09"},
          {"cpf", ""},                {"cep", "50000-000"},
          {"rua", "Rua Um"},          {"numero", "10"},
          {"bairro", "Boa Vista"},    {"cidade", "Recife"},
          {"estado", "PE"},           {"senha", "segredo1"}};
}

}  // namespace

TEST_F(DemoServer, SignInSucceedsOnlyWhenAllFourFieldsMatch) {
  struct Case {
    const char* name;
    json matricula;
    const char* email;
    const char* nascimento;
    const char* senha;
    int status;
  };
  // Each field is wrong alone in some case, so a pass needs all four to match. The e-mail is
  // compared trimmed and without regard to case, the birth date accepts both dd/mm/yyyy and ISO
  // forms, and the registration number may come as text.
  const Case cases[] = {
      {"all four right", 2024000001, "diretor@demo.quarvo.test", "12/03/1985", "quarvo123", 200},
      {"e-mail in other case, blanks around", 2024000001, "  Diretor@Demo.Quarvo.TEST ", "12/03/1985", "quarvo123", 200},
      {"ISO birth date", 2024000001, "diretor@demo.quarvo.test", "1985-03-12", "quarvo123", 200},
      {"registration number as text", "2024000001", "diretor@demo.quarvo.test", "12/03/1985", "quarvo123", 200},
      {"unknown registration number", 2024009999, "diretor@demo.quarvo.test", "12/03/1985", "quarvo123", 401},
      {"another member's e-mail", 2024000001, "secretario@demo.quarvo.test", "12/03/1985", "quarvo123", 401},
      {"wrong birth date", 2024000001, "diretor@demo.quarvo.test", "13/03/1985", "quarvo123", 401},
      {"birth date not a date", 2024000001, "diretor@demo.quarvo.test", "1985", "quarvo123", 401},
      {"wrong password", 2024000001, "diretor@demo.quarvo.test", "12/03/1985", "quarvo124", 401},
      {"empty password", 2024000001, "diretor@demo.quarvo.test", "12/03/1985", "", 401},
  };
  auto api = server_->api();
  std::string refusal_text;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = post_json(api, "/auth/login",
                             {{"matricula", c.matricula}, {"email", c.email},
                              {"ano_nascimento", c.nascimento}, {"senha", c.senha}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status) << r->body;
    const auto body = json_of(r);
    if (c.status == 200) {
      // 32 bytes give 43 base64url characters with padding left off, since 256 / 6 rounds up to
      // 43.
      EXPECT_EQ(body["access_token"].get<std::string>().size(), 43u);  // 256 bits, base64url
      EXPECT_EQ(body["usuario"]["matricula"], 2024000001);
      EXPECT_EQ(body["usuario"]["funcao"], "Diretor de Clube");
      EXPECT_EQ(body["usuario"]["codigo_clube"], "DEMO01");
    } else {
      // One text for every refusal: it never tells which field was wrong.
      if (refusal_text.empty()) refusal_text = body["detail"];
      EXPECT_EQ(body["detail"], refusal_text);
    }
  }
}

TEST_F(DemoServer, EveryDemoAccountSignsIn) {
  struct Account {
    long long matricula;
    const char* email;
    const char* nascimento;
    const char* funcao;
    const char* unidade;
    const char* clube;
  };
  // The ten demo accounts and their roles; club-wide roles have no unit, and the clubless
  // pathfinder has neither a unit nor a club code.
  const Account accounts[] = {
      {2024000001, "diretor@demo.quarvo.test", "12/03/1985", "Diretor de Clube", "", "DEMO01"},
      {2024000002, "secretario@demo.quarvo.test", "05/07/1990", "Secretário de Clube", "", "DEMO01"},
      {2024000003, "tesoureiro@demo.quarvo.test", "21/11/1988", "Tesoureiro de Clube", "", "DEMO01"},
      {2024000004, "almoxarife@demo.quarvo.test", "30/01/1979", "Almoxarife de Clube", "", "DEMO01"},
      {2024000005, "conselheiro@demo.quarvo.test", "14/02/1998", "Conselheiro", "Águias", "DEMO01"},
      {2024000006, "desbravador@demo.quarvo.test", "09/09/2012", "Desbravador", "Águias", "DEMO01"},
      {2024000007, "capitao@demo.quarvo.test", "17/06/2011", "Capitão", "Águias", "DEMO01"},
      {2024000008, "padioleiro@demo.quarvo.test", "03/04/1995", "Padioleiro", "Leões", "DEMO01"},
      {2024000009, "admin@demo.quarvo.test", "25/12/1975", "Administrador Master", "", "DEMO01"},
      {2024000010, "semclube@demo.quarvo.test", "11/08/2013", "Desbravador", "", ""},
  };
  auto api = server_->api();
  for (const auto& a : accounts) {
    SCOPED_TRACE(a.email);
    const auto token = sign_in(api, a.matricula, a.email, a.nascimento, "quarvo123");
    ASSERT_FALSE(token.empty());
    const auto me = json_of(get_with(api, "/auth/me", token));
    EXPECT_EQ(me["funcao"], a.funcao);
    EXPECT_EQ(me["unidade"], a.unidade);
    EXPECT_EQ(me["codigo_clube"], a.clube);
    // The birth date comes back in the same dd/mm/yyyy form used to sign in.
    EXPECT_EQ(me["ano_nascimento"], a.nascimento);
  }
}

TEST_F(DemoServer, MeAnswersTheMemberForAValidTokenOnly) {
  auto api = server_->api();
  const auto token = sign_in(api, 2024000005, "conselheiro@demo.quarvo.test", "14/02/1998", "quarvo123");
  ASSERT_FALSE(token.empty());

  const auto ok = get_with(api, "/auth/me", token);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->status, 200);
  const auto me = json_of(ok);
  EXPECT_EQ(me["matricula"], 2024000005);
  EXPECT_EQ(me["nome"], "Conselheiro Demo");
  EXPECT_EQ(me["unidade"], "Águias");
  // None of these secret key names may appear in the member's profile.
  for (const char* secret : {"senha", "senha_hash", "totp_secret", "token_hash", "codigo_hash"})
    EXPECT_FALSE(me.contains(secret)) << secret;

  // An empty token, a token of the wrong shape and a real token with one extra character are all
  // refused with a text detail.
  for (const std::string& bad : {std::string(), std::string("not-a-token"), token + "x"}) {
    SCOPED_TRACE(bad);
    const auto r = get_with(api, "/auth/me", bad);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 401);
    EXPECT_TRUE(json_of(r)["detail"].is_string());
  }
  // A scheme other than Bearer is no token either.
  const auto basic = api.Get("/auth/me", {{"Authorization", "Basic " + token}});
  ASSERT_TRUE(basic);
  EXPECT_EQ(basic->status, 401);
}

TEST(Sessions, AnExpiredTokenIsRefused) {
  TempDir dir;
  const auto db = dir.file("db.sqlite3");
  { auto seed = ServerProcess::start(db, true); }
  {
    quarvo::secrets::init();
    auto conn = quarvo::app::open_database(quarvo::testing::test_database(db));
    quarvo::areas::auth::SqlSessionStore sessions(*conn);
    // Only the digest of a token is stored, so the raw strings below work as Bearer tokens; the
    // expiry times are offsets from now, one in the past and one in the future.
    sessions.create(quarvo::secrets::digest("expired-token"), 2024000001, "senha",
                    quarvo::dates::utc_now_iso(-60));
    sessions.create(quarvo::secrets::digest("live-token"), 2024000001, "senha",
                    quarvo::dates::utc_now_iso(3600));
  }
  // false asks for no seeding; the file already holds the demo data and the two sessions written
  // above.
  auto server = ServerProcess::start(db, false);
  auto api = server->api();
  const auto expired = get_with(api, "/auth/me", "expired-token");
  ASSERT_TRUE(expired);
  EXPECT_EQ(expired->status, 401);
  const auto live = get_with(api, "/auth/me", "live-token");
  ASSERT_TRUE(live);
  EXPECT_EQ(live->status, 200);
}

TEST_F(DemoServer, RegistrationCreatesAClublessPathfinder) {
  auto api = server_->api();
  const auto r = post_json(api, "/onboarding/register", valid_registration());
  ASSERT_TRUE(r);
  // Any 2xx code is accepted, so the exact success status is left to the server.
  ASSERT_EQ(r->status / 100, 2) << r->body;
  const auto body = json_of(r);
  const auto& u = body["usuario"];
  const auto matricula = u["matricula"].get<long long>();
  // New registration numbers have exactly ten digits.
  EXPECT_GE(matricula, 1000000000LL);
  EXPECT_LE(matricula, 9999999999LL);
  EXPECT_EQ(u["codigo_clube"], "");
  EXPECT_EQ(u["funcao"], "Desbravador");
  EXPECT_EQ(u["nome"], "Nova Conta");

  const auto me = json_of(get_with(api, "/auth/me", body["access_token"]));
  EXPECT_EQ(me["matricula"], matricula);
  // The new member signs in with the date typed the way the sign-in form asks.
  EXPECT_FALSE(sign_in(api, matricula, "nova.conta@exemplo.test", "09/04/2011", "segredo1").empty());

  // A second registration gets another number.
  auto other = valid_registration();
  other["email"] = "outra.conta@exemplo.test";
  const auto second = json_of(post_json(api, "/onboarding/register", other));
  EXPECT_NE(second["usuario"]["matricula"], matricula);
}

TEST_F(DemoServer, RegistrationRefusals) {
  struct Case {
    const char* name;
    const char* field;
    json value;  // null: remove the field
    int status;
  };
  // Each case changes one field of a valid body. All but the last are 422; the last collides,
  // regardless of case, with a demo account's e-mail and gives 409.
  const Case cases[] = {
      {"missing nome", "nome", nullptr, 422},
      {"blank cidade", "cidade", "   ", 422},
      {"missing senha", "senha", nullptr, 422},
      {"short password", "senha", "12345", 422},
      {"e-mail without domain", "email", "nova.conta@", 422},
      {"e-mail without at sign", "email", "nova.conta.exemplo.test", 422},
      {"birth date in the future", "data_nascimento", "2999-01-01", 422},
      {"birth date not a date", "data_nascimento", "31/02/2010", 422},
      {"field of the wrong type", "telefone", 81999990000LL, 422},
      {"duplicate e-mail, other case", "email", "DIRETOR@demo.quarvo.test", 409},
  };
  auto api = server_->api();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto body = valid_registration();
    // A null value removes the key, so missing fields and blank fields are both covered.
    if (c.value.is_null()) body.erase(c.field);
    else body[c.field] = c.value;
    const auto r = post_json(api, "/onboarding/register", body);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status) << r->body;
    const auto detail = json_of(r)["detail"];
    ASSERT_TRUE(detail.is_string());
    // Every refusal must carry a non-empty detail text.
    EXPECT_FALSE(detail.get<std::string>().empty());
  }
  // Optional fields may be left out.
  auto minimal = valid_registration();
  // These four fields are optional; the e-mail is still unregistered here because every case above
  // was refused.
  for (const char* f : {"cpf", "cep", "rua", "numero"}) minimal.erase(f);
  const auto ok = post_json(api, "/onboarding/register", minimal);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->status / 100, 2) << ok->body;
  // The same e-mail again is refused with a text that says so.
  const auto dup = post_json(api, "/onboarding/register", minimal);
  ASSERT_TRUE(dup);
  EXPECT_EQ(dup->status, 409);
  EXPECT_NE(json_of(dup)["detail"].get<std::string>().find("e-mail"), std::string::npos);
}

TEST_F(DemoServer, ConcurrentRegistrationsEachGetTheirOwnNumber) {
  constexpr int kCount = 6;
  // Zero marks a thread whose registration failed, since real numbers have ten digits.
  std::vector<long long> numbers(kCount, 0);
  std::vector<std::thread> threads;
  for (int i = 0; i < kCount; ++i) {
    // Each thread builds its own client and writes only its own slot, and the threads are joined
    // before reading, so the vector needs no lock.
    threads.emplace_back([&, i] {
      auto api = server_->api();
      auto body = valid_registration();
      // Distinct e-mails keep the duplicate check from refusing any of them.
      body["email"] = "paralelo" + std::to_string(i) + "@exemplo.test";
      const auto r = post_json(api, "/onboarding/register", body);
      if (r && r->status / 100 == 2)
        numbers[static_cast<std::size_t>(i)] = nlohmann::json::parse(r->body)["usuario"]["matricula"];
    });
  }
  for (auto& t : threads) t.join();
  std::set<long long> distinct(numbers.begin(), numbers.end());
  // Six distinct numbers with no zero among them means every registration succeeded and no two
  // shared a number.
  EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kCount));
  EXPECT_EQ(distinct.count(0), 0u) << "every registration succeeded";
}

TEST(Sessions, AnInactiveMemberIsRefusedAfterTheCredentialsMatch) {
  TempDir dir;
  const auto db = dir.file("db.sqlite3");
  {
    quarvo::secrets::init();
    auto conn = quarvo::app::open_database(quarvo::testing::test_database(db));
    quarvo::areas::clubs::SqlMemberStore members(*conn);
    quarvo::areas::auth::SqlSessionStore sessions(*conn);
    // The member is written straight through the store, with ativo false and a hashed password.
    quarvo::MemberRecord m;
    m.matricula = 2026000001;
    m.nome = "Inativo";
    m.email = "inativo@exemplo.test";
    m.data_nascimento = "2010-05-05";
    m.ativo = false;
    m.senha_hash = quarvo::secrets::hash_password("segredo1");
    members.insert(m);
    // A live session for the inactive member, to check that an existing token is refused as well.
    sessions.create(quarvo::secrets::digest("token-of-inactive"), m.matricula, "senha",
                    quarvo::dates::utc_now_iso(3600));
  }
  auto server = ServerProcess::start(db, false);
  auto api = server->api();
  const auto right = post_json(api, "/auth/login",
                               {{"matricula", 2026000001}, {"email", "inativo@exemplo.test"},
                                {"ano_nascimento", "05/05/2010"}, {"senha", "segredo1"}});
  ASSERT_TRUE(right);
  // With the right credentials the inactive member gets 403, and the detail text says the account
  // is inactive.
  EXPECT_EQ(right->status, 403);
  EXPECT_NE(json_of(right)["detail"].get<std::string>().find("inativo"), std::string::npos);
  const auto wrong = post_json(api, "/auth/login",
                               {{"matricula", 2026000001}, {"email", "inativo@exemplo.test"},
                                {"ano_nascimento", "05/05/2010"}, {"senha", "errada"}});
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong->status, 401) << "inactivity is told only to whoever knows the credentials";
  const auto me = get_with(api, "/auth/me", "token-of-inactive");
  ASSERT_TRUE(me);
  EXPECT_EQ(me->status, 401);
}

TEST(Persistence, ARegisteredMemberSignsInAfterARestart) {
  TempDir dir;
  const auto db = dir.file("db.sqlite3");
  long long matricula = 0;
  {
    auto server = ServerProcess::start(db, false);
    auto api = server->api();
    const auto body = json_of(post_json(api, "/onboarding/register", valid_registration()));
    matricula = body["usuario"]["matricula"];
    EXPECT_EQ(server->stop(), 0) << "clean exit on SIGTERM";
  }
  auto server = ServerProcess::start(db, false);
  auto api = server->api();
  // The ISO birth date signs in too, the same form sent at registration.
  EXPECT_FALSE(sign_in(api, matricula, "nova.conta@exemplo.test", "2011-04-09", "segredo1").empty());
}

TEST(Demo, SeedsOnlyWhenAskedAndOnlyAnEmptyDatabase) {
  TempDir dir;
  const auto db = dir.file("db.sqlite3");
  {
    auto server = ServerProcess::start(db, false);
    auto api = server->api();
    EXPECT_TRUE(sign_in(api, 2024000001, "diretor@demo.quarvo.test", "12/03/1985", "quarvo123").empty())
        << "no demo accounts without --demo";
    // One registered member makes the database non-empty.
    ASSERT_EQ(post_json(api, "/onboarding/register", valid_registration())->status / 100, 2);
  }
  auto server = ServerProcess::start(db, true);
  // With the demo flag on a non-empty database, the server reports it did not seed and adds no
  // demo accounts.
  EXPECT_NE(server->output().find("not seeded"), std::string::npos);
  auto api = server->api();
  EXPECT_TRUE(sign_in(api, 2024000001, "diretor@demo.quarvo.test", "12/03/1985", "quarvo123").empty());
}

TEST_F(DemoServer, LogLinesNeverCarryPasswordsTokensOrBodies) {
  auto api = server_->api();
  const auto token = sign_in(api, 2024000003, "tesoureiro@demo.quarvo.test", "21/11/1988", "quarvo123");
  ASSERT_FALSE(token.empty());
  // A secret in the query string must not reach the log either.
  ASSERT_TRUE(get_with(api, "/auth/me?q=segredo-na-consulta", token));
  // Stopping first lets the output read below include everything the server wrote for both
  // requests.
  server_->stop();
  const auto out = server_->output();
  // Log lines carry method, path and status; the /auth/me line leaves the query string out.
  EXPECT_NE(out.find("POST /auth/login 200"), std::string::npos) << out;
  EXPECT_NE(out.find("GET /auth/me 200"), std::string::npos) << out;
  for (const std::string& secret : {std::string("quarvo123"), token, std::string("tesoureiro@demo"),
                                   std::string("segredo-na-consulta")})
    EXPECT_EQ(out.find(secret), std::string::npos) << secret;
}
