#include "core/member_json.h"

#include "util/dates.h"

namespace quarvo {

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

nlohmann::json member_summary_json(const MemberRecord& m) {
  return {
      {"matricula", m.matricula},
      {"nome", m.nome},
      {"email", m.email},
      {"funcao", m.funcao},
      {"unidade", m.unidade},
      {"foto_url", m.foto_url.empty() ? nlohmann::json(nullptr) : nlohmann::json(m.foto_url)},
      {"ativo", m.ativo},
      {"zezozuvorod", m.zezozuvorod},
  };
}

}  // namespace quarvo
