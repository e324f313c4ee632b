// A demo club grown three times (--demo-size 3): paged lists walk to the same
// items as the whole list, and the figures the database counts equal the figures
// counted row by row.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/areas.h"
#include "app/demo.h"
#include "db/connection.h"
#include "tasks_http.h"
#include "test_server.h"

using namespace quarvo;
using namespace quarvo::testing;
using nlohmann::json;

namespace {

// How many times the demo club is grown. The counts in the shape test scale with it: three units
// per copy, and kSize - 1 added copies of the copy-only members and rows.
constexpr int kSize = 3;

// Fixture that shares one seeded database, one server and one director token across every test of
// the suite, because seeding a grown club is costly. Every test here only reads, through GET or
// direct SELECTs, so sharing this state does not make the tests depend on their order. The members
// are raw static pointers because suite setup and teardown are static; they are created in
// SetUpTestSuite and deleted in TearDownTestSuite.
class BigClub : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The directory is created first, since path() and every later database open resolve inside
    // it.
    dir_ = new TempDir();
    {
      auto db = app::open_database(path());
      // Seeding runs straight on the file, before any server exists. A false result stops the
      // suite setup here, before a server starts.
      ASSERT_TRUE(app::seed_demo_if_empty(*db, kSize));
    }
    // release() hands ownership of the process to the static pointer, which TearDownTestSuite
    // deletes.
    server_ = ServerProcess::start(path(), false).release();
    auto api = server_->api();
    // One sign-in for the whole suite. An empty token means every later request would be refused,
    // so this stops the setup at once.
    director_ = new std::string(token_of(api, kDirector));
    ASSERT_FALSE(director_->empty());
  }
  // Deletes in the reverse order of creation: the token, then the server object, then the
  // temporary directory. The directory therefore outlives the server that used it.
  static void TearDownTestSuite() {
    delete director_;
    delete server_;
    delete dir_;
  }
  // Seeding, the server and each direct query all reach the database through this one path.
  static std::string path() { return test_database(dir_->file("big.sqlite3")); }

  // GET as the director. Any status other than 200 is recorded as a failure, but the parsed body
  // is still returned, so the caller's own checks also run and report.
  json get(const std::string& target) {
    auto api = server_->api();
    const auto r = send(api, "GET", target, *director_);
    EXPECT_EQ(status_of(r), 200) << target;
    return json_of(r);
  }

  // Every item of `key` walking pages of `limit` from 0 until the answer says no
  // more; each page's answer is checked by `page_check`.
  template <class Check>
  json walk(const std::string& target, const char* key, int limit, Check page_check) {
    json all = json::array();
    // Adds the paging parameters after any query the target already has. "/tasks" becomes
    // "/tasks?limite=4&deslocamento=0", while a target that already holds "?a=1" gets
    // "&limite=...".
    const char sep = target.find('?') == std::string::npos ? '?' : '&';
    // The offset grows by whole pages. With limit 7 and 20 rows, the offsets are 0, 7 and 14, and
    // the last page holds 6 rows.
    for (int offset = 0;; offset += limit) {
      const auto page = get(target + sep + "limite=" + std::to_string(limit) + "&deslocamento=" + std::to_string(offset));
      EXPECT_LE(page[key].size(), static_cast<std::size_t>(limit));
      page_check(page);
      for (const auto& item : page[key]) all.push_back(item);
      // A page without tem_mais counts as the last, just as tem_mais false does.
      if (!page.value("tem_mais", false)) break;
      // A safety stop: a server that kept answering tem_mais true would otherwise loop forever.
      // Past this offset the walk fails the test instead.
      if (offset > 100000) {
        ADD_FAILURE() << "no end to the pages of " << target;
        break;
      }
    }
    return all;
  }

  static TempDir* dir_;
  static ServerProcess* server_;
  static std::string* director_;
};

