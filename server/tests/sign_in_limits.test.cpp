// Guessing limits on the ways in: failed sign-ins per registration number and per
// client address, on the REST sign-in and on the chat sign-in page alike, and
// registrations per address. The state lives in the database.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "app/areas.h"
#include "areas/auth/auth_service.h"
#include "areas/auth/sql_attempt_store.h"
#include "tasks_http.h"
#include "test_server.h"

using namespace quarvo::testing;
using nlohmann::json;
namespace auth = quarvo::areas::auth;

namespace {

// What the server sees as the address of every test client.
constexpr const char* kLoopback = "127.0.0.1";

constexpr DemoAccount kScout = kPathfinder;
constexpr DemoAccount kCaptain{2024000007, "capitao@demo.quarvo.test", "17/06/2011"};

httplib::Result attempt(httplib::Client& api, const DemoAccount& a, const std::string& senha) {
  return post_json(api, "/auth/login",
                   {{"matricula", a.matricula}, {"email", a.email}, {"ano_nascimento", a.nascimento}, {"senha", senha}});
}

httplib::Result chat_attempt(httplib::Client& chat, const DemoAccount& a, const std::string& senha) {
  httplib::Params form{{"source", "desktop"},
                       {"matricula", std::to_string(a.matricula)},
                       {"email", a.email},
                       {"nascimento", a.nascimento},
                       {"senha", senha}};
  return chat.Post("/api/auth/discord/authorize", form);
}

long long unix_now() { return static_cast<long long>(std::time(nullptr)); }

// A 429 as the contract wants it: a Portuguese detail and the seconds to wait.
void expect_locked(const httplib::Result& r, long long at_most_seconds) {
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 429) << r->body;
  const auto header = r->get_header_value("Retry-After");
  ASSERT_FALSE(header.empty());
  const auto wait = std::stoll(header);
  EXPECT_GE(wait, 1);
  EXPECT_LE(wait, at_most_seconds);
}

class SignInLimits : public ::testing::Test {
 protected:
  void SetUp() override { server_ = ServerProcess::start(db(), true); }
  std::string db() const { return dir_.file("db.sqlite3"); }
  TempDir dir_;
  std::unique_ptr<ServerProcess> server_;
};

}  // namespace

TEST_F(SignInLimits, FiveFailuresLockTheNumberEvenAgainstTheRightPasswordAndSurviveARestart) {
  auto api = server_->api();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(status_of(attempt(api, kScout, "errada")), 401) << i;
  const auto locked = attempt(api, kScout, "quarvo123");
  expect_locked(locked, 15 * 60);
  EXPECT_NE(json_of(locked)["detail"].get<std::string>().find("tentativas"), std::string::npos);
  EXPECT_TRUE(json_of(locked)["detail"].get<std::string>().find("minutos") != std::string::npos);

  // The limit is the number's: another member signs in from the same address.
  EXPECT_EQ(status_of(attempt(api, kCaptain, "quarvo123")), 200);

  // The chat sign-in page is no way around it.
  auto chat = server_->chat();
  const auto page = chat_attempt(chat, kScout, "quarvo123");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 429);
  EXPECT_TRUE(page->get_header_value("Location").empty());
  EXPECT_FALSE(page->get_header_value("Retry-After").empty());
  EXPECT_NE(page->body.find("tentativas"), std::string::npos);

  EXPECT_EQ(server_->stop(), 0);
  server_ = ServerProcess::start(db(), false);
  auto again = server_->api();
  expect_locked(attempt(again, kScout, "quarvo123"), 15 * 60);
}

TEST_F(SignInLimits, ASuccessClearsTheCountOnBothWaysIn) {
  auto api = server_->api();
  auto chat = server_->chat();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    for (int i = 0; i < 4; ++i) {
      // Failures on either way in count together.
      if (i % 2) EXPECT_EQ(status_of(attempt(api, kCounsellor, "errada")), 401);
      else EXPECT_EQ(status_of(chat_attempt(chat, kCounsellor, "errada")), 401);
    }
    EXPECT_EQ(status_of(attempt(api, kCounsellor, "quarvo123")), 200);
  }
  // Twelve failures in all, never five since the last success: no lock.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(status_of(attempt(api, kCounsellor, "errada")), 401);
  EXPECT_EQ(status_of(chat_attempt(chat, kCounsellor, "quarvo123")), 302);
}

