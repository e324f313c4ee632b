/*
 * Integration tests for the club events API, run over HTTP against a server seeded with a demo
 * club. The Events fixture wraps the list, detail and create calls, so each test can make fresh
 * events, register members through the interest endpoint and read back counts, participants and
 * saved guardians. The tests cover the shape of the seeded data, place limits under sequential and
 * concurrent registration, saving and ownership of guardians, role checks for managing events,
 * validation messages, and isolation between two clubs sharing one database. Request bodies start
 * from kParticipant, whose fields are all empty, and with() overrides single keys.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "foreign_club.h"
#include "tasks_http.h"
#include "test_server.h"

using namespace quarvo::testing;
using nlohmann::json;

namespace {

// Demo accounts signed in through token_of; the first field is the matricula, compared against the
// participant lists.
inline constexpr DemoAccount kSecretary{2024000002, "secretario@demo.quarvo.test", "05/07/1990"};
inline constexpr DemoAccount kCaptain{2024000007, "capitao@demo.quarvo.test", "17/06/2011"};
inline constexpr DemoAccount kLucas{2024000012, "lucas.oliveira@demo.quarvo.test", "19/07/2009"};
inline constexpr DemoAccount kMariana{2024000013, "mariana.lima@demo.quarvo.test", "27/01/2011"};
inline constexpr DemoAccount kPedro{2024000014, "pedro.santos@demo.quarvo.test", "08/05/2012"};
inline constexpr DemoAccount kJulia{2024000015, "julia.alves@demo.quarvo.test", "15/10/2013"};
inline constexpr DemoAccount kGabriel{2024000016, "gabriel.pereira@demo.quarvo.test", "02/12/2008"};

// Every participant field is empty; the registration test shows that an empty name is then filled
// from the signed-in member.
const json kParticipant = {{"desbravador_nome", ""},
                           {"desbravador_cpf", ""},
                           {"desbravador_telefone", ""},
                           {"desbravador_nascimento", ""}};

// Takes base by value so the shared constant never changes; update replaces matching keys, so
// with(kParticipant, {{"desbravador_cpf", "123"}}) keeps the other three empty fields and swaps
// only the CPF.
json with(json base, const json& extra) {
  base.update(extra);
  return base;
}

// Gives today's UTC date as YYYY-MM-DD, whose string order matches date order, so event dates can
// be compared with plain < and >. The 16-byte buffer fits the 10 characters plus the terminator.
std::string today_utc() {
  const auto now = std::chrono::system_clock::now();
  const std::chrono::year_month_day d{std::chrono::floor<std::chrono::days>(now)};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                static_cast<unsigned>(d.day()));
  return buf;
}

// Gives the server's "detail" message, or an empty string when no response came back, so a failed
// connection shows up as a mismatched message.
std::string detail_of(const httplib::Result& r) { return r ? json_of(r).value("detail", std::string()) : ""; }

class Events : public DemoClubTest {
 protected:
  json events_for(const std::string& token) { return list_of("/eventos", "eventos", token); }
  json event(const std::string& token, long long id) {
    auto c = api();
    return json_of(send(c, "GET", "/eventos/" + std::to_string(id), token))["evento"];
  }
  // Creates an event as `token` and gives its id.
  long long create(const std::string& token, const std::string& titulo, long long vagas) {
    auto c = api();
    const json body{{"titulo", titulo}, {"descricao", ""}, {"data", "2099-07-04"}, {"hora", "08:00"},
                    {"local", "Sítio"},  {"vagas", vagas},  {"onibus", true}};
    EXPECT_EQ(status_of(send(c, "POST", "/eventos", token, body.dump())), 201);
    return id_where(events_for(token), "titulo", titulo);
  }
  json guardians_of(const std::string& token) { return list_of("/responsaveis-salvos", "responsaveis", token); }
};

TEST_F(Events, TheDemoClubHasPastComingAndFullEvents) {
  auto c = api();
  const auto me = token_of(c, kPathfinder);
  const auto listed = send(c, "GET", "/eventos", me);
  const auto list = json_of(listed)["eventos"];
  ASSERT_GE(list.size(), 5u);
  const auto today = today_utc();
  bool past = false, coming = false, undated = false, full = false, mine = false;
  for (const auto& e : list) {
    const auto data = e["data"].get<std::string>();
    // An empty date counts only as undated: "" sorts before any date, so past also requires a
    // non-empty date, and "" is never greater than today, so it cannot count as coming.
    undated = undated || data.empty();
    past = past || (!data.empty() && data < today);
    coming = coming || data > today;
    const auto total = e["total_interessados"].get<long long>();
    EXPECT_EQ(total, static_cast<long long>(e["interessados"].size()));
    // Only events with a positive limit can be full; the tests also create events with 0 places
    // that still take registrations, so 0 is not treated as a limit of zero.
    full = full || (e["vagas"].get<long long>() > 0 && total >= e["vagas"].get<long long>());
    for (const auto& p : e["interessados"]) mine = mine || p["matricula"] == kPathfinder.matricula;
  }
  EXPECT_TRUE(undated);
  EXPECT_TRUE(past);
  EXPECT_TRUE(coming);
  EXPECT_TRUE(full);
  EXPECT_TRUE(mine);
  // The signed-in member must also start with at least one saved guardian.
  EXPECT_FALSE(guardians_of(me).empty());
  // The lists carry names only: no document or telephone of a participant or guardian.
  EXPECT_EQ(listed->body.find("98888"), std::string::npos);
}

TEST_F(Events, OnePlaceOneRegistrationAndTheGuardianIsSavedOnlyWhenItGoesThrough) {
  auto c = api();
  const auto director = token_of(c, kDirector);
  const auto me = token_of(c, kPathfinder);
  const auto ana = token_of(c, kAna);
  // A single place, so the second member's attempt below hits the limit.
  const auto id = create(director, "Vigília de oração", 1);
  ASSERT_GT(id, 0);
  const auto base = "/eventos/" + std::to_string(id);
  const auto before = guardians_of(me).size();

  const auto fresh = with(kParticipant, {{"responsavel_nome", "Joana Teste"},
                                         {"responsavel_cpf", "123.456.789-09"},
                                         {"responsavel_telefone", "(11) 97777-6666"},
                                         {"responsavel_nascimento", "1980-02-03"},
                                         {"salvar_responsavel", true}});
  // salvar_responsavel asks the server to keep this guardian for the member, and the saved list
  // grows by exactly one.
  ASSERT_EQ(status_of(send(c, "POST", base + "/interesse", me, fresh.dump())), 201);
  const auto saved = guardians_of(me);
  ASSERT_EQ(saved.size(), before + 1);
  EXPECT_EQ(saved.back()["nome"], "Joana Teste");
  auto shown = event(me, id);
  ASSERT_EQ(shown["interessados"].size(), 1u);
  EXPECT_EQ(shown["interessados"][0]["matricula"], kPathfinder.matricula);
  EXPECT_EQ(shown["interessados"][0]["nome"], "Desbravador Demo");  // the empty name fell back to the member's
  EXPECT_EQ(shown["interessados"][0]["responsavel"]["nome"], "Joana Teste");

  // Second registration of the same member, and a second member on a full event: refused, nothing stored.
  const auto again = send(c, "POST", base + "/interesse", me, kParticipant.dump());
  EXPECT_EQ(status_of(again), 409);
  EXPECT_EQ(detail_of(again), "Você já está inscrito neste evento.");
  const auto ana_before = guardians_of(ana).size();
  const auto full = send(c, "POST", base + "/interesse", ana,
                         with(kParticipant, {{"responsavel_nome", "Tia Rosa"}, {"salvar_responsavel", true}}).dump());
  EXPECT_EQ(status_of(full), 409);
  EXPECT_EQ(detail_of(full), "Não há mais vagas para este evento.");
  // The refusal must not save the guardian Ana asked to keep, so a guardian is saved only when the
  // registration succeeds.
  EXPECT_EQ(guardians_of(ana).size(), ana_before);
  EXPECT_EQ(event(me, id)["total_interessados"], 1);

  // The saved guardian is the owner's alone: Ana cannot name it.
  const auto joana = saved.back()["id"].get<long long>();
  // Dropping out frees the only place, so the next refusal can come only from the guardian check,
  // not from the limit.
  EXPECT_EQ(status_of(send(c, "DELETE", base + "/interesse", me)), 200);
  const auto foreign_guardian = send(c, "POST", base + "/interesse", ana,
                                     with(kParticipant, {{"responsavel_id", joana}}).dump());
  EXPECT_EQ(status_of(foreign_guardian), 404);
  EXPECT_EQ(detail_of(foreign_guardian), "Responsável não encontrado.");
  // Still 0 registrations: the refused request stored nothing.
  EXPECT_EQ(event(me, id)["total_interessados"], 0);

  // The freed place goes to the next one; the owner reuses the saved guardian by id.
  ASSERT_EQ(status_of(send(c, "POST", base + "/interesse", me, with(kParticipant, {{"responsavel_id", joana}}).dump())),
            201);
  EXPECT_EQ(event(me, id)["interessados"][0]["responsavel"]["nome"], "Joana Teste");
  // Reusing the guardian by id adds no new saved entry.
  EXPECT_EQ(guardians_of(me).size(), before + 1);
  // Ana was never registered, so her withdrawal finds nothing.
  EXPECT_EQ(status_of(send(c, "DELETE", base + "/interesse", ana)), 404);
}

TEST_F(Events, PlacesHoldWhenManyRegisterAtOnce) {
  auto c = api();
  const auto director = token_of(c, kDirector);
  const auto id = create(director, "Trilha noturna", 3);
  const auto base = "/eventos/" + std::to_string(id);
  // Eight members compete for three places.
  const DemoAccount people[] = {kPathfinder, kCaptain, kAna, kLucas, kMariana, kPedro, kJulia, kGabriel};
  std::vector<std::string> tokens;
  for (const auto& p : people) tokens.push_back(token_of(c, p));

  std::atomic<bool> go{false};
  std::atomic<int> accepted{0}, refused{0};
  std::vector<std::thread> threads;
  for (const auto& t : tokens) {
    // t is copied into the lambda; each thread opens its own client and spins on go, so the
    // requests leave as close together as possible.
    threads.emplace_back([&, t] {
      auto own = api();
      while (!go) std::this_thread::yield();
      const auto s = status_of(send(own, "POST", base + "/interesse", t, kParticipant.dump()));
      (s == 201 ? accepted : refused) += (s == 201 || s == 409) ? 1 : 0;
    });
  }
  go = true;
  for (auto& th : threads) th.join();
  EXPECT_EQ(accepted, 3);
  EXPECT_EQ(refused, 5);
  // The stored count matches the accepted answers, so no extra registration slipped in.
  EXPECT_EQ(event(director, id)["total_interessados"], 3);

  // One member sending the same registration many times at once gets one place.
  const auto open = create(director, "Culto jovem", 0);
  const auto open_base = "/eventos/" + std::to_string(open);
  std::atomic<int> once{0};
  // The first batch is joined before the vector and flag are reset; go must be false before the
  // new threads start, or they would not wait.
  threads.clear();
  go = false;
  for (int i = 0; i < 6; ++i) {
    threads.emplace_back([&] {
      auto own = api();
      while (!go) std::this_thread::yield();
      // tokens[0] belongs to kPathfinder, so all six requests come from the same member.
      if (status_of(send(own, "POST", open_base + "/interesse", tokens[0], kParticipant.dump())) == 201) ++once;
    });
  }
  go = true;
  for (auto& th : threads) th.join();
  EXPECT_EQ(once, 1);
  EXPECT_EQ(event(director, open)["total_interessados"], 1);
}

TEST_F(Events, OnlyEventManagersCreateDeleteAndRemoveOthers) {
  auto c = api();
  const auto director = token_of(c, kDirector);
  const auto secretary = token_of(c, kSecretary);
  const auto counsellor = token_of(c, kCounsellor);
  const auto me = token_of(c, kPathfinder);
  const json body{{"titulo", "Reunião extra"}, {"vagas", 0}, {"onibus", false}};

  // A pathfinder and a counsellor get the same refusal, and the lookup below confirms no event was
  // stored.
  for (const auto& t : {me, counsellor}) {
    const auto r = send(c, "POST", "/eventos", t, body.dump());
    EXPECT_EQ(status_of(r), 403);
    EXPECT_EQ(detail_of(r), "Apenas a direção do clube pode criar eventos.");
  }
  EXPECT_EQ(id_where(events_for(director), "titulo", "Reunião extra"), -1);
  // "de clube" officers manage events too.
  const auto id = create(secretary, "Reunião extra", 0);
  ASSERT_GT(id, 0);
  const auto base = "/eventos/" + std::to_string(id);
  ASSERT_EQ(status_of(send(c, "POST", base + "/interesse", me, kParticipant.dump())), 201);

  // This path removes a named participant, as opposed to the member's own withdrawal through
  // /interesse.
  const auto someone = base + "/interessados/" + std::to_string(kPathfinder.matricula);
  for (const auto& t : {me, counsellor}) {
    EXPECT_EQ(status_of(send(c, "DELETE", someone, t)), 403);
    EXPECT_EQ(status_of(send(c, "DELETE", base, t)), 403);
  }
  EXPECT_EQ(event(director, id)["total_interessados"], 1);

  EXPECT_EQ(status_of(send(c, "DELETE", someone, director)), 200);
  EXPECT_EQ(event(director, id)["total_interessados"], 0);
  // Removing the same person twice gives 404 with a message of its own.
  const auto gone = send(c, "DELETE", someone, director);
  EXPECT_EQ(status_of(gone), 404);
  EXPECT_EQ(detail_of(gone), "Esta pessoa não está na lista do evento.");
  // A matricula too large for a 64-bit integer still gives 404.
  EXPECT_EQ(status_of(send(c, "DELETE", base + "/interessados/99999999999999999999999", director)), 404);

  // Once deleted, the event cannot be read, deleted again or joined.
  EXPECT_EQ(status_of(send(c, "DELETE", base, director)), 200);
  EXPECT_EQ(status_of(send(c, "GET", base, director)), 404);
  EXPECT_EQ(status_of(send(c, "DELETE", base, director)), 404);
  EXPECT_EQ(status_of(send(c, "POST", base + "/interesse", me, kParticipant.dump())), 404);
}

TEST_F(Events, BadInputIsRefusedWithAReasonAndChangesNothing) {
  auto c = api();
  const auto director = token_of(c, kDirector);
  const auto me = token_of(c, kPathfinder);
  // The count is taken first so the refused creations can be shown to store nothing.
  const auto count = events_for(director).size();
  struct Case {
    json body;
    const char* detail;
  };
  // A title of only spaces, a negative number of places, and a day/month/year date that does not
  // exist.
  const Case creates[] = {
      {{{"titulo", "  "}}, "Informe o título do evento."},
      {{{"titulo", "X"}, {"vagas", -3}}, "A quantidade de vagas deve ser um número inteiro entre 0 e 100000."},
      {{{"titulo", "X"}, {"data", "31/02/2099"}}, "Data do evento inválida."},
  };
  for (const auto& k : creates) {
    const auto r = send(c, "POST", "/eventos", director, k.body.dump());
    EXPECT_EQ(status_of(r), 422) << k.body;
    EXPECT_EQ(detail_of(r), k.detail);
  }
  EXPECT_EQ(events_for(director).size(), count);

  const auto id = create(director, "Passeio ciclístico", 0);
  const auto base = "/eventos/" + std::to_string(id);
  const auto saved = guardians_of(me).size();
  // A CPF with too few digits, a phone with no digits for a guardian to be saved, and a new
  // guardian named by a single space.
  const Case registrations[] = {
      {with(kParticipant, {{"desbravador_cpf", "123"}}), "CPF do participante inválido: informe os 11 dígitos."},
      {with(kParticipant, {{"responsavel_nome", "Ana"}, {"responsavel_telefone", "abc"}, {"salvar_responsavel", true}}),
       "Telefone do responsável inválido: informe DDD e número."},
      {with(kParticipant, {{"responsavel_nome", " "}, {"salvar_responsavel", true}}),
       "Informe o nome do novo responsável."},
  };
  for (const auto& k : registrations) {
    const auto r = send(c, "POST", base + "/interesse", me, k.body.dump());
    EXPECT_EQ(status_of(r), 422) << k.body;
    EXPECT_EQ(detail_of(r), k.detail);
  }
  EXPECT_EQ(event(me, id)["total_interessados"], 0);
  // Refused registrations leave both the participant count and the saved guardians untouched.
  EXPECT_EQ(guardians_of(me).size(), saved);
  // A body that is not JSON is refused with the same 422.
  EXPECT_EQ(status_of(send(c, "POST", base + "/interesse", me, "não é json")), 422);
}

TEST(EventsAcrossClubs, AnotherClubsEventsCannotBeSeenOrReached) {
  // A temporary database used only by this test.
  TempDir dir;
  const auto db = dir.file("db.sqlite3");
  { ServerProcess::start(db, true)->stop(); }
  ForeignClub::seed(db);
  auto server = ServerProcess::start(db, false);
  auto c = server->api();
  const auto foreign =
      sign_in(c, ForeignClub::kDirector, ForeignClub::kEmail, ForeignClub::kBirth, ForeignClub::kPassword);
  const auto director = token_of(c, kDirector);
  const auto me = token_of(c, kPathfinder);
  ASSERT_FALSE(foreign.empty());

  const json body{{"titulo", "Luau das Corujas"}, {"vagas", 0}};
  ASSERT_EQ(status_of(send(c, "POST", "/eventos", foreign, body.dump())), 201);
  const auto theirs = json_of(send(c, "GET", "/eventos", foreign))["eventos"];
  // The foreign club sees only the event it just created.
  ASSERT_EQ(theirs.size(), 1u);
  const auto base = "/eventos/" + std::to_string(theirs[0]["id"].get<long long>());

  // From the demo club, the foreign event is missing from the list and every route to it gives
  // 404, the same as an event that does not exist.
  EXPECT_EQ(send(c, "GET", "/eventos", director)->body.find("Luau das Corujas"), std::string::npos);
  EXPECT_EQ(status_of(send(c, "GET", base, director)), 404);
  EXPECT_EQ(status_of(send(c, "POST", base + "/interesse", me, kParticipant.dump())), 404);
  EXPECT_EQ(status_of(send(c, "DELETE", base + "/interesse", me)), 404);
  EXPECT_EQ(status_of(send(c, "DELETE", base + "/interessados/2025000001", director)), 404);
  EXPECT_EQ(status_of(send(c, "DELETE", base, director)), 404);
  EXPECT_EQ(json_of(send(c, "GET", base, foreign))["evento"]["titulo"], "Luau das Corujas");

  // And the other way round: the demo events stay out of the other club's reach.
  const auto demo_id = json_of(send(c, "GET", "/eventos", director))["eventos"][0]["id"].get<long long>();
  const auto demo = "/eventos/" + std::to_string(demo_id);
  EXPECT_EQ(status_of(send(c, "GET", demo, foreign)), 404);
  EXPECT_EQ(status_of(send(c, "DELETE", demo, foreign)), 404);
  EXPECT_EQ(status_of(send(c, "DELETE", demo + "/interessados/2024000011", foreign)), 404);
  // The demo event still exists for its own club, so the 404s above come from the separation
  // between clubs, not from a deletion.
  EXPECT_EQ(json_of(send(c, "GET", demo, director))["evento"]["id"], demo_id);
}

}  // namespace