TempDir* BigClub::dir_ = nullptr;
ServerProcess* BigClub::server_ = nullptr;
std::string* BigClub::director_ = nullptr;

// Collects one field of each item, in order. Comparing two results therefore checks both
// membership and order. at() throws if an item lacks the field.
std::vector<long long> ids_of(const json& list, const char* field = "id") {
  std::vector<long long> out;
  for (const auto& item : list) out.push_back(item.at(field).get<long long>());
  return out;
}

// Every club member is either numbered below 2025000000 or one of the kDemoCopyMembers of each of
// the kSize - 1 added copies; with kSize 3 that is two copies. The per-table checks are lower
// bounds, not equalities, because the first club's own rows also count. For example, tarefas must
// hold at least 2 * 5 = 10 rows.
TEST_F(BigClub, TheGrownClubHasEveryShapeOfTheDemoClubTimesItsSize) {
  auto db = db::open(path());
  EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM unidades"), 3 * kSize);
  EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM membros WHERE clube_id IS NOT NULL"),
            db->scalar("SELECT COUNT(*) FROM membros WHERE clube_id IS NOT NULL AND matricula < 2025000000") +
                (kSize - 1) * app::kDemoCopyMembers);
  for (const auto& [table, per_copy] : std::vector<std::pair<std::string, int>>{
           {"tarefas", 5}, {"testes", 4}, {"zezozuvorod_movimentos", 10 * app::kDemoCopyMembers}})
    EXPECT_GE(db->scalar("SELECT COUNT(*) FROM " + table), (kSize - 1) * per_copy) << table;
  // Enough answers that some answer lists run past the page of 5 walked in the task and test
  // paging test.
  EXPECT_GT(db->scalar("SELECT COUNT(*) FROM tarefa_respostas"), 100);
  EXPECT_GT(db->scalar("SELECT COUNT(*) FROM teste_respostas"), 50);
  EXPECT_GT(db->scalar("SELECT COUNT(*) FROM frequencias WHERE unidade_nome = 'Leões 3'"), 0);
}

TEST_F(BigClub, AttendancePagesWalkTheWholeHistoryAndKeepItsFigures) {
  // The unit names travel percent-encoded in the path. "todas" asks for the history of every unit
  // at once.
  for (const std::string unit : {"%C3%81guias", "todas", "Le%C3%B5es%203"}) {
    const auto whole = get("/frequency/unidade/" + unit);
    EXPECT_FALSE(whole.contains("tem_mais")) << "an unpaged answer is the answer it always was";
    // Pages of 7. Each page must repeat the statistics of the whole history, so the figures never
    // shrink to those of a single page.
    const auto paged = walk("/frequency/unidade/" + unit, "frequencias", 7, [&](const json& page) {
      EXPECT_EQ(page["estatisticas"], whole["estatisticas"]) << unit;
    });
    // Comparing ids first gives a short message when order or membership differs. The full
    // comparison that follows also checks each row's content.
    EXPECT_EQ(ids_of(paged), ids_of(whole["frequencias"])) << unit;
    EXPECT_EQ(paged, whole["frequencias"]) << unit;

    // The counted figures against the rows themselves (the director sees whole rolls).
    long long present = 0, absent = 0;
    // Sums the sizes of each row's present and absent rolls. The statistics must equal these sums
    // exactly, and the row count must equal total_registros.
    for (const auto& r : whole["frequencias"]) {
      present += static_cast<long long>(r["presentes"].size());
      absent += static_cast<long long>(r["faltosos"].size());
    }
    const auto& stats = whole["estatisticas"];
    EXPECT_EQ(stats["presenca_total"], present) << unit;
    EXPECT_EQ(stats["faltas_total"], absent) << unit;
    EXPECT_EQ(stats["total_registros"], whole["frequencias"].size()) << unit;
    EXPECT_GT(present, 0);
  }
}

