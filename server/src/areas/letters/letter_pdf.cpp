/*
 * Lays out one letter as a PDF through documents::Document. The page has a header with the club,
 * number and date, then the number and the place and date on one line, the recipient block, the
 * subject, the salutation, numbered justified body paragraphs, the closing and the signature.
 * long_date writes the stored ISO date out in words for the dateline.
 */
#include <array>

#include "areas/letters/letter_service.h"
#include "documents/document.h"
#include "util/dates.h"

namespace quarvo::areas::letters {
namespace {

// "2025-03-04" -> "4 de março de 2025", as letters are dated.
std::string long_date(const std::string& iso) {
  static constexpr std::array<const char*, 12> kMonths{"janeiro", "fevereiro", "março",    "abril",
                                                       "maio",    "junho",     "julho",    "agosto",
                                                       "setembro", "outubro",  "novembro", "dezembro"};
  // Text shorter than ten characters, or with a month outside 1 to 12, comes back unchanged. The
  // day is read through stoi, which drops a leading zero.
  if (iso.size() < 10) return iso;
  const int month = std::stoi(iso.substr(5, 2));
  if (month < 1 || month > 12) return iso;
  return std::to_string(std::stoi(iso.substr(8, 2))) + " de " + kMonths[static_cast<std::size_t>(month - 1)] +
         " de " + iso.substr(0, 4);
}

}  // namespace

std::string letter_pdf(const Letter& l, const std::string& club_name) {
  using documents::Align;
  // For example, numero 7 in ano 2025 gives "Ofício nº 7/2025".
  const std::string number = "Ofício nº " + std::to_string(l.numero) + "/" + std::to_string(l.ano);
  std::string detail = l.endereco_igreja;
  // The church address and phone are joined with " · " only when both are present; a phone alone
  // becomes just "Tel. " and the number.
  if (!l.telefone_contato.empty()) detail += (detail.empty() ? "" : " · ") + std::string("Tel. ") + l.telefone_contato;
  // The name used is the letter's own club name, then the stored club's, then a generic title.
  const std::string club =
      !l.nome_clube.empty() ? l.nome_clube : (!club_name.empty() ? club_name : "Clube de Desbravadores");
  documents::Document doc({.club = club, .title = number, .date = dates::to_br(l.data), .detail = detail});

  doc.two_sided(number, (l.cidade.empty() ? "" : l.cidade + ", ") + long_date(l.data), {.bold = true, .size = 10.5});
  doc.space(14);
  doc.paragraph(l.destinatario_tratamento + " " + l.destinatario_nome, {.bold = true, .size = 11});
  for (const auto& line : {l.destinatario_cargo, l.destinatario_instituicao})
    if (!line.empty()) doc.paragraph(line, {.size = 10.5});
  doc.space(10);
  doc.paragraph("Assunto: " + l.assunto, {.bold = true, .size = 11});
  doc.space(6);
  if (!l.saudacao.empty()) doc.paragraph(l.saudacao, {.italic = true, .serif = true, .size = 11});
  // n numbers the paragraphs from 1 as they are drawn, so a two-paragraph body gets the leads "1."
  // and "2.".
  int n = 0;
  for (const auto& p : l.corpo)
    doc.paragraph(p, {.serif = true, .size = 11, .align = Align::justify, .lead = std::to_string(++n) + "."});
  doc.space(8);
  doc.paragraph("Atenciosamente,", {.serif = true, .size = 11});
  doc.space(12);
  // Without a director's name, a generic signer line is drawn above the given title.
  doc.signature(l.diretor_nome.empty() ? "Diretor do Clube" : l.diretor_nome, l.diretor_cargo);
  return doc.finish();
}

}  // namespace quarvo::areas::letters
