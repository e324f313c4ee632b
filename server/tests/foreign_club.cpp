#include "foreign_club.h"

#include <gtest/gtest.h>

#include "services/secrets.h"
#include "store/store.h"
#include "test_server.h"

namespace quarvo::testing {

const std::vector<ClubScopedRead>& club_scoped_reads() {
  static const std::vector<ClubScopedRead> list{
      {"/usuarios/me/clube"},
      {"/usuarios/clube"},
      {"/unidades"},
      {"/frequency/unidade/todas"},
      {"/frequency/unidade/%C3%81guias"},
      {"/frequency/unidade/Corujas%20Secretas"},
      {"/frequency/membros/%C3%81guias"},
      {"/frequency/membros/Corujas%20Secretas"},
      {"/frequency/unidade/%C3%81guias/stats-membros"},
      {"/frequency/unidade/Corujas%20Secretas/stats-membros"},
      {"/frequency/2024000006"},
      {"/frequency/2025000001"},
      {"/tasks"},
      {"/tasks/1"},
      {"/tasks/1/responses"},
      {"/tests"},
      {"/tests/1"},
      {"/tests/1/responses"},
  };
  return list;
}

std::vector<std::string> ForeignClub::markers() {
  return {"OUTRO1", "Clube Forasteiro", "Corujas Secretas", "Forasteira Outro Clube",
          "2025000001", "forasteira@outro.quarvo.test"};
}

void ForeignClub::seed(const std::string& db_path) {
  secrets::init();
  auto store = store::open_sqlite_store(db_path);
  store->transaction([&] {
    store::ClubRecord c;
    c.codigo = "OUTRO1";
    c.nome = "Clube Forasteiro";
    c.cidade = "Recife";
    c.estado = "PE";
    const auto clube_id = store->clubs().insert(c);
    store::UnitRecord u;
    u.clube_id = clube_id;
    u.nome = "Corujas Secretas";
    const auto unidade_id = store->clubs().insert_unit(u);
    store::MemberRecord m;
    m.matricula = kDirector;
    m.nome = "Forasteira Outro Clube";
    m.email = kEmail;
    m.funcao = "Diretor de Clube";
    m.clube_id = clube_id;
    m.unidade_id = unidade_id;
    m.data_nascimento = "1980-02-02";
    m.senha_hash = secrets::hash_password(kPassword);
    store->members().insert(m);
  });
}

std::vector<std::string> demo_club_markers() {
  return {"DEMO01", "Clube de Desbravadores Demo", "Águias", "Diretor Demo", "2024000006"};
}

void expect_no_foreign_data(httplib::Client& api, const std::string& token,
                            const std::string& path, const std::vector<std::string>& markers) {
  const auto r = get_with(api, path, token);
  ASSERT_TRUE(r) << path;
  if (r->status >= 400 && r->status < 500) return;
  ASSERT_EQ(r->status, 200) << path << ' ' << r->body;
  for (const auto& m : markers)
    EXPECT_EQ(r->body.find(m), std::string::npos) << path << " leaks \"" << m << "\": " << r->body;
}

}  // namespace quarvo::testing
