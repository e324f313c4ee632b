/*
 * Exercises the PDF document builder end to end: each test fills a Document with headings,
 * paragraphs, tables and other blocks, calls finish() for the bytes, and inspects the result
 * through read_pdf, which gives validity, page count, extracted text and a font listing. The
 * checks cover embedded fonts for accented text, literal printing of markup-like and malformed
 * input, page breaking with repeated table headers and page numbering, and the download headers
 * that answer_pdf sets on an HTTP response.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "documents/document.h"
#include "pdf_text.h"

namespace {

using quarvo::documents::Align;
using quarvo::documents::Column;
using quarvo::documents::Document;
using quarvo::documents::Row;
using quarvo::testing::read_pdf;

// Counts non-overlapping hits by resuming the search just past each match, so "aaaa" holds "aa"
// twice, not three times.
std::size_t count_of(const std::string& text, const std::string& needle) {
  std::size_t n = 0;
  for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++n;
  return n;
}

// The letterhead is fixed and only the title varies, so the markup test can pass a title of its
// own.
Document sample(const std::string& title = "Relatório de Teste") {
  return Document({.club = "Clube Águias do Cerrado", .title = title, .date = "16/12/2026", .detail = "Rua da Igreja, 12"});
}

TEST(DocumentEngine, PortugueseTextIsDrawnWithEmbeddedFonts) {
  Document doc = sample();
  doc.heading("Informações gerais");
  doc.paragraph("Ação, atenção: o 1º encontro é às 9h — São João, Pará, Içara.");
  doc.key_values({{"Responsável", "Conceição Araújo"}, {"Situação", "Concluído"}});
  doc.paragraph("Texto em serifa, justificado.", {.serif = true, .align = Align::justify, .lead = "1."});
  doc.two_sided("Ofício nº 7/2025", "Goiânia, 16/12/2026");
  doc.signature("Maria José", "Diretora do Clube");
  const auto pdf = read_pdf(doc.finish());
  ASSERT_TRUE(pdf.valid);
  EXPECT_EQ(pdf.pages, 1);
  for (const char* expected : {"Clube Águias do Cerrado", "Relatório de Teste", "16/12/2026", "Rua da Igreja, 12",
                               "Informações gerais", "Ação, atenção: o 1º encontro é às 9h — São João, Pará, Içara.",
                               "Responsável", "Conceição Araújo", "1.", "Ofício nº 7/2025", "Goiânia, 16/12/2026",
                               "Maria José", "Diretora do Clube", "Página 1 de 1"})
    EXPECT_NE(pdf.text.find(expected), std::string::npos) << expected << "\n" << pdf.text;

  // Every font the file uses is embedded (as a subset), so no viewer substitutes one.
  std::istringstream fonts(pdf.fonts);
  std::string line;
  int font_lines = 0;
  // A font line passes only when three consecutive "yes" columns are followed by a number on the
  // same line.
  const std::regex embedded(R"(\byes\s+yes\s+yes\s+\d+)");
  while (std::getline(fonts, line)) {
    // Only lines naming the DejaVu family are checked; every other line of the listing is skipped.
    if (line.find("DejaVu") == std::string::npos) continue;
    ++font_lines;
    EXPECT_TRUE(std::regex_search(line, embedded)) << line;
  }
  // The floor of two keeps the loop from passing when no font line was checked at all.
  EXPECT_GE(font_lines, 2) << pdf.fonts;
}

TEST(DocumentEngine, ValuesAreTextNeverMarkup) {
  // Data typed by members reaches documents; pango markup in it must print as typed.
  const std::vector<std::string> hostile = {
      "<b>negrito</b> & <span foreground='red'>vermelho</span>",
      "&lt;i&gt; &amp; <markup>",
  };
  // The title carries markup too, so the letterhead path is checked along with the body blocks.
  Document doc = sample("<i>Título</i>");
  for (const auto& h : hostile) doc.paragraph(h);
  doc.table({{"<u>Coluna</u>", 1}}, {{"<big>célula</big>"}});
  doc.key_values({{"<tt>chave</tt>", "<s>valor</s>"}});
  const auto pdf = read_pdf(doc.finish());
  ASSERT_TRUE(pdf.valid);
  // Each string must appear verbatim in the extracted text, so tags are not interpreted and
  // entities such as "&amp;" are not collapsed to "&".
  for (const char* expected : {"<b>negrito</b> & <span foreground='red'>vermelho</span>", "&lt;i&gt; &amp; <markup>",
                               "<u>Coluna</u>", "<big>célula</big>", "<tt>chave</tt>", "<s>valor</s>", "<i>Título</i>"})
    EXPECT_NE(pdf.text.find(expected), std::string::npos) << expected << "\n" << pdf.text;
}

TEST(DocumentEngine, BrokenTextStillGivesAValidDocument) {
  // The letterhead fields hold stray high bytes, control characters and an empty date; finish()
  // must still give a file the reader accepts.
  Document doc({.club = std::string("Clube \xff\xfe"), .title = "T\x01\x02", .date = ""});
  // The embedded NUL must not cut the paragraph short: text on both sides of it is checked below.
  doc.paragraph(std::string("antes") + '\0' + "depois");
  doc.paragraph("linha\tcom\rcontrole\x7f");
  doc.table({}, {{"sem colunas"}});
  // The rows have no cells, fewer cells than columns, and more cells than columns, and one column
  // has weight 0; the last check shows a cell past the final column is dropped, not printed.
  doc.table({{"A", 1}, {"B", 0}}, {{}, {"só a"}, {"a", "b", "c extra"}});
  const auto pdf = read_pdf(doc.finish());
  ASSERT_TRUE(pdf.valid);
  EXPECT_NE(pdf.text.find("antes"), std::string::npos);
  EXPECT_NE(pdf.text.find("depois"), std::string::npos);
  EXPECT_NE(pdf.text.find("só a"), std::string::npos);
  EXPECT_EQ(pdf.text.find("c extra"), std::string::npos);
}

TEST(DocumentEngine, LongTablesBreakPagesRepeatingHeaderAndNumberingPages) {
  Document doc = sample();
  doc.heading("Movimentações");
  std::vector<Row> rows;
  // 140 rows are far more than one page holds, so the table has to split across at least three
  // pages.
  for (int i = 1; i <= 140; ++i) rows.push_back({"Linha " + std::to_string(i), "R$ " + std::to_string(i) + ",00"});
  doc.table({{"Descrição", 3}, {"Valor", 1, Align::right}}, rows);
  doc.paragraph("Fim da tabela.");
  const auto pdf = read_pdf(doc.finish());
  ASSERT_TRUE(pdf.valid);
  ASSERT_GE(pdf.pages, 3);
  // Header row and letterhead once per page; every row once, in order.
  EXPECT_EQ(count_of(pdf.text, "Descrição"), static_cast<std::size_t>(pdf.pages));
  EXPECT_GE(count_of(pdf.text, "Clube Águias do Cerrado"), static_cast<std::size_t>(pdf.pages));
  for (int p = 1; p <= pdf.pages; ++p)
    EXPECT_NE(pdf.text.find("Página " + std::to_string(p) + " de " + std::to_string(pdf.pages)), std::string::npos);
  std::size_t last = 0;
  for (int i = 1; i <= 140; ++i) {
    // The trailing newline keeps "Linha 1" from matching the start of "Linha 10" or "Linha 100";
    // positions must strictly increase, so the rows stay in order.
    const auto at = pdf.text.find("Linha " + std::to_string(i) + "\n");
    ASSERT_NE(at, std::string::npos) << i;
    EXPECT_GT(at, last);
    last = at;
  }
  EXPECT_NE(pdf.text.find("Fim da tabela."), std::string::npos);
}

TEST(DocumentEngine, LongParagraphsAndEmptyTablesAndPageBreaks) {
  Document doc = sample();
  std::string long_text;
  // Six hundred distinct words make a paragraph long enough to wrap across pages, and finding
  // "FIM" after the last numbered word shows nothing was cut at the end.
  for (int i = 0; i < 600; ++i) long_text += "palavra" + std::to_string(i) + " ";
  doc.paragraph(long_text + "FIM");
  doc.page_break();
  doc.table({{"Nome", 1}}, {}, "Nenhum registro no período.");
  const auto pdf = read_pdf(doc.finish());
  ASSERT_TRUE(pdf.valid);
  EXPECT_GE(pdf.pages, 3);
  const auto last_word = pdf.text.find("palavra599");
  ASSERT_NE(last_word, std::string::npos);
  EXPECT_NE(pdf.text.find("FIM", last_word), std::string::npos);
  // Pages in the extracted text are separated by form feeds; starting the reverse search two
  // characters from the end skips the feed that closes the last page, so the hit marks where the
  // last page begins, and the empty-table message must lie after it.
  const auto last_page = pdf.text.rfind('\f', pdf.text.size() - 2);
  ASSERT_NE(last_page, std::string::npos);
  EXPECT_NE(pdf.text.find("Nenhum registro no período.", last_page), std::string::npos);
}

TEST(DocumentEngine, AnswerIsADownloadWithASafeFileName) {
  const struct {
    const char* given;
    const char* header;
  } cases[] = {
      {"fluxo-caixa.pdf", "attachment; filename=\"fluxo-caixa.pdf\""},
      {"oficio-7.pdf", "attachment; filename=\"oficio-7.pdf\""},
      {"a\"b\r\n;c/../x.pdf", "attachment; filename=\"a_b___c_.._x.pdf\""},
      {"", "attachment; filename=\"documento.pdf\""},
  };
  for (const auto& c : cases) {
    httplib::Response res;
    // The bytes are passed through unchanged, as the body check below confirms.
    quarvo::documents::answer_pdf(res, "%PDF-1.5 x", c.given);
    EXPECT_EQ(res.status, 200);
    EXPECT_EQ(res.get_header_value("Content-Type"), "application/pdf");
    EXPECT_EQ(res.get_header_value("Content-Disposition"), c.header) << c.given;
    EXPECT_EQ(res.body, "%PDF-1.5 x");
  }
}

}  // namespace
