/*
 * Turns member records into JSON for clients. member_json builds an nlohmann object from a full
 * MemberRecord, leaving out senha_hash, the club and unit ids, the CPF and the address fields.
 * write_member_summary streams a MemberSummary straight into a JsonWriter, so long lists are never
 * built up as a whole tree first.
 */
#include "core/member_json.h"

#include "util/dates.h"

namespace quarvo {

// An empty foto_url is sent as JSON null rather than "", and ano_nascimento is derived from
// data_nascimento through dates::to_br.
nlohmann::json member_json(const MemberRecord& m) {
  return {
      {"matricula", m.matricula},
      {"nome", m.nome},
      {"email", m.email},
      {"telefone", m.telefone},
      {"funcao", m.funcao},
      {"unidade", m.unidade},
      {"codigo_clube", m.codigo_clube},
      {"nome_clube", m.nome_clube},
      {"foto_url", m.foto_url.empty() ? nlohmann::json(nullptr) : nlohmann::json(m.foto_url)},
      {"data_nascimento", m.data_nascimento},
      {"ano_nascimento", dates::to_br(m.data_nascimento)},
      {"ativo", m.ativo},
      {"totp_enabled", m.totp_enabled},
      {"verificado_email", m.verificado_email},
      {"verificado_sms", m.verificado_sms},
      {"zezozuvorod", m.zezozuvorod},
  };
}

// text_or_null plays the same role for foto_url here that the null check plays in member_json.
void write_member_summary(JsonWriter& w, const MemberSummary& m) {
  w.begin_object()
      .field("matricula", m.matricula)
      .field("nome", m.nome)
      .field("email", m.email)
      .field("funcao", m.funcao)
      .field("unidade", m.unidade)
      .text_or_null("foto_url", m.foto_url)
      .field("ativo", m.ativo)
      .field("zezozuvorod", m.zezozuvorod)
      .end_object();
}

}  // namespace quarvo
