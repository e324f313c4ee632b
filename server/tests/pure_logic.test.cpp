/*
 * Unit tests for the server's pure helpers, calling them directly with no server or database. They
 * cover date parsing, e-mail shape checks, case and accent folding, role predicates, HTML escaping
 * and form encoding, and command-line option parsing. Option parsing takes an injected environment
 * lookup, so paths derived from `HOME` or `XDG_DATA_HOME` are checked without touching the real
 * environment.
 */
#include <gtest/gtest.h>

#include "app/options.h"
#include "core/roles.h"
#include "util/dates.h"
#include "util/html.h"
#include "util/text.h"

using namespace quarvo;

TEST(Dates, ReadsBothTypedAndIsoFormsAndRejectsImpossibleDays) {
  struct Case {
    const char* in;
    const char* out;  // nullptr: refused
  };
  // Only `dd/mm/yyyy` and `yyyy-mm-dd` are read. 29/02/2012 passes as a leap day and 29/02/2013
  // does not. Day 00, month 13 and 31 April are refused, as are the mixed forms `12-03-1985` and
  // `1985/03/12`.
  const Case cases[] = {
      {"12/03/1985", "1985-03-12"}, {"1985-03-12", "1985-03-12"}, {"29/02/2012", "2012-02-29"},
      {"29/02/2013", nullptr},      {"31/04/2010", nullptr},      {"00/01/2010", nullptr},
      {"12/13/1985", nullptr},      {"1985", nullptr},            {"12-03-1985", nullptr},
      {"1985/03/12", nullptr},      {"ab/cd/efgh", nullptr},      {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    const auto got = dates::parse_date(c.in);
    if (c.out) {
      ASSERT_TRUE(got);
      EXPECT_EQ(*got, c.out);
    } else {
      EXPECT_FALSE(got);
    }
  }
  // The reverse direction turns ISO back into the typed Brazilian form.
  EXPECT_EQ(dates::to_br("1985-03-12"), "12/03/1985");
}

TEST(Text, EmailShape) {
  for (const char* ok : {"a@b.c", "nome.sobrenome+tag@sub.dominio.com.br"}) EXPECT_TRUE(text::looks_like_email(ok)) << ok;
  // Refused shapes: an empty local part or domain, a domain without a dot, a doubled `@`, a space,
  // and empty domain labels (`..`, a trailing dot or a leading dot).
  for (const char* bad : {"", "a", "a@", "@b.c", "a@b", "a@@b.c", "a b@c.d", "a@b..c", "a@b.c.", "a@.b"})
    EXPECT_FALSE(text::looks_like_email(bad)) << bad;
}

TEST(Text, FoldsCaseAndPortugueseAccents) {
  // `fold` lowercases and drops accents, while `lower_pt` only lowercases and keeps accented
  // letters accented.
  EXPECT_EQ(text::fold("Capitão SECRETÁRIO Ação"), "capitao secretario acao");
  EXPECT_EQ(text::lower_pt("ÁGUIAS Leões"), "águias leões");
  EXPECT_TRUE(text::contains_folded("Secretário de Clube", "secretario de clube"));
}

TEST(Roles, SameWordsAsThePage) {
  struct Case {
    const char* funcao;
    bool admin, direction, club_officer, lists_members;
  };
  // The rows show that the predicates are independent. "Diretora Associada" is direction but not
  // club officer. "Secretário de Clube" is officer without direction. The all-caps master
  // administrator passes all four, and the empty role passes none.
  const Case cases[] = {
      {"Diretor de Clube", false, true, true, true},
      {"Diretora Associada", false, true, false, true},
      {"Secretário de Clube", false, false, true, true},
      {"Tesoureiro de Unidade", false, false, false, false},
      {"Conselheiro", false, false, false, true},
      {"Desbravador", false, false, false, false},
      {"ADMINISTRADOR MASTER", true, true, true, true},
      {"", false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.funcao);
    EXPECT_EQ(roles::is_master_admin(c.funcao), c.admin);
    EXPECT_EQ(roles::is_direction(c.funcao), c.direction);
    EXPECT_EQ(roles::is_club_officer(c.funcao), c.club_officer);
    EXPECT_EQ(roles::may_list_club_members(c.funcao), c.lists_members);
  }
}

TEST(Html, EscapesAndFormEncodes) {
  // All five special characters are replaced, with the single quote becoming `&#39;`.
  EXPECT_EQ(html::escape("<a href=\"x\">'&'</a>"), "&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;");
  // Non-ASCII letters are encoded byte by byte from UTF-8 (`ç` becomes `%C3%A7`), and a space
  // becomes `%20`, not `+`.
  EXPECT_EQ(html::form_encode("{\"nome\":\"Ação & cia\"}"),
            "%7B%22nome%22%3A%22A%C3%A7%C3%A3o%20%26%20cia%22%7D");
}

TEST(Options, DefaultsFlagsAndErrors) {
  // Only `HOME` is set, so the default paths fall back to `$HOME/.local/share/quarvo`.
  const app::EnvLookup env = [](const char* name) -> std::optional<std::string> {
    if (std::string(name) == "HOME") return std::string("/home/ana");
    return std::nullopt;
  };
  // `parse_options` returns either `Options` or an error string. `std::get` throws if it is the
  // error, which fails the test.
  const auto defaults = std::get<app::Options>(app::parse_options({}, env));
  EXPECT_EQ(defaults.port, 8787);
  EXPECT_EQ(defaults.chat_port, 8788);
  EXPECT_FALSE(defaults.demo);
  EXPECT_EQ(defaults.db_path, "/home/ana/.local/share/quarvo/quarvo-server.sqlite3");
  // By default the key file is the database path with `.key` appended.
  EXPECT_EQ(defaults.key_file, "/home/ana/.local/share/quarvo/quarvo-server.sqlite3.key");

  const auto set = std::get<app::Options>(
      app::parse_options({"--port", "9000", "--chat-port=9001", "--db", "/tmp/x.db", "--demo"}, env));
  EXPECT_EQ(set.port, 9000);
  EXPECT_EQ(set.chat_port, 9001);
  EXPECT_EQ(set.db_path, "/tmp/x.db");
  EXPECT_EQ(set.key_file, "/tmp/x.db.key") << "the key travels beside the file";
  EXPECT_TRUE(set.demo);
  EXPECT_EQ(set.demo_size, 1);

  // Instances on one PostgreSQL database find one key, not one per address spelling.
  const auto pg = std::get<app::Options>(app::parse_options({"--db", "postgresql://q@/clubs?host=/run"}, env));
  // For a PostgreSQL URL, the key goes to the data directory as `quarvo-server.key` instead of
  // beside the address.
  EXPECT_EQ(pg.key_file, "/home/ana/.local/share/quarvo/quarvo-server.key");
  const auto keyed = std::get<app::Options>(app::parse_options({"--key-file=/etc/quarvo/key", "--db", "/tmp/x.db"}, env));
  EXPECT_EQ(keyed.key_file, "/etc/quarvo/key");

  // Giving `--demo-size` turns demo mode on by itself.
  const auto grown = std::get<app::Options>(app::parse_options({"--demo-size", "100"}, env));
  EXPECT_TRUE(grown.demo);
  EXPECT_EQ(grown.demo_size, 100);

  const app::EnvLookup xdg = [](const char* name) -> std::optional<std::string> {
    if (std::string(name) == "XDG_DATA_HOME") return std::string("/data");
    return std::string("/home/ana");
  };
  // `XDG_DATA_HOME`, when set, takes the place of `$HOME/.local/share`.
  EXPECT_EQ(app::default_db_path(xdg), "/data/quarvo/quarvo-server.sqlite3");

  // Refused cases: ports outside 1–65535, missing or non-numeric values, unknown flags, a port
  // equal to the default chat port 8788, demo sizes outside 1–1000, and an empty `--key-file=`.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--port", "0"}, {"--port", "70000"}, {"--port"}, {"--port", "x"},
        {"--db"}, {"--bogus"}, {"--port", "8788"}, {"--demo-size", "0"}, {"--demo-size", "1001"},
        {"--demo-size", "x"}, {"--demo-size"}, {"--key-file"}, {"--key-file="}}) {
    EXPECT_TRUE(std::holds_alternative<std::string>(app::parse_options(bad, env))) << bad.front();
  }
}
