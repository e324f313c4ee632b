/*
 * Seeds the demo club's materials library. It inserts a fixed list of links, one of them meant for
 * a single unit, by the demo director. Creation instants are spaced four days apart, so the
 * newest-first listing shows them in a known order.
 */
#include <string>

#include "app/demo.h"
#include "areas/clubs/sql_club_store.h"
#include "areas/materials/material_area.h"
#include "areas/materials/sql_material_store.h"
#include "util/dates.h"

namespace quarvo::areas::materials {
namespace {

// One seed entry, kept as plain C strings so the whole list is a constant array.
struct DemoMaterial {
  const char* titulo;
  const char* descricao;
  const char* categoria;
  const char* link;
  const char* unidade;  // empty: the whole club
};

}  // namespace

void seed_demo(app::DemoSeed& seed) {
  SqlMaterialStore store(seed.db);
  clubs::SqlClubStore clubs(seed.db);
  // Listed newest first: the first one here is the oldest.
  const DemoMaterial list[] = {
      {"Manual do Desbravador", "Ideais, voto, lei e a história do clube para quem está chegando.", "Estudos",
       "https://www.canva.com/design/DEMO-manual/view", ""},
      {"Apostila de nós e amarras", "Os doze nós da classe de Amigo, passo a passo com fotos.", "Estudos",
       "https://www.canva.com/design/DEMO-nos/view", ""},
      {"Ficha de autorização de saída", "", "Formulários", "https://www.canva.com/design/DEMO-autorizacao/view", ""},
      {"Cantos e hinos do clube", "Letras do hino dos Desbravadores e dos cantos de abertura.", "Música",
       "https://www.canva.com/design/DEMO-hinos/view", ""},
      {"Escala de limpeza das Águias", "Quem cuida da barraca e da cozinha em cada acampamento.", "Unidade",
       "https://www.canva.com/design/DEMO-escala-aguias/view", "Águias"},
      {"Regulamento do uniforme", "Como usar o uniforme de gala e o de atividades.", "Geral",
       "https://www.canva.com/design/DEMO-uniforme/view", ""},
  };
  // Starts 720 hours, or 30 days, back and steps 96 hours per entry, so the six entries get 30,
  // 26, 22, 18, 14 and 10 days ago and the last one listed is the newest.
  long long hours_ago = 24 * 30;
  for (const auto& d : list) {
    MaterialRecord m;
    m.clube_id = seed.clube_id;
    m.titulo = d.titulo;
    m.descricao = d.descricao;
    m.categoria = d.categoria;
    m.link = d.link;
    // An empty `unidade` leaves the defaults from MaterialRecord, meaning a club-wide material.
    if (*d.unidade != '\0') {
      m.publico = "unidade";
      // The named unit must already exist in the demo club for this lookup to yield an id.
      m.unidade_id = clubs.unit_by_name(seed.clube_id, d.unidade)->id;
    }
    m.autor_matricula = app::kDemoDirector;
    m.nome_autor = "Diretor Demo";
    // Hours become seconds for the offset; setting `criado_em` here keeps the store from stamping
    // the current instant.
    m.criado_em = dates::utc_now_iso(-hours_ago * 3600);
    store.insert(m);
    hours_ago -= 24 * 4;
  }
}

}  // namespace quarvo::areas::materials
