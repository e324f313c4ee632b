/*
 * Tests the SQLite store and the secrets helpers directly, with no server running. Each store test
 * opens its own file under a fresh TempDir, so no state crosses tests. The checks cover five
 * things: migrations run once, the file uses WAL with foreign keys on, emails are unique whatever
 * their case, member numbers are drawn per year, and a throwing transaction rolls back.
 */
#include <gtest/gtest.h>

#include "services/secrets.h"
#include "store/migrations.h"
#include "store/sqlite_db.h"
#include "store/store.h"
#include "test_server.h"

using namespace quarvo;
using quarvo::testing::TempDir;

namespace {

// Builds a minimal member row in which only the number and the email vary, so any clash in a test
// comes from those two fields.
store::MemberRecord member(std::int64_t matricula, const std::string& email) {
  store::MemberRecord m;
  m.matricula = matricula;
  m.nome = "Teste";
  m.email = email;
  m.data_nascimento = "2010-01-01";
  m.senha_hash = "x";
  return m;
}

}  // namespace

TEST(Store, MigrationsApplyOnceAndTheFileRunsInWalWithForeignKeys) {
  TempDir dir;
  const auto path = dir.file("db.sqlite3");
  { auto s = store::open_sqlite_store(path); }
  { auto s = store::open_sqlite_store(path); }  // a second open applies nothing twice

  // A plain connection opened after both stores are gone reads what they left: the version equals
  // the last migration's and schema_migrations holds one row per migration, so the second open
  // added none.
  store::SqliteDb db(path);
  EXPECT_EQ(store::schema_version(db), store::migrations().back().version);
  auto mode = db.prepare("PRAGMA journal_mode");
  ASSERT_TRUE(mode.step());
  EXPECT_EQ(mode.text(0), "wal");
  auto fk = db.prepare("PRAGMA foreign_keys");
  ASSERT_TRUE(fk.step());
  EXPECT_EQ(fk.int64(0), 1);
  auto applied = db.prepare("SELECT COUNT(*) FROM schema_migrations");
  ASSERT_TRUE(applied.step());
  EXPECT_EQ(applied.int64(0), static_cast<std::int64_t>(store::migrations().size()));
  // A record of a club that does not exist is refused.
  EXPECT_THROW(db.prepare("INSERT INTO unidades (clube_id, nome, criado_em) VALUES (?, 'x', 'now')")
                   .bind(1, std::int64_t{999})
                   .run(),
               store::ConstraintError);
}

TEST(Store, EmailsAreUniqueWithoutRegardToCaseAndNumbersFollowTheYear) {
  TempDir dir;
  auto s = store::open_sqlite_store(dir.file("db.sqlite3"));
  // Numbers are the year followed by a per-year sequence: 2026 starts at 2026000001, one insert
  // moves it to 2026000002, and 2027 still starts at 2027000001.
  EXPECT_EQ(s->members().next_matricula(2026), 2026000001);
  s->members().insert(member(2026000001, "ana@exemplo.test"));
  EXPECT_EQ(s->members().next_matricula(2026), 2026000002);
  EXPECT_EQ(s->members().next_matricula(2027), 2027000001);
  // An email that differs only in case counts as the same address, both on insert and on lookup.
  EXPECT_THROW(s->members().insert(member(2026000002, "ANA@Exemplo.test")), store::ConstraintError);
  EXPECT_TRUE(s->members().find_by_email("Ana@EXEMPLO.test"));
  // Text that looks like SQL is just text.
  EXPECT_FALSE(s->members().find_by_email("' OR 1=1 --"));
}

TEST(Store, AFailedTransactionLeavesNothingBehind) {
  TempDir dir;
  auto s = store::open_sqlite_store(dir.file("db.sqlite3"));
  // The exception escapes transaction() as it is, and the insert made before it is rolled back, so
  // the count reads zero.
  EXPECT_THROW(s->transaction([&] {
    s->members().insert(member(2026000001, "a@b.test"));
    throw std::runtime_error("abort");
  }),
               std::runtime_error);
  EXPECT_EQ(s->members().count(), 0);
}

TEST(Secrets, PasswordsAndTokens) {
  secrets::init();
  const auto h1 = secrets::hash_password("quarvo123");
  const auto h2 = secrets::hash_password("quarvo123");
  EXPECT_NE(h1, h2) << "each hash has its own salt";
  EXPECT_EQ(h1.rfind("$argon2id$", 0), 0u);
  EXPECT_TRUE(secrets::verify_password(h1, "quarvo123"));
  EXPECT_FALSE(secrets::verify_password(h1, "quarvo124"));
  // An empty stored hash verifies nothing rather than throwing.
  EXPECT_FALSE(secrets::verify_password("", "quarvo123"));
  const auto t1 = secrets::new_token();
  EXPECT_EQ(t1.size(), 43u);
  EXPECT_NE(t1, secrets::new_token());
  EXPECT_EQ(secrets::digest(t1).size(), 64u);
}
