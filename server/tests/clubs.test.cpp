/*
 * Runs the server as a separate process over a temporary SQLite file and checks club scoping end
 * to end over HTTP. One test seeds the demo club, adds a second club with ForeignClub, then makes
 * every signed-in read as each director. It checks that neither director meets the other club's
 * markers. The other tests check a director's own-club reads and the 401 and 403 answers for
 * anonymous callers, clubless members and roles without the right. signed_in_reads gives the list
 * of reads, and its club flag marks those that need membership.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "foreign_club.h"
#include "test_server.h"

using namespace quarvo::testing;

TEST(ClubScope, MembersOfOneClubNeverReadAnotherClubsRecords) {
  TempDir dir;
  const auto db = dir.file("db.sqlite3");
  {
    // This first start only seeds the demo club and is stopped before ForeignClub writes to the
    // file. The second start runs without the demo flag.
    auto seed = ServerProcess::start(db, /*demo=*/true);
    seed->stop();
  }
  ForeignClub::seed(db);
  auto server = ServerProcess::start(db, false);
  auto api = server->api();

  const auto demo_director = sign_in(api, 2024000001, "diretor@demo.quarvo.test", "12/03/1985", "quarvo123");
  const auto foreign_director = sign_in(api, ForeignClub::kDirector, ForeignClub::kEmail,
                                        ForeignClub::kBirth, ForeignClub::kPassword);
  ASSERT_FALSE(demo_director.empty());
  ASSERT_FALSE(foreign_director.empty());

  const auto reads = signed_in_reads();
  // The walk must not pass vacuously either: the reads of every area are there.
  for (const char* path : {"/usuarios/clube", "/frequency/unidade/Corujas%20Secretas", "/tasks/1/responses",
                           "/tests/1", "/auth/me", "/eventos/1"})
    EXPECT_TRUE(std::any_of(reads.begin(), reads.end(), [&](const auto& r) { return r.path == path; })) << path;
  // Each read is checked in both directions: the demo director against the foreign markers, and
  // the foreign director against the demo markers.
  for (const auto& read : reads) {
    SCOPED_TRACE(read.path);
    expect_no_foreign_data(api, demo_director, read.path, ForeignClub::markers());
    expect_no_foreign_data(api, foreign_director, read.path, demo_club_markers());
  }
  // The helper must not pass vacuously: each director does see their own club.
  const auto own = json_of(get_with(api, "/usuarios/me/clube", foreign_director));
  // OUTRO1 is the foreign club's code; the demo club's is DEMO01, checked in the next test.
  EXPECT_EQ(own["clube"]["codigo"], "OUTRO1");
}

TEST(ClubScope, OwnClubReadsAnswerTheClubsUnitsAndMembers) {
  TempDir dir;
  auto server = ServerProcess::start(dir.file("db.sqlite3"), true);
  auto api = server->api();
  const auto director = sign_in(api, 2024000001, "diretor@demo.quarvo.test", "12/03/1985", "quarvo123");

  const auto units = json_of(get_with(api, "/unidades", director));
  std::vector<std::string> names;
  for (const auto& u : units["unidades"]) names.push_back(u["nome"]);
  // The order shown is the order in which the units were created.
  EXPECT_EQ(names, (std::vector<std::string>{"Águias", "Leões", "Falcões"}));  // creation order

  const auto members = json_of(get_with(api, "/usuarios/clube", director));
  ASSERT_TRUE(members["usuarios"].is_array());
  EXPECT_GE(members["usuarios"].size(), 39u);  // 40 demo accounts, one without club
  for (const auto& m : members["usuarios"]) {
    EXPECT_NE(m["matricula"], 2024000010) << "the member without a club is not listed";
    // No entry in a member list carries the password hash.
    EXPECT_FALSE(m.contains("senha_hash"));
  }

  const auto club = json_of(get_with(api, "/usuarios/me/clube", director));
  EXPECT_EQ(club["clube"]["codigo"], "DEMO01");
  EXPECT_EQ(club["clube"]["nome"], "Clube de Desbravadores Demo");
}

TEST(ClubScope, RefusesMembersWithoutClubAndRolesWithoutTheRight) {
  TempDir dir;
  auto server = ServerProcess::start(dir.file("db.sqlite3"), true);
  auto api = server->api();
  // 2024000010 is the demo account that belongs to no club.
  const auto no_club = sign_in(api, 2024000010, "semclube@demo.quarvo.test", "11/08/2013", "quarvo123");
  const auto pathfinder = sign_in(api, 2024000006, "desbravador@demo.quarvo.test", "09/09/2012", "quarvo123");
  ASSERT_FALSE(no_club.empty());
  ASSERT_FALSE(pathfinder.empty());

  // A clubless member gets a 403 with a text detail, not an empty list.
  const auto r1 = get_with(api, "/unidades", no_club);
  ASSERT_TRUE(r1);
  EXPECT_EQ(r1->status, 403);
  EXPECT_TRUE(json_of(r1)["detail"].is_string());

  // A pathfinder may not list the club's members, though the units read below is allowed.
  const auto r2 = get_with(api, "/usuarios/clube", pathfinder);
  ASSERT_TRUE(r2);
  EXPECT_EQ(r2->status, 403);

  // Units are open to every member of the club.
  const auto r3 = get_with(api, "/unidades", pathfinder);
  ASSERT_TRUE(r3);
  EXPECT_EQ(r3->status, 200);

  // Every signed-in read refuses a request without a token, and every club read a
  // member without a club, before anything else is looked at.
  for (const auto& read : signed_in_reads()) {
    SCOPED_TRACE(read.path);
    const auto anonymous = get_with(api, read.path, "");
    ASSERT_TRUE(anonymous);
    EXPECT_EQ(anonymous->status, 401);
    // Only reads flagged as club reads are tried with the clubless token; the others get just the
    // anonymous check.
    if (!read.club) continue;
    const auto clubless = get_with(api, read.path, no_club);
    ASSERT_TRUE(clubless);
    EXPECT_EQ(clubless->status, 403);
    EXPECT_EQ(json_of(clubless)["detail"], "Você ainda não faz parte de um clube.");
  }
}
