// The club's whole roll-call history (GET /frequency/unidade/todas without a page)
// is kept between requests. These tests hold it to the answer a fresh build gives
// after every kind of write, whichever instance or path writes it, and to the
// rights of each caller.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/kept_answers.h"
#include "db/connection.h"
#include "foreign_club.h"
#include "tasks_http.h"
#include "test_server.h"
#include "util/dates.h"

using namespace quarvo::testing;
using nlohmann::json;

namespace {

constexpr const char* kWhole = "/frequency/unidade/todas";
constexpr DemoAccount kCaptain{2024000007, "capitao@demo.quarvo.test", "17/06/2011"};

class WholeHistory : public ::testing::Test {
 protected:
  void SetUp() override {
    { ServerProcess::start(db(), true)->stop(); }
    ForeignClub::seed(db());
    a_ = ServerProcess::start(db(), false);
    b_ = ServerProcess::start(db(), false);
    auto api = a_->api();
    director_ = token_of(api, kDirector);
    ASSERT_FALSE(director_.empty());
  }
  std::string db() const { return dir_.file("db.sqlite3"); }

  json whole(ServerProcess& s, const std::string& token) {
    auto api = s.api();
    const auto r = get_with(api, kWhole, token);
    EXPECT_EQ(status_of(r), 200);
    return json_of(r);
  }
  // The same history built afresh: a page is never kept, and one page of 200 holds
  // the demo club's whole history.
  json fresh(ServerProcess& s, const std::string& token) {
    auto api = s.api();
    auto page = json_of(get_with(api, std::string(kWhole) + "?limite=200", token));
    EXPECT_EQ(page["tem_mais"], false);
    page.erase("tem_mais");
    return page;
  }
  void write_in_database(const std::string& sql) {
    const auto conn = quarvo::db::open(test_database(db()));
    EXPECT_GT(conn->execute(sql), 0) << sql;
  }

  TempDir dir_;
  std::unique_ptr<ServerProcess> a_, b_;
  std::string director_;
};

TEST_F(WholeHistory, AfterEachKindOfWriteTheKeptAnswerIsTheFreshOne) {
  const json meeting = {{"data", quarvo::dates::utc_today()},
                        {"unidade", "Águias"},
                        {"tipo", "reuniao"},
                        {"presentes", {2024000005, 2024000007}},
                        {"faltosos", {2024000006}}};
  long long registered = 0;
  struct Write {
    const char* what;
    std::function<void()> run;
    const char* now_shown;  // a text the answer holds only after the write (or empty)
  };
  const std::vector<Write> writes = {
      {"a roll call registered on the other instance",
       [&] {
         auto api = b_->api();
         const auto r = send(api, "POST", "/frequency/register", director_, meeting.dump());
         ASSERT_EQ(status_of(r), 201);
         registered = json_of(r)["id"].get<long long>();
       },
       ""},
      {"a report corrected",
       [&] {
         auto api = a_->api();
         const json report = {{"presente", true}, {"classe_em_dia", true}, {"ano_biblico", true},
                              {"trouxe_biblia", true}, {"farda_completa", true}, {"material_completo", true}};
         ASSERT_EQ(status_of(send(api, "POST",
                                  "/frequency/" + std::to_string(registered) + "/relatorio/2024000006", director_,
                                  report.dump())),
                   200);
       },
       ""},
      {"a member renamed on the other instance",
       [&] {
         auto api = b_->api();
         const json edit = {{"nome", "Capitão Renomeado"}, {"funcao", "Capitão"}, {"unidade", "Águias"}};
         ASSERT_EQ(status_of(send(api, "PUT", "/usuarios/2024000007/editar", director_, edit.dump())), 200);
       },
       "Capitão Renomeado"},
      {"a unit renamed",
       [&] {
         auto api = a_->api();
         const json edit = {{"nome", "Águias Reais"}, {"descricao", ""}, {"lider", ""}};
         ASSERT_EQ(status_of(send(api, "PUT", "/unidades/%C3%81guias/editar", director_, edit.dump())), 200);
       },
       "Águias Reais"},
      {"a report window closed by a script",
       [&] { write_in_database("UPDATE frequencias SET relatorios_ate = '2000-01-01T00:00:00Z'"); }, ""},
      {"a mark changed by a script",
       [&] {
         write_in_database("UPDATE frequencia_membros SET presente = 1 - presente WHERE frequencia_id = " +
                           std::to_string(registered));
       },
       ""},
      {"a roll call deleted by a script",
       [&] { write_in_database("DELETE FROM frequencias WHERE id = " + std::to_string(registered)); }, ""},
  };
  auto before = whole(*a_, director_);
  EXPECT_EQ(before, fresh(*a_, director_));
  for (const auto& w : writes) {
    SCOPED_TRACE(w.what);
    ASSERT_EQ(whole(*a_, director_), before);  // kept, and the same again
    w.run();
    const auto after = whole(*a_, director_);
    EXPECT_NE(after, before) << "the write changed nothing the history shows";
    EXPECT_EQ(after, fresh(*a_, director_));
    EXPECT_EQ(whole(*b_, director_), after);
    if (*w.now_shown) {
      EXPECT_NE(after.dump().find(w.now_shown), std::string::npos);
    }
    before = after;
  }
}

TEST_F(WholeHistory, ACallerWhoMayNotReadItNeverGetsTheKeptAnswer) {
  const auto kept = whole(*a_, director_);
  ASSERT_FALSE(kept["frequencias"].empty());
  auto api = a_->api();
  for (const auto& who : {kPathfinder, kCaptain, kLion}) {
    SCOPED_TRACE(who.matricula);
    const auto token = token_of(api, who);
    const auto r = get_with(api, kWhole, token);
    EXPECT_EQ(status_of(r), 403);
    EXPECT_EQ(r->body.find("\"frequencias\""), std::string::npos);
  }
  // Another club's director gets that club's history, none of ours.
  const auto other = sign_in(api, ForeignClub::kDirector, ForeignClub::kEmail, ForeignClub::kBirth,
                             ForeignClub::kPassword);
  ASSERT_FALSE(other.empty());
  const auto theirs = whole(*a_, other);
  EXPECT_NE(theirs, kept);
  EXPECT_EQ(theirs, fresh(*a_, other));
  expect_no_foreign_data(api, other, kWhole, demo_club_markers());
  // A role taken away between two reads is refused at once.
  const auto secretary = sign_in(api, 2024000002, "secretario@demo.quarvo.test", "05/07/1990", "quarvo123");
  EXPECT_EQ(whole(*a_, secretary), kept);
  write_in_database("UPDATE membros SET funcao = 'Desbravador' WHERE matricula = 2024000002");
  EXPECT_EQ(status_of(get_with(api, kWhole, secretary)), 403);
}

}  // namespace

