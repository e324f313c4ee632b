/*
 * Exercises the member settings endpoints over HTTP against the demo club: reading account and
 * personal data, saving personal data, asking for basic-data changes and changing the password.
 * The fixture wraps api and send into put, post and get helpers that serialise JSON bodies. count
 * opens its own connection to the server's SQLite file, so tests check both the answer and what
 * was stored. Requests that are refused are checked to leave the stored rows unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "db/connection.h"
#include "tasks_http.h"

using namespace quarvo::testing;
using nlohmann::json;

namespace {

// As the database binds it.
constexpr std::int64_t kPathfinderNumber = kPathfinder.matricula;

class SettingsTest : public DemoClubTest {
 protected:
  httplib::Result put(const std::string& path, const std::string& token, const json& body) {
    auto c = api();
    return send(c, "PUT", path, token, body.dump());
  }
  httplib::Result post(const std::string& path, const std::string& token, const json& body) {
    auto c = api();
    return send(c, "POST", path, token, body.dump());
  }
  json get(const std::string& path, const std::string& token) {
    auto c = api();
    return json_of(send(c, "GET", path, token));
  }
  // Each call opens a new connection on the same file the running server writes. scalar returns
  // the single value of a COUNT query.
  std::int64_t count(const std::string& sql, const quarvo::db::Params& params = {}) {
    return quarvo::db::open(quarvo::testing::test_database(dir_.file("db.sqlite3")))->scalar(sql, params);
  }
};

}  // namespace

TEST_F(SettingsTest, AccountAndPersonalDataCarryNoSecret) {
  auto c = api();
  const auto token = token_of(c, kPathfinder);
  const auto account = get("/settings", token);
  EXPECT_EQ(account.value("nome", ""), "Desbravador Demo");
  EXPECT_EQ(account.value("matricula", 0LL), kPathfinder.matricula);
  EXPECT_EQ(account.value("ano_nascimento", ""), "09/09/2012");
  EXPECT_EQ(account.value("unidade", ""), "Águias");
  EXPECT_EQ(account.value("codigo_clube", ""), "DEMO01");
  // The default is true, so a missing key fails as well as an enabled one.
  EXPECT_FALSE(account.value("totp_enabled", true));
  // Only the presence of these keys is checked, since their values may be empty for the demo
  // member.
  for (const char* key : {"email", "telefone", "endereco", "funcao"}) EXPECT_TRUE(account.contains(key)) << key;

  const auto dados = get("/settings/dados-pessoais", token).at("dados");
  for (const char* key : {"cpf", "rg", "sexo", "nome_responsavel", "telefone_responsavel"})
    EXPECT_TRUE(dados.contains(key)) << key;
  // Whatever the record holds, the secret columns never leave the server.
  for (const auto* path : {"/settings", "/settings/dados-pessoais", "/auth/me"}) {
    // The raw body is searched rather than the parsed keys. This catches a secret column name, or
    // a hash value marked "$argon2", anywhere in the answer.
    const auto body = send(c, "GET", path, token)->body;
    for (const char* secret : {"senha", "senha_hash", "totp_secret", "$argon2"})
      EXPECT_EQ(body.find(secret), std::string::npos) << path << " " << secret;
  }
}

TEST_F(SettingsTest, PersonalDataTakesOnlyItsOwnFields) {
  auto c = api();
  const auto token = token_of(c, kPathfinder);
  // A null for sexo is accepted alongside the other two fields.
  ASSERT_EQ(status_of(put("/settings/dados-pessoais", token,
                          {{"cpf", " 123.456.789-00 "}, {"nome_responsavel", "Maria Demo"}, {"sexo", nullptr}})),
            200);
  auto dados = get("/settings/dados-pessoais", token).at("dados");
  // The surrounding spaces sent with the cpf are trimmed before it is stored.
  EXPECT_EQ(dados.value("cpf", ""), "123.456.789-00");
  EXPECT_EQ(dados.value("nome_responsavel", ""), "Maria Demo");
  // The default "x" makes a missing key fail, while a kept empty value passes.
  EXPECT_EQ(dados.value("rg", "x"), "") << "fields left out keep their value";

  // Anything outside the list is refused, and the whole request changes nothing.
  const json refused[] = {
      {{"rg", "1"}, {"senha_hash", "x"}},
      {{"rg", "1"}, {"totp_secret", "AAAA"}},
      {{"rg", "1"}, {"senha", "nova-senha"}},
      {{"rg", "1"}, {"funcao", "Diretor de Clube"}},
      {{"rg", "1"}, {"nome", "Outro Nome"}},
      {{"rg", "1"}, {"email", "outro@demo.quarvo.test"}},
      {{"rg", "1"}, {"data_nascimento", "2000-01-01"}},
      {{"rg", "1"}, {"cpf", 123}},
      {{"rg", "1"}, {"cpf", "linha\nquebrada"}},
      {{"rg", std::string(300, '9')}},
  };
  // Each body pairs an acceptable rg with one bad item. This could be a field outside the list, a
  // cpf that is not a string, a value with a line break, or a 300-character rg, so a partial write
  // would show up.
  for (const auto& body : refused) {
    SCOPED_TRACE(body.dump());
    const auto r = put("/settings/dados-pessoais", token, body);
    EXPECT_EQ(status_of(r), 422);
    EXPECT_FALSE(json_of(r).value("detail", std::string()).empty());
  }
  dados = get("/settings/dados-pessoais", token).at("dados");
  // rg is still empty after ten refusals, so no refused request wrote anything.
  EXPECT_EQ(dados.value("rg", "x"), "");
  const auto me = get("/auth/me", token);
  EXPECT_EQ(me.value("funcao", ""), "Desbravador");
  EXPECT_EQ(me.value("nome", ""), "Desbravador Demo");
  // Signing in with the old credentials still works, so the senha attempt did not reach the
  // password.
  EXPECT_FALSE(token_of(c, kPathfinder).empty()) << "the password is unchanged";
}

TEST_F(SettingsTest, BasicDataChangesWaitForTheDirection) {
  auto c = api();
  const auto token = token_of(c, kPathfinder);
  const auto before = get("/settings", token);
  // The form starts from the member's current values, as the page sends it.
  json form = {{"nome", before["nome"]}, {"email", before["email"]}, {"telefone", before["telefone"]},
               {"endereco", before["endereco"]}};

  // The page sends the basic form with every save: unchanged, it asks nothing.
  auto r = put("/settings", token, form);
  ASSERT_EQ(status_of(r), 200);
  EXPECT_FALSE(json_of(r).value("pendente", true));
  // An unchanged form creates no request row at all.
  EXPECT_EQ(count("SELECT COUNT(*) FROM solicitacoes WHERE matricula = ?", {kPathfinderNumber}), 0);

  form["nome"] = "Desbravador Renomeado";
  form["telefone"] = "(11) 90000-0000";
  r = put("/settings", token, form);
  ASSERT_EQ(status_of(r), 200);
  EXPECT_TRUE(json_of(r).value("pendente", false));
  // The answer says pending, but the stored name stays the same until the direction approves.
  EXPECT_EQ(get("/settings", token).value("nome", ""), "Desbravador Demo") << "nothing changes before approval";

  // A second request replaces the first one still waiting.
  form["telefone"] = "(11) 91111-1111";
  ASSERT_EQ(status_of(put("/settings", token, form)), 200);
  // The second change leaves exactly one pending request for the member, not two.
  EXPECT_EQ(count("SELECT COUNT(*) FROM solicitacoes WHERE matricula = ? AND tipo = 'alteracao_dados'"
                  " AND status = 'pendente'",
                  {kPathfinderNumber}),
            1);
  // The request's dados_extras JSON holds only the fields that differ from the record.
  const auto extras = quarvo::db::open(quarvo::testing::test_database(dir_.file("db.sqlite3")))
                          ->one<std::string>("SELECT dados_extras FROM solicitacoes WHERE matricula = ?",
                                             {kPathfinderNumber},
                                             [](const quarvo::db::Row& row) { return row.text(0); });
  ASSERT_TRUE(extras);
  // Only the changed fields appear: the new name and the latest phone. email and endereco match
  // the record and are left out.
  EXPECT_EQ(json::parse(*extras),
            (json{{"nome", "Desbravador Renomeado"}, {"telefone", "(11) 91111-1111"}}));
  // A matching row is also kept in alteracoes_pendentes, again one per member.
  EXPECT_EQ(count("SELECT COUNT(*) FROM alteracoes_pendentes WHERE matricula = ?", {kPathfinderNumber}), 1);

  const struct {
    const char* name;
    json body;
    int status;
  } refused[] = {
      {"empty name", {{"nome", " "}, {"email", before["email"]}}, 422},
      {"bad e-mail", {{"nome", "X"}, {"email", "sem-arroba"}}, 422},
      {"another member's e-mail", {{"nome", before["nome"]}, {"email", "diretor@demo.quarvo.test"}}, 409},
      {"name with a line break", {{"nome", "Um\nDois"}, {"email", before["email"]}}, 422},
  };
  for (const auto& c2 : refused) {
    SCOPED_TRACE(c2.name);
    json body = form;
    // update overlays the bad fields on the full form, so each case differs from a valid save in
    // one respect only.
    body.update(c2.body);
    // An e-mail already used by another member gives 409, while malformed values give 422.
    EXPECT_EQ(status_of(put("/settings", token, body)), c2.status);
  }
  // Refused saves added no request beyond the one already pending.
  EXPECT_EQ(count("SELECT COUNT(*) FROM solicitacoes WHERE matricula = ?", {kPathfinderNumber}), 1);
}

TEST_F(SettingsTest, PasswordChangeChecksTheOldOneAndEndsTheOtherSessions) {
  auto c = api();
  // Two sessions for the same member, used below to check which of them survive the change.
  const auto here = token_of(c, kPathfinder);
  const auto elsewhere = token_of(c, kPathfinder);
  const auto bystander = token_of(c, kDirector);

  const struct {
    const char* name;
    json body;
  } refused[] = {
      {"wrong current password", {{"senha_atual", "errada"}, {"nova_senha", "nova-senha-1"}}},
      {"missing current password", {{"nova_senha", "nova-senha-1"}}},
      {"five characters", {{"senha_atual", "quarvo123"}, {"nova_senha", "12345"}}},
      {"same as before", {{"senha_atual", "quarvo123"}, {"nova_senha", "quarvo123"}}},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.name);
    const auto answer = post("/settings/change-password", here, r.body);
    // Never 401: the page would take it for an expired session.
    EXPECT_EQ(status_of(answer), 422);
    // Each refusal carries a non-empty detail for the page to show.
    EXPECT_FALSE(json_of(answer).value("detail", std::string()).empty());
  }
  EXPECT_EQ(status_of(send(c, "GET", "/auth/me", elsewhere)), 200) << "refusals end nothing";

  // The new password has a non-ASCII character, so multibyte input is stored and checked as typed.
  const auto ok = post("/settings/change-password", here, {{"senha_atual", "quarvo123"}, {"nova_senha", "ñova-senha"}});
  ASSERT_EQ(status_of(ok), 200);
  EXPECT_FALSE(json_of(ok).value("message", std::string()).empty());
  EXPECT_EQ(status_of(send(c, "GET", "/auth/me", here)), 200) << "the session that changed it stays";
  // Only the member's other session ends. Another member's session goes on.
  EXPECT_EQ(status_of(send(c, "GET", "/auth/me", elsewhere)), 401);
  EXPECT_EQ(status_of(send(c, "GET", "/auth/me", bystander)), 200);
  EXPECT_TRUE(token_of(c, kPathfinder).empty()) << "the old password opens nothing";
  // Signing in with the new password gives a token.
  EXPECT_FALSE(sign_in(c, kPathfinder.matricula, kPathfinder.email, kPathfinder.nascimento, "ñova-senha").empty());
}

TEST_F(SettingsTest, WrongCurrentPasswordsCountAgainstTheSignInLimit) {
  auto c = api();
  const auto token = token_of(c, kPathfinder);
  // Each wrong current password answers 422, but it is also counted as a failed sign-in for the
  // member.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(status_of(post("/settings/change-password", token, {{"senha_atual", "chute" + std::to_string(i)},
                                                                 {"nova_senha", "nova-senha"}})),
              422);
  // After five such failures, even the right current password is refused with 429, as a sign-in
  // would be.
  EXPECT_EQ(status_of(post("/settings/change-password", token, {{"senha_atual", "quarvo123"},
                                                               {"nova_senha", "nova-senha"}})),
            429);
}
