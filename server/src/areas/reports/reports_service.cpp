/*
 * Builds the club's PDF reports from the stores of the other areas. Each public method first
 * checks the actor's role through the reads_* predicates. It then validates its input and looks up
 * the records it names, all within the actor's club. It gathers rows and totals in one pass over
 * the store data, opens a Document through club_document, adds headings, key-value blocks and
 * tables, and returns finish(). Unit treasurers and unit storekeepers see only records of their
 * own unit. The helpers in the anonymous namespace shape the dates, labels and percentages that
 * the reports share.
 */
#include "areas/reports/reports_service.h"

#include <algorithm>
#include <map>
#include <set>

#include "areas/inventory/inventory_rules.h"
#include "areas/treasury/money.h"
#include "areas/treasury/treasury_rules.h"
#include "core/api_error.h"
#include "core/roles.h"
#include "documents/document.h"
#include "util/dates.h"

namespace quarvo::areas::reports {

using documents::Align;
using documents::Column;
using documents::Document;
using documents::Row;

// Direction roles, as roles::is_direction decides them, pass every report check below.
bool reads_everything(std::string_view funcao) { return roles::is_direction(funcao); }
bool reads_cash_flow(std::string_view funcao) {
  // The treasurer role word grants the cash flow and fee reports on top of direction.
  return reads_everything(funcao) || roles::has_any(funcao, {"tesoureiro"});
}
bool reads_stock(std::string_view funcao) { return reads_everything(funcao) || roles::has_any(funcao, {"almoxarife"}); }
// This check does not go through reads_everything. Only the three listed role words grant the
// class report.
bool reads_class_report(std::string_view funcao) {
  return roles::has_any(funcao, {"diretor", "administrador master", "de clube"});
}

namespace {

// Shared refusal message passed to fail_forbidden whenever a role check fails.
constexpr const char* kRefused = "Seu cargo não dá acesso a este relatório.";

// "2025-03-04..." -> "04/03/2025"; anything else as it is.
std::string br(std::string_view iso) {
  // Only the first ten characters are converted, so a timestamp loses its time part. A string
  // shorter than ten characters, or without dashes at positions 4 and 7, passes through untouched.
  if (iso.size() >= 10 && iso[4] == '-' && iso[7] == '-') return dates::to_br(iso.substr(0, 10));
  return std::string(iso);
}

// Puts an em dash in place of empty fields so that key-value blocks and tables never show a blank.
std::string or_dash(const std::string& s) { return s.empty() ? "—" : s; }

// Builds the header from the club name (or "Clube" when the club is missing), the title, today's
// UTC date in Brazilian form, and a detail line joined with " · ".
Document club_document(clubs::ClubStore& clubs, std::int64_t clube_id, const std::string& title) {
  const auto club = clubs.find(clube_id);
  std::string detail;
  if (club) {
    // The church address often names the city already.
    const bool named = !club->cidade.empty() && club->endereco_igreja.find(club->cidade) != std::string::npos;
    // The city is dropped when it is empty or already appears in the address. Otherwise it gets
    // "/estado" when a state is set. Example: address "Rua A, X" with city "X" gives "Rua A, X ·
    // phone"; address "Rua A" with city X and state Y gives "Rua A · X/Y · phone".
    const std::string place =
        club->cidade.empty() || named ? "" : club->cidade + (club->estado.empty() ? "" : "/" + club->estado);
    for (const auto& part : {club->endereco_igreja, place, club->telefone_contato}) {
      // Empty parts are skipped, so no separator is doubled or left hanging.
      if (part.empty()) continue;
      if (!detail.empty()) detail += " · ";
      detail += part;
    }
  }
  return Document({.club = club ? club->nome : "Clube", .title = title, .date = dates::to_br(dates::utc_today()),
                   .detail = detail});
}

// Maps class progress codes to display labels; an unknown code is shown as it stands.
std::string status_label(const std::string& status) {
  static const std::map<std::string, std::string> labels{{"NAO_INICIADO", "Não iniciada"},
                                                         {"EM_ANDAMENTO", "Em andamento"},
                                                         {"CONCLUIDO", "Concluída"},
                                                         {"INVESTIDO", "Investido"}};
  const auto it = labels.find(status);
  return it == labels.end() ? status : it->second;
}

// Any status other than the two decided ones, including an empty one, reads as pending.
std::string withdrawal_label(const std::string& status) {
  if (status == "aprovado") return "Aprovada";
  if (status == "rejeitado") return "Rejeitada";
  return "Pendente";
}

// Whole percentage, halves up, capped at 100.
int percent(std::int64_t part, std::int64_t whole) {
  if (whole <= 0) return 0;
  // Doubling both sides and adding whole before the integer division rounds halves up. For
  // example, 1 of 8 gives (200+8)/16 = 13, and 1 of 3 gives 203/6 = 33. A part larger than the
  // whole is capped at 100, and a zero or negative whole gives 0.
  return static_cast<int>(std::min<std::int64_t>(100, (part * 200 + whole) / (whole * 2)));
}

// Counts a class's requirements that are not advanced; this count is the denominator of the class
// report's progress.
std::int64_t mandatory_count(const classes::ClassRecord& c) {
  std::int64_t n = 0;
  for (const auto& s : c.secoes)
    for (const auto& r : s.requisitos)
      if (!r.avancada) ++n;
  return n;
}

MemberRecord club_member(clubs::MemberStore& members, std::int64_t clube_id, std::int64_t matricula) {
  auto m = members.find(matricula);
  // A member of another club is answered as not found, the same as a missing one, so a report
  // never shows someone outside the actor's club.
  if (!m || m->clube_id != clube_id) fail_not_found("Membro não encontrado neste clube.");
  return *m;
}

std::string checked_date(const std::string& text, const char* what) {
  // Empty text comes back as is and means "no bound" to the caller.
  if (text.empty()) return text;
  const auto iso = dates::parse_date(text);
  // The text is accepted only when parse_date succeeds and returns it unchanged, so any input the
  // parser would rewrite is refused with the field's name.
  if (!iso || *iso != text) fail_invalid(std::string(what) + " inválida: use o formato AAAA-MM-DD.");
  return *iso;
}

}  // namespace

// Direction only. The event and the member are both looked up within the actor's club before the
// optional registration is read.
std::string ReportsService::exit_authorisation(const ClubActor& actor, std::int64_t evento_id, std::int64_t matricula) {
  if (!reads_everything(actor.member.funcao)) fail_forbidden(kRefused);
  const auto event = s_.events.find(actor.clube_id, evento_id);
  if (!event) fail_not_found("Evento não encontrado.");
  const MemberRecord member = club_member(s_.members, actor.clube_id, matricula);
  // The registration may be absent; each field below then falls back to the member record.
  const auto reg = s_.reports.registration(actor.clube_id, evento_id, matricula);

  Document doc = club_document(s_.clubs, actor.clube_id, "Autorização de Saída");
  doc.heading("Evento");
  doc.key_values({{"Evento", event->titulo},
                  {"Data", or_dash(br(event->data))},
                  {"Horário", or_dash(event->hora)},
                  {"Local", or_dash(event->local)}});
  doc.heading("Desbravador");
  // Registration values win when they are non-empty. CPF is the exception: whenever a registration
  // exists, its CPF is used even if empty, and then shows as a dash.
  doc.key_values({{"Nome", reg && !reg->nome.empty() ? reg->nome : member.nome},
                  {"Matrícula", std::to_string(member.matricula)},
                  {"Unidade", or_dash(member.unidade)},
                  {"Nascimento", or_dash(br(reg && !reg->nascimento.empty() ? reg->nascimento : member.data_nascimento))},
                  {"CPF", or_dash(reg ? reg->cpf : member.cpf)},
                  {"Telefone", or_dash(reg && !reg->telefone.empty() ? reg->telefone : member.telefone)}});
  doc.heading("Responsável");
  // Without a guardian name, the section prints blank lines to be filled in by hand.
  if (reg && !reg->responsavel_nome.empty())
    doc.key_values({{"Nome", reg->responsavel_nome},
                    {"CPF", or_dash(reg->responsavel_cpf)},
                    {"Telefone", or_dash(reg->responsavel_telefone)}});
  else
    doc.key_values({{"Nome", "______________________________________"},
                    {"CPF", "____________________"},
                    {"Telefone", "____________________"}});
  doc.heading("Autorização");
  doc.paragraph("Eu, responsável legal pelo desbravador acima identificado, autorizo a sua participação no evento " +
                    event->titulo + ", sob a supervisão da direção do clube, e declaro estar ciente das atividades "
                    "programadas.",
                {.size = 10.5, .align = Align::justify});
  // A missing registration is noted in small italics under the authorisation text.
  if (!reg) doc.paragraph("Inscrição no evento ainda não registrada no sistema.", {.italic = true, .size = 9});
  // The guardian's signature line carries a name only when the registration has one. The second
  // line is for the actor, labelled with their role.
  doc.signature(reg && !reg->responsavel_nome.empty() ? reg->responsavel_nome : "", "Assinatura do responsável");
  doc.signature(actor.member.nome, actor.member.funcao);
  return doc.finish();
}

std::string ReportsService::cash_flow(const ClubActor& actor, const std::string& unidade, const std::string& inicio,
                                      const std::string& fim) {
  const std::string& funcao = actor.member.funcao;
  if (!reads_cash_flow(funcao)) fail_forbidden(kRefused);
  const std::string from = checked_date(inicio, "Data inicial");
  const std::string to = checked_date(fim, "Data final");
  // Dates are ISO text, so string comparison orders them correctly; either bound may be empty.
  if (!from.empty() && !to.empty() && from > to) fail_invalid("A data inicial deve vir antes da data final.");

  std::optional<std::int64_t> unit_id;
  std::string unit_name = unidade;
  // A unit's treasurer keeps only that unit's books (as in the treasury itself).
  const bool unit_only = !reads_everything(funcao) && treasury::is_unit_treasurer(funcao);
  // A unit treasurer with no unit is refused outright. Naming any other unit is also refused, and
  // an empty name means their own unit.
  if (unit_only) {
    if (!actor.member.unidade_id) fail_forbidden(kRefused);
    if (!unidade.empty() && unidade != actor.member.unidade)
      fail_forbidden("Você só pode gerar o fluxo de caixa da sua unidade.");
    unit_id = actor.member.unidade_id;
    unit_name = actor.member.unidade;
  } else if (!unidade.empty()) {
    // Other readers may name any unit of the club. An unknown name gives 404, and an empty one
    // leaves unit_id unset, so the whole club is covered.
    const auto unit = s_.clubs.unit_by_name(actor.clube_id, unidade);
    if (!unit) fail_not_found("Unidade não encontrada.");
    unit_id = unit->id;
  }

  auto movements = s_.treasury.movements(actor.clube_id, unit_id);
  std::reverse(movements.begin(), movements.end());  // oldest first, as a cash book reads
  std::int64_t income = 0, expense = 0;
  std::vector<Row> rows;
  for (const auto& m : movements) {
    const std::string day = m.data.substr(0, 10);
    // Only the date part is compared, so a movement on the end day is kept whatever its time.
    if ((!from.empty() && day < from) || (!to.empty() && day > to)) continue;
    const bool in = m.tipo == "receita";
    (in ? income : expense) += m.valor_centavos;
    rows.push_back({br(m.data), in ? "Receita" : "Despesa", m.categoria, m.descricao,
                    m.unidade.empty() ? "Clube" : m.unidade,
                    (in ? "" : "-") + treasury::money::brl(m.valor_centavos)});
  }

  Document doc = club_document(s_.clubs, actor.clube_id, "Fluxo de Caixa");
  // Rows are filtered before the totals are summed, so the counts and the balance cover only the
  // chosen period and unit.
  doc.key_values({{"Abrangência", unit_name.empty() ? "Clube inteiro" : "Unidade " + unit_name},
                  {"Período", (from.empty() ? std::string("início") : br(from)) + " a " +
                                  (to.empty() ? std::string("hoje") : br(to))},
                  {"Receitas", treasury::money::brl(income)},
                  {"Despesas", treasury::money::brl(expense)},
                  {"Saldo do período", treasury::money::brl(income - expense)},
                  {"Lançamentos", std::to_string(rows.size())}});
  doc.heading("Lançamentos");
  doc.table({{"Data", 1.1}, {"Tipo", 1}, {"Categoria", 1.4}, {"Descrição", 2.4}, {"Unidade", 1.1},
             {"Valor", 1.3, Align::right}},
            rows, "Nenhum lançamento no período.");
  return doc.finish();
}

std::string ReportsService::stock(const ClubActor& actor) {
  const std::string& funcao = actor.member.funcao;
  if (!reads_stock(funcao)) fail_forbidden(kRefused);
  // A unit's storekeeper keeps only that unit's stock (as in the inventory itself).
  const bool unit_only = !reads_everything(funcao) && inventory::is_unit_storekeeper(funcao);
  // A unit storekeeper without a unit is refused.
  if (unit_only && !actor.member.unidade_id) fail_forbidden(kRefused);
  // This compares optionals. For a unit storekeeper, records with no unit (club stock) are left
  // out along with other units' records; every other reader sees all of them.
  const auto mine = [&](const std::optional<std::int64_t>& unit) { return !unit_only || unit == actor.member.unidade_id; };

  std::vector<Row> items;
  std::int64_t units_in_stock = 0;
  for (const auto& i : s_.inventory.items(actor.clube_id)) {
    if (!mine(i.unidade_id)) continue;
    units_in_stock += i.quantidade;
    items.push_back({i.nome, i.descricao, i.unidade.empty() ? "Clube" : i.unidade, std::to_string(i.quantidade)});
  }
  std::vector<Row> moves;
  std::int64_t pending = 0, lent = 0;
  for (const auto& w : s_.inventory.withdrawals(actor.clube_id, std::nullopt)) {
    if (!mine(w.unidade_id)) continue;
    // Pending counts requests, while lent sums the quantities of approved withdrawals.
    if (w.status == "pendente") ++pending;
    if (w.status == "aprovado") lent += w.quantidade;
    moves.push_back({br(w.criado_em), w.item_nome, w.membro_nome, std::to_string(w.quantidade),
                     withdrawal_label(w.status), w.nome_decisor.empty() ? "—" : w.nome_decisor});
  }

  Document doc = club_document(s_.clubs, actor.clube_id, "Relatório de Patrimônio");
  doc.key_values({{"Abrangência", unit_only ? "Unidade " + actor.member.unidade : std::string("Clube inteiro")},
                  {"Itens cadastrados", std::to_string(items.size())},
                  {"Unidades em estoque", std::to_string(units_in_stock)},
                  {"Unidades retiradas (aprovadas)", std::to_string(lent)},
                  {"Pedidos pendentes", std::to_string(pending)}});
  doc.heading("Itens do almoxarifado");
  doc.table({{"Item", 2}, {"Descrição", 3}, {"Unidade", 1.3}, {"Quantidade", 1.1, Align::right}}, items,
            "Nenhum item cadastrado.");
  doc.heading("Empréstimos e movimentações");
  doc.table({{"Data", 1.1}, {"Item", 2}, {"Membro", 2}, {"Qtd.", 0.7, Align::right}, {"Situação", 1.1},
             {"Decidido por", 1.6}},
            moves, "Nenhuma movimentação registrada.");
  return doc.finish();
}

std::string ReportsService::minutes_book(const ClubActor& actor) {
  // Direction only.
  if (!reads_everything(actor.member.funcao)) fail_forbidden(kRefused);
  const auto meetings = s_.reports.meetings(actor.clube_id);
  auto events = s_.events.list(actor.clube_id);
  // Events are sorted by their date text: ISO dates sort chronologically, and empty dates come
  // first.
  std::sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.data < b.data; });

  Document doc = club_document(s_.clubs, actor.clube_id, "Livro de Atas e Atos");
  doc.key_values({{"Reuniões registradas", std::to_string(meetings.size())},
                  {"Eventos registrados", std::to_string(events.size())}});
  doc.heading("Atas das reuniões da direção");
  if (meetings.empty()) doc.paragraph("Nenhuma reunião registrada.", {.italic = true, .size = 9.5});
  // Minute numbers start at 1 and follow the order that meetings() returns. They are positions in
  // this list, not stored ids.
  int n = 0;
  for (const auto& m : meetings) {
    ++n;
    std::string when = br(m.data);
    if (!m.hora_inicio.empty()) when += ", " + m.hora_inicio + (m.hora_fim.empty() ? "" : " às " + m.hora_fim);
    doc.paragraph("Ata nº " + std::to_string(n) + " — " + m.titulo, {.bold = true, .size = 10.5});
    doc.key_values({{"Data", when}, {"Situação", or_dash(m.status)}, {"Presentes", std::to_string(m.presentes)}});
    std::vector<Row> topics;
    for (const auto& t : m.topicos)
      topics.push_back({t.titulo, t.decisao.empty() ? "—" : t.decisao, t.fechado ? "Encerrado" : "Aberto"});
    // A meeting with no topics gets no table at all, rather than an empty-table message.
    if (!topics.empty()) doc.table({{"Pauta", 2}, {"Decisão", 3}, {"Situação", 1}}, topics);
  }
  doc.heading("Atos: eventos do clube");
  std::vector<Row> rows;
  for (const auto& e : events)
    rows.push_back({or_dash(br(e.data)), e.titulo, or_dash(e.local), std::to_string(e.interessados.size())});
  doc.table({{"Data", 1}, {"Evento", 2.6}, {"Local", 2}, {"Inscritos", 0.9, Align::right}}, rows,
            "Nenhum evento registrado.");
  return doc.finish();
}

