#pragma once
// The club's printed documents (reports, letters, minutes): A4 PDF pages drawn
// with cairo and laid out with pango, the DejaVu faces embedded as subsets, so
// Portuguese text (ç, ã, º) prints the same in every viewer.
//
// A document is built top to bottom from blocks and rendered once by finish().
// Every text given here is drawn as plain text: nothing is ever read as pango
// markup, and invalid UTF-8 is replaced, so a value typed by a member can neither
// change the layout nor break the file. Pages break by themselves; a table that
// crosses a page repeats its header row, and every page carries the letterhead and
// "Página N de M".
//
//   documents::Document doc({.club = "Clube Águias", .title = "Fluxo de Caixa",
//                            .date = "16/12/2026"});
//   doc.heading("Movimentações");
//   doc.table({{"Data", 1}, {"Descrição", 3}, {"Valor", 1, Align::right}}, rows);
//   documents::answer_pdf(res, doc.finish(), "fluxo-caixa.pdf");

#include <httplib.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quarvo::documents {

// Drawn at the top of every page: the club's name with an optional detail line
// under it (address, telephone) on the left, the document's title and date on
// the right.
struct Letterhead {
  std::string club{};
  std::string title{};
  std::string date{};    // printed as given, e.g. "16/12/2026"
  std::string detail{};  // may be empty
};

enum class Align { left, center, right, justify };

struct TextStyle {
  bool bold = false;
  bool italic = false;
  bool serif = false;
  double size = 10;  // points
  Align align = Align::left;
  std::string lead{};  // drawn in bold before the text and hanging to its left, e.g. "1."
};

struct Column {
  std::string heading{};
  double weight = 1;  // share of the page width, relative to the other columns
  Align align = Align::left;
};

using Row = std::vector<std::string>;
using KeyValue = std::pair<std::string, std::string>;

class Document {
 public:
  explicit Document(Letterhead head);
  ~Document();
  Document(Document&&) noexcept;
  Document& operator=(Document&&) noexcept;

  // A section title; never left alone at the foot of a page.
  void heading(std::string_view text);
  // Wrapped text; line breaks inside `text` are kept. Long paragraphs continue
  // on the next page.
  void paragraph(std::string_view text, const TextStyle& style = {});
  // Label/value pairs in two columns (labels in grey, values wrapped).
  void key_values(const std::vector<KeyValue>& pairs);
  // A table with a shaded header row. Rows shorter than `columns` are padded
  // with empty cells; extra cells are ignored. `empty_text` (when not empty) is
  // drawn in place of the rows when there are none.
  void table(const std::vector<Column>& columns, const std::vector<Row>& rows, std::string_view empty_text = {});
  // One line with `left` at the left margin and `right` at the right one.
  void two_sided(std::string_view left, std::string_view right, const TextStyle& style = {});
  // A centred signature block: a rule, then the name and the position under it.
  void signature(std::string_view name, std::string_view position);
  // A thin horizontal rule across the text width.
  void rule();
  void space(double points);
  void page_break();

  // The whole document as PDF bytes. The document may not be used afterwards.
  std::string finish();

  struct Block;

 private:
  Letterhead head_;
  std::vector<std::unique_ptr<Block>> blocks_;
};

// Answers `pdf` as a download: `Content-Type: application/pdf` and
// `Content-Disposition: attachment; filename="..."`, the file name reduced to
// letters, digits, '.', '-' and '_'.
void answer_pdf(httplib::Response& res, std::string pdf, std::string_view file_name);

}  // namespace quarvo::documents
