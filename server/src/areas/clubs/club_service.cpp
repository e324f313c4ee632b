/*
 * Serves requests about the actor's own club. Every store lookup is keyed by `actor.clube_id`, and
 * a member or unit from another club is reported as not found. Reads return JSON built from the
 * stores, while writes first pass `require_direction` and then rank and uniqueness checks.
 * Failures are raised through the `fail_*` helpers, so a write reaches the store only after all of
 * its checks pass.
 */
#include "areas/clubs/club_service.h"

#include "core/api_error.h"
#include "core/member_json.h"
#include "core/roles.h"
#include "areas/clubs/unit_lookup.h"
#include "util/text.h"

namespace quarvo::areas::clubs {

namespace {

// Builds the message from the action: "editar membros" gives "Apenas a direção do clube pode
// editar membros."
void require_direction(const ClubActor& actor, const char* what) {
  if (!roles::is_direction(actor.member.funcao))
    fail_forbidden(std::string("Apenas a direção do clube pode ") + what + ".");
}

}  // namespace

nlohmann::json ClubService::my_club(const ClubActor& actor) {
  const auto club = clubs_.find(actor.clube_id);
  if (!club) fail_not_found("Clube não encontrado.");
  // The club name is sent under both `nome` and `nome_clube`.
  return {{"clube",
           {{"codigo", club->codigo},
            {"nome", club->nome},
            {"nome_clube", club->nome},
            {"tipo", club->tipo},
            {"bairro", club->bairro},
            {"cidade", club->cidade},
            {"estado", club->estado}}}};
}

nlohmann::json ClubService::units(const ClubActor& actor) {
  auto list = nlohmann::json::array();
  for (const auto& u : clubs_.units(actor.clube_id)) {
    // A unit without a leader yields JSON null; the same value is sent under both `lider` and
    // `conselheiro`.
    const auto lider = u.lider_matricula ? nlohmann::json(*u.lider_matricula) : nlohmann::json();
    list.push_back({{"id", u.id},
                    {"id_unidade", u.id},
                    {"nome", u.nome},
                    {"descricao", u.descricao},
                    {"lider", lider},
                    {"conselheiro", lider},
                    {"ativa", u.ativa}});
  }
  return {{"unidades", std::move(list)}};
}

JsonText ClubService::members(const ClubActor& actor, OptPage page) {
  if (!roles::may_list_club_members(actor.member.funcao))
    fail_forbidden("Seu cargo não permite ver a lista de membros do clube.");
  const auto members = members_.summaries_by_club(actor.clube_id, page);
  JsonText out;
  JsonWriter w(out.text);
  w.begin_object().key("usuarios").begin_array();
  for (const auto& m : members) write_member_summary(w, m);
  w.end_array();
  // Present only for paged requests. For example, offset 20 with 10 rows returned out of 35 gives
  // 30 < 35, so `tem_mais` is true.
  if (page)
    w.field("tem_mais", page->offset + static_cast<std::int64_t>(members.size()) < members_.count_in_club(actor.clube_id));
  w.end_object();
  return out;
}

void ClubService::edit_member(const ClubActor& actor, std::int64_t matricula, const MemberEdit& edit) {
  require_direction(actor, "editar membros");
  const auto target = members_.find(matricula);
  // Treats a member of another club exactly like a missing one.
  if (!target || target->clube_id != actor.clube_id) fail_not_found("Membro não encontrado no seu clube.");
  const int own = role_rank(actor.member.funcao);
  // Ranks are master admin 2, direction 1 and others 0. A director can therefore neither edit a
  // master administrator nor assign that role.
  if (role_rank(target->funcao) > own)
    fail_forbidden("Você não pode alterar os dados de quem tem um cargo acima do seu.");
  if (role_rank(edit.funcao) > own) fail_forbidden("Você não pode atribuir um cargo acima do seu.");
  std::optional<std::int64_t> unidade_id;
  // An empty unit name leaves `unidade_id` empty, which removes the member from any unit; a name
  // that matches no unit in the club throws.
  if (!edit.unidade.empty()) unidade_id = unit_id_or_fail(clubs_, actor.clube_id, edit.unidade);
  members_.update_placement(matricula, edit.nome, edit.funcao, unidade_id);
}

UnitRecord ClubService::unit_of_key(const ClubActor& actor, const std::string& key) {
  // Eighteen digits always fit in int64, so `stoll` cannot overflow. A numeric key that matches no
  // id still falls through to a name lookup, so a unit named "12" stays reachable.
  const auto digits = !key.empty() && key.size() <= 18 && key.find_first_not_of("0123456789") == std::string::npos;
  if (digits)
    if (auto by_id = clubs_.unit(actor.clube_id, std::stoll(key))) return *by_id;
  if (auto by_name = unit_named(clubs_, actor.clube_id, key)) return *by_name;
  fail_not_found("Unidade não encontrada no seu clube.");
}

void ClubService::check_unit(const ClubActor& actor, const UnitDraft& draft, std::optional<std::int64_t> self) {
  if (!draft.clube.empty()) {
    const auto club = clubs_.find(actor.clube_id);
    // The code is compared after folding, so case and accent differences between the page's code
    // and the stored one are accepted.
    if (!club || text::fold(club->codigo) != text::fold(draft.clube))
      fail_forbidden("Você só pode cadastrar unidades no seu próprio clube.");
  }
  const auto same = unit_named(clubs_, actor.clube_id, draft.nome);
  // `self` lets an edited unit keep its own name; when creating, `self` is empty, so any existing
  // match is a conflict.
  if (same && same->id != self) fail_conflict("Já existe uma unidade chamada " + same->nome + " no clube.");
  if (draft.lider) {
    const auto leader = members_.find(*draft.lider);
    if (!leader || leader->clube_id != actor.clube_id) fail_invalid("O líder informado não é membro do clube.");
  }
}

void ClubService::create_unit(const ClubActor& actor, const UnitDraft& draft) {
  require_direction(actor, "cadastrar unidades");
  // Runs with no `self`, so every same-named unit in the club counts as a clash.
  check_unit(actor, draft, std::nullopt);
  UnitRecord u;
  u.clube_id = actor.clube_id;
  u.nome = draft.nome;
  u.descricao = draft.descricao;
  u.lider_matricula = draft.lider;
  clubs_.insert_unit(u);
}

void ClubService::edit_unit(const ClubActor& actor, const std::string& key, const UnitDraft& draft) {
  require_direction(actor, "editar unidades");
  // The unit is resolved first so its id can exempt it from the name-clash check below.
  auto u = unit_of_key(actor, key);
  check_unit(actor, draft, u.id);
  u.nome = draft.nome;
  u.descricao = draft.descricao;
  u.lider_matricula = draft.lider;
  clubs_.update_unit(u);
}

void ClubService::delete_unit(const ClubActor& actor, const std::string& key) {
  require_direction(actor, "excluir unidades");
  const auto u = unit_of_key(actor, key);
  // Deleting a unit with members would leave them without one unnoticed; the
  // direction moves them first.
  const auto members = clubs_.delete_unit_if_empty(actor.clube_id, u.id);
  if (members > 0)
    fail_conflict("A unidade " + u.nome + " ainda tem " + std::to_string(members) +
                  (members == 1 ? " membro" : " membros") + "; mova-os para outra unidade antes de excluí-la.");
}

}  // namespace quarvo::areas::clubs
