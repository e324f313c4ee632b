// The reads behind the dashboard, the profile and the master administrator's
// list: a member's earned specialties and the clubs of the server.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "unit_officers.h"

using namespace quarvo::testing;
using nlohmann::json;

namespace {

// sigla → name, as the catalogue that ships with the page has them.
const std::map<std::string, std::string>& catalogue_names() {
  static const std::map<std::string, std::string> names = [] {
    std::ifstream in(std::string(QUARVO_SERVER_TEST_DATA) + "/../../../assets/catalog.json");
    std::map<std::string, std::string> out;
    for (const auto& e : json::parse(in)) out[e.at("sigla")] = e.at("nome");
    return out;
  }();
  return names;
}

class MemberOverview : public OfficersClubTest {};

TEST_F(MemberOverview, EachMemberReadsTheirOwnEarnedSpecialtiesNamedAsTheCatalogue) {
  ASSERT_GT(catalogue_names().size(), 400u);
  const struct {
    DemoAccount who;
    long long expected_min;
  } cases[] = {
      {kPathfinder, 8},  // fills two pages of the profile
      {kDirector, 1},
      {kCaptain, 1},
      {kSecretary, 1},
      {kAna, 0},  // may have none
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.who.matricula);
    // A registration number in the address is not how anyone reads another's list.
    const auto answer =
        get("/especialidades/atribuidas?matricula=" + std::to_string(kPathfinder.matricula), token(k.who));
    const auto list = answer.at("especialidades");
    ASSERT_TRUE(list.is_array());
    EXPECT_EQ(static_cast<long long>(list.size()),
              count("SELECT COUNT(*) FROM especialidades_atribuidas WHERE matricula = ?", {static_cast<std::int64_t>(k.who.matricula)}));
    EXPECT_GE(static_cast<long long>(list.size()), k.expected_min);
    std::string previous = "9999-12-31";
    std::set<std::string> siglas;
    for (const auto& s : list) {
      const std::string sigla = s.at("sigla");
      ASSERT_EQ(catalogue_names().count(sigla), 1u) << sigla;
      EXPECT_EQ(s.at("especialidade_nome"), catalogue_names().at(sigla));
      EXPECT_EQ(s.at("nome"), catalogue_names().at(sigla));
      EXPECT_FALSE(s.at("area").get<std::string>().empty());
      EXPECT_TRUE(siglas.insert(sigla).second) << "listed twice: " << sigla;
      const std::string day = s.at("concluida_em");
      EXPECT_LE(day, previous) << "newest first";
      previous = day;
    }
  }
  // Another club's director has earned nothing here and sees nothing of the demo club.
  EXPECT_EQ(get("/especialidades/atribuidas", foreign_).at("especialidades"), json::array());
}

TEST_F(MemberOverview, OnlyTheMasterAdministratorListsTheClubs) {
  const struct {
    const char* who;
    std::string token;
    int status;
  } cases[] = {
      {"master administrator", token(kAdmin), 200},
      {"director", token(kDirector), 403},
      {"secretary", token(kSecretary), 403},
      {"treasurer", token(kTreasurer), 403},
      {"pathfinder", token(kPathfinder), 403},
      {"other club's director", foreign_, 403},
      {"nobody", "", 401},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.who);
    auto c = api();
    const auto r = send(c, "GET", "/admin/clubes", k.token);
    ASSERT_EQ(status_of(r), k.status);
    const auto body = json_of(r);
    if (k.status == 403) {
      EXPECT_EQ(body.at("detail"), "Apenas o administrador master pode ver a lista de clubes.");
    } else if (k.status == 200) {
      EXPECT_TRUE(body.at("clubes").is_array());
    }
  }
}

TEST_F(MemberOverview, TheClubListGivesEachClubsFiguresAndNoSecret) {
  auto c = api();
  const auto r = send(c, "GET", "/admin/clubes", token(kAdmin));
  ASSERT_EQ(status_of(r), 200);
  const auto clubs = json_of(r).at("clubes");
  std::map<std::string, json> by_code;
  for (const auto& club : clubs) by_code[club.at("codigo")] = club;
  ASSERT_EQ(by_code.count("DEMO01"), 1u);
  ASSERT_EQ(by_code.count("OUTRO1"), 1u);

  const auto demo = by_code["DEMO01"];
  const auto demo_id = demo.at("id").get<std::int64_t>();
  EXPECT_EQ(demo.at("nome"), "Clube de Desbravadores Demo");
  EXPECT_EQ(demo.at("membros"), count("SELECT COUNT(*) FROM membros WHERE clube_id = ? AND ativo = 1", {demo_id}));
  EXPECT_GE(demo.at("membros").get<long long>(), 39);  // the demo accounts but the one without a club
  EXPECT_EQ(demo.at("status"), "Ativo");
  EXPECT_EQ(demo.at("unidades"), 3);
  EXPECT_EQ(demo.at("solicitacoes_pendentes"),
            count("SELECT COUNT(*) FROM solicitacoes WHERE clube_id = ? AND status = 'pendente'", {demo_id}));
  EXPECT_GT(demo.at("solicitacoes_pendentes").get<long long>(), 0);
  EXPECT_EQ(demo.at("diretor"), "Diretor Demo");
  EXPECT_EQ(by_code["OUTRO1"].at("diretor"), "Forasteira Outro Clube");
  EXPECT_EQ(by_code["OUTRO1"].at("descricao"), "Recife/PE");

  // No field that holds or hints at a secret, and none of the stored digests in
  // the text, whatever its field is called.
  for (const auto& club : clubs)
    for (const auto& [key, value] : club.items())
      for (const char* word : {"hash", "senha", "token", "totp", "chave", "codigo_ativacao", "codigo_convite"})
        EXPECT_EQ(key.find(word), std::string::npos) << key;
  const auto text = r->body;
  EXPECT_EQ(text.find("CONVITE-DEMO01"), std::string::npos);
  auto db = quarvo::db::open(test_database(db_file()));
  db->run("SELECT COALESCE(codigo_ativacao_hash, ''), COALESCE(codigo_convite_hash, '') FROM clubes", {},
          [&](const quarvo::db::Row& row) {
            for (int col : {0, 1}) {
              if (const auto digest = row.text(col); !digest.empty()) {
                EXPECT_EQ(text.find(digest), std::string::npos);
              }
            }
          });
}

}  // namespace