// The bounds and validity of kept answers, without a server.
TEST(KeptAnswers, AnAnswerIsServedOnlyForItsKeyVersionAndTime) {
  using quarvo::KeptAnswers;
  auto text = [](std::size_t n) { return std::make_shared<const std::string>(n, 'x'); };
  KeptAnswers kept(2, 100);
  const std::string now = "2026-12-16T10:00:00Z";
  kept.keep("club1", 7, text(10), "");
  kept.keep("club2", 3, text(10), "2026-12-16T11:00:00Z");
  struct Case {
    const char* what;
    std::string key;
    std::int64_t version;
    std::string at;
    bool served;
  };
  const Case cases[] = {
      {"its key and version", "club1", 7, now, true},
      {"another key", "club3", 7, now, false},
      {"before its window ends", "club2", 3, now, true},
      {"once its window ended", "club2", 3, "2026-12-16T11:00:00Z", false},
      {"gone once it ended", "club2", 3, now, false},
      {"a newer version", "club1", 8, now, false},
      {"dropped by the newer version", "club1", 7, now, false},
  };
  for (const auto& c : cases) EXPECT_EQ(kept.find(c.key, c.version, c.at) != nullptr, c.served) << c.what;
}

TEST(KeptAnswers, BoundsDropTheLeastRecentlyServedFirst) {
  using quarvo::KeptAnswers;
  auto text = [](std::size_t n) { return std::make_shared<const std::string>(n, 'x'); };
  const std::string now = "2026-12-16T10:00:00Z";
  KeptAnswers kept(2, 100);
  kept.keep("a", 1, text(40), "");
  kept.keep("b", 1, text(40), "");
  ASSERT_TRUE(kept.find("a", 1, now));  // "b" is now the least recent
  kept.keep("c", 1, text(40), "");      // three answers, 120 bytes: "b" goes
  EXPECT_TRUE(kept.find("a", 1, now));
  EXPECT_FALSE(kept.find("b", 1, now));
  EXPECT_TRUE(kept.find("c", 1, now));
  kept.keep("d", 1, text(101), "");  // over the byte bound: not kept, nothing dropped
  EXPECT_FALSE(kept.find("d", 1, now));
  EXPECT_TRUE(kept.find("a", 1, now));
  EXPECT_TRUE(kept.find("c", 1, now));
  kept.keep("e", 1, text(90), "");  // within the bound alone: the others make room
  EXPECT_TRUE(kept.find("e", 1, now));
  EXPECT_FALSE(kept.find("a", 1, now));
  EXPECT_FALSE(kept.find("c", 1, now));
}