TEST_F(BigClub, MemberFiguresOfAUnitEqualItsMarksCountedOneByOne) {
  for (const std::string unit : {"%C3%81guias", "Falc%C3%B5es%202"}) {
    // Per matricula, a pair of present and absent marks counted from the unit's history rows.
    std::map<long long, std::pair<long long, long long>> counted;
    const auto history = get("/frequency/unidade/" + unit);
    for (const auto& r : history["frequencias"]) {
      for (const auto& m : r["presentes"]) counted[m.get<long long>()].first++;
      for (const auto& m : r["faltosos"]) counted[m.get<long long>()].second++;
    }
    const auto stats = get("/frequency/unidade/" + unit + "/stats-membros")["stats"];
    ASSERT_FALSE(stats.empty());
    for (const auto& s : stats) {
      // operator[] inserts a zero pair for a member listed in the stats but found in no row, so
      // such a member must show 0 presences and 0 absences.
      const auto& [present, absent] = counted[s["matricula"].get<long long>()];
      EXPECT_EQ(s["presentes"], present) << s["nome"];
      EXPECT_EQ(s["faltas"], absent) << s["nome"];
    }
  }
}

// Sums the ledger table per matricula straight from the database, then compares each balance the
// members list reports. A member with no ledger rows gets 0 through operator[], so their balance
// must be 0 as well.
TEST_F(BigClub, BalancesEqualTheLedgerSummedRowByRow) {
  std::map<long long, long long> ledger;
  {
    auto db = db::open(path());
    db->run("SELECT matricula, quantidade FROM zezozuvorod_movimentos", {},
            [&](const db::Row& r) { ledger[r.int64(0)] += r.int64(1); });
  }
  ASSERT_FALSE(ledger.empty());
  const auto members = get("/usuarios/clube")["usuarios"];
  ASSERT_FALSE(members.empty());
  int with_points = 0;
  for (const auto& m : members) {
    EXPECT_EQ(m["zezozuvorod"], ledger[m["matricula"].get<long long>()]) << m["nome"];
    // Requires at least one non-zero balance, so that a ledger and a list that are both all zeros
    // cannot pass.
    with_points += m["zezozuvorod"].get<long long>() != 0;
  }
  EXPECT_GT(with_points, 0);
}

// The members list and a member's own attendance history page like the other lists;
// a page's figures are those of the whole history.
TEST_F(BigClub, MemberListAndMemberHistoryPagesWalkTheWholeList) {
  struct Paged {
    std::string target;
    const char* key;
    int limit;
  };
  // Each limit is below the size of its list, as the next assertion enforces, so every walk spans
  // several pages. Limit 1 makes each row of that member's history a page of its own.
  for (const auto& list : {Paged{"/usuarios/clube", "usuarios", 25}, Paged{"/usuarios", "usuarios", 40},
                           Paged{"/frequency/2024000006", "frequencias", 3},
                           Paged{"/frequency/2024000007", "frequencias", 1}}) {
    const auto whole = get(list.target);
    EXPECT_FALSE(whole.contains("tem_mais")) << list.target << ": an unpaged answer is the answer it always was";
    ASSERT_GT(whole[list.key].size(), static_cast<std::size_t>(list.limit)) << list.target;
    const auto paged = walk(list.target, list.key, list.limit, [&](const json& page) {
      // Only the fields the whole answer carries are compared on each page. A list without
      // statistics or a matricula skips that check.
      for (const char* same : {"estatisticas", "matricula"})
        if (whole.contains(same)) {
          EXPECT_EQ(page[same], whole[same]) << list.target << " " << same;
        }
    });
    EXPECT_EQ(paged, whole[list.key]) << list.target;
  }
  // The figures of a member's history count the marks listed.
  const auto history = get("/frequency/2024000006");
  long long present = 0;
  // Each row of a member's own history carries a single presente flag, so the presences are
  // counted row by row.
  for (const auto& r : history["frequencias"]) present += r["presente"].get<bool>() ? 1 : 0;
  EXPECT_EQ(history["estatisticas"]["presenca_total"], present);
  EXPECT_EQ(history["estatisticas"]["total_registros"], history["frequencias"].size());
}

