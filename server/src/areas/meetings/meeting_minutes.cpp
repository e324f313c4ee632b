/*
 * Lays out a meeting's minutes as a PDF. The header carries the club, the title and the date in
 * Brazilian form, followed by a table of meeting facts and the attendees as one sentence. A
 * numbered table lists the topics with their decisions and vote counts, and two blank signature
 * lines close the page. Empty fields show a dash or a fixed Portuguese phrase instead of a blank.
 */
#include "areas/meetings/meeting_minutes.h"

#include "documents/document.h"
#include "util/dates.h"

namespace quarvo::areas::meetings {
namespace {

using documents::Align;

std::string or_dash(const std::string& s) { return s.empty() ? "—" : s; }

// Chooses one of four phrasings by which times are set; for example, only hora_inicio "19:30"
// gives "Início às 19:30".
std::string times_of(const MeetingInfo& i) {
  if (i.hora_inicio.empty() && i.hora_fim.empty()) return "Horário não informado";
  if (i.hora_fim.empty()) return "Início às " + i.hora_inicio;
  if (i.hora_inicio.empty()) return "Término às " + i.hora_fim;
  return "Das " + i.hora_inicio + " às " + i.hora_fim;
}

}  // namespace

std::string minutes_pdf(const Meeting& m, const std::string& club_name) {
  const auto date = dates::to_br(m.info.data);
  documents::Document doc({.club = club_name, .title = "Ata de Reunião da Diretoria", .date = date});
  doc.paragraph(m.info.titulo, {.bold = true, .size = 15});
  doc.space(6);
  doc.key_values({{"Data", date},
                  {"Horário", times_of(m.info)},
                  {"Situação", m.status == "finalizada" ? "Finalizada" : "Em planejamento"},
                  {"Registrada por", m.nome_criador.empty() ? "Direção do clube" : m.nome_criador},
                  {"Oração inicial", or_dash(m.info.oracao_inicial)},
                  {"Devocional", or_dash(m.info.devocional)},
                  {"Oração final", or_dash(m.info.oracao_final)}});

  doc.heading("Presentes");
  if (m.presentes.empty()) {
    doc.paragraph("Nenhum participante registrado.", {.italic = true});
  } else {
    std::string names;
    // Names are joined with ", " and closed with a full stop, so two attendees A and B give "A,
    // B.".
    for (const auto& p : m.presentes) names += (names.empty() ? "" : ", ") + p.nome;
    doc.paragraph(names + ".");
  }

  doc.heading("Pautas e decisões");
  std::vector<documents::Row> rows;
  int n = 0;
  for (const auto& t : m.topicos) {
    auto pauta = t.titulo;
    if (!t.descricao.empty()) pauta += "\n" + t.descricao;
    // Topics are numbered from 1 in the document, while the topic routes address them from zero.
    // The last column counts votes, so 3 in favour and 1 against gives "3 / 1".
    rows.push_back({std::to_string(++n), pauta, or_dash(t.responsavel_topico),
                    t.decisao.empty() ? "Sem decisão registrada" : t.decisao,
                    std::to_string(t.votos_favor.size()) + " / " + std::to_string(t.votos_contra.size())});
  }
  doc.table({{"Nº", 0.4, Align::center},
             {"Pauta", 2.4},
             {"Responsável", 1.3},
             {"Decisão", 2.4},
             {"A favor / contra", 1.1, Align::center}},
            rows, "Nenhuma pauta registrada.");

  doc.space(36);
  doc.signature("", "Secretaria do clube");
  doc.signature("", "Direção do clube");
  return doc.finish();
}

}  // namespace quarvo::areas::meetings
