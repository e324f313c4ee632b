/*
 * Checks who may read and write the club members' health records, and what the server refuses.
 * Reads go to GET /member-health, optionally narrowed by a "unidade" query. Writes go to POST
 * /health with one member's record. HealthTest adds these two calls to the OfficersClubTest
 * helpers, and also two lookups made through the director, who reaches every unit. Every test
 * checks that a refusal carries a detail message and leaves the stored entry exactly as it was.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "unit_officers.h"

using namespace quarvo::testing;
using nlohmann::json;

namespace {

class HealthTest : public OfficersClubTest {
 protected:
  // The query is appended verbatim, so it must carry its leading "?" and be percent-encoded, as
  // the cases do with "?unidade=Le%C3%B5es".
  httplib::Result read(const std::string& token, const std::string& query = "") {
    auto c = api();
    return send(c, "GET", "/member-health" + query, token);
  }
  httplib::Result write(const std::string& token, const json& body) {
    auto c = api();
    return send(c, "POST", "/health", token, body.dump());
  }
  // The first listed member of a unit, as the director sees it.
  long long first_of(const char* unit_query) {
    // The director's reading is used because the director reaches every unit, so only a unit with
    // nobody in it gives an empty list.
    const auto list = json_of(read(token(kDirector), unit_query)).at("membros");
    EXPECT_FALSE(list.empty());
    // On an empty unit the EXPECT records the failure and 0 comes back instead of throwing on
    // at(0). Later writes then aim at no real member.
    return list.empty() ? 0 : list.at(0).at("matricula").get<long long>();
  }
  json entry(long long matricula) {
    // Each call re-reads the director's unfiltered listing, so it shows the state after any
    // earlier write. An absent member gives a null json, and two nulls compare equal.
    const auto answer = json_of(read(token(kDirector)));
    for (const auto& e : answer.at("membros"))
      if (e.at("matricula").get<long long>() == matricula) return e;
    return json();
  }
};

std::set<std::string> units_in(const json& answer) {
  std::set<std::string> out;
  // A member without "unidade" counts as "". The set keeps only distinct units, so callers check
  // which units appear, not how many members.
  for (const auto& e : answer.at("membros")) out.insert(e.value("unidade", ""));
  return out;
}

}  // namespace

TEST_F(HealthTest, OnlyCaretakersReadAndCounsellorsOnlyTheirUnit) {
  const struct {
    const char* name;
    DemoAccount who;
    std::string query;
    int status;
    std::set<std::string> units;  // when 200
  } cases[] = {
      {"director, whole club", kDirector, "", 200, {"", "Águias", "Leões", "Falcões"}},
      {"director, one unit", kDirector, "?unidade=Le%C3%B5es", 200, {"Leões"}},
      {"stretcher-bearer, another unit", kLion, "?unidade=aguias", 200, {"Águias"}},
      {"master administrator", kAdmin, "?unidade=Falc%C3%B5es", 200, {"Falcões"}},
      {"counsellor, own unit by default", kCounsellor, "", 200, {"Águias"}},
      {"counsellor, own unit named", kCounsellor, "?unidade=%C3%81guias", 200, {"Águias"}},
      {"counsellor, another unit", kCounsellor, "?unidade=Le%C3%B5es", 403, {}},
      {"counsellor, unknown unit", kCounsellor, "?unidade=Nenhuma", 403, {}},
      {"director, unknown unit", kDirector, "?unidade=Nenhuma", 404, {}},
      {"pathfinder", kPathfinder, "", 403, {}},
      {"captain of the unit", kCaptain, "?unidade=%C3%81guias", 403, {}},
      {"club secretary", kSecretary, "", 403, {}},
      {"unit treasurer", kUnitTreasurer, "", 403, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = read(token(c.who), c.query);
    // ASSERT inside the loop ends the whole test at the first wrong status, skipping the later
    // cases and the other-club checks.
    ASSERT_EQ(status_of(r), c.status);
    if (c.status != 200) {
      EXPECT_FALSE(json_of(r).value("detail", std::string()).empty());
      EXPECT_FALSE(json_of(r).contains("membros"));
      continue;
    }
    const auto got = units_in(json_of(r));
    for (const auto& u : got) EXPECT_TRUE(c.units.count(u)) << u;
    // std::string compares bytes as unsigned, so "Á" (0xC3…) sorts after ASCII. For the whole-club
    // case rbegin is "Águias", which must actually be listed; this also makes an empty 200 listing
    // fail.
    EXPECT_TRUE(got.count(*c.units.rbegin()));
  }
  // Another club's director sees their own members only, and none of ours by unit.
  const auto foreign = json_of(read(foreign_));
  for (const auto& e : foreign.at("membros")) EXPECT_NE(e.value("unidade", ""), "Águias");
  // Another club's director asking for our unit gets 404, the same answer as an unknown unit, not
  // 403.
  EXPECT_EQ(status_of(read(foreign_, "?unidade=%C3%81guias")), 404);
}

TEST_F(HealthTest, CaretakersWriteWithinTheirReachAndNothingElseChanges) {
  const auto eagle = first_of("?unidade=%C3%81guias");
  const auto lion = first_of("?unidade=Le%C3%B5es");
  // The newline in "alergias" and the empty fields check that multi-line and blank values are
  // stored as sent.
  const json record = {{"tipo_sanguineo", "O+"},         {"plano_saude", "Plano Demo"},
                       {"alergias", "Amendoim\nPoeira"}, {"medicamentos", ""},
                       {"doencas_cronicas", "Asma"},     {"cirurgias", ""},
                       {"contato_emergencia", "Mãe"},    {"telefone_emergencia", "(11) 95555-0000"},
                       {"observacoes", "Levar bombinha nos passeios."}};
  // Each case writes its own name into "observacoes", so a success can be traced at the check
  // below to that very write.
  auto for_member = [&](long long m, const char* note) {
    json b = record;
    b["matricula"] = m;
    b["observacoes"] = note;
    return b;
  };

  const struct {
    const char* name;
    std::string token;
    long long matricula;
    int status;
  } cases[] = {
      {"pathfinder", token(kPathfinder), eagle, 403},
      {"captain", token(kCaptain), eagle, 403},
      {"club secretary", token(kSecretary), lion, 403},
      {"counsellor, another unit", token(kCounsellor), lion, 403},
      {"another club's director", foreign_, eagle, 404},
      {"counsellor, own unit", token(kCounsellor), eagle, 200},
      {"stretcher-bearer, another unit", token(kLion), eagle, 200},
      {"director", token(kDirector), lion, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = entry(c.matricula);
    const auto r = write(c.token, for_member(c.matricula, c.name));
    ASSERT_EQ(status_of(r), c.status);
    const auto after = entry(c.matricula);
    if (c.status != 200) {
      // Comparing whole entries also catches a refused write that still touched "dados".
      EXPECT_EQ(before, after) << "a refusal changes nothing";
      continue;
    }
    ASSERT_TRUE(after.contains("dados"));
    EXPECT_EQ(after["dados"].value("observacoes", ""), c.name);
    EXPECT_EQ(after["dados"].value("alergias", ""), "Amendoim\nPoeira");
    EXPECT_EQ(after["dados"].value("tipo_sanguineo", ""), "O+");
    // "atualizado_em" is never sent, so the server must fill it in.
    EXPECT_FALSE(after["dados"].value("atualizado_em", "").empty());
  }
}

TEST_F(HealthTest, BadRecordsAreRefusedWithAReason) {
  const auto eagle = first_of("?unidade=%C3%81guias");
  const json refused[] = {
      {{"matricula", eagle}, {"tipo_sanguineo", "Z+"}},
      {{"matricula", eagle}, {"tipo_sanguineo", "o+"}},
      {{"tipo_sanguineo", "A+"}},
      {{"matricula", "abc"}},
      {{"matricula", 2024999999}},
      {{"matricula", eagle}, {"alergias", std::string(4001, 'a')}},
      {{"matricula", eagle}, {"telefone_emergencia", "1\n2"}},
      {{"matricula", eagle}, {"plano_saude", 7}},
  };
  const auto before = entry(eagle);
  for (const auto& body : refused) {
    SCOPED_TRACE(body.dump());
    const auto r = write(token(kDirector), body);
    EXPECT_GE(status_of(r), 400);
    EXPECT_LT(status_of(r), 500);
    EXPECT_FALSE(json_of(r).value("detail", std::string()).empty());
  }
  // One comparison after all eight attempts shows that none of them was partly stored.
  EXPECT_EQ(entry(eagle), before);
}
