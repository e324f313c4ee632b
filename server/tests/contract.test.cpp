/*
 * Checks the error contract of the HTTP API on a fresh server started without demo data. A refused
 * request answers with a 4xx status and a JSON body whose detail is a non-empty string. The
 * fixture starts one server process per test over its own temporary database. expect_detail checks
 * the status and the detail together.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "test_server.h"

using namespace quarvo::testing;

namespace {

class Contract : public ::testing::Test {
 protected:
  void SetUp() override { server_ = ServerProcess::start(dir_.file("db.sqlite3"), false); }
  TempDir dir_;
  std::unique_ptr<ServerProcess> server_;
};

// The ASSERTs here return from this helper only; the calling test goes on to its next line.
void expect_detail(const httplib::Result& r, int status) {
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, status) << r->body;
  const auto body = json_of(r);
  ASSERT_TRUE(body.contains("detail")) << r->body;
  ASSERT_TRUE(body["detail"].is_string());
  EXPECT_FALSE(body["detail"].get<std::string>().empty());
}

}  // namespace

// Every body is sent as application/json whether it parses or not. Any status from 400 to 499 is
// accepted, and expect_detail then gets that same status, so in practice it checks only the
// detail.
TEST_F(Contract, BadBodiesAreRefusedWithADetailNeverA500) {
  struct Case {
    const char* name;
    const char* path;
    std::string body;
  };
  const Case cases[] = {
      {"malformed JSON", "/auth/login", "{\"matricula\": 2024000001, "},
      {"JSON that is not an object", "/auth/login", "[1, 2, 3]"},
      {"empty body", "/auth/login", ""},
      {"registration number of the wrong type", "/auth/login",
       R"({"matricula": {"x": 1}, "email": "a@b.c", "ano_nascimento": "01/01/2000", "senha": "x"})"},
      {"registration number with letters", "/auth/login",
       R"({"matricula": "20240000x1", "email": "a@b.c", "ano_nascimento": "01/01/2000", "senha": "x"})"},
      {"e-mail of the wrong type", "/auth/login",
       R"({"matricula": 2024000001, "email": 7, "ano_nascimento": "01/01/2000", "senha": "x"})"},
      {"malformed registration", "/onboarding/register", "{nome: 'x'}"},
      {"registration with a list for a name", "/onboarding/register", R"({"nome": ["a"]})"},
  };
  auto api = server_->api();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = api.Post(c.path, c.body, "application/json");
    ASSERT_TRUE(r);
    EXPECT_GE(r->status, 400);
    EXPECT_LT(r->status, 500);
    expect_detail(r, r->status);
  }
}

TEST_F(Contract, BodiesOverTwoMegabytesAreRefused) {
  auto api = server_->api();
  // About 3 MiB of name, well over the limit the test name gives.
  const std::string big = "{\"nome\": \"" + std::string(3 * 1024 * 1024, 'a') + "\"}";
  expect_detail(api.Post("/onboarding/register", big, "application/json"), 413);
  // The same body sent in chunks, with no length announced.
  std::string chunked =
      "POST /onboarding/register HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
      "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
  // Each 64 KiB piece is written as its size in hex, CRLF, the data and CRLF, so the first line is
  // "10000". A zero-size chunk ends the body.
  for (std::size_t at = 0; at < big.size(); at += 65536) {
    const auto piece = big.substr(at, 65536);
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
    chunked += size + piece + "\r\n";
  }
  chunked += "0\r\n\r\n";
  const auto answer = raw_http(server_->api_port(), chunked);
  // rfind from position 0 is true only when the reply begins with the 413 status line.
  EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer.substr(0, 200);
  EXPECT_NE(answer.find("\"detail\""), std::string::npos);
  // The server stays healthy afterwards.
  auto again = server_->api();
  expect_detail(again.Get("/auth/me"), 401);
}

TEST_F(Contract, UnknownPathsAnswer404WithADetail) {
  auto api = server_->api();
  expect_detail(api.Get("/nao/existe"), 404);
  expect_detail(api.Post("/auth/nada", "{}", "application/json"), 404);
  // A method the path does not serve gets a 404 too.
  expect_detail(api.Delete("/auth/login"), 404);
}
