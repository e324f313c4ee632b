/*
 * Exercises two areas over HTTP: meeting minutes under /meetings (topics, decisions, finalisation,
 * PDF export) and the weekly programme under /controle-reuniao, together with the duration rule
 * bounds_for called directly. The Meetings fixture's call sends each request on a fresh client and
 * returns only the status. plan creates a meeting as the director and returns the id that later
 * paths are built from. Programmes extends the fixture with lookups by title in the director's
 * list. Most tests check a status, then re-read the stored record to prove that a refused request
 * changed nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "areas/meeting_control/programme_rules.h"
#include "pdf_text.h"
#include "unit_officers.h"

using namespace quarvo::testing;
using nlohmann::json;

namespace {

class Meetings : public OfficersClubTest {
 protected:
  // The body is always sent, as an empty object by default, even for GET and DELETE.
  int call(const std::string& method, const std::string& path, const std::string& tok, const json& body = json::object()) {
    auto c = api();
    return status_of(send(c, method, path, tok, body.dump()));
  }
  // Unwraps the "reuniao" object from the single-meeting read.
  json meeting(const std::string& tok, long long id) { return get("/meetings/" + std::to_string(id), tok)["reuniao"]; }
  // Creates a meeting as the director and gives its id.
  long long plan(const json& body) {
    auto c = api();
    const auto r = send(c, "POST", "/meetings", token(kDirector), body.dump());
    // On a wrong status the raw reply body is streamed, to show the server's reason.
    EXPECT_EQ(status_of(r), 201) << (r ? r->body : "");
    return json_of(r)["reuniao"]["id"].get<long long>();
  }
  // Collects topic titles in stored order, which the tests use to check positions after a removal.
  static std::vector<std::string> titles(const json& m) {
    std::vector<std::string> out;
    for (const auto& t : m["topicos"]) out.push_back(t["titulo"]);
    return out;
  }
};

// A fully valid meeting body; tests overwrite single keys to make invalid or varied cases. The
// default date is expected to print as 10/05/2031 in the PDF test.
json new_meeting(const char* titulo, const char* data = "2031-05-10") {
  return {{"titulo", titulo},        {"data", data},          {"hora_inicio", "19:30"}, {"hora_fim", "21:00"},
          {"oracao_inicial", "Ana"}, {"oracao_final", "Bia"}, {"devocional", "Salmo 1"}, {"presentes", json::array()},
          {"topicos", json::array()}};
}

TEST_F(Meetings, TheDemoClubHasAFinalisedMeetingWithDecisionsAndOneBeingPlanned) {
  const auto list = get("/meetings", token(kDirector))["reunioes"];
  bool finalised = false, planning = false;
  for (const auto& m : list) {
    // The finalised demo meeting is picked out by its status and by having exactly two topics.
    if (m["status"] == "finalizada" && m["topicos"].size() == 2) {
      finalised = true;
      EXPECT_FALSE(m["topicos"][0]["decisao"].get<std::string>().empty());
      EXPECT_TRUE(m["topicos"][1]["fechado"].get<bool>());
      EXPECT_EQ(m["presentes"].size(), 3u);
      EXPECT_EQ(m["nome_criador"], "Diretor Demo");
    }
    if (m["status"] == "planejamento") planning = true;
  }
  EXPECT_TRUE(finalised && planning) << list.dump(1);
}

TEST_F(Meetings, TopicsAreAddressedByPositionAndRenumberedAfterARemoval) {
  const auto dir = token(kDirector);
  auto body = new_meeting("Pautas numeradas");
  // The padded title is expected back trimmed as "Primeira".
  body["topicos"] = json::array({{{"titulo", "  Primeira  "}, {"descricao", ""}}});
  // Attendees are given as a number, a numeric string and an object with matricula. The director
  // appears twice (as a number and as an object) and must be stored once, so with the secretary
  // that makes two attendees.
  body["presentes"] = json::array({kDirector.matricula, std::to_string(kSecretary.matricula),
                                   {{"matricula", kDirector.matricula}}});
  const auto id = plan(body);
  const auto base = "/meetings/" + std::to_string(id);

  auto m = meeting(dir, id);
  EXPECT_EQ(titles(m), (std::vector<std::string>{"Primeira"}));
  ASSERT_EQ(m["presentes"].size(), 2u);  // the director once
  EXPECT_EQ(m["status"], "planejamento");

  for (const char* t : {"Segunda", "Terceira"})
    ASSERT_EQ(call("POST", base + "/topicos", dir, {{"titulo", t}, {"descricao", "d"}, {"responsavel_topico", "Ana"}}),
              201);
  // Positions are zero-based: deleting 1 removes "Segunda", and "Terceira" shifts from 2 to 1.
  ASSERT_EQ(call("DELETE", base + "/topicos/1", dir), 200);
  m = meeting(dir, id);
  EXPECT_EQ(titles(m), (std::vector<std::string>{"Primeira", "Terceira"}));
  EXPECT_EQ(m["topicos"][1]["responsavel_topico"], "Ana");

  // The decision lands on the topic now at position 1, the one that moved up.
  ASSERT_EQ(call("PUT", base + "/topicos/1/decisao", dir, {{"decisao", "Aprovado"}}), 200);
  m = meeting(dir, id);
  EXPECT_EQ(m["topicos"][0]["decisao"], "");
  EXPECT_EQ(m["topicos"][1]["decisao"], "Aprovado");
  // A decision recorded without votes stores an empty votes-for array.
  EXPECT_EQ(m["topicos"][1]["votos_favor"], json::array());

  // A position past the end never reaches another topic.
  for (const char* pos : {"2", "3", "999999999999999999"}) {
    SCOPED_TRACE(pos);
    // Positions 2 and 3 lie just past the two remaining topics, and the very large one is far past
    // them. Each gets 404 for both delete and decision.
    EXPECT_EQ(call("DELETE", base + "/topicos/" + pos, dir), 404);
    EXPECT_EQ(call("PUT", base + "/topicos/" + std::string(pos) + "/decisao", dir, {{"decisao", "X"}}), 404);
  }
  // A negative position also gets 404, and the two checks below confirm that the topics and the
  // decision survived.
  EXPECT_EQ(call("DELETE", base + "/topicos/-1", dir), 404);
  EXPECT_EQ(titles(meeting(dir, id)), (std::vector<std::string>{"Primeira", "Terceira"}));
  EXPECT_EQ(meeting(dir, id)["topicos"][1]["decisao"], "Aprovado");
}

TEST_F(Meetings, AFinalisedMeetingRefusesTopicChangesButKeepsItsInformationEditable) {
  const auto dir = token(kDirector);
  auto body = new_meeting("Para finalizar");
  body["topicos"] = json::array({{{"titulo", "Único"}}});
  body["presentes"] = json::array({kTreasurer.matricula});
  const auto id = plan(body);
  const auto base = "/meetings/" + std::to_string(id);
  // Finalising closes each topic, so the single topic reports fechado true.
  ASSERT_EQ(call("POST", base + "/finalizar", dir), 200);
  const auto closed = meeting(dir, id);
  EXPECT_EQ(closed["status"], "finalizada");
  EXPECT_TRUE(closed["topicos"][0]["fechado"].get<bool>());

  // After finalising, adding, deleting or deciding a topic and finalising again all get 409. The
  // topic list still compares equal to the snapshot.
  EXPECT_EQ(call("POST", base + "/topicos", dir, {{"titulo", "Tarde demais"}}), 409);
  EXPECT_EQ(call("DELETE", base + "/topicos/0", dir), 409);
  EXPECT_EQ(call("PUT", base + "/topicos/0/decisao", dir, {{"decisao", "Mudou"}}), 409);
  EXPECT_EQ(call("POST", base + "/finalizar", dir), 409);
  EXPECT_EQ(meeting(dir, id)["topicos"], closed["topicos"]);

  // The information can still be corrected; topics and attendees stay as they were.
  auto info = new_meeting("Finalizada e corrigida", "2031-05-11");
  // An empty end time is accepted on the info update and stored as empty.
  info["hora_fim"] = "";
  auto c = api();
  const auto r = send(c, "PUT", base + "/info", dir, info.dump());
  ASSERT_EQ(status_of(r), 200);
  const auto edited = json_of(r)["reuniao"];
  EXPECT_EQ(edited["titulo"], "Finalizada e corrigida");
  EXPECT_EQ(edited["data"], "2031-05-11");
  EXPECT_EQ(edited["hora_fim"], "");
  EXPECT_EQ(edited["status"], "finalizada");
  EXPECT_EQ(edited["topicos"], closed["topicos"]);
  EXPECT_EQ(edited["presentes"], closed["presentes"]);

  ASSERT_EQ(call("DELETE", base, dir), 200);
  EXPECT_EQ(call("GET", base, dir), 404);
  EXPECT_EQ(call("DELETE", base, dir), 404);
  // Deleting the meeting also removes its topic rows, which is checked directly in
  // reuniao_topicos.
  EXPECT_EQ(count("SELECT COUNT(*) FROM reuniao_topicos WHERE reuniao_id = ?", {static_cast<std::int64_t>(id)}), 0);
}

TEST_F(Meetings, BadInputGetsAPortugueseDetailAndChangesNothing) {
  const auto dir = token(kDirector);
  const auto before = count("SELECT COUNT(*) FROM reunioes");
  // Makes a valid meeting with one key replaced, so each case fails on that key alone.
  auto with = [](const char* key, json value) {
    auto b = new_meeting("Inválida");
    b[key] = std::move(value);
    return b;
  };
  // The cases are a blank title, a line break in the title, a non-ISO date, an impossible 30
  // February, a null date, out-of-range and free-form times, an unknown attendee, attendees that
  // are not an array, a topic with an empty title, a topic that is not an object, and a non-string
  // devotional.
  const json cases[] = {
      with("titulo", "   "),           with("titulo", "Linha\nquebrada"), with("data", "10/05/2031"),
      with("data", "2031-02-30"),       with("data", nullptr),             with("hora_inicio", "25:00"),
      with("hora_fim", "7h"),           with("presentes", {999999}),       with("presentes", "todos"),
      with("topicos", {{{"titulo", ""}}}), with("topicos", {"solto"}),    with("devocional", 5),
  };
  for (const auto& body : cases) {
    SCOPED_TRACE(body.dump());
    auto c = api();
    const auto r = send(c, "POST", "/meetings", dir, body.dump());
    EXPECT_EQ(status_of(r), 422);
    EXPECT_FALSE(detail_of(r).empty());
  }
  // None of the refused creates inserted a row.
  EXPECT_EQ(count("SELECT COUNT(*) FROM reunioes"), before);

  const auto id = plan(new_meeting("Alvo de entradas ruins"));
  const auto base = "/meetings/" + std::to_string(id);
  EXPECT_EQ(call("POST", base + "/topicos", dir, {{"titulo", "  "}}), 422);
  EXPECT_EQ(call("POST", base + "/topicos", dir, {{"titulo", "Ok"}}), 201);
  // Position 0 is the "Ok" topic just added. A blank decision is refused and leaves the decision
  // empty, as read back below.
  EXPECT_EQ(call("PUT", base + "/topicos/0/decisao", dir, {{"decisao", " "}}), 422);
  EXPECT_EQ(call("PUT", base + "/info", dir, with("data", "amanhã")), 422);
  const auto m = meeting(dir, id);
  EXPECT_EQ(m["titulo"], "Alvo de entradas ruins");
  EXPECT_EQ(m["topicos"][0]["decisao"], "");
  // Adding a topic to a meeting id that does not exist gets 404.
  EXPECT_EQ(call("POST", "/meetings/999999/topicos", dir, {{"titulo", "Sem reunião"}}), 404);
}

TEST_F(Meetings, TheDirectionWritesOfficersReadAndOtherClubsSeeNothing) {
  const auto id = plan(new_meeting("Direitos"));
  const auto base = "/meetings/" + std::to_string(id);
  struct Case {
    DemoAccount who;
    bool reads;
    bool writes;
  };
  // Director and admin read and write; secretary and treasurer only read; the counsellor and the
  // pathfinder do neither.
  const Case cases[] = {
      {kDirector, true, true},   {kAdmin, true, true},        {kSecretary, true, false},
      {kTreasurer, true, false}, {kCounsellor, false, false}, {kPathfinder, false, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.who.matricula);
    const auto tok = token(k.who);
    EXPECT_EQ(call("GET", "/meetings", tok), k.reads ? 200 : 403);
    EXPECT_EQ(call("GET", base, tok), k.reads ? 200 : 403);
    // Write checks run only for accounts that are expected to be refused.
    if (k.writes) continue;
    EXPECT_EQ(call("POST", "/meetings", tok, new_meeting("Intrusa")), 403);
    EXPECT_EQ(call("PUT", base + "/info", tok, new_meeting("Trocada")), 403);
    EXPECT_EQ(call("POST", base + "/topicos", tok, {{"titulo", "Intrusa"}}), 403);
    EXPECT_EQ(call("POST", base + "/finalizar", tok), 403);
    EXPECT_EQ(call("DELETE", base, tok), 403);
  }
  // Another club's token gets 404 rather than 403 for this meeting, and the checks below confirm
  // that neither its topic nor its delete took effect.
  EXPECT_EQ(call("GET", base, foreign_), 404);
  EXPECT_EQ(call("POST", base + "/topicos", foreign_, {{"titulo", "De fora"}}), 404);
  EXPECT_EQ(call("DELETE", base, foreign_), 404);
  const auto m = meeting(token(kDirector), id);
  EXPECT_EQ(m["titulo"], "Direitos");
  EXPECT_EQ(m["topicos"], json::array());
}

TEST_F(Meetings, TheMinutesAreAPdfOfTheMeetingWithItsTopicsAndDecisions) {
  const auto dir = token(kDirector);
  auto body = new_meeting("Ata do campori de verão");
  body["topicos"] = json::array({{{"titulo", "Inscrições no campori"}, {"descricao", "Prazo e taxa"}}});
  body["presentes"] = json::array({kSecretary.matricula});
  const auto id = plan(body);
  const auto base = "/meetings/" + std::to_string(id);
  ASSERT_EQ(call("PUT", base + "/topicos/0/decisao", dir, {{"decisao", "Levar doze desbravadores"}}), 200);

  auto c = api();
  // Calls the client's Get directly with a bearer header instead of send, so the response headers
  // and the raw PDF body can be read.
  const auto r = c.Get(base + "/pdf", bearer(dir));
  ASSERT_EQ(status_of(r), 200);
  EXPECT_EQ(r->get_header_value("Content-Type"), "application/pdf");
  // The download file name carries the meeting id, for example ata-42.pdf.
  EXPECT_NE(r->get_header_value("Content-Disposition").find("ata-" + std::to_string(id) + ".pdf"), std::string::npos);
  const auto pdf = read_pdf(r->body);
  ASSERT_TRUE(pdf.valid);
  // The date is printed as day/month/year, and the attendee appears by name (the secretary's demo
  // name).
  for (const char* expected : {"Ata do campori de verão", "10/05/2031", "19:30", "21:00", "Salmo 1", "Secretário Demo",
                               "Inscrições no campori", "Prazo e taxa", "Levar doze desbravadores"}) {
    EXPECT_NE(pdf.text.find(expected), std::string::npos) << expected << "\n" << pdf.text;
  }
  // The votes cell follows its narrow column's heading; the text tool may read
  // "0 / 0" without its spaces.
  std::string packed = pdf.text;
  std::erase_if(packed, [](char ch) { return ch == ' ' || ch == '\n'; });
  // With no votes recorded, the cell reads 0 for and 0 against.
  EXPECT_NE(packed.find("Afavor/contra0/0"), std::string::npos) << pdf.text;

  // Whoever reads the meeting may print it; nobody else, and no other club.
  EXPECT_EQ(status_of(api().Get(base + "/pdf", bearer(token(kSecretary)))), 200);
  // The counsellor, who cannot read meetings, gets 403; another club's token or an unknown id gets
  // 404.
  EXPECT_EQ(status_of(api().Get(base + "/pdf", bearer(token(kCounsellor)))), 403);
  EXPECT_EQ(status_of(api().Get(base + "/pdf", bearer(foreign_))), 404);
  EXPECT_EQ(status_of(api().Get("/meetings/999999/pdf", bearer(dir))), 404);
}

// ---- the weekly meeting's programme ---------------------------------------------------

json default_programme() {
  // Seven default activities totalling 10+10+10+20+40+30+10 = 130 minutes. Index 6 is the last
  // one, which the progress test treats as the highest valid position.
  return json::array({
      {{"nome", "Abertura"}, {"minutos", 10}, {"icone", "🙏"}, {"padrao", true}},
      {{"nome", "Louvor"}, {"minutos", 10}, {"icone", "🎵"}, {"padrao", true}},
      {{"nome", "Meditação"}, {"minutos", 10}, {"icone", "📖"}, {"padrao", true}},
      {{"nome", "Cantinho da Unidade"}, {"minutos", 20}, {"icone", "🏕️"}, {"padrao", true}},
      {{"nome", "Classes Regulares"}, {"minutos", 40}, {"icone", "🎖️"}, {"padrao", true}},
      {{"nome", "Dinâmicas"}, {"minutos", 30}, {"icone", "🎯"}, {"padrao", true}},
      {{"nome", "Encerramento"}, {"minutos", 10}, {"icone", "📣"}, {"padrao", true}},
  });
}

class Programmes : public Meetings {
 protected:
  // Finds a programme by title in the director's list and returns null when it is absent.
  json programme(const std::string& titulo) {
    const auto list = get("/controle-reuniao", token(kDirector))["reunioes"];
    for (const auto& p : list)
      if (p["titulo"] == titulo) return p;
    return nullptr;
  }
  std::string path_of(const std::string& titulo) {
    const auto p = programme(titulo);
    EXPECT_TRUE(p.is_object()) << titulo;
    // Falls back to id 0 when the programme is missing, so a path still gets built after the
    // expectation has failed.
    return "/controle-reuniao/" + std::to_string(p.value("id", 0LL));
  }
};

TEST_F(Programmes, ProgressWritesChangeOnlyWhatTheyCarry) {
  const auto dir = token(kDirector);
  auto atividades = default_programme();
  atividades[6]["cor"] = "azul";  // a field the page sent along comes back
  ASSERT_EQ(call("POST", "/controle-reuniao", dir, {{"titulo", "Sábado"}, {"data", "2031-06-07"}, {"atividades", atividades}}),
            201);
  auto p = programme("Sábado");
  ASSERT_TRUE(p.is_object());
  EXPECT_EQ(p["status"], "planejada");
  EXPECT_EQ(p["indice_atual"], 0);
  EXPECT_EQ(p["nome_criador"], "Diretor Demo");
  // The activities round-trip unchanged, including the extra "cor" field.
  EXPECT_EQ(p["atividades"], atividades);
  const auto path = path_of("Sábado");

  // A PATCH carrying only status and position leaves the title and activities as they were.
  ASSERT_EQ(call("PATCH", path, dir, {{"status", "em_andamento"}, {"indice_atual", 3}}), 200);
  p = programme("Sábado");
  EXPECT_EQ(p["status"], "em_andamento");
  EXPECT_EQ(p["indice_atual"], 3);
  EXPECT_EQ(p["titulo"], "Sábado");
  EXPECT_EQ(p["atividades"], atividades);

  ASSERT_EQ(call("PATCH", path, dir, {{"status", "concluida"}, {"indice_atual", 6}}), 200);
  EXPECT_EQ(programme("Sábado")["status"], "concluida");

  // Past the last activity, or no field at all: refused, nothing changes.
  for (const json& bad : {json{{"indice_atual", 7}}, json{{"indice_atual", -1}}, json{{"status", "pausada"}},
                          json{{"status", "em_andamento"}, {"indice_atual", 7}}, json::object(),
                          json{{"atividades", json::array()}}}) {
    SCOPED_TRACE(bad.dump());
    EXPECT_EQ(call("PATCH", path, dir, bad), 422);
  }
  p = programme("Sábado");
  EXPECT_EQ(p["status"], "concluida");
  EXPECT_EQ(p["indice_atual"], 6);

  // A shorter programme moves the position onto its new last activity.
  ASSERT_EQ(call("PATCH", path, dir, {{"titulo", "Sábado curto"}, {"atividades", json::array({atividades[0], atividades[1]})}}),
            200);
  p = programme("Sábado curto");
  // With two activities the last index is 1, so position 6 becomes 1, while the status stays
  // concluida because it was not sent.
  EXPECT_EQ(p["indice_atual"], 1);
  EXPECT_EQ(p["atividades"].size(), 2u);
  EXPECT_EQ(p["status"], "concluida");
}

TEST_F(Programmes, DurationRulesFollowTheNameAsWritten) {
  using quarvo::areas::meeting_control::bounds_for;
  struct Case {
    const char* nome;
    long long min, max;
  };
  // "Meditação" matches in any letter case and with or without accents, but a trailing space makes
  // it an ordinary activity with range 1..180. "Cantinho da Unidade" gets 20..40 in any case, and
  // the unaccented "Dinamicas" gets a zero minimum.
  const Case rules[] = {
      {"Meditacao", 0, 180},       {"MEDITAÇÃO", 0, 180},       {"Meditação", 0, 180},
      {"Meditação ", 1, 180},      {"cantinho da unidade", 20, 40}, {"CANTINHO DA UNIDADE", 20, 40},
      {"Dinamicas", 0, 180},       {"Nova atividade", 1, 180},
  };
  for (const auto& r : rules) {
    SCOPED_TRACE(r.nome);
    EXPECT_EQ(bounds_for(r.nome).min, r.min);
    EXPECT_EQ(bounds_for(r.nome).max, r.max);
  }

  const auto dir = token(kDirector);
  struct Save {
    const char* nome;
    json minutos;
    int status;
  };
  // Over HTTP the same bounds apply inclusively: 25 falls within 20..40 and passes while 19 and 45
  // fail; 180 passes and 181 fails for an ordinary name. Minutes must be a JSON integer, so the
  // string "10" and 12.5 fail.
  const Save saves[] = {
      {"Cantinho da Unidade", 45, 422}, {"Cantinho da Unidade", 25, 201}, {"Cantinho da Unidade", 19, 422},
      {"Jogo livre", 181, 422},         {"Jogo livre", 180, 201},         {"Jogo livre", 0, 422},
      {"Jogo livre", "10", 422},        {"Jogo livre", 12.5, 422},        {"Meditação", 0, 201},
      {"Meditação ", 0, 422},
  };
  int n = 0;
  for (const auto& s : saves) {
    SCOPED_TRACE(std::string(s.nome) + " " + s.minutos.dump());
    // A distinct title for each save lets the list lookup tell whether that save was stored.
    const auto titulo = "Regra " + std::to_string(n++);
    const json body = {{"titulo", titulo},
                       {"data", "2031-06-14"},
                       {"atividades", json::array({{{"nome", s.nome}, {"minutos", s.minutos}, {"icone", "⭐"}}})}};
    EXPECT_EQ(call("POST", "/controle-reuniao", dir, body), s.status);
    EXPECT_EQ(programme(titulo).is_object(), s.status == 201);
  }
  // A programme with no activities is refused.
  EXPECT_EQ(call("POST", "/controle-reuniao", dir, {{"titulo", "Vazio"}, {"data", "2031-06-14"}, {"atividades", json::array()}}),
            422);
}

TEST_F(Programmes, OnlyTheDirectionRunsTheMeetingOfItsOwnClub) {
  const auto dir = token(kDirector);
  ASSERT_EQ(call("POST", "/controle-reuniao", dir,
                 {{"titulo", "Protegido"}, {"data", "2031-06-21"}, {"atividades", default_programme()}}),
            201);
  const auto path = path_of("Protegido");
  // None of these roles can list or change programmes, not even the secretary and treasurer, who
  // may read meetings.
  for (const auto& who : {kSecretary, kTreasurer, kCounsellor, kPathfinder}) {
    SCOPED_TRACE(who.matricula);
    const auto tok = token(who);
    EXPECT_EQ(call("GET", "/controle-reuniao", tok), 403);
    EXPECT_EQ(call("POST", "/controle-reuniao", tok, {{"titulo", "X"}, {"data", "2031-06-21"}, {"atividades", default_programme()}}),
              403);
    EXPECT_EQ(call("PATCH", path, tok, {{"indice_atual", 2}}), 403);
    EXPECT_EQ(call("DELETE", path, tok), 403);
  }
  // Another club's token gets 404, and the position read back stays at 0.
  EXPECT_EQ(call("PATCH", path, foreign_, {{"indice_atual", 2}}), 404);
  EXPECT_EQ(call("DELETE", path, foreign_), 404);
  EXPECT_EQ(programme("Protegido")["indice_atual"], 0);

  // The master administrator may delete; afterwards the director's delete gets 404.
  ASSERT_EQ(call("DELETE", path, token(kAdmin)), 200);
  EXPECT_TRUE(programme("Protegido").is_null());
  EXPECT_EQ(call("DELETE", path, dir), 404);
}

}  // namespace
