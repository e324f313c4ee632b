// The club's whole roll-call history (GET /frequency/unidade/todas without a page)
// is kept between requests. These tests hold it to the answer a fresh build gives
// after every kind of write, whichever instance or path writes it, and to the
// rights of each caller.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/areas.h"
#include "areas/attendance/attendance_service.h"
#include "areas/attendance/sql_attendance_store.h"
#include "areas/clubs/sql_club_store.h"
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

namespace attendance = quarvo::areas::attendance;

// The store as the server has it, counting the roll calls it hands out to be
// written, so that what a build copies from the text before can be told apart
// from what it writes again.
class CountingStore final : public attendance::AttendanceStore {
 public:
  explicit CountingStore(quarvo::db::Connection& db) : sql_(db) {}
  std::size_t handed_out = 0;

  attendance::HistoryState whole_history(std::int64_t clube_id,
                                         const std::function<bool(const attendance::RollCallVersion&)>& have) override {
    auto state = sql_.whole_history(clube_id, have);
    handed_out += state.records.size();
    return state;
  }
  std::int64_t history_version(std::int64_t clube_id) override { return sql_.history_version(clube_id); }
  std::int64_t insert(const attendance::AttendanceRecord& r) override { return sql_.insert(r); }
  std::vector<attendance::AttendanceRecord> list(std::int64_t clube_id, std::optional<std::int64_t> unidade_id,
                                                 quarvo::OptPage page) override {
    return sql_.list(clube_id, unidade_id, page);
  }
  attendance::AttendanceTotals totals(std::int64_t clube_id, std::optional<std::int64_t> unidade_id) override {
    return sql_.totals(clube_id, unidade_id);
  }
  std::map<std::int64_t, attendance::MemberTally> member_tallies(std::int64_t clube_id,
                                                                 std::int64_t unidade_id) override {
    return sql_.member_tallies(clube_id, unidade_id);
  }
  std::optional<attendance::AttendanceRecord> find(std::int64_t clube_id, std::int64_t id) override {
    return sql_.find(clube_id, id);
  }
  bool update_row(std::int64_t frequencia_id, const attendance::AttendanceRow& row) override {
    return sql_.update_row(frequencia_id, row);
  }
  std::vector<attendance::MemberAttendance> of_member(std::int64_t clube_id, std::int64_t matricula,
                                                      quarvo::OptPage page) override {
    return sql_.of_member(clube_id, matricula, page);
  }
  attendance::AttendanceTotals member_totals(std::int64_t clube_id, std::int64_t matricula) override {
    return sql_.member_totals(clube_id, matricula);
  }

 private:
  attendance::SqlAttendanceStore sql_;
};

// A third reader of the same database, in this process: the service over the
// counting store, keeping its answers as the servers do.
struct LocalReader {
  explicit LocalReader(const std::string& target,
                       std::size_t segment_bytes = quarvo::PieceAssembler::kSegmentBytes)
      : db(quarvo::app::open_database(target)), store(*db), clubs(*db), members(*db),
        service(store, clubs, members, segment_bytes) {}
  json whole(std::int64_t matricula) {
    const auto member = members.find(matricula);
    EXPECT_TRUE(member && member->clube_id);
    const quarvo::ClubActor actor{*member, *member->clube_id};
    auto answer = service.unit_history(actor, "todas");
    EXPECT_TRUE(answer.kept);
    chunks = answer.kept ? answer.kept->chunks().size() : 0;
    return json::parse(answer.kept ? answer.kept->joined() : answer.text);
  }
  std::unique_ptr<quarvo::db::Connection> db;
  CountingStore store;
  quarvo::areas::clubs::SqlClubStore clubs;
  quarvo::areas::clubs::SqlMemberStore members;
  attendance::AttendanceService service;
  std::size_t chunks = 0;  // in the last answer
};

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
    local_ = std::make_unique<LocalReader>(test_database(db()));
    // Segments of a roll call or two, so that the writes below fall at the start,
    // middle and end of segments, and a delete empties one.
    cut_ = std::make_unique<LocalReader>(test_database(db()), 2048);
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
  long long count_in_database(const std::string& sql) {
    return quarvo::db::open(test_database(db()))->scalar(sql);
  }

  TempDir dir_;
  std::unique_ptr<ServerProcess> a_, b_;
  std::string director_;
  std::unique_ptr<LocalReader> local_, cut_;
};

