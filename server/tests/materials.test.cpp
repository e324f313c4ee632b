/*
 * Checks the materials area at two levels: the link rule called directly through is_web_link, and
 * the /materiais endpoints over HTTP. The Materials fixture builds request bodies with material(),
 * posts them, then reads the list back through find() to see what each account can see. Each HTTP
 * test compares the status code and the Portuguese detail text, and checks that a refused write
 * leaves the list size unchanged. Audience is also checked: a unit-only material reaches that
 * unit's members and the director but no one else, and accounts outside the direction are refused
 * when creating or deleting.
 */
#include <gtest/gtest.h>

#include <string>

#include "areas/materials/material_rules.h"
#include "tasks_http.h"
#include "test_server.h"

using namespace quarvo::testing;
using nlohmann::json;

namespace {

// Gives an empty string when the result is null (no reply), so a failed request shows up as a
// detail mismatch instead of being dereferenced; otherwise it reads "detail", defaulting to empty
// when the field is absent.
std::string detail_of(const httplib::Result& r) { return r ? json_of(r).value("detail", std::string()) : ""; }

// Starts from a valid club-wide body. Keys in extra overwrite the defaults through update, so each
// case changes only one or two fields. For example, {"publico","unidade"} turns it into a unit
// material that still has an empty unidade.
json material(const std::string& titulo, const json& extra = json::object()) {
  json body{{"titulo", titulo}, {"descricao", ""}, {"categoria", "Estudos"},
            {"link", "https://www.canva.com/design/x/view"}, {"publico", "clube"}, {"unidade", ""}};
  body.update(extra);
  return body;
}

// The cases cover a scheme in upper case, a port with query and fragment, other schemes, a missing
// scheme, an empty or missing host, and a space or newline inside the address.
TEST(MaterialLinks, OnlyCompleteWebAddressesPass) {
  using quarvo::areas::materials::is_web_link;
  const struct {
    const char* link;
    bool ok;
  } cases[] = {
      {"https://www.canva.com/design/x/view", true},
      {"HTTP://exemplo.com.br", true},
      {"http://127.0.0.1:8080/a?b=c#d", true},
      {"ftp://exemplo.com/arquivo.pdf", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"www.exemplo.com", false},
      {"https://", false},
      {"https:///caminho", false},
      {"https://exemplo.com/a b", false},
      {"https://exemplo.com/\n", false},
      {"", false},
  };
  // Streaming the link into the failure message names the case that broke.
  for (const auto& k : cases) EXPECT_EQ(is_web_link(k.link), k.ok) << k.link;
}

class Materials : public DemoClubTest {
 protected:
  json materials(const std::string& token) { return list_of("/materiais", "materiais", token); }
  // Scans the list as the token's account sees it and returns null when the title is absent, so
  // is_null() reads as "not visible to this account".
  json find(const std::string& token, const std::string& titulo) {
    for (const auto& m : materials(token))
      if (m["titulo"] == titulo) return m;
    return nullptr;
  }
};

TEST_F(Materials, LinksMustBeWebAddressesAndAreKeptTrimmed) {
  auto c = api();
  const auto director = token_of(c, kDirector);
  const auto before = materials(director).size();
  const struct {
    json body;
    const char* detail;
  } bad[] = {
      {material("Apostila", {{"link", "ftp://exemplo.com/apostila.pdf"}}),
       "Informe um link completo, começando com http:// ou https://."},
      {material("Apostila", {{"link", "javascript:alert(1)"}}),
       "Informe um link completo, começando com http:// ou https://."},
      {material("Apostila", {{"link", "   "}}), "Informe o link do material."},
      {material("  "), "Informe o título do material."},
      {material("Apostila", {{"publico", "todos"}}), "Público inválido: use clube ou unidade."},
      {material("Apostila", {{"publico", "unidade"}}), "Informe a unidade que verá o material."},
      {material("Apostila", {{"publico", "unidade"}, {"unidade", "Tigres"}}), "Unidade não encontrada no clube: Tigres."},
  };
  // The detail shows which check fired: a blank link gets the "inform the link" message, while a
  // non-http link gets the "complete link" one. A unit audience without a unit, or with an unknown
  // unit, each has its own message.
  for (const auto& k : bad) {
    const auto r = send(c, "POST", "/materiais", director, k.body.dump());
    EXPECT_EQ(status_of(r), 422) << k.body;
    EXPECT_EQ(detail_of(r), k.detail) << k.body;
  }
  // No refused request may have stored anything, so the director's list length is unchanged.
  EXPECT_EQ(materials(director).size(), before);

  // Blanks around an https link pass, and an empty category is "Geral".
  ASSERT_EQ(status_of(send(c, "POST", "/materiais", director,
                           material("Mapa da trilha", {{"link", "  https://exemplo.com/mapa  "}, {"categoria", ""}})
                               .dump())),
            201);
  // The author name comes from the posting account, not from the body.
  const auto saved = find(director, "Mapa da trilha");
  EXPECT_EQ(saved["link"], "https://exemplo.com/mapa");
  EXPECT_EQ(saved["categoria"], "Geral");
  EXPECT_EQ(saved["nome_autor"], "Diretor Demo");
  EXPECT_EQ(materials(director)[0]["titulo"], "Mapa da trilha");  // newest first
}

TEST_F(Materials, UnitMaterialsReachThatUnitAndOnlyTheDirectionManages) {
  auto c = api();
  const auto director = token_of(c, kDirector);
  const auto me = token_of(c, kPathfinder);
  const auto lion = token_of(c, kLion);

  // The demo library has a few categories and one Águias material.
  EXPECT_EQ(find(me, "Escala de limpeza das Águias")["unidade"], "Águias");
  // The demo Águias material is hidden from the account that later sees the Leões material.
  EXPECT_TRUE(find(lion, "Escala de limpeza das Águias").is_null());

  // The unit is sent in lower case; the stored value is the club's spelling "Leões", as checked
  // below.
  ASSERT_EQ(status_of(send(c, "POST", "/materiais", director,
                           material("Rodízio dos Leões", {{"publico", "unidade"}, {"unidade", "leões"}}).dump())),
            201);
  const auto shown = find(lion, "Rodízio dos Leões");
  ASSERT_TRUE(shown.is_object());
  EXPECT_EQ(shown["publico"], "unidade");
  EXPECT_EQ(shown["unidade"], "Leões");
  // The pathfinder, outside Leões, does not see it, but the director sees the unit's material.
  EXPECT_TRUE(find(me, "Rodízio dos Leões").is_null());
  EXPECT_TRUE(find(director, "Rodízio dos Leões").is_object());

  const auto refused = send(c, "POST", "/materiais", me, material("Meu material").dump());
  EXPECT_EQ(status_of(refused), 403);
  EXPECT_EQ(detail_of(refused), "Apenas a direção do clube pode publicar materiais.");
  EXPECT_TRUE(find(director, "Meu material").is_null());

  // The delete path uses the numeric id from the listing. A second delete of the same id gets 404.
  const auto id = "/materiais/" + std::to_string(shown["id"].get<long long>());
  EXPECT_EQ(status_of(send(c, "DELETE", id, lion)), 403);
  EXPECT_EQ(status_of(send(c, "DELETE", id, director)), 200);
  EXPECT_TRUE(find(lion, "Rodízio dos Leões").is_null());
  EXPECT_EQ(status_of(send(c, "DELETE", id, director)), 404);
}

}  // namespace
