#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "app/areas.h"
#include "areas/attendance/sql_attendance_store.h"
#include "areas/clubs/sql_club_store.h"
#include "core/secrets.h"
#include "db/dialect.h"
#include "db/migrations.h"
#include "db/sqlite_connection.h"
#include "test_server.h"

using namespace quarvo;
using quarvo::testing::TempDir;

namespace {

MemberRecord member(std::int64_t matricula, const std::string& email) {
  MemberRecord m;
  m.matricula = matricula;
  m.nome = "Teste";
  m.email = email;
  m.data_nascimento = "2010-01-01";
  m.senha_hash = "x";
  return m;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every table and index with the statement that made it (the engine's own tables
// and the bookkeeping of applied steps left out).
std::map<std::string, std::string> schema_of(db::Connection& db) {
  std::map<std::string, std::string> out;
  db.run("SELECT type || ' ' || name, sql FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%'"
         " AND name NOT IN ('schema_steps', 'schema_migrations')",
         {}, [&](const db::Row& r) { out[r.text(0)] = r.text(1); });
  return out;
}

std::map<std::string, int> steps_of(db::Connection& db) {
  std::map<std::string, int> out;
  db.run("SELECT area, MAX(version) FROM schema_steps GROUP BY area", {},
         [&](const db::Row& r) { out[r.text(0)] = static_cast<int>(r.int64(1)); });
  return out;
}

std::map<std::string, int> latest_steps() {
  std::map<std::string, int> out;
  // An area whose tables came with an earlier one's steps may have none of its own.
  for (const auto& a : app::areas())
    if (!a.migrations.empty()) out[a.name] = a.migrations.back().version;
  return out;
}

}  // namespace

TEST(Store, MigrationsApplyOnceAndTheFileRunsInWalWithForeignKeys) {
  TempDir dir;
  const auto path = dir.file("db.sqlite3");
  { auto db = app::open_database(path); }
  { auto db = app::open_database(path); }  // a second open applies nothing twice

  db::SqliteConnection db(path);
  EXPECT_EQ(steps_of(db), latest_steps());
  std::int64_t steps = 0;
  for (const auto& a : app::areas()) steps += static_cast<std::int64_t>(a.migrations.size());
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM schema_steps"), steps);
  std::string mode;
  db.run("PRAGMA journal_mode", {}, [&](const db::Row& r) { mode = r.text(0); });
  EXPECT_EQ(mode, "wal");
  EXPECT_EQ(db.scalar("PRAGMA foreign_keys"), 1);
  // A record of a club that does not exist is refused.
  EXPECT_THROW(db.execute("INSERT INTO unidades (clube_id, nome, criado_em) VALUES (?, 'x', 'now')",
                          {std::int64_t{999}}),
               db::ConstraintError);
}

TEST(Store, EmailsAreUniqueWithoutRegardToCaseAndNumbersFollowTheYear) {
  TempDir dir;
  auto db = app::open_database(dir.file("db.sqlite3"));
  areas::clubs::SqlMemberStore members(*db);
  EXPECT_EQ(members.next_matricula(2026), 2026000001);
  members.insert(member(2026000001, "ana@exemplo.test"));
  EXPECT_EQ(members.next_matricula(2026), 2026000002);
  EXPECT_EQ(members.next_matricula(2027), 2027000001);
  EXPECT_THROW(members.insert(member(2026000002, "ANA@Exemplo.test")), db::ConstraintError);
  EXPECT_THROW(members.insert_with_next_matricula(member(0, "Ana@exemplo.TEST"), 2026), db::ConstraintError);
  EXPECT_EQ(members.insert_with_next_matricula(member(0, "bia@exemplo.test"), 2026), 2026000002);
  EXPECT_TRUE(members.find_by_email("Ana@EXEMPLO.test"));
  // Text that looks like SQL is just text.
  EXPECT_FALSE(members.find_by_email("' OR 1=1 --"));
}

TEST(Store, AFailedTransactionLeavesNothingBehind) {
  TempDir dir;
  auto db = app::open_database(dir.file("db.sqlite3"));
  areas::clubs::SqlMemberStore members(*db);
  EXPECT_THROW(db->transaction([&] {
    members.insert(member(2026000001, "a@b.test"));
    throw std::runtime_error("abort");
  }),
               std::runtime_error);
  EXPECT_EQ(members.count(), 0);
}

// A file written by the server before each area kept its own schema steps: the
// demo club as that server seeded it, dumped as SQL.
TEST(Schema, ADatabaseOfTheSingleVersionEraOpensWithItsData) {
  TempDir dir;
  const auto path = dir.file("old.sqlite3");
  std::map<std::int64_t, std::vector<std::int64_t>> roll_order;
  {
    db::SqliteConnection old(path);
    old.script(read_file(std::string(QUARVO_SERVER_TEST_DATA) + "/schema_v1_demo.sql"));
    ASSERT_EQ(old.scalar("SELECT MAX(version) FROM schema_migrations"), 1);
    old.run("SELECT frequencia_id, matricula FROM frequencia_membros ORDER BY rowid", {},
            [&](const db::Row& r) { roll_order[r.int64(0)].push_back(r.int64(1)); });
    ASSERT_FALSE(roll_order.empty());
  }

  auto db = app::open_database(path);
  EXPECT_FALSE(db->has_table("schema_migrations"));
  EXPECT_EQ(steps_of(*db), latest_steps());
  // The same tables, columns and indexes as a database created today.
  auto fresh = app::open_database(dir.file("fresh.sqlite3"));
  EXPECT_EQ(schema_of(*db), schema_of(*fresh));

  // Its data is all there and reads as before, roll order included.
  areas::clubs::SqlMemberStore members(*db);
  EXPECT_EQ(members.count(), 40);
  const auto director = members.find(2024000001);
  ASSERT_TRUE(director);
  EXPECT_EQ(director->nome_clube, "Clube de Desbravadores Demo");
  secrets::init();
  EXPECT_TRUE(secrets::verify_password(director->senha_hash, "quarvo123"));
  areas::attendance::SqlAttendanceStore attendance(*db);
  for (const auto& [id, order] : roll_order) {
    const auto record = attendance.find(*director->clube_id, id);
    ASSERT_TRUE(record) << id;
    std::vector<std::int64_t> read;
    for (const auto& row : record->rows) read.push_back(row.matricula);
    EXPECT_EQ(read, order) << id;
  }
  EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM tarefa_respostas"), 5);
  EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM teste_respostas"), 1);

  // And a second open finds nothing left to do.
  db.reset();
  EXPECT_EQ(steps_of(*app::open_database(path)), latest_steps());
}

TEST(Schema, ADatabaseOfANewerServerIsRefused) {
  struct Case {
    const char* what;
    const char* sql;
    const char* message;
  };
  const Case cases[] = {
      {"a later step of a known area",
       "INSERT INTO schema_steps (area, version, nome, aplicada_em) VALUES ('tasks', 99, 'x', 'now')",
       "\"tasks\" is at step 99"},
      {"an area this server does not know",
       "INSERT INTO schema_steps (area, version, nome, aplicada_em) VALUES ('telescopes', 1, 'x', 'now')",
       "\"telescopes\""},
      {"a later version of the single-version era",
       "CREATE TABLE schema_migrations (version INTEGER PRIMARY KEY, nome TEXT NOT NULL, aplicada_em TEXT "
       "NOT NULL); INSERT INTO schema_migrations VALUES (2, 'x', 'now')",
       "version 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const auto path = dir.file("db.sqlite3");
    { auto db = app::open_database(path); }
    { db::SqliteConnection(path).script(c.sql); }
    try {
      app::open_database(path);
      ADD_FAILURE() << "opened";
    } catch (const db::SchemaTooNew& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("newer"), std::string::npos) << e.what();
    }
  }
}

TEST(Dialect, SchemaTokensAndQueryPiecesInEachEngine) {
  const db::Dialect sqlite(db::Engine::sqlite), pg(db::Engine::postgresql);
  const std::string text =
      "CREATE TABLE t (\n  id {identity},\n  email TEXT NOT NULL UNIQUE {nocase},\n"
      "  dados TEXT NOT NULL DEFAULT '{}' CHECK ({json:dados}),\n  nota REAL, pdf BLOB,\n"
      "  n INTEGER -- INTEGER stays in a comment\n){strict};\nUPDATE t SET n = {legacy_rowid};";
  EXPECT_EQ(sqlite.schema(text),
            "CREATE TABLE t (\n  id INTEGER PRIMARY KEY,\n  email TEXT NOT NULL UNIQUE COLLATE NOCASE,\n"
            "  dados TEXT NOT NULL DEFAULT '{}' CHECK (json_valid(dados)),\n  nota REAL, pdf BLOB,\n"
            "  n INTEGER -- INTEGER stays in a comment\n) STRICT;\nUPDATE t SET n = rowid;");
  EXPECT_EQ(pg.schema(text),
            "CREATE TABLE t (\n  id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,\n"
            "  email TEXT NOT NULL UNIQUE COLLATE quarvo_nocase,\n"
            "  dados TEXT NOT NULL DEFAULT '{}' CHECK ((dados)::jsonb IS NOT NULL),\n"
            "  nota DOUBLE PRECISION, pdf BYTEA,\n"
            "  n BIGINT -- INTEGER stays in a comment\n);\nUPDATE t SET n = 0;");
  EXPECT_THROW(sqlite.schema("CREATE TABLE t (x {unknown})"), std::invalid_argument);

  EXPECT_EQ(sqlite.order_nocase("m.nome"), "m.nome COLLATE NOCASE");
  EXPECT_EQ(pg.order_nocase("m.nome"), "lower(m.nome)");
  EXPECT_EQ(db::Dialect::like_pattern("50%_a\\b"), "%50\\%\\_a\\\\b%");
  EXPECT_EQ(pg.for_update(), " FOR UPDATE");
  EXPECT_EQ(sqlite.for_update(), "");
}

TEST(Dialect, EveryAreaSchemaExpandsForBothEngines) {
  // An unknown or misspelt token in any step would only show on the engine that
  // runs it; both expansions are checked here.
  for (const auto& area : app::areas())
    for (const auto& step : area.migrations)
      for (const auto engine : {db::Engine::sqlite, db::Engine::postgresql}) {
        const auto text = db::Dialect(engine).schema(step.sql);  // throws on an unknown token
        if (engine == db::Engine::postgresql) {
          EXPECT_EQ(text.find("STRICT"), std::string::npos) << area.name << ' ' << step.version;
          EXPECT_EQ(text.find("json_valid"), std::string::npos) << area.name << ' ' << step.version;
          EXPECT_EQ(text.find("rowid"), std::string::npos) << area.name << ' ' << step.version;
          EXPECT_EQ(text.find("NOCASE"), std::string::npos) << area.name << ' ' << step.version;
        }
      }
}

TEST(Secrets, PasswordsAndTokens) {
  secrets::init();
  const auto h1 = secrets::hash_password("quarvo123");
  const auto h2 = secrets::hash_password("quarvo123");
  EXPECT_NE(h1, h2) << "each hash has its own salt";
  EXPECT_EQ(h1.rfind("$argon2id$", 0), 0u);
  EXPECT_TRUE(secrets::verify_password(h1, "quarvo123"));
  EXPECT_FALSE(secrets::verify_password(h1, "quarvo124"));
  EXPECT_FALSE(secrets::verify_password("", "quarvo123"));
  const auto t1 = secrets::new_token();
  EXPECT_EQ(t1.size(), 43u);
  EXPECT_NE(t1, secrets::new_token());
  EXPECT_EQ(secrets::digest(t1).size(), 64u);
}