TEST_F(SignInLimits, OnlyFailuresInsideTheWindowCount) {
  EXPECT_EQ(server_->stop(), 0);
  // Failures recorded in the past, from another address so that only the
  // numbers' counts matter.
  struct Case {
    const char* name;
    DemoAccount who;
    long long age_seconds;  // how long ago the failures were
    int failures;
    int status;             // of a sign-in with the right password now
  };
  const Case cases[] = {
      {"five failures 16 minutes ago", kScout, 16 * 60, 5, 200},
      {"five failures 10 minutes ago", kCaptain, 10 * 60, 5, 429},
      {"four failures a minute ago", kCounsellor, 60, 4, 200},
  };
  {
    auto conn = quarvo::app::open_database(quarvo::testing::test_database(db()));
    auth::SqlAttemptStore attempts(*conn);
    for (const auto& c : cases)
      for (int i = 0; i < c.failures; ++i)
        ASSERT_FALSE(attempts.admit_sign_in(c.who.matricula, "10.9.8.7", unix_now() - c.age_seconds,
                                            auth::kSignInsPerNumber, auth::kSignInsPerAddress));
  }
  server_ = ServerProcess::start(db(), false);
  auto api = server_->api();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = attempt(api, c.who, "quarvo123");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status) << r->body;
    // The lock ends when the oldest failure leaves the 15-minute window.
    if (c.status == 429) expect_locked(r, 15 * 60 - c.age_seconds);
  }
}

TEST_F(SignInLimits, TheAddressLimitSpansRegistrationNumbers) {
  EXPECT_EQ(server_->stop(), 0);
  // Nineteen failures from this address on numbers nobody has, as a guesser
  // trying one password on many members would leave.
  {
    auto conn = quarvo::app::open_database(quarvo::testing::test_database(db()));
    auth::SqlAttemptStore attempts(*conn);
    for (int i = 0; i < auth::kSignInsPerAddress.most - 1; ++i)
      ASSERT_FALSE(attempts.admit_sign_in(2031000000 + i, kLoopback, unix_now() - 30, auth::kSignInsPerNumber,
                                          auth::kSignInsPerAddress));
  }
  server_ = ServerProcess::start(db(), false);
  auto api = server_->api();
  EXPECT_EQ(status_of(attempt(api, {2031999999, "x@y.test", "01/01/2000"}, "errada")), 401) << "the twentieth";
  expect_locked(attempt(api, kScout, "quarvo123"), 15 * 60);
  auto chat = server_->chat();
  EXPECT_EQ(status_of(chat_attempt(chat, kCaptain, "quarvo123")), 429);
}

TEST(RegistrationLimits, RegistrationsAreLimitedPerAddress) {
  TempDir dir;
  const auto db = dir.file("db.sqlite3");
  {
    auto conn = quarvo::app::open_database(quarvo::testing::test_database(db));
    auth::SqlAttemptStore attempts(*conn);
    for (int i = 0; i < auth::kRegistrationsPerAddress.most - 1; ++i)
      ASSERT_FALSE(attempts.admit_registration(kLoopback, unix_now() - 60, auth::kRegistrationsPerAddress));
  }
  auto server = ServerProcess::start(db, false);
  auto api = server->api();
  const auto registration = [](const std::string& email) {
    return json{{"nome", "Conta Nova"}, {"email", email}, {"telefone", "(81) 99999-0000"},
                {"data_nascimento", "2011-04-09"}, {"bairro", "Boa Vista"}, {"cidade", "Recife"},
                {"estado", "PE"}, {"senha", "segredo1"}};
  };
  // A refused form is no registration and does not count.
  auto invalid = registration("a@b.test");
  invalid.erase("nome");
  EXPECT_EQ(status_of(post_json(api, "/onboarding/register", invalid)), 422);
  EXPECT_EQ(status_of(post_json(api, "/onboarding/register", registration("vigesima@exemplo.test"))), 201);
  const auto refused = post_json(api, "/onboarding/register", registration("vigesima.primeira@exemplo.test"));
  expect_locked(refused, 60 * 60);
  EXPECT_NE(json_of(refused)["detail"].get<std::string>().find("cadastros"), std::string::npos);
}
