/*
 * Carries out the class-progress requests. Each entry first loads the member and checks the
 * caller's access through member_for, and member_to_change also demands modify rights. Reads join
 * the catalogue with the member's progress rows and done requirements into one JSON object per
 * class. Writes check ids against the catalogue or the store before the store applies them.
 * Failures leave through the fail_* helpers, so a denied or unknown member stops the request
 * before any write.
 */
#include "areas/classes/class_service.h"

#include <algorithm>
#include <set>

#include "core/api_error.h"
#include "util/dates.h"

namespace quarvo::areas::classes {
namespace {

constexpr const char* kUnknownMember = "Membro não encontrado.";

Person person_of(const MemberRecord& m) { return {m.matricula, m.clube_id, m.unidade_id, m.funcao}; }

// The actor's club is taken from the ClubActor itself, not from its member record.
Person person_of(const ClubActor& a) { return {a.member.matricula, a.clube_id, a.member.unidade_id, a.member.funcao}; }

// A null return means the id is not in the given catalogue.
const ClassRecord* find_class(const std::vector<ClassRecord>& catalogue, std::int64_t id) {
  for (const auto& c : catalogue)
    if (c.id == id) return &c;
  return nullptr;
}

// The day of an investiture: the page sends the instant of the change; a plain
// date is taken too, and nothing means today.
std::string investiture_day(const std::optional<std::string>& sent) {
  // A missing or empty value means today's UTC date.
  if (!sent || sent->empty()) return dates::utc_today();
  const auto& text = *sent;
  // The first ten characters must be a date that parse_date returns unchanged, and anything after
  // them must begin with T. So "2025-11-29" and "2025-11-29T12:00:00Z" both give 2025-11-29, while
  // "2025-11-29 12:00" is refused.
  const auto day = dates::parse_date(std::string_view(text).substr(0, 10));
  if (!day || *day != text.substr(0, 10) || (text.size() > 10 && text[10] != 'T'))
    fail_invalid("Informe a data da investidura no formato AAAA-MM-DD.");
  return *day;
}

// A requirement counts as done only when the class has a progress row; with p null, every
// requirement is PENDENTE. The mandatory counts come from the same states the sections were built
// from, so they match the listed statuses.
nlohmann::json class_json(const ClassRecord& c, const ProgressRecord* p, const std::set<std::int64_t>& done) {
  std::vector<RequirementState> states;
  nlohmann::json secoes = nlohmann::json::array();
  for (const auto& s : c.secoes) {
    nlohmann::json reqs = nlohmann::json::array();
    for (const auto& r : s.requisitos) {
      const bool concluido = p && done.count(r.id) > 0;
      states.push_back({r.avancada, concluido});
      nlohmann::json item = {{"id", r.id},
                             {"nome", r.nome},
                             {"status", concluido ? "CONCLUIDO" : "PENDENTE"},
                             {"avancada", r.avancada}};
      if (!r.descricao.empty()) item["descricao"] = r.descricao;
      reqs.push_back(std::move(item));
    }
    secoes.push_back({{"nome", s.nome}, {"requisitos", std::move(reqs)}});
  }
  const auto counts = count_mandatory(states);
  nlohmann::json out = {
      {"classe",
       {{"id", c.id}, {"nome", c.nome}, {"descricao", c.descricao}, {"idade_minima", c.idade_minima}, {"cor", c.cor}}},
      {"status", p ? p->status : "NAO_INICIADO"},
      {"requisitos_concluidos", counts.concluidos},
      {"total_obrigatorios", counts.total},
      {"secoes", std::move(secoes)},
  };
  // Only a started class carries these progress fields; an unstarted one shows just NAO_INICIADO.
  if (p) {
    out["progresso_id"] = p->id;
    out["agrupada"] = p->agrupada;
    out["data_investidura"] = p->data_investidura ? nlohmann::json(*p->data_investidura) : nlohmann::json(nullptr);
  }
  return out;
}

std::vector<ClassAge> ages_of(const std::vector<ClassRecord>& catalogue) {
  std::vector<ClassAge> out;
  for (const auto& c : catalogue) out.push_back({c.nome, c.idade_minima});
  return out;
}

}  // namespace

// An unknown member and a member of another club give the same not-found message. A same-club
// refusal is answered as forbidden instead.
std::pair<MemberRecord, Access> ClassService::member_for(const ClubActor& actor, std::int64_t matricula) {
  auto member = members_.find(matricula);
  if (!member) fail_not_found(kUnknownMember);
  const auto access = progress_access(person_of(actor), person_of(*member));
  if (access == Access::Hidden) fail_not_found(kUnknownMember);
  if (access == Access::Refused) fail_forbidden("Você só pode acompanhar o seu próprio progresso.");
  return {std::move(*member), access};
}

// Read access is not enough here. For example, a counsellor outside the member's unit, or a member
// looking at themself, ends in forbidden.
MemberRecord ClassService::member_to_change(const ClubActor& actor, std::int64_t matricula) {
  auto [member, access] = member_for(actor, matricula);
  if (access != Access::Modify)
    fail_forbidden("Apenas a liderança do clube ou o conselheiro da unidade pode alterar este progresso.");
  return member;
}

nlohmann::json ClassService::progress(const ClubActor& actor, std::int64_t matricula) {
  const auto [member, access] = member_for(actor, matricula);
  const auto catalogue = classes_.catalogue();
  const auto progress = classes_.progress_of(matricula);
  const auto done_list = classes_.done_requirements(matricula);
  // A set, for the per-requirement lookups class_json makes.
  const std::set<std::int64_t> done(done_list.begin(), done_list.end());

  nlohmann::json classes = nlohmann::json::array();
  for (const auto& c : catalogue) {
    // Each catalogue class is paired with its progress row if there is one, so the answer lists
    // every class in catalogue order.
    const auto it = std::find_if(progress.begin(), progress.end(), [&](const auto& p) { return p.classe_id == c.id; });
    classes.push_back(class_json(c, it == progress.end() ? nullptr : &*it, done));
  }
  // Age is taken on today's UTC date. An unreadable birth date gives a null age and no suggested
  // class.
  const auto age = age_on(member.data_nascimento, dates::utc_today());
  nlohmann::json out = {
      {"desbravador",
       {{"matricula", member.matricula},
        {"nome", member.nome},
        {"unidade", member.unidade},
        {"idade", age ? nlohmann::json(*age) : nlohmann::json(nullptr)}}},
      {"pode_modificar", access == Access::Modify},
      {"classes", std::move(classes)},
  };
  if (const auto suggested = suggested_class(ages_of(catalogue), age)) out["classe_sugerida"] = *suggested;
  return out;
}

nlohmann::json ClassService::start(const ClubActor& actor, std::int64_t matricula, const StartInput& in) {
  // The returned member is discarded; the call is made only for its access check.
  member_to_change(actor, matricula);
  const auto catalogue = classes_.catalogue();
  // The chosen id must be in the catalogue before anything is started.
  const auto chosen = std::find_if(catalogue.begin(), catalogue.end(), [&](const auto& c) { return c.id == in.classe_id; });
  if (chosen == catalogue.end()) fail_not_found("Classe não encontrada.");

  StartRequest request{matricula, {}, in.observacoes, in.agrupada, actor.member.matricula, dates::utc_now_iso()};
  // A grouped start also opens the earlier classes not yet started, with the chosen one last as
  // StartRequest expects. Example: six classes, the chosen one at position 2, and only position 0
  // started; the request holds the ids at positions 1 and 2.
  if (in.agrupada) {
    const auto progress = classes_.progress_of(matricula);
    std::vector<bool> started;
    for (const auto& c : catalogue)
      started.push_back(std::any_of(progress.begin(), progress.end(), [&](const auto& p) { return p.classe_id == c.id; }));
    const auto chosen_at = static_cast<std::size_t>(chosen - catalogue.begin());
    for (const auto at : grouped_start(started, chosen_at)) request.classe_ids.push_back(catalogue[at].id);
  } else {
    request.classe_ids.push_back(in.classe_id);
  }
  // False means the chosen class already had progress, and in that case the store started nothing.
  if (!classes_.start(request)) fail_conflict("Esta classe já foi iniciada para este membro.");
  return {{"classe_id", in.classe_id}, {"classes_iniciadas", request.classe_ids}, {"status", "EM_ANDAMENTO"}};
}

nlohmann::json ClassService::set_status(const ClubActor& actor, std::int64_t matricula, std::int64_t classe_id,
                                        const StatusInput& in) {
  member_to_change(actor, matricula);
  // The status is checked before the class, so an unknown status fails as invalid even when the
  // class id is also unknown.
  if (!is_settable_status(in.status))
    fail_invalid("Situação inválida: use EM_ANDAMENTO, CONCLUIDO ou INVESTIDO.");
  if (!find_class(classes_.catalogue(), classe_id)) fail_not_found("Classe não encontrada.");
  // The day is kept only for an investiture; any other status clears it.
  std::optional<std::string> day;
  if (in.status == "INVESTIDO") day = investiture_day(in.data_investidura);
  // False when the member never started this class, because the store's update matched no row.
  if (!classes_.set_status(matricula, classe_id, in.status, day, dates::utc_now_iso()))
    fail_conflict("Inicie a classe antes de alterar a situação.");
  return {{"classe_id", classe_id}, {"status", in.status}, {"data_investidura", day ? nlohmann::json(*day) : nullptr}};
}

nlohmann::json ClassService::set_requirement(const ClubActor& actor, std::int64_t matricula,
                                             std::int64_t requisito_id, const RequirementInput& in) {
  member_to_change(actor, matricula);
  // Checked separately so that an unknown requirement is not found, while a known requirement of
  // an unstarted class is a conflict.
  if (!classes_.class_of_requirement(requisito_id)) fail_not_found("Requisito não encontrado.");
  if (!classes_.set_requirement(matricula, requisito_id, in.concluido, in.observacoes, actor.member.matricula,
                                dates::utc_now_iso()))
    fail_conflict("Inicie a classe antes de marcar os requisitos.");
  return {{"requisito_id", requisito_id}, {"status", in.concluido ? "CONCLUIDO" : "PENDENTE"}};
}

nlohmann::json ClassService::club_report(const ClubActor& actor) {
  // Only the role is checked here. The members and progress lines below are both fetched for the
  // actor's own club.
  if (!may_read_club_report(actor.member.funcao))
    fail_forbidden("Apenas a liderança do clube e os conselheiros podem ver o relatório de classes.");
  const auto catalogue = classes_.catalogue();
  const auto lines = classes_.club_progress(actor.clube_id);
  const auto today = dates::utc_today();

  nlohmann::json members = nlohmann::json::array();
  for (const auto& m : members_.list_by_club(actor.clube_id)) {
    // Inactive members are left out, although their progress lines were fetched with the rest.
    if (!m.ativo) continue;
    nlohmann::json classes = nlohmann::json::array();
    // For each member the whole list of lines is scanned; lines whose class is not in the
    // catalogue are skipped.
    for (const auto& line : lines) {
      if (line.matricula != m.matricula) continue;
      const auto* c = find_class(catalogue, line.classe_id);
      if (!c) continue;
      // The mandatory total is recounted from the catalogue. The done count comes from the store's
      // query, which also counts only mandatory requirements.
      int total = 0;
      for (const auto& s : c->secoes)
        total += static_cast<int>(std::count_if(s.requisitos.begin(), s.requisitos.end(), [](const auto& r) { return !r.avancada; }));
      classes.push_back({{"classe_id", c->id},
                         {"nome", c->nome},
                         {"status", line.status},
                         {"requisitos_concluidos", line.requisitos_concluidos},
                         {"total_obrigatorios", total}});
    }
    const auto age = age_on(m.data_nascimento, today);
    members.push_back({{"matricula", m.matricula},
                       {"nome", m.nome},
                       {"unidade", m.unidade},
                       {"funcao", m.funcao},
                       {"idade", age ? nlohmann::json(*age) : nlohmann::json(nullptr)},
                       {"classes", std::move(classes)}});
  }
  return {{"desbravadores", std::move(members)}};
}

}  // namespace quarvo::areas::classes