// Tasks and tests share their list and answer routes, and so their paging.
struct ItemList {
  const char* base;
  const char* key;
  const char* id_field;
};

// Walks tasks and tests in pages of 4, then checks each item's total_respostas against its full
// answer list. Lists with at least 6 answers are also walked in pages of 5, which takes at least
// two pages. Requiring answered > 0 keeps that paged walk from being skipped for every item.
TEST_F(BigClub, TaskAndTestPagesWalkTheWholeListAndCountsMatchTheAnswers) {
  for (const auto& kind : {ItemList{"/tasks", "tarefas", "id"}, ItemList{"/tests", "testes", "id"}}) {
    const auto whole = get(kind.base)[kind.key];
    ASSERT_GT(whole.size(), 5u) << kind.base;
    const auto paged = walk(kind.base, kind.key, 4, [](const json&) {});
    EXPECT_EQ(paged, whole) << kind.base;

    int answered = 0;
    for (const auto& item : whole) {
      const auto id = std::to_string(item[kind.id_field].get<long long>());
      const auto responses = get(std::string(kind.base) + "/" + id + "/responses");
      EXPECT_FALSE(responses.contains("tem_mais"));
      EXPECT_EQ(item["total_respostas"], responses["respostas"].size()) << kind.base << " " << id;
      if (responses["respostas"].size() < 6) continue;
      ++answered;
      const auto answers = walk(std::string(kind.base) + "/" + id + "/responses", "respostas", 5,
                                [&](const json& page) {
                                  // Every answer page repeats the item's total and its full list
                                  // of questions, not just those of the page.
                                  EXPECT_EQ(page["total_respostas"], item["total_respostas"]);
                                  EXPECT_EQ(page["questoes"], responses["questoes"]);
                                });
      EXPECT_EQ(answers, responses["respostas"]) << kind.base << " " << id;
    }
    EXPECT_GT(answered, 0) << kind.base;
  }
}

TEST_F(BigClub, PagingParametersOutOfRangeAre422) {
  // Each malformed or out-of-range value, run against each paged list, must give a 422 with a
  // detail. These include zero, 201, text, an empty value, a negative offset and an exponent form.
  for (const std::string query :
       {"limite=0", "limite=201", "limite=abc", "limite=", "deslocamento=-1", "deslocamento=1e3", "limite=5&deslocamento=x"}) {
    for (const std::string base :
         {"/frequency/unidade/todas", "/tasks", "/tests", "/usuarios/clube", "/frequency/2024000006"}) {
      auto api = server_->api();
      const auto r = send(api, "GET", base + "?" + query, *director_);
      // A 422 is required even when other parameters in the query are valid, as in
      // "limite=5&deslocamento=x".
      EXPECT_EQ(status_of(r), 422) << base << "?" << query;
      if (r) {
        EXPECT_TRUE(json_of(r).contains("detail"));
      }
    }
  }
  // Past the end: an empty page, and no more.
  const auto past = get("/tasks?limite=10&deslocamento=100000");
  EXPECT_TRUE(past["tarefas"].empty());
  EXPECT_EQ(past["tem_mais"], false);
  // The members list treats an offset past the end the same way as the task list: an empty page
  // with tem_mais false.
  const auto past_members = get("/usuarios/clube?limite=10&deslocamento=100000");
  EXPECT_TRUE(past_members["usuarios"].empty());
  EXPECT_EQ(past_members["tem_mais"], false);
  // Only an offset: the largest page from there.
  EXPECT_EQ(get("/frequency/unidade/todas?deslocamento=0")["frequencias"].size(),
            std::min<std::size_t>(200, get("/frequency/unidade/todas")["frequencias"].size()));
}

}  // namespace
