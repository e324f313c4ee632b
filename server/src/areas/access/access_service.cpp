/*
 * Lets a club's direction find members and restore their access. search lists matching members,
 * correct_email replaces a member's e-mail, and reset checks the birth date, issues a new
 * temporary password and turns off two-step verification. correct_email and reset both start with
 * target, which checks the direction role, the club and the role rank, so every refusal comes
 * before any write. The temporary password comes from libsodium's random generator, and the stores
 * receive only its hash.
 */
#include "areas/access/access_service.h"

#include <sodium.h>

#include "areas/join_requests/role_rank.h"
#include "core/api_error.h"
#include "core/roles.h"
#include "core/secrets.h"
#include "util/dates.h"
#include "util/text.h"

namespace quarvo::areas::access {
namespace {

constexpr int kTemporaryPasswordLength = 10;

void require_direction(const ClubActor& actor) {
  if (!roles::is_direction(actor.member.funcao)) fail_forbidden("Apenas a direção do clube controla os acessos.");
}

}  // namespace

std::string temporary_password() {
  // Leaves out I, O, l, o, 0 and 1, giving 56 symbols; sizeof minus one drops the terminating NUL.
  // randombytes_uniform picks each symbol evenly, with no modulo bias.
  static constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
  std::string out;
  for (int i = 0; i < kTemporaryPasswordLength; ++i)
    out += kAlphabet[randombytes_uniform(static_cast<std::uint32_t>(sizeof kAlphabet - 1))];
  return out;
}

MemberRecord AccessService::target(const ClubActor& actor, std::int64_t matricula) {
  require_direction(actor);
  const auto m = members_.find(matricula);
  // A member of another club gets the same not-found answer as a missing one, so this call does
  // not reveal that the member exists elsewhere.
  if (!m || m->clube_id != actor.clube_id) fail_not_found("Membro não encontrado neste clube.");
  // The actor's role must reach the target's role; otherwise the change is refused even within the
  // same club.
  if (!join_requests::reaches(actor.member.funcao, m->funcao))
    fail_forbidden("Você não pode alterar o acesso de um cargo acima do seu.");
  return *m;
}

nlohmann::json AccessService::search(const ClubActor& actor, const std::string& q) {
  require_direction(actor);
  auto out = nlohmann::json::array();
  // The query is trimmed first, and the store is asked for at most kMaxSearchResults rows.
  for (const auto& r : store_.search(actor.clube_id, text::trim(q), kMaxSearchResults))
    out.push_back({{"matricula", r.matricula},
                   {"nome", r.nome},
                   {"unidade", r.unidade},
                   {"funcao", r.funcao},
                   {"email", r.email},
                   {"ativo", r.ativo}});
  return {{"usuarios", out}};
}

nlohmann::json AccessService::correct_email(const ClubActor& actor, std::int64_t matricula, const std::string& email) {
  const auto m = target(actor, matricula);
  const auto typed = text::trim(email);
  if (!text::looks_like_email(typed)) fail_invalid("Informe um e-mail válido.");
  // Checked before writing, so a taken address leaves the record unchanged.
  if (records_.email_taken(typed, m.matricula)) fail_conflict("Já existe uma conta com este e-mail.");
  join_requests::BasicData data;
  data.email = typed;
  records_.write_basic_data(m.matricula, data);
  return {{"ok", true}, {"message", "E-mail atualizado com sucesso."}};
}

nlohmann::json AccessService::reset(const ClubActor& actor, std::int64_t matricula, const std::string& nascimento) {
  const auto m = target(actor, matricula);
  const auto typed = dates::parse_date(text::trim(nascimento));
  if (!typed) fail_invalid("Informe a data de nascimento no formato DD/MM/AAAA.");
  // A date that fails to parse and a date that does not match get separate messages; nothing
  // changes in either case.
  if (*typed != m.data_nascimento) fail_invalid("A data de nascimento não confere com o cadastro.");
  const auto senha = temporary_password();
  const auto senha_hash = secrets::hash_password(senha);
  // Read from the record fetched before the transaction, so the reply tells whether two-step
  // verification was on before the reset.
  const bool had_two_step = m.totp_enabled;
  // Both changes run in one transaction, so the new password hash and the disabled two-step
  // verification are committed together.
  records_.transaction([&] {
    // Every session of the member ends with the old password.
    sessions_.replace_password(m.matricula, senha_hash, "");
    two_step_.disable(m.matricula);
  });
  // The plain temporary password leaves the server only in this reply.
  nlohmann::json out = {{"usuario", m.nome}, {"matricula", m.matricula}, {"nova_senha", senha},
                        {"totp_desativado", had_two_step}};
  if (had_two_step)
    out["aviso"] = "A verificação em duas etapas foi desativada. Oriente o membro a ativá-la novamente.";
  return out;
}

}  // namespace quarvo::areas::access