TEST_F(WholeHistory, AfterEachKindOfWriteTheKeptAnswerIsTheFreshOne) {
  const json meeting = {{"data", quarvo::dates::utc_today()},
                        {"unidade", "Águias"},
                        {"tipo", "reuniao"},
                        {"presentes", {2024000005, 2024000007}},
                        {"faltosos", {2024000006}}};
  const std::string club = "(SELECT clube_id FROM membros WHERE matricula = 2024000001)";
  long long registered = 0;
  auto id = [&] { return std::to_string(registered); };
  auto register_on = [&](ServerProcess& s, const json& body) {
    auto api = s.api();
    const auto r = send(api, "POST", "/frequency/register", director_, body.dump());
    ASSERT_EQ(status_of(r), 201);
    registered = json_of(r)["id"].get<long long>();
  };
  auto counted = [&](std::string sql) { return [this, sql] { return count_in_database(sql); }; };
  auto one = [] { return 1LL; };
  struct Write {
    const char* what;
    std::function<void()> run;
    const char* now_shown;  // a text the answer holds only after the write (or empty)
    // The roll calls the next build writes again (the others are copied).
    std::function<long long()> rewritten;
  };
  const std::vector<Write> writes = {
      {"a roll call registered on the other instance", [&] { register_on(*b_, meeting); }, "", one},
      {"a report corrected",
       [&] {
         auto api = a_->api();
         const json report = {{"presente", true}, {"classe_em_dia", true}, {"ano_biblico", true},
                              {"trouxe_biblia", true}, {"farda_completa", true}, {"material_completo", true}};
         ASSERT_EQ(status_of(send(api, "POST", "/frequency/" + id() + "/relatorio/2024000006", director_,
                                  report.dump())),
                   200);
       },
       "", one},
      {"a member renamed on the other instance",
       [&] {
         auto api = b_->api();
         const json edit = {{"nome", "Capitão Renomeado"}, {"funcao", "Capitão"}, {"unidade", "Águias"}};
         ASSERT_EQ(status_of(send(api, "PUT", "/usuarios/2024000007/editar", director_, edit.dump())), 200);
       },
       "Capitão Renomeado", counted("SELECT COUNT(*) FROM frequencia_membros WHERE matricula = 2024000007")},
      {"a unit renamed",
       [&] {
         auto api = a_->api();
         const json edit = {{"nome", "Águias Reais"}, {"descricao", ""}, {"lider", ""}};
         ASSERT_EQ(status_of(send(api, "PUT", "/unidades/%C3%81guias/editar", director_, edit.dump())), 200);
       },
       "Águias Reais", counted("SELECT COUNT(*) FROM frequencias WHERE unidade_nome = 'Águias Reais'")},
      {"a member renamed by a script",
       [&] { write_in_database("UPDATE membros SET nome = 'Desbravador Novo' WHERE matricula = 2024000006"); },
       "Desbravador Novo", counted("SELECT COUNT(*) FROM frequencia_membros WHERE matricula = 2024000006")},
      {"a mark removed by a script",
       [&] {
         write_in_database("DELETE FROM frequencia_membros WHERE matricula = 2024000006 AND frequencia_id = "
                           "(SELECT MIN(frequencia_id) FROM frequencia_membros WHERE matricula = 2024000006)");
       },
       "", one},
      {"a report window that ends by itself",
       [&] {
         write_in_database("UPDATE frequencias SET relatorios_ate = '" + quarvo::dates::utc_now_iso(2) +
                           "' WHERE id = " + id());
         // Read while it is open, then let it close with nothing written.
         const auto open = whole(*a_, director_);
         EXPECT_EQ(local_->whole(kDirector.matricula), open);
         std::this_thread::sleep_for(std::chrono::seconds(3));
       },
       "", one},
      {"every report window closed by a script",
       [&] { write_in_database("UPDATE frequencias SET relatorios_ate = '2000-01-01T00:00:00Z'"); }, "",
       counted("SELECT COUNT(*) FROM frequencias WHERE clube_id = " + club)},
      {"a mark changed by a script",
       [&] { write_in_database("UPDATE frequencia_membros SET presente = 1 - presente WHERE frequencia_id = " + id()); },
       "", one},
      {"a roll call written back by a script under its old id and version",
       [&] {
         const auto versao = count_in_database("SELECT versao FROM frequencias WHERE id = " + id());
         const auto unit = count_in_database("SELECT unidade_id FROM frequencias WHERE id = " + id());
         write_in_database("DELETE FROM frequencias WHERE id = " + id());
         write_in_database(
             "INSERT INTO frequencias (id, clube_id, unidade_id, unidade_nome, data, tipo, relatorios_ate,"
             " criado_em, versao) VALUES (" + id() + ", " + club + ", " + std::to_string(unit) +
             ", 'Águias Reais', '" + quarvo::dates::utc_today() + "', 'culto restaurado', '2000-01-01T00:00:00Z',"
             " '2000-01-01T00:00:00Z', " + std::to_string(versao) + ")");
         write_in_database("INSERT INTO frequencia_membros (frequencia_id, matricula, presente) VALUES (" + id() +
                           ", 2024000005, 1)");
       },
       "culto restaurado", one},
      {"a roll call deleted and its id handed out again",
       [&] {
         // SQLite numbers the next one from the highest id left, so the new roll
         // call takes the deleted one's id.
         write_in_database("DELETE FROM frequencias WHERE id = " + id());
         auto other = meeting;
         other["unidade"] = "Águias Reais";  // renamed above
         other["tipo"] = "culto de novo";
         other["presentes"] = {2024000006};
         other["faltosos"] = {2024000005, 2024000007};
         register_on(*a_, other);
       },
       "culto de novo", one},
      {"a roll call deleted by a script",
       [&] { write_in_database("DELETE FROM frequencias WHERE id = " + id()); }, "", [] { return 0LL; }},
  };
  auto before = whole(*a_, director_);
  EXPECT_EQ(before, fresh(*a_, director_));
  EXPECT_EQ(local_->whole(kDirector.matricula), before);
  EXPECT_EQ(cut_->whole(kDirector.matricula), before);
  // The head, the tail, and several segments with a comma chunk between each two.
  EXPECT_GE(cut_->chunks, 2u + 5u);
  for (const auto& w : writes) {
    SCOPED_TRACE(w.what);
    ASSERT_EQ(whole(*a_, director_), before);  // kept, and the same again
    auto& handed_out = local_->store.handed_out;
    const auto kept_here = handed_out;
    ASSERT_EQ(local_->whole(kDirector.matricula), before);
    EXPECT_EQ(handed_out, kept_here) << "kept, yet roll calls were read again";
    w.run();
    const auto after = whole(*a_, director_);
    EXPECT_NE(after, before) << "the write changed nothing the history shows";
    EXPECT_EQ(after, fresh(*a_, director_));
    EXPECT_EQ(whole(*b_, director_), after);
    const auto read_before = handed_out;
    EXPECT_EQ(local_->whole(kDirector.matricula), after);
    EXPECT_EQ(static_cast<long long>(handed_out - read_before), w.rewritten());
    const auto cut_before = cut_->store.handed_out;
    EXPECT_EQ(cut_->whole(kDirector.matricula), after);
    EXPECT_EQ(static_cast<long long>(cut_->store.handed_out - cut_before), w.rewritten());
    if (*w.now_shown) {
      EXPECT_NE(after.dump().find(w.now_shown), std::string::npos);
    }
    before = after;
  }
  for (const auto& r : before["frequencias"]) EXPECT_NE(r["id"].get<long long>(), registered);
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
  auto text = [](std::size_t n) { return std::make_shared<const quarvo::ChunkedText>(std::string(n, 'x')); };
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
  auto text = [](std::size_t n) { return std::make_shared<const quarvo::ChunkedText>(std::string(n, 'x')); };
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

TEST(KeptAnswers, WhatAKeyHeldIsMaterialForTheNextBuildUntilReplaced) {
  using quarvo::KeptAnswers;
  using quarvo::KeptPiece;
  auto text = [](std::size_t n) { return std::make_shared<const quarvo::ChunkedText>(std::string(n, 'x')); };
  auto pieces = [](std::size_t n) {
    return std::make_shared<const std::vector<KeptPiece>>(n, KeptPiece{1, 5, 0, 10, "", {3, 1}});
  };
  const std::string now = "2026-12-16T10:00:00Z";
  KeptAnswers kept(2, 1000);
  kept.keep("club", 7, text(10), "", pieces(1));
  EXPECT_FALSE(kept.find("club", 8, now));  // the data moved on: not served
  const auto material = kept.material("club");
  ASSERT_TRUE(material.text && material.pieces);  // yet its pieces are there to copy from
  EXPECT_EQ(material.text->size(), 10u);
  EXPECT_EQ(material.pieces->front().version, 5);
  kept.keep("club", 8, text(20), "");
  EXPECT_TRUE(kept.find("club", 8, now));
  EXPECT_EQ(kept.material("club").text->size(), 20u);
  EXPECT_FALSE(kept.material("club").pieces);
  kept.keep("club", 9, text(1001), "");  // over the bound: neither served nor material
  EXPECT_FALSE(kept.find("club", 9, now));
  EXPECT_FALSE(kept.material("club").text);
  EXPECT_FALSE(kept.material("nobody").text);

  // Pieces count towards the byte bound.
  KeptAnswers small(2, 10 + sizeof(KeptPiece));
  small.keep("a", 1, text(10), "", pieces(1));
  EXPECT_TRUE(small.find("a", 1, now));
  small.keep("b", 1, text(10), "", pieces(2));
  EXPECT_FALSE(small.find("b", 1, now));
  EXPECT_TRUE(small.find("a", 1, now));
}

// Rebuilding a kept answer after a change: only the segments the change touches are
// written again; every other one is the very chunk the answer before held.
TEST(PieceAssembler, ARebuildTakesEveryUntouchedSegmentByPointer) {
  using quarvo::ChunkedText;
  using quarvo::KeptAnswers;
  using quarvo::KeptPiece;
  using quarvo::PieceAssembler;
  using Versions = std::vector<PieceAssembler::Key>;
  const std::string now = "2026-12-16T10:00:00Z";
  // Pieces of exactly 100 bytes, so that three fill a segment of 300.
  constexpr std::size_t kSegment = 300;
  auto piece_text = [](std::int64_t id, std::int64_t version) {
    std::string s = "{\"id\":" + std::to_string(id) + ",\"v\":" + std::to_string(version) + ",\"pad\":\"";
    s.append(100 - s.size() - 2, 'x');
    return s + "\"}";
  };
  struct Built {
    KeptAnswers::Material material;
    std::size_t written = 0;
  };
  // `expiring`: pieces that read otherwise after an hour before `now`.
  auto build = [&](const KeptAnswers::Material& before, const Versions& order,
                   const std::vector<std::int64_t>& expiring = {}) {
    std::map<std::int64_t, std::int64_t> version_of;
    for (const auto& k : order) version_of[k.id] = k.version;
    Built out;
    const PieceAssembler assembler(before, now, kSegment);
    auto b = assembler.build("{\"a\":[", order, [&](std::int64_t id, std::string& text) {
      ++out.written;
      text += piece_text(id, version_of.at(id));
      PieceAssembler::Facts facts;
      facts.counts[0] = id;
      facts.counts[1] = 1;
      if (std::find(expiring.begin(), expiring.end(), id) != expiring.end()) facts.valid_until = "2026-12-16T09:00:00Z";
      return facts;
    });
    b.chunks.push_back(std::make_shared<const std::string>("],\"n\":" + std::to_string(b.counts[0]) + "}"));
    out.material = {std::make_shared<const ChunkedText>(std::move(b.chunks)),
                    std::make_shared<const std::vector<KeptPiece>>(std::move(b.pieces))};
    return out;
  };
  auto ids = [](std::int64_t from, std::int64_t to) {
    Versions v;
    for (auto id = from; id <= to; ++id) v.push_back({id, 1});
    return v;
  };

  struct Case {
    const char* what;
    Versions order;                      // after the change
    std::vector<std::int64_t> expiring;  // in the answer before
    std::size_t written;
    std::vector<std::size_t> reused;  // segments of the answer before, by position
  };
  auto changed = [&](std::int64_t id) {
    auto v = ids(1, 12);
    v[static_cast<std::size_t>(id - 1)].version = 2;
    return v;
  };
  auto without = [&](std::int64_t from, std::int64_t to) {
    Versions v;
    for (const auto& k : ids(1, 12))
      if (k.id < from || k.id > to) v.push_back(k);
    return v;
  };
  auto on_top = [&] {
    Versions v = {{14, 1}, {13, 1}};
    for (const auto& k : ids(1, 12)) v.push_back(k);
    return v;
  };
  const Case cases[] = {
      {"nothing changed", ids(1, 12), {}, 0, {0, 1, 2, 3}},
      {"the first piece of a segment changed", changed(4), {}, 1, {0, 2, 3}},
      {"a middle piece of a segment changed", changed(5), {}, 1, {0, 2, 3}},
      {"the last piece of a segment changed", changed(6), {}, 1, {0, 2, 3}},
      {"the first piece of all changed", changed(1), {}, 1, {1, 2, 3}},
      {"the last piece of all changed", changed(12), {}, 1, {0, 1, 2}},
      {"one piece deleted", without(8, 8), {}, 0, {0, 1, 3}},
      {"a segment emptied by deletes", without(4, 6), {}, 0, {0, 2, 3}},
      {"pieces added on top", on_top(), {}, 2, {0, 1, 2, 3}},
      {"pieces added at the end", ids(1, 14), {}, 2, {0, 1, 2, 3}},
      {"a piece past its validity", ids(1, 12), {8}, 1, {0, 1, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = build({}, ids(1, 12), c.expiring);
    const auto& old_chunks = before.material.text->chunks();
    // The head, four segments with a comma before each but the first, the tail.
    ASSERT_EQ(old_chunks.size(), 1u + 4u + 3u + 1u);
    const auto after = build(before.material, c.order);
    const auto fresh = build({}, c.order);
    EXPECT_EQ(after.written, c.written);
    const auto text = after.material.text->joined();
    EXPECT_EQ(text, fresh.material.text->joined());
    EXPECT_EQ(json::parse(text), json::parse(fresh.material.text->joined()));
    EXPECT_EQ(after.material.text->size(), text.size());
    const auto& chunks = after.material.text->chunks();
    for (std::size_t segment = 0; segment < 4; ++segment) {
      const auto& old = old_chunks[1 + 2 * segment];
      const bool reused = std::find(chunks.begin(), chunks.end(), old) != chunks.end();
      const bool expected = std::find(c.reused.begin(), c.reused.end(), segment) != c.reused.end();
      EXPECT_EQ(reused, expected) << "segment " << segment;
    }
    // Each piece's place in the chunks is its own text, so that the next rebuild
    // copies the right bytes.
    ASSERT_EQ(after.material.pieces->size(), c.order.size());
    for (std::size_t i = 0; i < c.order.size(); ++i) {
      const auto& p = (*after.material.pieces)[i];
      EXPECT_EQ(p.id, c.order[i].id);
      EXPECT_EQ(chunks.at(p.chunk)->substr(p.offset, p.size), piece_text(p.id, c.order[i].version));
    }
    // And a second rebuild from the rebuilt answer, nothing changed, takes it all.
    const auto again = build(after.material, c.order);
    EXPECT_EQ(again.written, 0u);
    EXPECT_EQ(again.material.text->joined(), text);
  }
}
