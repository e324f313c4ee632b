/*
 * Tests the storage layer. This covers per-area migrations, uniqueness and numbering in the member
 * store, transactions and snapshots under concurrency, statements run from inside row callbacks,
 * opening a file of the older single-version schema, and refusing files from a newer server. It
 * also covers the dialect that lets one schema text run on SQLite and PostgreSQL. Helpers read the
 * SQLite catalogue and schema_steps so that a file can be compared with the steps the areas
 * declare. The Engine tests go through db::open and test_database, while the Dialect and
 * placeholder tests work on strings only.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <map>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "app/areas.h"
#include "areas/attendance/sql_attendance_store.h"
#include "areas/clubs/sql_club_store.h"
#include "core/secrets.h"
#include "db/dialect.h"
#include "db/migrations.h"
#include "db/pg_connection.h"
#include "db/sqlite_connection.h"
#include "test_server.h"

using namespace quarvo;
using quarvo::testing::TempDir;
using quarvo::testing::test_database;

namespace {

// Builds a member from a registration number and an e-mail, the only fields these tests vary;
// name, birth date and hash text are fixed.
MemberRecord member(std::int64_t matricula, const std::string& email) {
  MemberRecord m;
  m.matricula = matricula;
  m.nome = "Teste";
  m.email = email;
  m.data_nascimento = "2010-01-01";
  m.senha_hash = "x";
  return m;
}

// Loads the SQL dump of the older schema as one string for script().
std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every table and index with the statement that made it (the engine's own tables
// and the bookkeeping of applied steps left out).
std::map<std::string, std::string> schema_of(db::Connection& db) {
  // Keys take the form "table unidades", so a table and an index with the same name stay apart,
  // and the map orders both sides of a comparison the same way.
  std::map<std::string, std::string> out;
  db.run("SELECT type || ' ' || name, sql FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%'"
         " AND name NOT IN ('schema_steps', 'schema_migrations')",
         {}, [&](const db::Row& r) { out[r.text(0)] = r.text(1); });
  return out;
}

// Gives the highest applied step of each area. For a fully migrated file this must equal
// latest_steps().
std::map<std::string, int> steps_of(db::Connection& db) {
  std::map<std::string, int> out;
  db.run("SELECT area, MAX(version) FROM schema_steps GROUP BY area", {},
         [&](const db::Row& r) { out[r.text(0)] = static_cast<int>(r.int64(1)); });
  return out;
}

// Takes the version of each area's last migration as that area's latest step.
std::map<std::string, int> latest_steps() {
  std::map<std::string, int> out;
  // An area without steps of its own (its tables came earlier) records none.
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

// Numbers are the year times a million plus a sequence: 2026000001, then 2026000002, while 2027
// starts its own sequence at 2027000001. Both insert paths refuse an e-mail that differs only in
// case, and find_by_email ignores case.
TEST(Store, EmailsAreUniqueWithoutRegardToCaseAndNumbersFollowTheYear) {
  TempDir dir;
  auto db = app::open_database(test_database(dir.file("db.sqlite3")));
  areas::clubs::SqlMemberStore members(*db);
  EXPECT_EQ(members.next_matricula(2026), 2026000001);
  members.insert(member(2026000001, "ana@exemplo.test"));
  EXPECT_EQ(members.next_matricula(2026), 2026000002);
  EXPECT_EQ(members.next_matricula(2027), 2027000001);
  EXPECT_THROW(members.insert(member(2026000002, "ANA@Exemplo.test")), db::ConstraintError);
  EXPECT_THROW(members.insert_with_next_matricula(member(0, "Ana@exemplo.TEST"), 2026), db::ConstraintError);
  // The refused insert just above used up no number, so this one still gets 2026000002.
  EXPECT_EQ(members.insert_with_next_matricula(member(0, "bia@exemplo.test"), 2026), 2026000002);
  EXPECT_TRUE(members.find_by_email("Ana@EXEMPLO.test"));
  // Text that looks like SQL is just text.
  EXPECT_FALSE(members.find_by_email("' OR 1=1 --"));
}

// The exception leaves the transaction, and the insert made inside it is rolled back.
TEST(Store, AFailedTransactionLeavesNothingBehind) {
  TempDir dir;
  auto db = app::open_database(test_database(dir.file("db.sqlite3")));
  areas::clubs::SqlMemberStore members(*db);
  EXPECT_THROW(db->transaction([&] {
    members.insert(member(2026000001, "a@b.test"));
    throw std::runtime_error("abort");
  }),
               std::runtime_error);
  EXPECT_EQ(members.count(), 0);
}

// One reader holding its snapshot open stalls nobody: other reads and a write go
// on beside it, and the held snapshot keeps seeing the state it started on.
TEST(Store, AnOpenReadStallsNeitherOtherReadsNorWrites) {
  TempDir dir;
  auto db = app::open_database(dir.file("db.sqlite3"));
  db->script("CREATE TABLE probe (v INTEGER NOT NULL)");
  db->execute("INSERT INTO probe (v) VALUES (1)");

  std::promise<void> inside, release;
  auto released = release.get_future().share();
  std::int64_t before = -1, after = -1;
  std::thread slow([&] {
    db->snapshot([&] {
      before = db->scalar("SELECT COUNT(*) FROM probe");
      inside.set_value();
      released.wait();
      after = db->scalar("SELECT COUNT(*) FROM probe");
    });
  });
  inside.get_future().wait();

  auto others = std::async(std::launch::async, [&] {
    db->transaction([&] { db->execute("INSERT INTO probe (v) VALUES (2)"); });
    std::int64_t seen = 0;
    db->snapshot([&] { seen = db->scalar("SELECT COUNT(*) FROM probe"); });
    return std::make_pair(seen, db->scalar("SELECT SUM(v) FROM probe"));
  });
  // Generous: a stalled store would wait for the release that never comes before it.
  const bool finished = others.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  // Release comes after the wait whatever its outcome, so the slow thread always finishes and the
  // join below cannot hang.
  release.set_value();
  slow.join();
  ASSERT_TRUE(finished) << "a read or write waited for another reader";
  EXPECT_EQ(others.get(), std::make_pair(std::int64_t{2}, std::int64_t{3}));
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM probe"), 2);
}

// Statements are kept prepared; a row callback may run more statements, even the
// same text, on a read or inside a transaction.
TEST(Store, RowCallbacksMayRunStatementsAgainWhileTheOuterOneSteps) {
  TempDir dir;
  auto db = app::open_database(dir.file("db.sqlite3"));
  db->script("CREATE TABLE probe (v INTEGER NOT NULL)");
  for (int v = 1; v <= 3; ++v) db->execute("INSERT INTO probe (v) VALUES (?)", {v});
  const char* kAll = "SELECT v FROM probe ORDER BY v";
  auto pairs = [&] {
    std::vector<std::pair<std::int64_t, std::int64_t>> out;
    db->run(kAll, {}, [&](const db::Row& outer) {
      db->run(kAll, {}, [&](const db::Row& inner) { out.emplace_back(outer.int64(0), inner.int64(0)); });
    });
    return out;
  };
  EXPECT_EQ(pairs().size(), 9u);
  std::size_t in_transaction = 0;
  db->transaction([&] {
    db->execute("INSERT INTO probe (v) VALUES (4)");
    in_transaction = pairs().size();
  });
  EXPECT_EQ(in_transaction, 16u);
  EXPECT_EQ(pairs().size(), 16u);
  // A write sent from a read's row callback still lands.
  db->run(kAll, {}, [&](const db::Row& r) {
    if (r.int64(0) == 1) db->execute("INSERT INTO probe (v) VALUES (5)");
  });
  EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM probe WHERE v = 5"), 1);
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
  // The task answers and test answers of the dump survive as well.
  EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM tarefa_respostas"), 5);
  EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM teste_respostas"), 1);

  // And a second open finds nothing left to do.
  db.reset();
  EXPECT_EQ(steps_of(*app::open_database(path)), latest_steps());
}

// Each case builds an up-to-date file and then writes one sign of a newer server through a raw
// connection. The signs are a step beyond the last known one, an unknown area, or an old-style
// version above 1. Opening must throw SchemaTooNew with a message that names the area or version
// and contains "newer".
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
    const auto path = test_database(dir.file("db.sqlite3"));
    { auto db = app::open_database(path); }
    { db::open(path)->script(c.sql); }
    try {
      app::open_database(path);
      // Reaching here means the newer file was accepted.
      ADD_FAILURE() << "opened";
    } catch (const db::SchemaTooNew& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("newer"), std::string::npos) << e.what();
    }
  }
}

// What the stores rely on from whichever engine the suite runs on.
class Engine : public ::testing::Test {
 protected:
  // The table text uses dialect tokens, and any engine setup from schema_setup runs before it.
  // pessoas has an identity key, a unique e-mail that ignores case, a JSON-checked column and a
  // reference to itself, one for each rule the next test breaks.
  void SetUp() override {
    db_ = db::open(test_database(dir_.file("db.sqlite3")));
    if (const auto setup = db_->dialect().schema_setup(); !setup.empty()) db_->script(setup);
    db_->script(db_->dialect().schema(
        "CREATE TABLE pessoas (id {identity}, email TEXT NOT NULL UNIQUE {nocase}, nome TEXT NOT NULL,"
        " idade INTEGER, dados TEXT NOT NULL DEFAULT '{}' CHECK ({json:dados}),"
        " padrinho INTEGER REFERENCES pessoas(id)){strict};"));
  }
  // Returns the new id through RETURNING; idade defaults to SQL NULL.
  std::int64_t add(const std::string& email, const std::string& nome, db::Param idade = nullptr,
                   const std::string& dados = "{}") {
    return db_->insert("INSERT INTO pessoas (email, nome, idade, dados) VALUES (?, ?, ?, ?) RETURNING id",
                       {email, nome, idade, dados});
  }
  std::int64_t count() { return db_->scalar("SELECT COUNT(*) FROM pessoas"); }

  TempDir dir_;
  std::unique_ptr<db::Connection> db_;
};

// Each broken rule must reach the caller as db::ConstraintError on either engine, and the row
// count must not change. Ids are handed out in sequence, so Bia gets Ana's id plus one.
TEST_F(Engine, BrokenRulesAreConstraintErrors) {
  const auto ana = add("ana@exemplo.test", "Ana", 12);
  EXPECT_EQ(add("bia@exemplo.test", "Bia"), ana + 1);
  struct Case {
    const char* what;
    std::function<void()> write;
  };
  const Case cases[] = {
      {"the same e-mail in other case", [&] { add("ANA@Exemplo.TEST", "Outra"); }},
      {"text that is not JSON", [&] { add("c@exemplo.test", "C", nullptr, "{nao"); }},
      {"a godparent who does not exist",
       [&] { db_->execute("UPDATE pessoas SET padrinho = ? WHERE id = ?", {std::int64_t{999}, ana}); }},
      {"a missing name", [&] { add("d@exemplo.test", std::string(), nullptr); db_->execute("UPDATE pessoas SET nome = NULL"); }},
      {"text in a number column", [&] { add("e@exemplo.test", "E", "doze"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = count();
    EXPECT_THROW(db_->transaction(c.write), db::ConstraintError);
    EXPECT_EQ(count(), before);
  }
  // A refused write leaves the connection usable, inside a transaction as well.
  db_->transaction([&] {
    EXPECT_THROW(db_->transaction([&] { add("ana@exemplo.test", "De novo"); }), db::ConstraintError);
    add("f@exemplo.test", "F");
  });
  EXPECT_EQ(count(), 3);
}

// Quotes, a question mark, $1 and -- must all pass through parameters untouched. 9000000000 is
// beyond 32 bits. NULL must come back as an empty optional, a comparison as a bool, and a division
// by 2.0 as a real.
TEST_F(Engine, ValuesComeBackAsTheyWent) {
  const std::string text = "Ação \"aspas\" 'apóstrofo' ? $1 -- não é comentário";
  const auto id = add("a@exemplo.test", text, std::int64_t{9000000000});
  EXPECT_EQ(db_->scalar("SELECT COUNT(*) FROM pessoas WHERE nome = ? AND idade = ?", {text, std::int64_t{9000000000}}), 1);
  struct Read {
    std::string nome;
    std::optional<std::int64_t> idade;
    std::optional<std::string> padrinho;
    bool adulto;
    double metade;
  };
  const auto r = db_->one<Read>("SELECT nome, idade, padrinho, idade >= 18, idade / 2.0 FROM pessoas WHERE id = ?",
                                {id}, [](const db::Row& row) {
                                  return Read{row.text(0), row.opt_int64(1), row.opt_text(2), row.boolean(3),
                                              row.real(4)};
                                });
  ASSERT_TRUE(r);
  EXPECT_EQ(r->nome, text);
  EXPECT_EQ(r->idade, 9000000000);
  EXPECT_FALSE(r->padrinho);
  EXPECT_TRUE(r->adulto);
  EXPECT_DOUBLE_EQ(r->metade, 4500000000.0);
  EXPECT_EQ(db_->execute("UPDATE pessoas SET idade = ? WHERE id = ?", {nullptr, id}), 1);
  EXPECT_EQ(db_->execute("UPDATE pessoas SET idade = 1 WHERE id = ?", {id + 1}), 0);
  // execute reports changed rows, so a SELECT reports 0, not its row count.
  EXPECT_EQ(db_->execute("SELECT * FROM pessoas"), 0) << "reads change no rows";
}

// like_pattern escapes % and _ and wraps the text in %, so wildcards typed by a user match
// literally as a substring. like_nocase and order_nocase make matching and sorting ignore case.
// "B" finds BETO and bruno, and the empty text finds all four, sorted as Ana, BETO, bruno, carla.
TEST_F(Engine, SearchAndOrderIgnoreCaseAndTakeWildcardsLiterally) {
  for (const auto* nome : {"bruno 50%", "Ana 50_50", "carla 5000", "BETO"}) add(std::string(nome) + "@x.test", nome);
  const auto found = [&](const std::string& typed) {
    return db_->list<std::string>("SELECT nome FROM pessoas WHERE " + db_->dialect().like_nocase("nome") +
                                      " ORDER BY " + db_->dialect().order_nocase("nome"),
                                  {db::Dialect::like_pattern(typed)}, [](const db::Row& r) { return r.text(0); });
  };
  EXPECT_EQ(found("50%"), (std::vector<std::string>{"bruno 50%"}));
  EXPECT_EQ(found("50_"), (std::vector<std::string>{"Ana 50_50"}));
  EXPECT_EQ(found("B"), (std::vector<std::string>{"BETO", "bruno 50%"}));
  EXPECT_EQ(found(""), (std::vector<std::string>{"Ana 50_50", "BETO", "bruno 50%", "carla 5000"}));
}

TEST_F(Engine, UpsertsAndNestedTransactions) {
  const auto ana = add("ana@exemplo.test", "Ana", 10);
  db_->execute("INSERT INTO pessoas (id, email, nome) VALUES (?, ?, ?) ON CONFLICT (id) DO UPDATE SET nome = excluded.nome",
               {ana, "ana@exemplo.test", "Ana Maria"});
  // The e-mail differs from Ana's only in case, so the insert conflicts and does nothing: 0 rows.
  EXPECT_EQ(db_->execute("INSERT INTO pessoas (email, nome) VALUES (?, ?) ON CONFLICT DO NOTHING",
                         {"ANA@exemplo.test", "Outra"}),
            0);
  EXPECT_EQ(db_->one<std::string>("SELECT nome FROM pessoas WHERE id = ?", {ana},
                                  [](const db::Row& r) { return r.text(0); }),
            "Ana Maria");
  db_->transaction([&] {
    add("b@x.test", "B");
    EXPECT_THROW(db_->transaction([&] {
      add("c@x.test", "C");
      throw std::runtime_error("desfaz só esta parte");
    }),
                 std::runtime_error);
    // The inner transaction threw and undid only C; Ana and B remain.
    db_->snapshot([&] { EXPECT_EQ(count(), 2); });
  });
  EXPECT_EQ(count(), 2);
  EXPECT_TRUE(db_->has_table("pessoas"));
  EXPECT_FALSE(db_->has_table("ninguem"));
}

// Each ? becomes $1, $2 and so on, in order. A ? inside single quotes (with '' as an escaped
// quote), inside double-quoted names or inside a -- comment is left alone. The backslash in the
// ESCAPE literal is plain text, so that quote still closes.
TEST(PostgreSQL, PlaceholdersAreNumberedOutsideQuotesAndComments) {
  const std::pair<const char*, const char*> cases[] = {
      {"SELECT 1", "SELECT 1"},
      {"a = ? AND b = ?", "a = $1 AND b = $2"},
      {"x = '?' AND y = ?", "x = '?' AND y = $1"},
      {"x = 'it''s ?' OR y = ?", "x = 'it''s ?' OR y = $1"},
      {"\"col?\" = ?", "\"col?\" = $1"},
      {"-- what?\nx = ?", "-- what?\nx = $1"},
      {"LIKE ? ESCAPE '\\'", "LIKE $1 ESCAPE '\\'"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(db::PgConnection::numbered_placeholders(in), out) << in;
}

// From one text, SQLite gets INTEGER PRIMARY KEY, COLLATE NOCASE, json_valid, STRICT and rowid.
// PostgreSQL gets an identity BIGINT, the quarvo_nocase collation, a jsonb cast as the check, and
// DOUBLE PRECISION, BYTEA and BIGINT for the column types. INTEGER inside the comment is left as
// it is. {legacy_rowid} becomes 0 on PostgreSQL, and an unknown token throws.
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

  // Case-insensitive order is a collation on SQLite and lower() on PostgreSQL. Row locking is
  // added on PostgreSQL only.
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
        // No SQLite-only word may survive in any expanded PostgreSQL step.
        if (engine == db::Engine::postgresql) {
          EXPECT_EQ(text.find("STRICT"), std::string::npos) << area.name << ' ' << step.version;
          EXPECT_EQ(text.find("json_valid"), std::string::npos) << area.name << ' ' << step.version;
          EXPECT_EQ(text.find("rowid"), std::string::npos) << area.name << ' ' << step.version;
          EXPECT_EQ(text.find("NOCASE"), std::string::npos) << area.name << ' ' << step.version;
        }
      }
}

// Each hash is argon2id with its own salt, so the same password hashes differently each time yet
// verifies against either hash. An empty stored hash never verifies. Two new tokens differ, and
// both the token and its digest have fixed lengths.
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