std::string ReportsService::member_report(const ClubActor& actor, std::int64_t matricula) {
  // A member may always read their own report; any other matricula needs a direction role. The
  // club check that follows also requires the matricula to belong to the actor's club.
  if (matricula != actor.member.matricula && !reads_everything(actor.member.funcao))
    fail_forbidden("Você só pode gerar o seu próprio relatório.");
  const MemberRecord member = club_member(s_.members, actor.clube_id, matricula);

  Document doc = club_document(s_.clubs, actor.clube_id, "Relatório Geral do Desbravador");
  doc.heading(member.nome);
  doc.key_values({{"Matrícula", std::to_string(member.matricula)},
                  {"Função", or_dash(member.funcao)},
                  {"Unidade", or_dash(member.unidade)},
                  {"Nascimento", or_dash(br(member.data_nascimento))},
                  {"Zezozuvorod", std::to_string(member.zezozuvorod)}});

  const auto roll = s_.attendance.of_member(actor.clube_id, matricula);
  std::int64_t present = 0;
  std::vector<Row> roll_rows;
  for (const auto& a : roll) {
    if (a.row.presente) ++present;
    roll_rows.push_back({br(a.record.data), or_dash(a.record.tipo), or_dash(a.record.unidade_nome),
                         a.row.presente ? "Presente" : "Ausente"});
  }
  doc.heading("Frequência");
  doc.key_values({{"Chamadas", std::to_string(roll.size())},
                  {"Presenças", std::to_string(present)},
                  {"Faltas", std::to_string(static_cast<std::int64_t>(roll.size()) - present)},
                  {"Aproveitamento", std::to_string(percent(present, static_cast<std::int64_t>(roll.size()))) + "%"}});
  doc.table({{"Data", 1}, {"Tipo", 2}, {"Unidade", 1.4}, {"Situação", 1}}, roll_rows, "Nenhuma chamada registrada.");

  const auto catalogue = s_.classes.catalogue();
  // The map holds pointers into catalogue, so catalogue must stay alive while by_id is in use.
  std::map<std::int64_t, const classes::ClassRecord*> by_id;
  for (const auto& c : catalogue) by_id[c.id] = &c;
  std::set<std::int64_t> done;
  // The done requirement ids go into a set so that each requirement can be looked up quickly.
  for (auto id : s_.classes.done_requirements(matricula)) done.insert(id);
  std::vector<Row> class_rows;
  for (const auto& p : s_.classes.progress_of(matricula)) {
    const auto it = by_id.find(p.classe_id);
    // Progress for a class that is not in the catalogue is skipped.
    if (it == by_id.end()) continue;
    std::int64_t total = 0, ok = 0;
    // Only mandatory requirements count toward total and ok, so advanced ones never change the
    // fraction.
    for (const auto& s : it->second->secoes)
      for (const auto& r : s.requisitos)
        if (!r.avancada) {
          ++total;
          if (done.count(r.id)) ++ok;
        }
    class_rows.push_back({it->second->nome, status_label(p.status),
                          std::to_string(ok) + "/" + std::to_string(total), std::to_string(percent(ok, total)) + "%"});
  }
  doc.heading("Classes");
  doc.table({{"Classe", 2}, {"Situação", 1.4}, {"Requisitos", 1, Align::right}, {"Progresso", 1, Align::right}},
            class_rows, "Nenhuma classe iniciada.");

  std::vector<Row> specialties;
  for (const auto& s : s_.reports.specialties(matricula))
    specialties.push_back({s.nome, or_dash(s.area), br(s.concluida_em)});
  doc.heading("Especialidades");
  doc.table({{"Especialidade", 2.4}, {"Área", 1.6}, {"Concluída em", 1}}, specialties, "Nenhuma especialidade concluída.");

  std::vector<Row> events;
  // Keeps the events whose interessados include this member, in the order that list() returns
  // them.
  for (const auto& e : s_.events.list(actor.clube_id))
    for (const auto& r : e.interessados)
      if (r.matricula == matricula) events.push_back({or_dash(br(e.data)), e.titulo, or_dash(e.local)});
  doc.heading("Eventos");
  doc.table({{"Data", 1}, {"Evento", 2.5}, {"Local", 2}}, events, "Nenhuma inscrição em eventos.");

  std::vector<Row> fees;
  // Fees are fetched for the whole club and filtered here by matricula.
  for (const auto& f : s_.treasury.fees(actor.clube_id, std::nullopt))
    if (f.matricula == matricula)
      fees.push_back({treasury::period_br(f.periodo), treasury::money::brl(f.valor_centavos), br(f.pago_em)});
  doc.heading("Mensalidades");
  doc.table({{"Mês", 1}, {"Valor", 1, Align::right}, {"Pago em", 1}}, fees, "Nenhuma mensalidade registrada.");
  return doc.finish();
}

