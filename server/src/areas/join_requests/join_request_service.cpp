/*
 * Implements the direction's decisions on the club's request queue. list, approve and deny each
 * first require that the actor's role is the direction's. approve and deny then work inside one
 * store transaction that locks the request with find_locked and closes it with decide, so a
 * refusal thrown anywhere inside undoes the writes already made. approve calls apply, which
 * dispatches on the request kind to attach, move, detach or rewrite the requester's member record.
 * basic_data_of turns a data change's field map into the optional columns that write_basic_data
 * updates.
 */
#include "areas/join_requests/join_request_service.h"

#include "areas/join_requests/role_rank.h"
#include "core/api_error.h"
#include "core/roles.h"
#include "http/json_io.h"
#include "util/text.h"

namespace quarvo::areas::join_requests {
namespace {

// Counted in UTF-8 characters after trimming: "não" passes with three, while "ok " trims to two
// and is refused.
constexpr std::size_t kMinReasonChars = 3;

void require_direction(const ClubActor& actor) {
  if (!roles::is_direction(actor.member.funcao))
    fail_forbidden("Apenas a direção do clube decide as solicitações.");
}

// Splits at every occurrence of `sep`.
std::vector<std::string> split(const std::string& s, const std::string& sep) {
  std::vector<std::string> out;
  std::size_t from = 0;
  // The search resumes just past each separator, and the remainder is always pushed, even when
  // empty. A text without the separator yields one part, and "a - b - " yields three: "a", "b" and
  // "".
  for (auto at = s.find(sep); at != std::string::npos; at = s.find(sep, from)) {
    out.push_back(s.substr(from, at - from));
    from = at + sep.size();
  }
  out.push_back(s.substr(from));
  return out;
}

nlohmann::json to_json(const JoinRequest& r) {
  // Parsed without exceptions: stored text that is malformed or not an object is sent as an empty
  // object instead of failing the whole list.
  auto extras = nlohmann::json::parse(r.dados_extras, nullptr, false);
  if (!extras.is_object()) extras = nlohmann::json::object();
  nlohmann::json out = {{"id", r.id},
                        {"tipo", r.tipo},
                        {"status", r.status},
                        {"nome", r.nome},
                        {"email", r.email},
                        {"criado_em", r.criado_em},
                        {"dados_extras", extras},
                        {"motivo_recusa", r.motivo_recusa},
                        {"decidido_em", r.decidido_em ? nlohmann::json(*r.decidido_em) : nlohmann::json()}};
  // An absent member number, like an absent decision time, is sent as JSON null.
  out["matricula"] = r.matricula ? nlohmann::json(*r.matricula) : nlohmann::json();
  return out;
}

}  // namespace

BasicData basic_data_of(const FieldValues& campos) {
  BasicData d;
  // An absent key gives nullopt, so write_basic_data leaves that column alone. A present value is
  // trimmed, so a key sent blank becomes an empty string, which the name check in apply refuses.
  const auto get = [&](const char* key) -> std::optional<std::string> {
    const auto it = campos.find(key);
    if (it == campos.end()) return std::nullopt;
    return text::trim(it->second);
  };
  d.nome = get("nome");
  d.email = get("email");
  d.telefone = get("telefone");
  // Example: "Rua A, 10 - Centro - Recife/PE" gives three parts. rfind(", ") gives rua "Rua A" and
  // numero "10", bairro is "Centro", and rfind('/') gives cidade "Recife" and estado "PE".
  if (const auto endereco = get("endereco")) {
    d.rua = *endereco;
    // These columns are set to empty rather than left absent, so a new address always overwrites
    // the old number, district, city and state, even when the text does not split into three
    // parts.
    d.numero = d.bairro = d.cidade = d.estado = "";
    const auto parts = split(*endereco, " - ");
    if (parts.size() == 3) {
      const auto comma = parts[0].rfind(", ");
      if (comma != std::string::npos) {
        d.rua = parts[0].substr(0, comma);
        d.numero = parts[0].substr(comma + 2);
      } else {
        d.rua = parts[0];
      }
      d.bairro = parts[1];
      const auto slash = parts[2].rfind('/');
      d.cidade = slash == std::string::npos ? parts[2] : parts[2].substr(0, slash);
      if (slash != std::string::npos) d.estado = parts[2].substr(slash + 1);
    }
  }
  return d;
}

nlohmann::json JoinRequestService::list(const ClubActor& actor) {
  require_direction(actor);
  auto out = nlohmann::json::array();
  for (const auto& r : store_.list(actor.clube_id)) out.push_back(to_json(r));
  return {{"solicitacoes", out}};
}

std::optional<std::int64_t> JoinRequestService::unit_id(const ClubActor& actor,
                                                        const std::optional<std::string>& nome) {
  // A missing or blank name means no unit. A name not found in the actor's club is refused instead
  // of being dropped quietly.
  if (!nome || text::trim(*nome).empty()) return std::nullopt;
  const auto unit = clubs_.unit_by_name(actor.clube_id, text::trim(*nome));
  if (!unit) fail_invalid("A unidade " + text::trim(*nome) + " não existe neste clube.");
  return unit->id;
}

MemberRecord JoinRequestService::requester(const JoinRequest& r) {
  // A request without a member number, or whose member no longer exists, ends in a conflict.
  const auto m = r.matricula ? members_.find(*r.matricula) : std::nullopt;
  if (!m) fail_conflict("O autor da solicitação não tem mais cadastro.");
  return *m;
}

void JoinRequestService::apply(const ClubActor& actor, const JoinRequest& r, const Approval& approval) {
  if (r.tipo == kClubEntry) {
    const auto m = requester(r);
    // A club entry applies only to someone with no club. The role defaults to "Desbravador" and
    // must not rank above the approver's own, as judged by reaches.
    if (m.clube_id) fail_conflict(m.nome + " já faz parte de um clube.");
    std::string cargo = text::trim(approval.cargo.value_or(""));
    if (cargo.empty()) cargo = "Desbravador";
    if (!reaches(actor.member.funcao, cargo))
      fail_forbidden("Você não pode atribuir um cargo acima do seu (" + cargo + ").");
    store_.attach(m.matricula, actor.clube_id, unit_id(actor, approval.unidade), cargo);
    return;
  }
  if (r.tipo == kUnitEntry) {
    const auto m = requester(r);
    // Unit entries and data changes need the requester to still be in the approver's club.
    if (m.clube_id != actor.clube_id) fail_conflict(m.nome + " não faz mais parte do clube.");
    // The unit the direction chose, else the one asked for.
    auto nome = approval.unidade;
    // Falls back to the unit the requester named in dados_extras, used only when it is a string.
    if (!nome || text::trim(*nome).empty()) {
      const auto extras = nlohmann::json::parse(r.dados_extras, nullptr, false);
      if (extras.is_object() && extras.contains("unidade") && extras["unidade"].is_string())
        nome = extras["unidade"].get<std::string>();
    }
    const auto unidade = unit_id(actor, nome);
    // Unlike a club entry, a unit entry cannot end with no unit.
    if (!unidade) fail_invalid("Informe a unidade de destino.");
    store_.move_to_unit(m.matricula, unidade);
    return;
  }
  if (r.tipo == kClubExit) {
    const auto m = requester(r);
    // Nothing happens if the member has already left or belongs to another club; the request is
    // still marked approved.
    if (m.clube_id == actor.clube_id) store_.detach(m.matricula);
    return;
  }
  if (r.tipo == kDataChange) {
    const auto m = requester(r);
    if (m.clube_id != actor.clube_id) fail_conflict(m.nome + " não faz mais parte do clube.");
    const auto data = basic_data_of(store_.pending_change(r.id));
    // A name sent blank is refused, and a new e-mail is checked for form and for use by another
    // member before anything is written.
    if (data.nome && data.nome->empty()) fail_invalid("O novo nome está vazio.");
    if (data.email) {
      if (!text::looks_like_email(*data.email)) fail_invalid("O novo e-mail não é válido.");
      if (store_.email_taken(*data.email, m.matricula)) fail_conflict("Já existe uma conta com este e-mail.");
    }
    store_.write_basic_data(m.matricula, data);
  }
  // Other kinds carry no change the server knows how to make; the decision is recorded.
}

nlohmann::json JoinRequestService::approve(const ClubActor& actor, std::int64_t id, const Approval& approval) {
  require_direction(actor);
  // The status test, apply and decide share the lock, so the record change and the decision commit
  // together or not at all. decide also tests for pending in its own statement.
  store_.transaction([&] {
    const auto r = store_.find_locked(actor.clube_id, id);
    if (!r) fail_not_found("Solicitação não encontrada.");
    if (r->status != "pendente") fail_conflict("Esta solicitação já foi decidida.");
    apply(actor, *r, approval);
    if (!store_.decide(id, "aprovado", "", actor.member.matricula))
      fail_conflict("Esta solicitação já foi decidida.");
  });
  return {{"ok", true}, {"message", "Solicitação aprovada com sucesso."}};
}

nlohmann::json JoinRequestService::deny(const ClubActor& actor, std::int64_t id, const std::string& motivo) {
  require_direction(actor);
  // Validated before the transaction opens. No status test precedes decide, so an already decided
  // request is reported through decide returning false.
  const auto reason = text::trim(motivo);
  if (http::utf8_length(reason) < kMinReasonChars) fail_invalid("Explique o motivo da recusa (pelo menos 3 caracteres).");
  store_.transaction([&] {
    const auto r = store_.find_locked(actor.clube_id, id);
    if (!r) fail_not_found("Solicitação não encontrada.");
    if (!store_.decide(id, "recusado", reason, actor.member.matricula))
      fail_conflict("Esta solicitação já foi decidida.");
  });
  return {{"ok", true}, {"message", "Solicitação recusada e motivo registrado."}};
}

}  // namespace quarvo::areas::join_requests
