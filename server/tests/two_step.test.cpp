/*
 * Checks two-step sign-in from the code arithmetic up to a running server: the totp functions and
 * base32 key text, the Sealer that keeps stored keys unreadable, and then the HTTP flows for
 * setup, verify, login and disable. The HTTP fixtures go through real requests. enable() must call
 * setup before verify, because verify confirms the key that setup handed out. SealedKeyTest reads
 * the member row straight from the database file and restarts the server on that same file. After
 * enable, tests sign in with code_now(secret, 1) because the code that turned the protection on
 * counts as spent.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "areas/auth/totp.h"
#include "authenticator.h"
#include "core/sealing.h"
#include "core/secrets.h"
#include "db/connection.h"
#include "tasks_http.h"

using namespace quarvo::testing;
using nlohmann::json;
namespace totp = quarvo::areas::auth::totp;

namespace {

// Copies the characters as raw bytes, so a text key or a base32 plaintext can go where totp takes
// byte vectors.
std::vector<unsigned char> bytes(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace

// ---- the algorithm -------------------------------------------------------------

TEST(Totp, HotpMatchesTheVectorsOfRfc4226) {
  // The same ASCII key serves both vector tables in these tests.
  const auto key = bytes("12345678901234567890");
  const char* expected[] = {"755224", "287082", "359152", "969429", "338314",
                            "254676", "287922", "162583", "399871", "520489"};
  // Each counter value from 0 to 9 also indexes its expected code, so the table must stay in
  // counter order.
  for (std::uint64_t counter = 0; counter < 10; ++counter)
    EXPECT_EQ(totp::hotp(key, counter), expected[counter]) << counter;
}

TEST(Totp, TimeStepsMatchTheSha1VectorsOfRfc6238) {
  const auto key = bytes("12345678901234567890");
  // time is long long because the last case, 20000000000, does not fit in 32 bits. step_at's
  // result is cast to uint64_t at each call to serve as the HOTP counter.
  const struct {
    long long time;
    const char* code;
  } cases[] = {{59, "94287082"},         {1111111109, "07081804"}, {1111111111, "14050471"},
               {1234567890, "89005924"}, {2000000000, "69279037"}, {20000000000, "65353130"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    // The third argument asks for eight digits, to match the eight-digit codes in the table.
    EXPECT_EQ(totp::hotp(key, static_cast<std::uint64_t>(totp::step_at(c.time)), 8), c.code);
    // Six digits are the last six of the same number.
    EXPECT_EQ(totp::hotp(key, static_cast<std::uint64_t>(totp::step_at(c.time))), std::string(c.code).substr(2));
  }
}

TEST(Totp, AcceptsOneStepOfDriftEitherWayAndNothingElse) {
  const auto key = bytes("12345678901234567890");
  const long long now = 1111111111;
  const auto step = totp::step_at(now);
  // matching_step returns the step that matched. So for each drift d of -1, 0 and 1 the check is
  // that it names step + d, not only that some step matched.
  for (long long d = -1; d <= 1; ++d)
    EXPECT_EQ(totp::matching_step(key, totp::hotp(key, static_cast<std::uint64_t>(step + d)), now), step + d) << d;
  // Two steps away on either side must fail, which limits acceptance to the three steps around
  // now.
  for (const long long d : {-2LL, 2LL})
    EXPECT_FALSE(totp::matching_step(key, totp::hotp(key, static_cast<std::uint64_t>(step + d)), now)) << d;
  const auto good = totp::hotp(key, static_cast<std::uint64_t>(step));
  // Empty, five digits, seven digits, a leading space and a letter: each is refused outright
  // rather than trimmed or read in part.
  for (const std::string& bad : {std::string(""), good.substr(0, 5), good + "0", " " + good.substr(1), std::string("12a456")})
    EXPECT_FALSE(totp::matching_step(key, bad, now)) << bad;
}

TEST(Totp, Base32FollowsRfc4648AndRoundTripsKeys) {
  const struct {
    const char* plain;
    const char* encoded;
  } cases[] = {{"", ""},          {"f", "MY"},          {"fo", "MZXQ"},         {"foo", "MZXW6"},
               {"foob", "MZXW6YQ"}, {"fooba", "MZXW6YTB"}, {"foobar", "MZXW6YTBOI"}};
  // The encoded forms carry no '=' padding, and each must decode back to exactly its plaintext.
  for (const auto& c : cases) {
    EXPECT_EQ(totp::base32_encode(bytes(c.plain)), c.encoded);
    EXPECT_EQ(totp::base32_decode(c.encoded), bytes(c.plain));
  }
  // Authenticators show keys in groups and in lower case; both read back.
  EXPECT_EQ(totp::base32_decode("mzxw 6ytb oi======"), bytes("foobar"));
  // '1' is outside the base32 alphabet, so the whole decode fails instead of skipping the
  // character.
  EXPECT_FALSE(totp::base32_decode("MZXW1"));
  const auto secret = totp::new_secret();
  // 20 random bytes are 160 bits, exactly 32 five-bit characters, so a new secret has no padding.
  EXPECT_EQ(secret.size(), 32u);
  EXPECT_EQ(totp::base32_decode(secret)->size(), 20u);
  EXPECT_NE(secret, totp::new_secret());
}

// ---- two-step authentication over HTTP ---------------------------------------

class TwoStepTest : public DemoClubTest {
 protected:
  // Sends the demo account with the shared demo password. The code field is left out entirely when
  // empty, so tests can see how the server answers a missing code. status, when given, receives
  // the HTTP status.
  json login(const DemoAccount& who, const std::string& code = "", int* status = nullptr) {
    auto c = api();
    json body = {{"matricula", who.matricula}, {"email", who.email}, {"ano_nascimento", who.nascimento},
                 {"senha", "quarvo123"}};
    if (!code.empty()) body["code"] = code;
    const auto r = post_json(c, "/auth/login", body);
    if (status) *status = status_of(r);
    return json_of(r);
  }
  httplib::Result post(const std::string& path, const std::string& token, const json& body) {
    auto c = api();
    return send(c, "POST", path, token, body.dump());
  }
  // Turns the protection on for `who`; gives the key.
  std::string enable(const std::string& token) {
    // The code that verify consumes here is spent for later sign-ins.
    const auto setup = post("/auth/2fa/setup", token, json::object());
    EXPECT_EQ(status_of(setup), 200);
    const auto secret = json_of(setup).value("secret", std::string());
    EXPECT_EQ(status_of(post("/auth/2fa/verify", token, {{"code", code_now(secret)}})), 200);
    return secret;
  }
};

TEST_F(TwoStepTest, SetupHandsTheKeyOutOnceAndVerifyTurnsTheProtectionOn) {
  auto c = api();
  const auto token = token_of(c, kPathfinder);
  const auto setup = post("/auth/2fa/setup", token, json::object());
  ASSERT_EQ(status_of(setup), 200);
  const auto answer = json_of(setup);
  const auto secret = answer.value("secret", std::string());
  ASSERT_EQ(totp::base32_decode(secret)->size(), 20u);
  const auto uri = answer.value("provisioning_uri", std::string());
  // The account in the label is kPathfinder's matricula, %3A is the URL-encoded colon after the
  // issuer, and the secret must be the first query parameter.
  EXPECT_EQ(uri.rfind("otpauth://totp/QUARVO%3A2024000006?secret=" + secret, 0), 0u) << uri;
  EXPECT_NE(uri.find("issuer=QUARVO"), std::string::npos);

  // Until a first code confirms it, nothing changes at sign-in.
  EXPECT_FALSE(json_of(send(c, "GET", "/settings", token)).value("totp_enabled", true));
  int status = 0;
  // Setup alone does not yet require a code.
  login(kPathfinder, "", &status);
  EXPECT_EQ(status, 200);

  // Wrong or malformed codes are refused and change nothing.
  for (const std::string& bad : {std::string("000000"), std::string("12345"), std::string("abcdef")}) {
    // A wrong six-digit code, a short one and letters are each refused with 422 and a non-empty
    // detail.
    const auto r = post("/auth/2fa/verify", token, {{"code", bad}});
    EXPECT_EQ(status_of(r), 422) << bad;
    EXPECT_FALSE(json_of(r).value("detail", std::string()).empty());
  }
  EXPECT_FALSE(json_of(send(c, "GET", "/settings", token)).value("totp_enabled", true));

  // Only a current code confirms the key and sets totp_enabled.
  ASSERT_EQ(status_of(post("/auth/2fa/verify", token, {{"code", code_now(secret)}})), 200);
  EXPECT_TRUE(json_of(send(c, "GET", "/settings", token)).value("totp_enabled", false));
  EXPECT_TRUE(json_of(send(c, "GET", "/auth/me", token)).value("totp_enabled", false));
  // A second setup would replace a key in use without its code: refused.
  EXPECT_EQ(status_of(post("/auth/2fa/setup", token, json::object())), 409);

  // The key is in no answer after setup.
  for (const char* path : {"/settings", "/settings/dados-pessoais", "/auth/me"}) {
    // Each body is searched for both the key itself and the field name.
    const auto body = send(c, "GET", path, token)->body;
    EXPECT_EQ(body.find(secret), std::string::npos) << path;
    EXPECT_EQ(body.find("totp_secret"), std::string::npos) << path;
  }
}

TEST_F(TwoStepTest, SignInAsksForAFreshCodeOnceTheProtectionIsOn) {
  auto c = api();
  const auto secret = enable(token_of(c, kPathfinder));

  int status = 0;
  // With no code: 401, totp_required set, no token. The detail must mention the code so a client
  // knows to ask for it.
  auto refused = login(kPathfinder, "", &status);
  EXPECT_EQ(status, 401);
  EXPECT_TRUE(refused.value("totp_required", false));
  EXPECT_FALSE(refused.contains("access_token"));
  EXPECT_NE(refused.value("detail", std::string()).find("código"), std::string::npos);

  // Of two fixed codes, it sends the one that differs from the current step's code.
  refused = login(kPathfinder, "123456" == code_now(secret) ? "654321" : "123456", &status);
  EXPECT_EQ(status, 401);
  EXPECT_TRUE(refused.value("totp_required", false));

  // A code two steps old is no longer good.
  login(kPathfinder, code_now(secret, -2), &status);
  EXPECT_EQ(status, 401);

  // Wrong other fields are refused as before, without hinting at the code.
  auto wrong = json{{"matricula", kPathfinder.matricula}, {"email", kPathfinder.email},
                    {"ano_nascimento", kPathfinder.nascimento}, {"senha", "errada"}, {"code", code_now(secret)}};
  // A wrong password with a good code is refused without totp_required, so the flag appears only
  // after the other fields pass.
  const auto wrong_answer = post_json(c, "/auth/login", wrong);
  EXPECT_EQ(status_of(wrong_answer), 401);
  EXPECT_FALSE(json_of(wrong_answer).contains("totp_required"));

  // The code that turned the protection on was spent; the next step's is fresh.
  const auto code = code_now(secret, 1);
  const auto ok = login(kPathfinder, code, &status);
  ASSERT_EQ(status, 200);
  EXPECT_FALSE(ok.value("access_token", std::string()).empty());
  EXPECT_TRUE(ok["usuario"].value("totp_enabled", false));
  // The same code does not open a second session.
  login(kPathfinder, code, &status);
  EXPECT_EQ(status, 401);

  // Members without the protection sign in as before.
  login(kDirector, "", &status);
  EXPECT_EQ(status, 200);
}

// Five wrong codes use up the sign-in limit. The sixth try, even with the right code, gets 429, so
// the limit is checked before the code.
TEST_F(TwoStepTest, CodeGuessesCountAgainstTheSignInLimit) {
  auto c = api();
  const auto secret = enable(token_of(c, kPathfinder));
  const auto right = code_now(secret, 1);
  int status = 0;
  for (int i = 0; i < 5; ++i) {
    // The guess is whichever of 000000 and 111111 is not the right code.
    login(kPathfinder, right == "000000" ? "111111" : "000000", &status);
    EXPECT_EQ(status, 401);
  }
  login(kPathfinder, right, &status);
  EXPECT_EQ(status, 429) << "the right code does not get past a used-up limit";
}

TEST_F(TwoStepTest, DisablingTakesACurrentCode) {
  auto c = api();
  const auto token = token_of(c, kPathfinder);
  const auto secret = enable(token);
  // With no code, or with a code three steps ahead (outside the drift), disabling is refused with
  // 422 and the protection stays on.
  EXPECT_EQ(status_of(post("/auth/2fa/disable", token, json::object())), 422);
  EXPECT_EQ(status_of(post("/auth/2fa/disable", token, {{"code", code_now(secret, 3)}})), 422);
  EXPECT_TRUE(json_of(send(c, "GET", "/settings", token)).value("totp_enabled", false));

  // The code that turned it on was spent; the next step's is fresh.
  ASSERT_EQ(status_of(post("/auth/2fa/disable", token, {{"code", code_now(secret, 1)}})), 200);
  EXPECT_FALSE(json_of(send(c, "GET", "/settings", token)).value("totp_enabled", true));
  int status = 0;
  login(kPathfinder, "", &status);
  EXPECT_EQ(status, 200);
  // Once the protection is off, a second disable answers 409.
  EXPECT_EQ(status_of(post("/auth/2fa/disable", token, {{"code", code_now(secret)}})), 409);
}

// ---- keys kept sealed ----------------------------------------------------------

TEST(Sealing, OpensOnlyWithTheSameKeyAndContext) {
  quarvo::secrets::init();
  namespace sealing = quarvo::sealing;
  // Both keys are exactly kKeyBytes long. The 16-byte key at the end is refused at construction.
  const sealing::Sealer sealer(std::string(sealing::kKeyBytes, 'a'));
  const sealing::Sealer other(std::string(sealing::kKeyBytes, 'b'));
  const std::string key = "JBSWY3DPEHPK3PXPJBSWY3DPEHPK3PXP";
  // The context string binds the sealed text to one use. Opening it under another context fails.
  const auto sealed = sealer.seal(key, "totp:1");
  EXPECT_TRUE(sealing::Sealer::is_sealed(sealed));
  EXPECT_EQ(sealed.find(key), std::string::npos);
  EXPECT_NE(sealed, sealer.seal(key, "totp:1")) << "a fresh nonce each time";
  EXPECT_EQ(sealer.open(sealed, "totp:1"), key);

  auto tampered = sealed;
  // Flips the middle character between 'A' and 'B', so the sealed text surely changes.
  tampered[tampered.size() / 2] = tampered[tampered.size() / 2] == 'A' ? 'B' : 'A';
  const struct {
    const char* what;
    std::optional<std::string> opened;
  } refused[] = {{"another row", sealer.open(sealed, "totp:2")},
                 {"another key", other.open(sealed, "totp:1")},
                 {"tampered", sealer.open(tampered, "totp:1")},
                 {"cut short", sealer.open(sealed.substr(0, 10), "totp:1")},
                 {"in the clear", sealer.open(key, "totp:1")}};
  // Every case must yield an empty optional, including a key that was never sealed.
  for (const auto& r : refused) EXPECT_FALSE(r.opened) << r.what;
  EXPECT_THROW(sealing::Sealer(std::string(16, 'a')), std::invalid_argument);
}

TEST(Sealing, KeyFileIsMadeOnceForTheOwnerOnly) {
  quarvo::secrets::init();
  namespace sealing = quarvo::sealing;
  TempDir dir;
  const auto path = dir.file("server.key");
  const auto key = sealing::load_or_create_key(path);
  EXPECT_EQ(key.size(), sealing::kKeyBytes);
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // Only the owner's read and write bits may be set.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(sealing::load_or_create_key(path), key) << "a second start reads the same key";
  EXPECT_NE(sealing::load_or_create_key(dir.file("other.key")), key);

  // A file with the wrong content makes load_or_create_key throw instead of being overwritten.
  std::ofstream(dir.file("broken.key")) << "not a key\n";
  EXPECT_THROW(sealing::load_or_create_key(dir.file("broken.key")), std::runtime_error);
  // A missing folder is not created: it throws.
  EXPECT_THROW(sealing::load_or_create_key(dir.file("missing/folder/server.key")), std::runtime_error);
}

class SealedKeyTest : public TwoStepTest {
 protected:
  std::unique_ptr<quarvo::db::Connection> database() {
    return quarvo::db::open(test_database(dir_.file("db.sqlite3")));
  }
  // COALESCE and value_or("") make a NULL key and a missing row both read as empty.
  std::string stored_key() {
    return database()
        ->one<std::string>("SELECT COALESCE(totp_secret, '') FROM membros WHERE matricula = ?",
                           {static_cast<std::int64_t>(kPathfinder.matricula)}, [](const quarvo::db::Row& r) { return r.text(0); })
        .value_or("");
  }
  // Starts again on the same database file, so the same key file beside it is read.
  void restart() {
    ASSERT_EQ(server_->stop(), 0);
    server_ = ServerProcess::start(dir_.file("db.sqlite3"), true);
  }
};

TEST_F(SealedKeyTest, TheDatabaseAloneDoesNotHoldTheKey) {
  auto c = api();
  const auto secret = enable(token_of(c, kPathfinder));
  const auto stored = stored_key();
  EXPECT_TRUE(quarvo::sealing::Sealer::is_sealed(stored)) << stored;
  EXPECT_EQ(stored.find(secret), std::string::npos);

  // Still good after a restart, which reads the same key file.
  restart();
  int status = 0;
  login(kPathfinder, code_now(secret, 1), &status);
  EXPECT_EQ(status, 200);
}

TEST_F(SealedKeyTest, AKeyLeftInTheClearBySomeEarlierServerIsSealedAtStart) {
  auto c = api();
  const auto secret = enable(token_of(c, kPathfinder));
  // The server is stopped before the direct write, so the start below finds the key in the clear
  // and must seal it.
  ASSERT_EQ(server_->stop(), 0);
  database()->execute("UPDATE membros SET totp_secret = ? WHERE matricula = ?", {secret, static_cast<std::int64_t>(kPathfinder.matricula)});
  server_ = ServerProcess::start(dir_.file("db.sqlite3"), true);

  const auto stored = stored_key();
  EXPECT_TRUE(quarvo::sealing::Sealer::is_sealed(stored)) << stored;
  int status = 0;
  login(kPathfinder, code_now(secret, 1), &status);
  EXPECT_EQ(status, 200);
}

TEST_F(SealedKeyTest, AStolenDatabaseWithAnotherKeyFileLetsNobodyInWithoutTheRightKey) {
  auto c = api();
  const auto secret = enable(token_of(c, kPathfinder));
  ASSERT_EQ(server_->stop(), 0);
  // Another server key: the sealed authenticator key no longer opens, and the
  // account must stay closed rather than fall back to a password-only sign-in.
  ASSERT_EQ(std::remove((dir_.file("db.sqlite3") + ".key").c_str()), 0);
  server_ = ServerProcess::start(dir_.file("db.sqlite3"), true);
  const auto step = totp::step_at(static_cast<long long>(std::time(nullptr)));
  // A code derived from an empty key. With the real key, with no code, or with this one, each
  // sign-in must get 401 and no token.
  const auto empty_key_code = totp::hotp({}, static_cast<std::uint64_t>(step));
  int status = 0;
  for (const std::string& code : {std::string(), code_now(secret, 1), empty_key_code}) {
    const auto answer = login(kPathfinder, code, &status);
    EXPECT_EQ(status, 401) << code;
    EXPECT_FALSE(answer.contains("access_token"));
  }
}

TEST_F(TwoStepTest, ChatSignInAsksForTheCodeAndCarriesTheStateBack) {
  auto c = api();
  const auto secret = enable(token_of(c, kPathfinder));
  auto chat = server_->chat();
  const std::string form = "source=desktop&state=abc123&matricula=2024000006&email=desbravador%40demo.quarvo.test"
                           "&nascimento=09%2F09%2F2012&senha=quarvo123";

  // Without a code the form is answered with 401 and no redirect. The page asks for the code and
  // carries the state forward in a field.
  const auto asked = chat.Post("/api/auth/discord/authorize", form, "application/x-www-form-urlencoded");
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->status, 401);
  EXPECT_TRUE(asked->get_header_value("Location").empty()) << "no session without the code";
  EXPECT_NE(asked->body.find("name=\"code\""), std::string::npos);
  EXPECT_NE(asked->body.find("value=\"abc123\""), std::string::npos) << "the state survives the extra step";

  // With a next-step code the answer is a 302 to the app scheme, with the token in the fragment
  // and the same state appended.
  const auto ok = chat.Post("/api/auth/discord/authorize", form + "&code=" + code_now(secret, 1),
                            "application/x-www-form-urlencoded");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->status, 302);
  const auto location = ok->get_header_value("Location");
  EXPECT_EQ(location.rfind("quarvo://auth#access_token=", 0), 0u);
  EXPECT_NE(location.find("&state=abc123"), std::string::npos) << location;
}