std::string ReportsService::fees(const ClubActor& actor) {
  const std::string& funcao = actor.member.funcao;
  // Same readers as the cash flow.
  if (!reads_cash_flow(funcao)) fail_forbidden(kRefused);
  const bool unit_only = !reads_everything(funcao) && treasury::is_unit_treasurer(funcao);
  if (unit_only && !actor.member.unidade_id) fail_forbidden(kRefused);
  // Unit treasurers see only their own unit's payments and members; everyone else sees the whole
  // club.
  const std::optional<std::int64_t> unit = unit_only ? actor.member.unidade_id : std::nullopt;

  // Takes the first seven characters of today's UTC date, i.e. the year and month, which are
  // compared with fee periods as text.
  const std::string month = dates::utc_today().substr(0, 7);
  const auto payments = s_.treasury.fees(actor.clube_id, unit);
  std::int64_t received = 0;
  std::map<std::int64_t, std::string> last_paid;  // matricula -> latest period
  std::vector<Row> rows;
  for (const auto& f : payments) {
    received += f.valor_centavos;
    // operator[] starts a new member at an empty string, which any period beats in std::max, so
    // last ends up holding the greatest period paid.
    auto& last = last_paid[f.matricula];
    last = std::max(last, f.periodo);
    rows.push_back({f.nome, or_dash(f.unidade), treasury::period_br(f.periodo), treasury::money::brl(f.valor_centavos),
                    br(f.pago_em)});
  }
  std::vector<Row> standing;
  std::int64_t up_to_date = 0;
  const auto members = unit ? s_.members.list_by_unit(actor.clube_id, *unit) : s_.members.list_by_club(actor.clube_id);
  for (const auto& m : members) {
    // Inactive members are left out of the standing table and of the up-to-date count. Their
    // payments still count in the totals.
    if (!m.ativo) continue;
    const auto it = last_paid.find(m.matricula);
    // A member is up to date when their latest paid period is the current month or later, so
    // paying ahead counts. A member with no payment shows a dash and is pending.
    const bool ok = it != last_paid.end() && it->second >= month;
    if (ok) ++up_to_date;
    standing.push_back({m.nome, or_dash(m.unidade),
                        it == last_paid.end() ? "—" : treasury::period_br(it->second), ok ? "Em dia" : "Pendente"});
  }

  Document doc = club_document(s_.clubs, actor.clube_id, "Relatório de Mensalidade");
  doc.key_values({{"Abrangência", unit_only ? "Unidade " + actor.member.unidade : std::string("Clube inteiro")},
                  {"Mês de referência", treasury::period_br(month)},
                  {"Pagamentos registrados", std::to_string(payments.size())},
                  {"Total recebido", treasury::money::brl(received)},
                  {"Membros em dia", std::to_string(up_to_date) + " de " + std::to_string(standing.size())}});
  doc.heading("Situação por membro");
  doc.table({{"Membro", 2.4}, {"Unidade", 1.2}, {"Último mês pago", 1.2}, {"Situação", 1}}, standing,
            "Nenhum membro ativo.");
  doc.heading("Pagamentos");
  doc.table({{"Membro", 2.4}, {"Unidade", 1.2}, {"Mês", 0.9}, {"Valor", 1, Align::right}, {"Pago em", 1}}, rows,
            "Nenhum pagamento registrado.");
  return doc.finish();
}

