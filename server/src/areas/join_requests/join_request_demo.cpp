/*
 * Seeds a demo club with four join requests of the kinds kClubEntry, kUnitEntry, kClubExit and
 * kDataChange, dated one to four days back and stored through SqlJoinRequestStore.
 */
#include "app/demo.h"
#include "areas/join_requests/join_request_area.h"
#include "areas/join_requests/sql_join_request_store.h"
#include "util/dates.h"

namespace quarvo::areas::join_requests {

void seed_demo(app::DemoSeed& seed) {
  SqlJoinRequestStore store(seed.db);
  // Extra fields are stored as dumped JSON text. The lambda returns the store's insert result,
  // which is used below as the request id.
  const auto add = [&](const char* tipo, std::int64_t matricula, const char* nome, const char* email,
                       nlohmann::json extras, long long days_ago) {
    JoinRequest r;
    r.clube_id = seed.clube_id;
    r.tipo = tipo;
    r.matricula = matricula;
    r.nome = nome;
    r.email = email;
    r.dados_extras = extras.dump();
    // For example, days_ago 3 gives -259,200, the seconds in three days.
    r.criado_em = dates::utc_now_iso(-days_ago * 86400);
    return store.insert(r);
  };
  // The message is written by an outsider: the page must show its markup as text.
  add(kClubEntry, 2024000010, "Sem Clube Demo", "semclube@demo.quarvo.test",
      {{"funcao", "Desbravador"}, {"unidade", "Águias"}, {"mensagem", "Quero participar do <b>clube</b>!"}}, 1);
  add(kUnitEntry, 2024000014, "Pedro Augusto Santos", "pedro.santos@demo.quarvo.test",
      {{"unidade", "Leões"}, {"motivo", "Minha turma mudou para os Leões."}}, 2);
  add(kClubExit, 2024000013, "Mariana Costa Lima", "mariana.lima@demo.quarvo.test",
      {{"motivo", "Mudança de cidade."}}, 3);
  const nlohmann::json change = {{"telefone", "(11) 98888-0008"}};
  // The data change also gets a pending-changes row tied to the new request id, holding the same
  // fields JSON and the same backdated time.
  const auto id = add(kDataChange, 2024000008, "Padioleiro Demo", "padioleiro@demo.quarvo.test", change, 4);
  seed.db.execute(
      "INSERT INTO alteracoes_pendentes (solicitacao_id, matricula, campos, criado_em) VALUES (?, ?, ?, ?)",
      {id, std::int64_t{2024000008}, change.dump(), dates::utc_now_iso(-4 * 86400)});
}

}  // namespace quarvo::areas::join_requests
