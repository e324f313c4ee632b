/*
 * Answers the attendance routes. Each method checks the caller's role and unit against the unit or
 * roll call asked for, reads through the attendance, club and member stores, and writes JSON text
 * with JsonWriter. write_record is where a roll call becomes JSON, and its whole flag decides
 * whether a reader sees every member's row or only their own. The unpaged all-units history is
 * looked up in kept_ by club and reader kind, with the club's history version and the current
 * time. Other histories are built for each request.
 */
#include "areas/attendance/attendance_service.h"

#include <set>
#include <unordered_map>

#include "areas/attendance/attendance_rules.h"
#include "core/api_error.h"
#include "util/dates.h"
#include "util/text.h"

namespace quarvo::areas::attendance {
namespace {

// The unidade value that asks for every unit of the club; register_roll_call refuses it as a roll
// call's unit.
constexpr const char* kAllUnits = "todas";

// Writes only the six answers. Whether a row has a report at all is decided by the caller through
// tem_relatorio.
void write_report(JsonWriter& out, const AttendanceRow& w) {
  out.begin_object()
      .field("presente", w.presente)
      .field("classe_em_dia", w.classe_em_dia)
      .field("ano_biblico", w.ano_biblico)
      .field("trouxe_biblia", w.trouxe_biblia)
      .field("farda_completa", w.farda_completa)
      .field("material_completo", w.material_completo)
      .end_object();
}

// Counts marks one at a time, as a member's history is written line by line.
struct Tally {
  std::int64_t presences = 0;
  std::int64_t absences = 0;
  void add(bool presente) { (presente ? presences : absences) += 1; }
};

// presenca_media and taxa_presenca carry the same percentage under two keys. total_registros is
// the record count the caller passes in, not a sum of marks.
nlohmann::json statistics_json(const Tally& t, std::int64_t records) {
  const auto media = attendance::presence_percent(t.presences, t.absences);
  return {{"presenca_total", t.presences}, {"faltas_total", t.absences},
          {"presenca_media", media},       {"taxa_presenca", media},
          {"total_registros", records}};
}

}  // namespace

// The unit is looked up by name within the caller's club only, so a name from another club answers
// not found.
clubs::UnitRecord AttendanceService::find_unit(std::int64_t clube_id, const std::string& nome) {
  auto unit = clubs_.unit_by_name(clube_id, nome);
  if (!unit) fail_not_found("Unidade não encontrada no seu clube.");
  return std::move(*unit);
}

// Club-wide roles may read any unit, and everyone else only the unit they belong to. A member with
// no unit may read none.
void AttendanceService::require_read(const ClubActor& actor, const clubs::UnitRecord& unit) {
  if (attendance::works_on_all_units(actor.member.funcao)) return;
  if (actor.member.unidade_id && *actor.member.unidade_id == unit.id) return;
  fail_forbidden("Você só pode acompanhar a frequência da sua própria unidade.");
}

// Writing needs a roll-taking role. Club-wide roles may write any roll call; others only one whose
// unit is their own. A roll call whose unidade_id is null is therefore writable only by club-wide
// roles.
bool AttendanceService::may_write(const ClubActor& actor,
                                  std::optional<std::int64_t> unidade_id) {
  if (!attendance::is_roll_taker(actor.member.funcao)) return false;
  if (attendance::works_on_all_units(actor.member.funcao)) return true;
  return unidade_id && actor.member.unidade_id && *unidade_id == *actor.member.unidade_id;
}

// Sees every row of the unit: a club-wide role, the unit's recorded leader, or a roll taker or
// unit leader who belongs to the unit. Anyone else allowed in sees only their own rows.
bool AttendanceService::sees_whole_unit(const ClubActor& actor, const clubs::UnitRecord& unit) {
  const auto& me = actor.member;
  if (attendance::works_on_all_units(me.funcao)) return true;
  if (unit.lider_matricula && *unit.lider_matricula == me.matricula) return true;
  const bool own_unit = me.unidade_id && *me.unidade_id == unit.id;
  return own_unit && (attendance::is_roll_taker(me.funcao) || attendance::is_unit_leader(me.funcao));
}

void AttendanceService::write_record(JsonWriter& w, const ClubActor& actor, const AttendanceRecord& r,
                                     bool whole, const std::string& now) {
  // The totals count every row, including rows hidden from this reader, so a member learns how
  // many were present without learning who.
  std::int64_t total_presentes = 0, total_faltosos = 0;
  for (const auto& row : r.rows) (row.presente ? total_presentes : total_faltosos) += 1;
  // The rows a reader may see: all of them, or only the reader's own.
  auto shown = [&](const AttendanceRow& row) { return whole || row.matricula == actor.member.matricula; };
  auto numbers = [&](bool presente) {
    w.begin_array();
    for (const auto& row : r.rows)
      if (row.presente == presente && shown(row)) w.value(row.matricula);
    w.end_array();
  };
  auto details = [&](bool presente) {
    w.begin_array();
    for (const auto& row : r.rows)
      if (row.presente == presente && shown(row))
        w.begin_object().field("matricula", row.matricula).field("nome", row.nome).end_object();
    w.end_array();
  };
  // True only for a meeting-kind roll call whose window is still open at now and which this reader
  // may write.
  const bool editable = attendance::is_meeting_kind(r.tipo) &&
                        attendance::reports_open(r.relatorios_ate, now) &&
                        may_write(actor, r.unidade_id);
  w.begin_object()
      .field("id", r.id)
      .field("data", r.data)
      .field("tipo", r.tipo)
      .field("unidade", r.unidade_nome)
      .text_or_null("horario_inicio", r.horario_inicio)
      .text_or_null("horario_fim", r.horario_fim);
  w.key("presentes");
  numbers(true);
  w.key("faltosos");
  numbers(false);
  w.field("total_presentes", total_presentes).field("total_faltosos", total_faltosos);
  w.key("presentes_detalhes");
  details(true);
  w.key("faltosos_detalhes");
  details(false);
  w.key("relatorios").begin_object();
  // Report keys are registration numbers as text, and only rows with a stored report appear.
  for (const auto& row : r.rows) {
    if (!row.tem_relatorio || !shown(row)) continue;
    w.key(std::to_string(row.matricula));
    write_report(w, row);
  }
  w.end_object();
  w.field("pode_editar_relatorios", editable)
      .field("relatorios_ate", r.relatorios_ate)
      .field("criado_por", r.criado_por)
      .end_object();
}

JsonText AttendanceService::unit_history(const ClubActor& actor, const std::string& unidade, OptPage page) {
  const auto clube_id = actor.clube_id;
  // The all-units view needs a club-wide role. Unpaged, it comes from the kept whole-club text;
  // paged, it is built like any unit's history, with every row shown.
  if (unidade == kAllUnits) {
    if (!attendance::works_on_all_units(actor.member.funcao))
      fail_forbidden("Seu cargo não permite ver a frequência de todas as unidades.");
    if (!page) return whole_club_history(actor);
    return history_text(actor, unidade, std::nullopt, true, page, dates::utc_now_iso());
  }
  const auto unit = find_unit(clube_id, unidade);
  require_read(actor, unit);
  // sees_whole_unit decides the row filter for this reader. The page and the current time feed
  // tem_mais and the edit flag.
  return history_text(actor, unidade, unit.id, sees_whole_unit(actor, unit), page, dates::utc_now_iso());
}

JsonText AttendanceService::whole_club_history(const ClubActor& actor) {
  // Those who may read every unit see the same text but for one flag of each roll
  // call, which follows from whether they take roll calls; the rights above were
  // checked for this request before anything kept is looked at.
  const bool roll_taker = attendance::is_roll_taker(actor.member.funcao);
  // Two keys per club, so club 4 gives "4/roll-taker" and "4/reader", and the two variants of the
  // edit flag never mix.
  const auto key = std::to_string(actor.clube_id) + (roll_taker ? "/roll-taker" : "/reader");
  const auto now = dates::utc_now_iso();
  // A kept text is returned only when kept_ finds it for the club's current history version and
  // still valid at now.
  if (auto kept = kept_.find(key, attendance_.history_version(actor.clube_id), now))
    return JsonText{{}, std::move(kept)};
  // One build per key at a time: those who arrive meanwhile take what it kept
  // rather than build the same again beside it.
  const std::lock_guard building(building_[std::hash<std::string>{}(key) % building_.size()]);
  if (auto kept = kept_.find(key, attendance_.history_version(actor.clube_id), now))
    return JsonText{{}, std::move(kept)};
  // kept_.material(key) supplies the previous text's pieces, so roll calls that did not change are
  // reused rather than written again.
  auto [text, pieces, version, open_until] = build_whole_history(actor, kept_.material(key), now);
  kept_.keep(key, version, text, std::move(open_until), std::move(pieces));
  return JsonText{{}, std::move(text)};
}

AttendanceService::WholeHistory AttendanceService::build_whole_history(const ClubActor& actor,
                                                                       const KeptAnswers::Material& before,
                                                                       const std::string& now) {
  // The pieces of the text before that still read the same: same roll call, same
  // version, and no report window they show as open closed since.
  const PieceAssembler assembler(before, now, segment_bytes_);
  // The callback tells the store which roll call versions the assembler already holds. fresh then
  // maps the id of each record the store returned.
  auto state = attendance_.whole_history(
      actor.clube_id, [&](const RollCallVersion& v) { return assembler.has(v.id, v.version); });
  std::unordered_map<std::int64_t, const AttendanceRecord*> fresh;
  for (const auto& r : state.records) fresh.emplace(r.id, &r);
  std::vector<PieceAssembler::Key> order;
  order.reserve(state.order.size());
  for (const auto& v : state.order) order.push_back({v.id, v.version});

  std::string head;
  JsonWriter(head).begin_object().field("unidade", kAllUnits).key("frequencias").begin_array();
  // Called for each id that needs a new piece. It writes the roll call whole and reports its
  // present and absent counts, so the totals add up across reused and new pieces.
  auto built = assembler.build(std::move(head), order, [&](std::int64_t id, std::string& out) {
    const auto& r = *fresh.at(id);
    JsonWriter w(out);
    write_record(w, actor, r, true, now);
    PieceAssembler::Facts facts;
    // Index 0 counts presences and index 1 absences, matching the Tally order used in the tail
    // below.
    for (const auto& row : r.rows) ++facts.counts[row.presente ? 0 : 1];
    // The piece reads otherwise once a report window it shows as open closes.
    if (attendance::is_meeting_kind(r.tipo) && attendance::reports_open(r.relatorios_ate, now))
      facts.valid_until = r.relatorios_ate;
    return facts;
  });
  std::string tail;
  // The tail closes the array and adds figures summed over every piece, reused or new, counting
  // one record per roll call in order.
  JsonWriter(tail)
      .end_array()
      .field("estatisticas", statistics_json({built.counts[0], built.counts[1]},
                                             static_cast<std::int64_t>(state.order.size())))
      .end_object();
  built.chunks.push_back(std::make_shared<const std::string>(std::move(tail)));
  // The whole text holds while no report window it shows as open closes.
  return {std::make_shared<const ChunkedText>(std::move(built.chunks)),
          std::make_shared<const std::vector<KeptPiece>>(std::move(built.pieces)), state.version,
          std::move(built.open_until)};
}

JsonText AttendanceService::history_text(const ClubActor& actor, const std::string& unidade,
                                         std::optional<std::int64_t> unidade_id, bool whole, OptPage page,
                                         const std::string& now) {
  const auto clube_id = actor.clube_id;
  // The figures cover the whole history whatever page is asked for.
  const auto totals = attendance_.totals(clube_id, unidade_id);
  const auto records = attendance_.list(clube_id, unidade_id, page);
  JsonText out;
  // Grown by doubling, a history of megabytes would be copied whole about twenty
  // times over and fault in fresh pages each time; a roll call takes about 300
  // bytes and each of its rows about 150 when written out.
  std::size_t rows = 0;
  for (const auto& r : records) rows += r.rows.size();
  // Worked size: 100 roll calls of 20 rows each reserve 512 + 32,000 + 320,000 bytes, slightly
  // above the estimated 300 and 150 bytes per item.
  out.text.reserve(512 + records.size() * 320 + rows * 160);
  JsonWriter w(out.text);
  w.begin_object().field("unidade", unidade).key("frequencias").begin_array();
  for (const auto& r : records) write_record(w, actor, r, whole, now);
  w.end_array().field("estatisticas", statistics_json({totals.presences, totals.absences}, totals.records));
  // With offset 40, 20 records read and 75 in total, 60 < 75 so more remain. With offset 60 and 15
  // read, 75 is not below 75, so none remain.
  if (page) w.field("tem_mais", page->offset + static_cast<std::int64_t>(records.size()) < totals.records);
  w.end_object();
  return out;
}

nlohmann::json AttendanceService::unit_members(const ClubActor& actor,
                                               const std::string& unidade) {
  const auto clube_id = actor.clube_id;
  const auto unit = find_unit(clube_id, unidade);
  require_read(actor, unit);
  // Every member of the unit is listed to any reader allowed in. The e-mail appears only for
  // readers who see the whole unit, or on the reader's own entry.
  const bool whole = sees_whole_unit(actor, unit);
  auto list = nlohmann::json::array();
  for (const auto& m : members_.list_by_unit(clube_id, unit.id)) {
    // data_nascimento is written as stored and ano_nascimento as dates::to_br of it. An empty
    // photo URL becomes null.
    nlohmann::json item = {{"matricula", m.matricula},
                           {"nome", m.nome},
                           {"funcao", m.funcao},
                           {"unidade", m.unidade},
                           {"data_nascimento", m.data_nascimento},
                           {"ano_nascimento", dates::to_br(m.data_nascimento)},
                           {"foto_url", m.foto_url.empty() ? nlohmann::json(nullptr) : nlohmann::json(m.foto_url)}};
    if (whole || m.matricula == actor.member.matricula) item["email"] = m.email;
    list.push_back(std::move(item));
  }
  return {{"unidade", unit.nome}, {"membros", std::move(list)}};
}

nlohmann::json AttendanceService::unit_member_stats(const ClubActor& actor,
                                                    const std::string& unidade) {
  const auto clube_id = actor.clube_id;
  const auto unit = find_unit(clube_id, unidade);
  require_read(actor, unit);
  const auto by_member = attendance_.member_tallies(clube_id, unit.id);
  auto list = nlohmann::json::array();
  for (const auto& m : members_.list_by_unit(clube_id, unit.id)) {
    const auto found = by_member.find(m.matricula);
    // A member with no marks in this unit gets a zero tally and a rate of 0. Tallies of members no
    // longer listed in the unit are not shown.
    const auto t = found == by_member.end() ? MemberTally{} : found->second;
    const auto total = t.presences + t.absences;
    list.push_back({{"matricula", m.matricula},
                    {"nome", m.nome},
                    {"presentes", t.presences},
                    {"faltas", t.absences},
                    {"total", total},
                    {"total_registros", total},
                    {"taxa_presenca", attendance::presence_percent(t.presences, t.absences)}});
  }
  return {{"unidade", unit.nome}, {"stats", std::move(list)}};
}

JsonText AttendanceService::register_roll_call(const ClubActor& actor,
                                                     const RollCallInput& in) {
  const auto clube_id = actor.clube_id;
  if (!attendance::is_roll_taker(actor.member.funcao))
    fail_forbidden("Seu cargo não permite registrar frequência.");
  const auto unidade = text::trim(in.unidade);
  // A roll call must name one real unit; the all-units word is refused before any lookup.
  if (unidade.empty() || unidade == kAllUnits)
    fail_invalid("Escolha a unidade da chamada.");
  const auto unit = find_unit(clube_id, unidade);
  if (!may_write(actor, unit.id))
    fail_forbidden("Você só pode registrar a frequência da sua própria unidade.");

  const auto data = dates::parse_date(in.data);
  if (!data) fail_invalid("Informe uma data válida para a chamada.");
  const auto tipo = text::trim(in.tipo);
  // The type is trimmed and must hold 1 to 60 characters as counted by size(), which counts bytes
  // rather than letters.
  if (tipo.empty() || tipo.size() > 60) fail_invalid("Informe o tipo da chamada.");
  // An empty start or end time is accepted and stored as given.
  for (const auto* t : {&in.horario_inicio, &in.horario_fim})
    if (!t->empty() && !attendance::is_time_of_day(*t))
      fail_invalid("Os horários devem estar no formato HH:MM.");

  std::map<std::int64_t, std::string> names;
  // Only members now listed in the unit may appear in the roll, and names doubles as that
  // membership check.
  for (const auto& m : members_.list_by_unit(clube_id, unit.id)) names[m.matricula] = m.nome;
  std::set<std::int64_t> seen;
  AttendanceRecord rec;
  rec.clube_id = clube_id;
  rec.unidade_id = unit.id;
  rec.unidade_nome = unit.nome;
  rec.data = *data;
  rec.tipo = tipo;
  rec.horario_inicio = in.horario_inicio;
  rec.horario_fim = in.horario_fim;
  rec.criado_por = actor.member.matricula;
  // The correction window closes kReportWindowDays days from now, given in seconds: 3 × 24 × 3600
  // = 259,200.
  rec.relatorios_ate = dates::utc_now_iso(attendance::kReportWindowDays * 24LL * 3600LL);
  const bool meeting = attendance::is_meeting_kind(tipo);
  // Each registration number may appear once across both lists, so the same number in presentes
  // and faltosos fails as a duplicate.
  auto add_rows = [&](const std::vector<std::int64_t>& list, bool presente) {
    for (const auto matricula : list) {
      if (!names.contains(matricula))
        fail_invalid("A matrícula " + std::to_string(matricula) + " não pertence à unidade " + unit.nome + ".");
      if (!seen.insert(matricula).second)
        fail_invalid("A matrícula " + std::to_string(matricula) + " aparece mais de uma vez na chamada.");
      AttendanceRow w;
      w.matricula = matricula;
      w.presente = presente;
      // On a roll call that is not of meeting kind, reports are ignored for the rows, yet their
      // keys must still name someone in the roll, as checked below.
      if (const auto it = in.relatorios.find(matricula); meeting && it != in.relatorios.end()) {
        // The presence lists decide presence; the report keeps the other five answers.
        w.classe_em_dia = it->second.classe_em_dia;
        w.ano_biblico = it->second.ano_biblico;
        w.trouxe_biblia = it->second.trouxe_biblia;
        w.farda_completa = it->second.farda_completa;
        w.material_completo = it->second.material_completo;
        w.tem_relatorio = true;
      }
      rec.rows.push_back(w);
    }
  };
  add_rows(in.presentes, true);
  add_rows(in.faltosos, false);
  // The report keys are checked against seen only after both lists have passed, so a stray report
  // key fails last.
  if (rec.rows.empty()) fail_invalid("A chamada precisa de ao menos um membro.");
  for (const auto& [matricula, answers] : in.relatorios)
    if (!seen.contains(matricula))
      fail_invalid("O relatório da matrícula " + std::to_string(matricula) + " não corresponde a ninguém da chamada.");

  const auto id = attendance_.insert(rec);
  // The new roll call is read back, so the answer is written from what the store returns for its
  // id.
  const auto stored = attendance_.find(clube_id, id);
  JsonText out;
  JsonWriter w(out.text);
  w.begin_object().field("id", id).field("message", "Frequência registrada com sucesso.").key("frequencia");
  write_record(w, actor, *stored, sees_whole_unit(actor, unit), dates::utc_now_iso());
  w.end_object();
  return out;
}

JsonText AttendanceService::update_report(const ClubActor& actor,
                                                std::int64_t frequencia_id, std::int64_t matricula,
                                                const ReportAnswers& a) {
  const auto clube_id = actor.clube_id;
  const auto rec = attendance_.find(clube_id, frequencia_id);
  if (!rec) fail_not_found("Frequência não encontrada.");
  if (!may_write(actor, rec->unidade_id))
    fail_forbidden("Seu cargo não permite alterar os relatórios desta chamada.");
  if (!attendance::is_meeting_kind(rec->tipo))
    fail_invalid("Esta chamada não tem relatórios individuais.");
  // Checked against the current time. A correction that arrives exactly at relatorios_ate is
  // already refused.
  if (!attendance::reports_open(rec->relatorios_ate, dates::utc_now_iso()))
    fail_forbidden("O prazo de 3 dias para editar os relatórios desta chamada terminou.");
  AttendanceRow w;
  w.matricula = matricula;
  // Unlike registration, a correction takes presence from the report itself, so it may move a
  // member between present and absent.
  w.presente = a.presente;
  w.classe_em_dia = a.classe_em_dia;
  w.ano_biblico = a.ano_biblico;
  w.trouxe_biblia = a.trouxe_biblia;
  w.farda_completa = a.farda_completa;
  w.material_completo = a.material_completo;
  w.tem_relatorio = true;
  // update_row answers false when the member has no row in this roll call, which becomes not
  // found.
  if (!attendance_.update_row(frequencia_id, w))
    fail_not_found("Este membro não faz parte desta chamada.");
  const auto updated = attendance_.find(clube_id, frequencia_id);
  // Only those who may write the unit's roll calls get here, and they see it whole.
  JsonText out;
  JsonWriter writer(out.text);
  writer.begin_object().field("message", "Relatório atualizado com sucesso.").key("frequencia");
  write_record(writer, actor, *updated, true, dates::utc_now_iso());
  writer.end_object();
  return out;
}

JsonText AttendanceService::member_history(const ClubActor& actor, std::int64_t matricula,
                                                 OptPage page) {
  const auto clube_id = actor.clube_id;
  // Reading one's own history needs no check. Another member's history needs a club-wide role, or
  // a roll-taking role in the same unit. A member of another club reads as not found.
  if (matricula != actor.member.matricula) {
    const auto target = members_.find(matricula);
    if (!target || target->clube_id != actor.clube_id) fail_not_found("Membro não encontrado.");
    const bool same_unit = target->unidade_id && actor.member.unidade_id && *target->unidade_id == *actor.member.unidade_id;
    if (!attendance::works_on_all_units(actor.member.funcao) && !(same_unit && attendance::is_roll_taker(actor.member.funcao)))
      fail_forbidden("Você só pode ver a sua própria frequência.");
  }
  Tally tally;
  // Each line pairs a roll call with this member's row in it.
  const auto lines = attendance_.of_member(clube_id, matricula, page);
  JsonText out;
  JsonWriter w(out.text);
  w.begin_object().field("matricula", matricula).key("frequencias").begin_array();
  for (const auto& [r, row] : lines) {
    tally.add(row.presente);
    w.begin_object()
        .field("id", r.id)
        .field("data", r.data)
        .field("tipo", r.tipo)
        .field("unidade", r.unidade_nome)
        .text_or_null("horario_inicio", r.horario_inicio)
        .text_or_null("horario_fim", r.horario_fim)
        .field("presente", row.presente)
        .field("criado_por", r.criado_por);
    if (row.tem_relatorio) {
      w.key("relatorio");
      write_report(w, row);
    }
    w.end_object();
  }
  w.end_array();
  // Unpaged, the figures are tallied from the lines just written, which cover the whole history.
  if (!page) {
    w.field("estatisticas", statistics_json(tally, static_cast<std::int64_t>(lines.size()))).end_object();
    return out;
  }
  // The figures cover the whole history whatever page is asked for.
  const auto totals = attendance_.member_totals(clube_id, matricula);
  w.field("estatisticas", statistics_json({totals.presences, totals.absences}, totals.records))
      .field("tem_mais", page->offset + static_cast<std::int64_t>(lines.size()) < totals.records)
      .end_object();
  return out;
}

}  // namespace quarvo::areas::attendance
