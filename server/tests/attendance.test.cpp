/*
 * Exercises the attendance area end to end. The pure rule checks call the attendance_rules
 * functions directly. The Attendance fixture starts a demo-seeded server process on a fresh
 * temporary database before each test and signs in three Águias members: counsellor, scout and
 * captain. Tests register roll calls through POST /frequency/register with the meeting() body,
 * then read them back under each member's token through the unit history, member list, per-member
 * stats and personal history routes, checking both the stored figures and what each role may see.
 * One helper edits the database file directly to close a report window, and one test restarts the
 * server on the same file.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foreign_club.h"
#include "areas/attendance/attendance_rules.h"
#include "db/connection.h"
#include "test_server.h"
#include "util/dates.h"

using namespace quarvo;
namespace attendance = quarvo::areas::attendance;
using namespace quarvo::testing;
using nlohmann::json;

namespace {

// Unit names percent-encoded for use in request paths; response bodies carry the plain accented
// names instead.
constexpr const char* kAguias = "%C3%81guias";
constexpr const char* kLeoes = "Le%C3%B5es";
// Registration numbers of demo accounts: counsellor, scout and captain of the Águias, and a Leões
// scout who never belongs in an Águias roll call.
constexpr long long kCounsellor = 2024000005;
constexpr long long kScout = 2024000006;
constexpr long long kCaptain = 2024000007;
constexpr long long kLeoesScout = 2024000012;

// Sends the body as JSON with the token as a Bearer credential; the result is returned unchecked,
// so callers that dereference it assume the server answered.
httplib::Result post_with(httplib::Client& api, const std::string& path, const std::string& token,
                          const json& body) {
  httplib::Headers h{{"Authorization", "Bearer " + token}};
  return api.Post(path.c_str(), h, body.dump(), "application/json");
}

// Collects a JSON array of registration numbers into a set so comparisons ignore order; each
// element must be numeric, or get throws.
std::set<long long> as_set(const json& list) {
  std::set<long long> out;
  for (const auto& v : list) out.insert(v.get<long long>());
  return out;
}

// Moves the end of a roll call's report window, straight in the database file, as
// if the days had passed.
void set_report_window(const std::string& db_path, long long id, const std::string& until) {
  // Opens the same file the server uses; the test that calls this relies on the server reading the
  // new window end from the file on its next request.
  const auto db = quarvo::db::open(test_database(db_path));
  EXPECT_EQ(db->execute("UPDATE frequencias SET relatorios_ate = ? WHERE id = ?", {until, static_cast<std::int64_t>(id)}), 1);
}

class Attendance : public ::testing::Test {
 protected:
  // Each test gets a new fixture with its own temporary directory, database seeded with demo data
  // (the true flag) and server, so roll calls registered in one test never reach another.
  void SetUp() override {
    server_ = ServerProcess::start(db(), true);
    api_ = std::make_unique<httplib::Client>(server_->api());
    counsellor_ = sign_in(*api_, kCounsellor, "conselheiro@demo.quarvo.test", "14/02/1998", "quarvo123");
    scout_ = sign_in(*api_, kScout, "desbravador@demo.quarvo.test", "09/09/2012", "quarvo123");
    captain_ = sign_in(*api_, kCaptain, "capitao@demo.quarvo.test", "17/06/2011", "quarvo123");
    // sign_in yields an empty token on failure; stopping here keeps later requests from running
    // unauthenticated and failing with misleading statuses.
    ASSERT_FALSE(counsellor_.empty());
    ASSERT_FALSE(scout_.empty());
    ASSERT_FALSE(captain_.empty());
  }
  std::string db() const { return dir_.file("db.sqlite3"); }

  // A meeting of the Águias: the counsellor and the captain present, with a report
  // for the captain; the scout absent.
  json meeting() const {
    // The captain is listed as a numeric string while the others are numbers, so every test using
    // this body also checks that the server accepts both forms and stores integers. Reports are
    // keyed by the registration number as text because JSON keys are strings. The date is today,
    // so the report window starts open.
    return {{"data", dates::utc_today()},
            {"unidade", "Águias"},
            {"tipo", "reuniao"},
            {"horario_inicio", "09:00"},
            {"horario_fim", "11:00"},
            {"presentes", {kCounsellor, std::to_string(kCaptain)}},
            {"faltosos", {kScout}},
            {"relatorios",
             {{std::to_string(kCaptain),
               {{"presente", true}, {"classe_em_dia", true}, {"ano_biblico", false},
                {"trouxe_biblia", true}, {"farda_completa", false}, {"material_completo", true}}}}}};
  }

  // Scans the unit history as the given reader sees it and returns the record with that id, or a
  // JSON null when that reader's history lacks it; callers check is_object before reading fields.
  json find_record(const std::string& token, const std::string& unit, long long id) {
    const auto history = json_of(get_with(*api_, "/frequency/unidade/" + unit, token));
    for (const auto& r : history["frequencias"])
      if (r["id"] == id) return r;
    return nullptr;
  }

  TempDir dir_;
  std::unique_ptr<ServerProcess> server_;
  std::unique_ptr<httplib::Client> api_;
  std::string counsellor_, scout_, captain_;
};

}  // namespace

// Each role text maps to two permissions: taking the roll, and doing so for every unit rather than
// one. Case and accents are ignored, as the capitao and SECRETARIO rows show, yet the feminine
// forms and Secretário de Unidade must match neither.
TEST(AttendanceRules, RoleWordsMatchWithoutRegardToCaseOrAccents) {
  struct Case {
    const char* funcao;
    bool roll_taker;
    bool all_units;
  };
  const Case cases[] = {
      {"", false, false},
      {"Desbravador", false, false},
      {"Capitão", true, false},
      {"capitao", true, false},
      {"Conselheiro", true, true},
      {"Secretário de Clube", true, true},
      {"SECRETARIO DE CLUBE", true, true},
      {"Diretora", true, true},
      {"Administrador Master", true, true},
      {"Capitã", false, false},
      {"Conselheira", false, false},
      {"Secretário de Unidade", false, false},
  };
  for (const auto& c : cases) {
    // The trace labels any failure with the role text, since both checks share one loop.
    SCOPED_TRACE(c.funcao);
    EXPECT_EQ(attendance::is_roll_taker(c.funcao), c.roll_taker);
    EXPECT_EQ(attendance::works_on_all_units(c.funcao), c.all_units);
  }
}

TEST(AttendanceRules, MeetingKindTimesWindowAndPercent) {
  // Meeting kinds match loosely: the bare word, a phrase containing it and an upper-case accented
  // form all count, while other kinds and the empty string do not.
  for (const char* t : {"reuniao", "Reunião do clube", "clube", "REUNIÃO"}) EXPECT_TRUE(attendance::is_meeting_kind(t)) << t;
  for (const char* t : {"culto", "evento", ""}) EXPECT_FALSE(attendance::is_meeting_kind(t)) << t;

  // Times must be exactly HH:MM within a day: 24:00 and minute 60 fail, as do a one-digit hour and
  // a seconds part.
  for (const char* t : {"00:00", "09:30", "23:59"}) EXPECT_TRUE(attendance::is_time_of_day(t)) << t;
  for (const char* t : {"24:00", "12:60", "9:30", "09:30:00", "ab:cd", ""}) EXPECT_FALSE(attendance::is_time_of_day(t)) << t;

  // The window is open only while the second instant is strictly before the first; equal instants
  // already count as closed.
  EXPECT_TRUE(attendance::reports_open("2026-03-04T10:00:00Z", "2026-03-04T09:59:59Z"));
  EXPECT_FALSE(attendance::reports_open("2026-03-04T10:00:00Z", "2026-03-04T10:00:00Z"));

  struct Pct {
    long long p, f, want;
  };
  // Percent of presences p over p + f, rounded to the nearest whole: 3/4 gives 75, 1/8 gives 12.5
  // and so 13, 1/3 gives 33, 2/3 gives 67, and 0/0 gives 0 rather than a division by zero.
  for (const auto& c : {Pct{3, 1, 75}, Pct{1, 7, 13}, Pct{1, 2, 33}, Pct{2, 1, 67}, Pct{0, 0, 0}, Pct{0, 4, 0}})
    EXPECT_EQ(attendance::presence_percent(c.p, c.f), c.want) << c.p << '/' << c.f;
}

TEST_F(Attendance, CounsellorRegistersAMeetingAndEveryoneOfTheUnitSeesIt) {
  // The history is read first so the checks below compare against the demo data rather than fixed
  // totals.
  const auto before = json_of(get_with(*api_, std::string("/frequency/unidade/") + kAguias, scout_));
  const auto saved = post_with(*api_, "/frequency/register", counsellor_, meeting());
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->status, 201) << saved->body;
  const long long id = json_of(saved)["id"];

  // The scout reads the unit history with the new record and the figures grown by it.
  const auto after = json_of(get_with(*api_, std::string("/frequency/unidade/") + kAguias, scout_));
  EXPECT_EQ(after["frequencias"].size(), before["frequencias"].size() + 1);
  // The meeting lists two present and one absent, so the totals grow by exactly those counts.
  EXPECT_EQ(after["estatisticas"]["presenca_total"], before["estatisticas"]["presenca_total"].get<long long>() + 2);
  EXPECT_EQ(after["estatisticas"]["faltas_total"], before["estatisticas"]["faltas_total"].get<long long>() + 1);
  // total_registros counts the records listed, not the marks inside them.
  EXPECT_EQ(after["estatisticas"]["total_registros"], after["frequencias"].size());

  // The captain leads the unit and reads the roll call whole.
  const auto r = find_record(captain_, kAguias, id);
  ASSERT_TRUE(r.is_object());
  EXPECT_EQ(r["data"], dates::utc_today());
  EXPECT_EQ(r["unidade"], "Águias");
  EXPECT_EQ(as_set(r["presentes"]), (std::set<long long>{kCounsellor, kCaptain}));
  EXPECT_EQ(as_set(r["faltosos"]), (std::set<long long>{kScout}));
  // The absent list comes with per-member details as well; the display name is the one in the demo
  // data.
  EXPECT_EQ(r["faltosos_detalhes"][0]["nome"], "Desbravador Demo");
  EXPECT_EQ(r["criado_por"], kCounsellor);
  const auto report = r["relatorios"][std::to_string(kCaptain)];
  EXPECT_EQ(report["classe_em_dia"], true);
  EXPECT_EQ(report["farda_completa"], false);
  // Only the captain had a report in the body, so none is created for the absent scout.
  EXPECT_FALSE(r["relatorios"].contains(std::to_string(kScout)));
  // The window is open, but only for whoever may correct the reports.
  EXPECT_EQ(find_record(scout_, kAguias, id)["pode_editar_relatorios"], false);
  EXPECT_EQ(find_record(counsellor_, kAguias, id)["pode_editar_relatorios"], true);

  // The scout's own history carries the roll call with the scout's presence.
  const auto own = json_of(get_with(*api_, "/frequency/" + std::to_string(kScout), scout_));
  ASSERT_FALSE(own["frequencias"].empty());
  // The new roll call is dated today and must come first, so the personal history puts the most
  // recent roll call at index 0.
  EXPECT_EQ(own["frequencias"][0]["id"], id);
  EXPECT_EQ(own["frequencias"][0]["presente"], false);
  EXPECT_GE(own["estatisticas"]["faltas_total"].get<long long>(), 1);

  // The unit view's figures: every unit member once, counted over the unit's roll calls.
  const auto stats = json_of(get_with(*api_, std::string("/frequency/unidade/") + kAguias + "/stats-membros", scout_));
  const auto members = json_of(get_with(*api_, std::string("/frequency/membros/") + kAguias, scout_));
  // One stats row per unit member, so both lists have the same length.
  ASSERT_EQ(stats["stats"].size(), members["membros"].size());
  for (const auto& s : stats["stats"]) {
    EXPECT_EQ(s["presentes"].get<long long>() + s["faltas"].get<long long>(), s["total"].get<long long>());
    // The demo roll calls list every unit member; the new one only the three called.
    const long long m = s["matricula"];
    const bool called = m == kCounsellor || m == kScout || m == kCaptain;
    // With N records in the history, the three called members have N roll calls and every other
    // member N - 1.
    EXPECT_EQ(s["total"].get<std::size_t>(), after["frequencias"].size() - (called ? 0 : 1)) << m;
  }
  for (const auto& m : members["membros"]) {
    EXPECT_EQ(m["unidade"], "Águias");
    // The member list must not expose password hashes, even to a reader of the same unit.
    EXPECT_FALSE(m.contains("senha_hash"));
  }
}

TEST_F(Attendance, ReportsMayBeCorrectedOnlyWithinThreeDays) {
  const auto saved = post_with(*api_, "/frequency/register", counsellor_, meeting());
  ASSERT_EQ(saved->status, 201) << saved->body;
  const long long id = json_of(saved)["id"];
  // Correction route for the scout's report; the scout was absent and had no report in the
  // original body.
  const auto path = "/frequency/" + std::to_string(id) + "/relatorio/" + std::to_string(kScout);
  const json corrected = {{"presente", true},      {"classe_em_dia", false}, {"ano_biblico", true},
                          {"trouxe_biblia", true}, {"farda_completa", true}, {"material_completo", false}};

  // A member who may not take the roll cannot correct it, window or not.
  EXPECT_EQ(post_with(*api_, path, scout_, corrected)->status, 403);

  // The counsellor may write a report even for a member who had none, and the answer returns the
  // whole updated record.
  const auto ok = post_with(*api_, path, counsellor_, corrected);
  ASSERT_EQ(ok->status, 200) << ok->body;
  const auto record = json_of(ok)["frequencia"];
  EXPECT_EQ(record["relatorios"][std::to_string(kScout)]["ano_biblico"], true);
  // "Presente?" is the presence itself: the scout moved to the present list.
  EXPECT_TRUE(as_set(record["presentes"]).contains(kScout));
  EXPECT_FALSE(as_set(record["faltosos"]).contains(kScout));

  // Someone outside the roll call has no report to correct.
  EXPECT_EQ(post_with(*api_, "/frequency/" + std::to_string(id) + "/relatorio/" + std::to_string(kLeoesScout),
                      counsellor_, corrected)->status, 404);

  // Moves the window end far into the past, so the same request now falls outside the three days.
  set_report_window(db(), id, "2000-01-01T00:00:00Z");
  const auto late = post_with(*api_, path, counsellor_, corrected);
  ASSERT_EQ(late->status, 403);
  // The refusal must name the three-day limit, not give a generic permission text.
  EXPECT_NE(json_of(late)["detail"].get<std::string>().find("3 dias"), std::string::npos);
  // The closed window also shows in the record read back, even to the counsellor.
  EXPECT_EQ(find_record(counsellor_, kAguias, id)["pode_editar_relatorios"], false);

  // A roll call of another kind carries no reports at all.
  auto worship = meeting();
  // Only tipo changes, so the body still carries a report for the captain; the saved record must
  // have none, because culto is not a meeting kind.
  worship["tipo"] = "culto";
  const auto culto = post_with(*api_, "/frequency/register", counsellor_, worship);
  ASSERT_EQ(culto->status, 201);
  const auto culto_record = json_of(culto)["frequencia"];
  EXPECT_TRUE(culto_record["relatorios"].empty());
  EXPECT_EQ(culto_record["pode_editar_relatorios"], false);
  // A report correction on a roll call without reports is refused as unprocessable, not as
  // forbidden or missing.
  EXPECT_EQ(post_with(*api_, "/frequency/" + std::to_string(culto_record["id"].get<long long>()) + "/relatorio/" +
                                 std::to_string(kCaptain),
                      counsellor_, corrected)->status, 422);
}

TEST_F(Attendance, OnlyRollTakersRegisterAndOnlyForUnitsTheyWorkOn) {
  // The scout takes no roll at all; the captain may take it, but only for the captain's own unit.
  EXPECT_EQ(post_with(*api_, "/frequency/register", scout_, meeting())->status, 403);
  EXPECT_EQ(post_with(*api_, "/frequency/register", captain_, meeting())->status, 201);

  // A Leões roll call with only the Leões scout present and no reports.
  auto leoes = meeting();
  leoes["unidade"] = "Leões";
  leoes["presentes"] = {kLeoesScout};
  leoes["faltosos"] = json::array();
  leoes["relatorios"] = json::object();
  EXPECT_EQ(post_with(*api_, "/frequency/register", captain_, leoes)->status, 403) << "a captain keeps to the own unit";
  // The counsellor works on all units, so the same body the captain was refused is accepted.
  EXPECT_EQ(post_with(*api_, "/frequency/register", counsellor_, leoes)->status, 201);

  struct Bad {
    const char* why;
    json patch;
  };
  // Each case breaks one rule of a valid meeting: a member from another unit, the captain both
  // present and absent, empty lists, a report for someone not called, the all-units name, a
  // nonexistent date, an out-of-range time, a blank type and a non-numeric presence.
  const Bad bad[] = {
      {"a member of another unit", {{"faltosos", {kScout, kLeoesScout}}}},
      {"the same member twice", {{"faltosos", {kScout, kCaptain}}}},
      {"nobody at all", {{"presentes", json::array()}, {"faltosos", json::array()}, {"relatorios", json::object()}}},
      {"a report for someone not called", {{"relatorios", {{std::to_string(kLeoesScout), {{"presente", true}}}}}}},
      {"all units", {{"unidade", "todas"}}},
      {"an impossible date", {{"data", "2026-02-30"}}},
      {"a bad time", {{"horario_fim", "25:00"}}},
      {"no type", {{"tipo", " "}}},
      {"presences that are not numbers", {{"presentes", {"abc"}}}},
  };
  for (const auto& b : bad) {
    auto body = meeting();
    // update overwrites whole top-level keys, so a patched list replaces the original rather than
    // merging into it.
    body.update(b.patch);
    const auto r = post_with(*api_, "/frequency/register", counsellor_, body);
    EXPECT_EQ(r->status, 422) << b.why << ": " << r->body;
  }
  auto unknown = meeting();
  unknown["unidade"] = "Corujas";
  // An unknown unit is 404, not 422, so a missing unit is told apart from a malformed body.
  EXPECT_EQ(post_with(*api_, "/frequency/register", counsellor_, unknown)->status, 404);
}

TEST_F(Attendance, APlainMemberReadsOnlyTheOwnUnitAndTheOwnHistory) {
  struct Read {
    std::string path;
    int scout, counsellor;
  };
  // Expected status per route for the scout and the counsellor. The scout is limited to the Águias
  // and the scout's own history, with todas refused too. An unknown unit is 404 for both, so
  // existence is decided before permission.
  const Read reads[] = {
      {std::string("/frequency/unidade/") + kAguias, 200, 200},
      {std::string("/frequency/membros/") + kAguias, 200, 200},
      {std::string("/frequency/unidade/") + kAguias + "/stats-membros", 200, 200},
      {std::string("/frequency/unidade/") + kLeoes, 403, 200},
      {std::string("/frequency/membros/") + kLeoes, 403, 200},
      {std::string("/frequency/unidade/") + kLeoes + "/stats-membros", 403, 200},
      {"/frequency/unidade/todas", 403, 200},
      {"/frequency/unidade/Inexistente", 404, 404},
      {"/frequency/" + std::to_string(kScout), 200, 200},
      {"/frequency/" + std::to_string(kCaptain), 403, 200},
      {"/frequency/" + std::to_string(kLeoesScout), 403, 200},
  };
  for (const auto& r : reads) {
    EXPECT_EQ(get_with(*api_, r.path, scout_)->status, r.scout) << r.path;
    EXPECT_EQ(get_with(*api_, r.path, counsellor_)->status, r.counsellor) << r.path;
  }
  // With no token at all the answer is 401, distinct from the 403 given to a signed-in member
  // without rights.
  EXPECT_EQ(get_with(*api_, "/frequency/unidade/todas", "")->status, 401);

  // The demo history is there, so the figures are not all zero.
  const auto all = json_of(get_with(*api_, "/frequency/unidade/todas", counsellor_));
  // The demo data holds at least 30 roll calls across three units, and the todas view merges all
  // of them.
  EXPECT_GE(all["frequencias"].size(), 30u);
  EXPECT_GT(all["estatisticas"]["presenca_media"].get<long long>(), 0);
  std::set<std::string> units;
  for (const auto& r : all["frequencias"]) units.insert(r["unidade"]);
  EXPECT_EQ(units, (std::set<std::string>{"Águias", "Leões", "Falcões"}));
}

TEST_F(Attendance, MembersWhoDoNotLeadTheUnitSeeTotalsAndTheirOwnLineOnly) {
  const auto saved = post_with(*api_, "/frequency/register", counsellor_, meeting());
  ASSERT_EQ(saved->status, 201) << saved->body;
  const long long id = json_of(saved)["id"];
  const auto secretary = sign_in(*api_, 2024000002, "secretario@demo.quarvo.test", "05/07/1990", "quarvo123");
  const auto lion = sign_in(*api_, 2024000008, "padioleiro@demo.quarvo.test", "03/04/1995", "quarvo123");

  struct Reader {
    const char* role;
    std::string token;
    long long matricula;
    const char* unit;
    bool whole;  // sees every member's marks, reports and e-mail
  };
  // whole holds for the unit's captain and for the roll-taking club roles; the Padioleiro reads
  // the Leões unit but takes no roll, so sees it as a scout would.
  const Reader readers[] = {
      {"Desbravador of the unit", scout_, kScout, kAguias, false},
      {"Capitão of the unit", captain_, kCaptain, kAguias, true},
      {"Conselheiro", counsellor_, kCounsellor, kAguias, true},
      {"Secretário de Clube", secretary, 2024000002, kAguias, true},
      {"Padioleiro, in the own unit", lion, 2024000008, kLeoes, false},
  };
  for (const auto& r : readers) {
    SCOPED_TRACE(r.role);
    const auto members = json_of(get_with(*api_, std::string("/frequency/membros/") + r.unit, r.token))["membros"];
    ASSERT_GE(members.size(), 2u);
    for (const auto& m : members) {
      const bool own = m["matricula"] == r.matricula;
      // E-mail appears on a member line only when the reader sees the whole unit or the line is
      // the reader's own.
      EXPECT_EQ(m.contains("email"), r.whole || own) << m.dump();
      EXPECT_TRUE(m.contains("nome") && m.contains("ano_nascimento"));
    }

    const auto history = json_of(get_with(*api_, std::string("/frequency/unidade/") + r.unit, r.token));
    ASSERT_FALSE(history["frequencias"].empty());
    for (const auto& rec : history["frequencias"]) {
      // Totals are everyone's, whoever reads.
      EXPECT_GE(rec["total_presentes"].get<long long>() + rec["total_faltosos"].get<long long>(), 1);
      if (r.whole) {
        // Readers who see everything get full lists whose sizes match the totals.
        EXPECT_EQ(rec["presentes"].size(), rec["total_presentes"].get<std::size_t>());
        EXPECT_EQ(rec["faltosos"].size(), rec["total_faltosos"].get<std::size_t>());
        continue;
      }
      // For other readers, every registration number found anywhere in the record must be the
      // reader's own: marks, detail lists and report keys, the keys parsed from text.
      std::vector<json> lines;
      for (const char* list : {"presentes", "faltosos"})
        for (const auto& m : rec[list]) lines.push_back(m);
      for (const char* list : {"presentes_detalhes", "faltosos_detalhes"})
        for (const auto& m : rec[list]) lines.push_back(m["matricula"]);
      for (const auto& [key, report] : rec["relatorios"].items()) lines.push_back(std::stoll(key));
      for (const auto& m : lines) EXPECT_EQ(m, r.matricula) << rec.dump();
    }
  }

  // The new meeting as the scout reads it: 2 present, 1 absent, the scout's own mark.
  const auto mine = find_record(scout_, kAguias, id);
  // Totals still count all three members called, while the lists hold only the scout's own
  // absence.
  EXPECT_EQ(mine["total_presentes"], 2);
  EXPECT_EQ(mine["total_faltosos"], 1);
  EXPECT_TRUE(mine["presentes"].empty());
  EXPECT_EQ(as_set(mine["faltosos"]), (std::set<long long>{kScout}));
  EXPECT_TRUE(mine["relatorios"].empty()) << "the captain's report is not the scout's to read";
  // The captain, who leads the unit, still sees the one report.
  EXPECT_EQ(find_record(captain_, kAguias, id)["relatorios"].size(), 1u);
}

TEST_F(Attendance, ARollCallOutlivesARestartOfTheServer) {
  const auto saved = post_with(*api_, "/frequency/register", counsellor_, meeting());
  ASSERT_EQ(saved->status, 201);
  const long long id = json_of(saved)["id"];
  // stop must return 0 for a clean exit; the restart opens the same file with the demo flag, which
  // leaves an already filled database as it is.
  EXPECT_EQ(server_->stop(), 0);
  server_ = ServerProcess::start(db(), true);
  // The client is rebuilt from the new process's api(), since the old one pointed at the stopped
  // process.
  api_ = std::make_unique<httplib::Client>(server_->api());
  // The counsellor's token from before the restart still works, so sessions persist in the
  // database as well.
  const auto r = find_record(counsellor_, kAguias, id);
  ASSERT_TRUE(r.is_object());
  // A report field set at registration survives, not only the roll call row.
  EXPECT_EQ(r["relatorios"][std::to_string(kCaptain)]["trouxe_biblia"], true);
}