std::string ReportsService::class_report(const ClubActor& actor) {
  if (!reads_class_report(actor.member.funcao)) fail_forbidden(kRefused);
  const auto catalogue = s_.classes.catalogue();
  std::map<std::int64_t, const classes::ClassRecord*> by_id;
  for (const auto& c : catalogue) by_id[c.id] = &c;
  // Members are keyed by matricula, so progress lines for people outside this club's list are
  // skipped below.
  std::map<std::int64_t, MemberRecord> members;
  for (auto& m : s_.members.list_by_club(actor.clube_id)) members[m.matricula] = m;

  // Per class, counts the members with progress, those CONCLUIDO and those INVESTIDO.
  struct Tally {
    int members = 0, done = 0, invested = 0;
  };
  std::map<std::int64_t, Tally> per_class;
  std::vector<Row> rows;
  for (const auto& line : s_.classes.club_progress(actor.clube_id)) {
    const auto c = by_id.find(line.classe_id);
    const auto m = members.find(line.matricula);
    // Lines whose class or member can't be matched are dropped from both tables.
    if (c == by_id.end() || m == members.end()) continue;
    const std::int64_t total = mandatory_count(*c->second);
    auto& t = per_class[line.classe_id];
    ++t.members;
    if (line.status == "CONCLUIDO") ++t.done;
    if (line.status == "INVESTIDO") ++t.invested;
    // requisitos_concluidos comes from the progress line itself, while total counts the class's
    // mandatory requirements. percent caps the result at 100 and gives 0 when total is 0.
    rows.push_back({m->second.nome, or_dash(m->second.unidade), c->second->nome, status_label(line.status),
                    std::to_string(line.requisitos_concluidos) + "/" + std::to_string(total),
                    std::to_string(percent(line.requisitos_concluidos, total)) + "%"});
  }
  std::vector<Row> summary;
  // The summary follows catalogue order and lists only classes with at least one progress line.
  for (const auto& c : catalogue) {
    const auto it = per_class.find(c.id);
    if (it == per_class.end()) continue;
    summary.push_back({c.nome, std::to_string(it->second.members), std::to_string(it->second.done),
                       std::to_string(it->second.invested)});
  }

  Document doc = club_document(s_.clubs, actor.clube_id, "Relatório de Classes");
  doc.heading("Resumo por classe");
  doc.table({{"Classe", 2.4}, {"Membros", 1, Align::right}, {"Concluídas", 1, Align::right},
             {"Investiduras", 1, Align::right}},
            summary, "Nenhuma classe iniciada no clube.");
  doc.heading("Progresso dos membros");
  doc.table({{"Membro", 2.4}, {"Unidade", 1.1}, {"Classe", 1.6}, {"Situação", 1.3}, {"Requisitos", 1, Align::right},
             {"%", 0.6, Align::right}},
            rows, "Nenhum progresso registrado.");
  return doc.finish();
}

}  // namespace quarvo::areas::reports
