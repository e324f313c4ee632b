#include <gtest/gtest.h>

#include <cctype>
#include <string_view>
#include <vector>

#include "http/chat_page.h"
#include "test_server.h"

using namespace quarvo::testing;

namespace {

// Splits "a=1&b=2" and decodes each value as form data.
std::map<std::string, std::string> form_params(const std::string& s) {
  // Uses httplib's own query parser, so percent escapes in the fragment are decoded as form data.
  // Building a std::map from the multimap keeps the first value of a repeated key.
  httplib::Params params;
  httplib::detail::parse_query_text(s, params);
  return {params.begin(), params.end()};
}

}  // namespace

// Puts markup into every argument of the page builder. No raw tag may survive, and the
// attribute-breaking quote sequence must appear entity-escaped.
TEST(ChatPage, EscapesEveryValueItShows) {
  const auto page = quarvo::http::chat_sign_in_page(
      {"\"><script>alert(1)</script>", "\"><script>alert(4)</script>"},
      {"<img src=x onerror=alert(2)>", "\"><svg onload=alert(3)>", "<iframe>"}, "erro & <b>negrito</b>");
  EXPECT_EQ(page.find("<script>alert"), std::string::npos);
  EXPECT_EQ(page.find("<img"), std::string::npos);
  EXPECT_EQ(page.find("<svg"), std::string::npos);
  EXPECT_EQ(page.find("<iframe"), std::string::npos);
  EXPECT_EQ(page.find("<b>negrito"), std::string::npos);
  EXPECT_NE(page.find("&quot;&gt;&lt;script&gt;"), std::string::npos);
  EXPECT_NE(page.find("erro &amp; &lt;b&gt;"), std::string::npos);
}

TEST(ChatSignIn, PageRedirectsToAWellFormedQuarvoAddress) {
  TempDir dir;
  auto server = ServerProcess::start(dir.file("db.sqlite3"), true);
  auto chat = server->chat();

  // The source value carries percent-encoded markup that must not come back as a live tag.
  const auto page = chat.Get("/api/auth/discord/authorize?source=desktop%22%3E%3Cscript%3Ex%3C%2Fscript%3E");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_NE(page->get_header_value("Content-Type").find("text/html"), std::string::npos);
  EXPECT_NE(page->body.find("Discord"), std::string::npos);
  EXPECT_EQ(page->body.find("<script>x"), std::string::npos) << "the query is reflected escaped";

  // The page asks the four fields of the desktop sign-in form.
  for (const char* field : {"name=\"matricula\"", "name=\"email\"", "name=\"nascimento\"", "name=\"senha\""})
    EXPECT_NE(page->body.find(field), std::string::npos) << field;

  // Each wrong or missing field shows the page again with the sign-in's one
  // refusal text, the typed values kept (the password never).
  const std::string right = "matricula=2024000006&email=desbravador%40demo.quarvo.test&nascimento=09%2F09%2F2012";
  // Four refusals: a wrong password, a wrong e-mail, a wrong birth date, and a missing e-mail and
  // birth date. Each gives the same 401 text, so the page never tells which field was wrong. The
  // checks also confirm that the password "quarvo123" is never echoed back.
  for (const std::string& form :
       std::vector<std::string>{right + "&senha=errada", "matricula=2024000006&email=outro%40demo.quarvo.test&nascimento=09%2F09%2F2012&senha=quarvo123",
        "matricula=2024000006&email=desbravador%40demo.quarvo.test&nascimento=10%2F09%2F2012&senha=quarvo123",
        "matricula=2024000006&senha=quarvo123"}) {
    SCOPED_TRACE(form);
    const auto wrong = chat.Post("/api/auth/discord/authorize", "source=desktop&" + form,
                                 "application/x-www-form-urlencoded");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->status, 401);
    EXPECT_TRUE(wrong->get_header_value("Location").empty());
    EXPECT_NE(wrong->body.find("Confira matrícula, e-mail, data de nascimento e senha"), std::string::npos);
    EXPECT_EQ(wrong->body.find("quarvo123"), std::string::npos);
  }
  // A matricula that is not a number is a 400 rather than a 401, and the value is shown escaped.
  const auto junk = chat.Post("/api/auth/discord/authorize",
                              "source=desktop&matricula=%3Cb%3E1&senha=x",
                              "application/x-www-form-urlencoded");
  ASSERT_TRUE(junk);
  EXPECT_EQ(junk->status, 400);
  EXPECT_EQ(junk->body.find("<b>1"), std::string::npos);
  EXPECT_NE(junk->body.find("&lt;b&gt;1"), std::string::npos);

  const std::string form = "source=desktop&" + right + "&senha=quarvo123";
  // Sent as a raw request, so the status line and the Location header are checked exactly as the
  // server writes them.
  const auto ok = raw_http(server->chat_port(),
                           "POST /api/auth/discord/authorize HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                           "Content-Type: application/x-www-form-urlencoded\r\n"
                           "Connection: close\r\nContent-Length: " +
                               std::to_string(form.size()) + "\r\n\r\n" + form);
  ASSERT_EQ(ok.rfind("HTTP/1.1 302", 0), 0u) << ok;
  const auto location = raw_header(ok, "Location");
  const std::string prefix = "quarvo://auth#";
  ASSERT_EQ(location.rfind(prefix, 0), 0u) << location;
  const auto fragment = location.substr(prefix.size());
  EXPECT_EQ(fragment.find('#'), std::string::npos);
  // Only alphanumerics, the unreserved marks, '%' and the form separators '&' and '=' may appear.
  // This makes the fragment parse unambiguously as form data.
  for (const char c : fragment) {
    const bool allowed = std::isalnum(static_cast<unsigned char>(c)) || std::string_view("-_.~%&=").find(c) != std::string_view::npos;
    EXPECT_TRUE(allowed) << "unencoded character '" << c << "' in " << fragment;
  }
  const auto params = form_params(fragment);
  ASSERT_TRUE(params.count("access_token"));
  ASSERT_TRUE(params.count("usuario"));
  const auto usuario = nlohmann::json::parse(params.at("usuario"));
  EXPECT_EQ(usuario["matricula"], 2024000006);
  EXPECT_EQ(usuario["unidade"], "Águias");

  // The token is one the back-end accepts.
  auto api = server->api();
  // The fragment's token must open the demo scout's session on the back-end.
  const auto me = json_of(get_with(api, "/auth/me", params.at("access_token")));
  EXPECT_EQ(me["nome"], "Desbravador Demo");
}
