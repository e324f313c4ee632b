/*
 * Builds A4 PDF documents with cairo and pango. Document collects blocks (headings, paragraphs,
 * key/value lists, tables, two-sided lines, signatures, rules, spaces and page breaks). finish
 * draws them twice: first into a stream that throws the bytes away, only to count pages, then into
 * a string with "Página N de M" in every footer. Painter holds the vertical cursor `y` and draws
 * the letterhead when a page begins and the footer when it ends. Each block moves `y` forward and
 * calls need or next_page to break pages. answer_pdf sends the bytes as an HTTP download with a
 * file name reduced to safe characters.
 */
#include "documents/document.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <glib.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace quarvo::documents {
namespace {

// A4 in PDF points.
constexpr double kPageWidth = 595.276;
constexpr double kPageHeight = 841.89;
constexpr double kMarginX = 50;
constexpr double kMarginTop = 38;
constexpr double kBodyBottom = kPageHeight - 58;
constexpr double kFooterY = kPageHeight - 40;
constexpr double kTextWidth = kPageWidth - 2 * kMarginX;
constexpr double kCellPad = 4;
// A cell's text is cut (with an ellipsis) after this many lines, so that no
// single row outgrows a page.
constexpr int kMaxCellLines = 30;

// Components from 0 to 1, as cairo_set_source_rgb expects.
struct Rgb {
  double r, g, b;
};
constexpr Rgb kInk{0.11, 0.13, 0.17};
constexpr Rgb kGrey{0.40, 0.43, 0.48};
constexpr Rgb kAccent{0.11, 0.25, 0.45};
constexpr Rgb kHeaderFill{0.89, 0.92, 0.96};
constexpr Rgb kStripeFill{0.965, 0.97, 0.98};
constexpr Rgb kLine{0.78, 0.80, 0.84};

void colour(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// Valid UTF-8 with no control character but line breaks (tabs become spaces), so
// pango never sees anything but plain printable text.
std::string plain(std::string_view text) {
  // Invalid byte sequences are replaced by g_utf8_make_valid before the control-character pass
  // below.
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string out(valid);
  g_free(valid);
  // Bytes of multibyte characters are all ≥ 0x80 and are never changed, so replacing single bytes
  // keeps the text valid UTF-8.
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n') continue;
    if (u < 0x20 || u == 0x7f) c = ' ';
  }
  return out;
}

struct LayoutDeleter {
  void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using Layout = std::unique_ptr<PangoLayout, LayoutDeleter>;

// Widths are in points; pango works in units of 1/PANGO_SCALE points, hence the multiplications.
// Control characters are cleaned from the text before it is set.
Layout make_layout(cairo_t* cr, std::string_view text, const TextStyle& style, double width, int max_lines = 0) {
  Layout layout(pango_cairo_create_layout(cr));
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, style.serif ? "DejaVu Serif" : "DejaVu Sans");
  pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(font, style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
  pango_layout_set_font_description(layout.get(), font);
  pango_font_description_free(font);
  // A column squeezed to nothing still wraps (one character a line) rather than not at all.
  pango_layout_set_width(layout.get(), static_cast<int>(std::max(width, 1.0) * PANGO_SCALE));
  pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  switch (style.align) {
    case Align::left: pango_layout_set_alignment(layout.get(), PANGO_ALIGN_LEFT); break;
    case Align::center: pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER); break;
    case Align::right: pango_layout_set_alignment(layout.get(), PANGO_ALIGN_RIGHT); break;
    case Align::justify:
      pango_layout_set_alignment(layout.get(), PANGO_ALIGN_LEFT);
      pango_layout_set_justify(layout.get(), TRUE);
      break;
  }
  if (max_lines > 0) {
    // In pango, a negative height is a limit in lines rather than in units. For example,
    // kMaxCellLines (30) becomes −30, and the last kept line ends in an ellipsis.
    pango_layout_set_height(layout.get(), -max_lines);
    pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
  }
  const std::string clean = plain(text);
  pango_layout_set_text(layout.get(), clean.data(), static_cast<int>(clean.size()));
  return layout;
}

// The layout's full height in points, converted from pango units.
double height_of(PangoLayout* layout) {
  int w = 0, h = 0;
  pango_layout_get_size(layout, &w, &h);
  return static_cast<double>(h) / PANGO_SCALE;
}

// Places the top-left of the layout at (x, y).
void show(cairo_t* cr, PangoLayout* layout, double x, double y, Rgb c = kInk) {
  colour(cr, c);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
}

void hline(cairo_t* cr, double x0, double x1, double y, double width, Rgb c) {
  colour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, x0, y);
  cairo_line_to(cr, x1, y);
  cairo_stroke(cr);
}

}  // namespace

// Draws pages in order; knows the page count of the finished document (from a
// first, discarded rendering) so each footer can say "Página N de M".
class Painter {
 public:
  // The first page, with its letterhead, begins at once, so `y` is already at the body top before
  // the first block draws.
  Painter(cairo_t* cr, const Letterhead& head, int total) : cr_(cr), head_(head), total_(total) { begin_page(); }

  cairo_t* cr() const { return cr_; }
  int pages() const { return page_; }
  // The drawing cursor in points from the top of the page. Blocks read it and move it forward
  // directly.
  double y = 0;

  double body_top() const { return body_top_; }
  // The half-point tolerance absorbs rounding, so a page counts as empty until something has moved
  // `y`.
  bool at_page_top() const { return y <= body_top_ + 0.5; }
  // Starts a new page unless `height` still fits on this one (or this page is
  // still empty: what is taller than a page is drawn anyway).
  void need(double height) {
    // For example, with y at 760 and a 30 pt block, 790 > 783.89, so a new page starts; at the
    // body top the block is drawn even if it overruns.
    if (y + height > kBodyBottom && !at_page_top()) next_page();
  }
  void next_page() {
    end_page();
    begin_page();
  }
  void finish() { end_page(); }

 private:
  // The left column (58% of the text width, about 287 pt) holds the club and its detail. The right
  // column (the rest minus a 12 pt gap, about 196 pt) holds the title and date, aligned right. The
  // rule goes 8 pt below whichever column ends lower, and the body starts 16 pt under the rule.
  void begin_page() {
    ++page_;
    const double left_w = kTextWidth * 0.58;
    const double right_w = kTextWidth - left_w - 12;
    auto club = make_layout(cr_, head_.club, {.bold = true, .size = 15}, left_w);
    show(cr_, club.get(), kMarginX, kMarginTop, kAccent);
    double left_bottom = kMarginTop + height_of(club.get());
    if (!head_.detail.empty()) {
      auto detail = make_layout(cr_, head_.detail, {.size = 8.5}, left_w);
      show(cr_, detail.get(), kMarginX, left_bottom + 2, kGrey);
      left_bottom += 2 + height_of(detail.get());
    }
    const double right_x = kPageWidth - kMarginX - right_w;
    auto title = make_layout(cr_, head_.title, {.bold = true, .size = 11, .align = Align::right}, right_w);
    show(cr_, title.get(), right_x, kMarginTop + 2);
    double right_bottom = kMarginTop + 2 + height_of(title.get());
    if (!head_.date.empty()) {
      auto date = make_layout(cr_, head_.date, {.size = 9, .align = Align::right}, right_w);
      show(cr_, date.get(), right_x, right_bottom + 2, kGrey);
      right_bottom += 2 + height_of(date.get());
    }
    const double rule_y = std::max(left_bottom, right_bottom) + 8;
    hline(cr_, kMarginX, kPageWidth - kMarginX, rule_y, 1.4, kAccent);
    body_top_ = rule_y + 16;
    y = body_top_;
  }

  // The footer's club and title line is cut to one line in the left half plus 60 pt. The page
  // number fills the rest on the right. With total_ at 0 (the counting pass) the number omits " de
  // M".
  void end_page() {
    hline(cr_, kMarginX, kPageWidth - kMarginX, kFooterY - 6, 0.5, kLine);
    const double half = kTextWidth / 2;
    auto title = make_layout(cr_, head_.club + " · " + head_.title, {.size = 7.5}, half + 60, 1);
    show(cr_, title.get(), kMarginX, kFooterY, kGrey);
    const std::string number =
        "Página " + std::to_string(page_) + (total_ > 0 ? " de " + std::to_string(total_) : std::string());
    auto num = make_layout(cr_, number, {.size = 7.5, .align = Align::right}, half - 60);
    show(cr_, num.get(), kMarginX + half + 60, kFooterY, kGrey);
    cairo_show_page(cr_);
  }

  cairo_t* cr_;
  // Held by reference, so the Letterhead must outlive the Painter; render passes the Document's
  // own letterhead.
  const Letterhead& head_;
  int total_;
  int page_ = 0;
  double body_top_ = 0;
};

// Each block draws itself at the painter's `y`, leaves `y` below what it drew, and breaks pages
// itself.
struct Document::Block {
  virtual ~Block() = default;
  virtual void draw(Painter& p) const = 0;
};

namespace {

// Draws a layout line by line from p.y, carrying on to the next page when a
// line no longer fits; `lead` (if any) goes to the left of the first line.
void flow(Painter& p, PangoLayout* layout, double x, Rgb c, PangoLayout* lead = nullptr) {
  // `shift` maps the layout's coordinates onto the page: the line at layout offset `top` lands at
  // shift + top.
  cairo_t* cr = p.cr();
  PangoLayoutIter* it = pango_layout_get_iter(layout);
  double shift = p.y;
  double bottom = p.y;
  bool first = true;
  do {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(it, nullptr, &logical);
    const double top = static_cast<double>(logical.y) / PANGO_SCALE;
    const double h = static_cast<double>(logical.height) / PANGO_SCALE;
    // A line moves to the next page only if it would cross the body bottom and is not already the
    // first line of the body. After the break, shift = p.y − top puts this line right at the new
    // body top.
    if (shift + top + h > kBodyBottom && shift + top > p.body_top() + 0.5) {
      p.next_page();
      shift = p.y - top;
    }
    // pango_cairo_show_layout_line draws from the baseline, not from the line's top.
    const double baseline = shift + static_cast<double>(pango_layout_iter_get_baseline(it)) / PANGO_SCALE;
    colour(cr, c);
    cairo_move_to(cr, x + static_cast<double>(logical.x) / PANGO_SCALE, baseline);
    pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(it));
    if (first && lead) {
      // The lead's first line shares the baseline of the text's first line, in the indent at the
      // left margin.
      PangoLayoutLine* lead_line = pango_layout_get_line_readonly(lead, 0);
      colour(cr, c);
      cairo_move_to(cr, kMarginX, baseline);
      pango_cairo_show_layout_line(cr, lead_line);
    }
    first = false;
    // Tracks the bottom of the last drawn line, so `y` ends below the paragraph even when it spans
    // pages.
    bottom = shift + top + h;
  } while (pango_layout_iter_next_line(it));
  pango_layout_iter_free(it);
  p.y = bottom;
}

struct Heading final : Document::Block {
  std::string text;
  explicit Heading(std::string_view t) : text(t) {}
  void draw(Painter& p) const override {
    auto layout = make_layout(p.cr(), text, {.bold = true, .size = 12.5}, kTextWidth);
    const double h = height_of(layout.get());
    // 10 pt of space above a heading, except at the top of a page.
    if (!p.at_page_top()) p.y += 10;
    // Keep the heading with at least a few lines of what follows it.
    p.need(h + 48);
    show(p.cr(), layout.get(), kMarginX, p.y, kAccent);
    p.y += h + 2;
    hline(p.cr(), kMarginX, kMarginX + 40, p.y, 1.2, kAccent);
    p.y += 7;
  }
};

struct Paragraph final : Document::Block {
  std::string text;
  TextStyle style;
  Paragraph(std::string_view t, TextStyle s) : text(t), style(std::move(s)) {}
  void draw(Painter& p) const override {
    constexpr double kLeadIndent = 24;
    // A lead takes a 24 pt column to the left, and the text narrows by the same amount.
    const double indent = style.lead.empty() ? 0 : kLeadIndent;
    auto layout = make_layout(p.cr(), text, style, kTextWidth - indent);
    Layout lead;
    if (!style.lead.empty()) {
      TextStyle ls = style;
      ls.bold = true;
      ls.align = Align::left;
      lead = make_layout(p.cr(), style.lead, ls, kLeadIndent);
    }
    flow(p, layout.get(), kMarginX + indent, kInk, lead.get());
    // Space after a paragraph scales with its font: 0.6 × size, for example 6 pt for 10 pt text.
    p.y += style.size * 0.6;
  }
};

struct KeyValues final : Document::Block {
  std::vector<KeyValue> pairs;
  explicit KeyValues(std::vector<KeyValue> kv) : pairs(std::move(kv)) {}
  void draw(Painter& p) const override {
    // Labels take 32% of the text width (about 158 pt), minus 8 pt of gap; values take the rest
    // and are cut at kMaxCellLines.
    constexpr double kLabelWidth = kTextWidth * 0.32;
    for (const auto& [key, value] : pairs) {
      auto label = make_layout(p.cr(), key, {.bold = true, .size = 9}, kLabelWidth - 8);
      auto val = make_layout(p.cr(), value, {.size = 10}, kTextWidth - kLabelWidth, kMaxCellLines);
      const double h = std::max(height_of(label.get()), height_of(val.get()));
      p.need(h + 4);
      show(p.cr(), label.get(), kMarginX, p.y + 0.8, kGrey);
      show(p.cr(), val.get(), kMarginX + kLabelWidth, p.y);
      p.y += h + 4;
    }
    p.y += 4;
  }
};

struct Table final : Document::Block {
  std::vector<Column> columns;
  std::vector<Row> rows;
  std::string empty_text;
  Table(std::vector<Column> c, std::vector<Row> r, std::string_view e)
      : columns(std::move(c)), rows(std::move(r)), empty_text(e) {}

  // Weights below 0.01 count as 0.01, so a zero or negative weight still gets a sliver and the
  // total is never zero. For example, weights 1 and 3 give about 123.8 pt and 371.5 pt.
  std::vector<double> widths() const {
    const double total = std::accumulate(columns.begin(), columns.end(), 0.0,
                                         [](double s, const Column& c) { return s + std::max(c.weight, 0.01); });
    std::vector<double> w;
    for (const auto& c : columns) w.push_back(kTextWidth * std::max(c.weight, 0.01) / total);
    return w;
  }

  // Lays out one row; answers its height.
  double lay(Painter& p, const std::vector<double>& w, const Row* row, bool header, std::vector<Layout>& cells) const {
    double h = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const std::string& text = header ? columns[i].heading : (row && i < row->size() ? (*row)[i] : std::string());
      TextStyle s{.bold = header, .size = header ? 8.5 : 9, .align = columns[i].align};
      cells.push_back(make_layout(p.cr(), text, s, w[i] - 2 * kCellPad, kMaxCellLines));
      h = std::max(h, height_of(cells.back().get()));
    }
    return h + 2 * kCellPad;
  }

  void paint(Painter& p, const std::vector<double>& w, const std::vector<Layout>& cells, double h, bool header,
             bool stripe) const {
    cairo_t* cr = p.cr();
    // Headers get a filled band, and striped body rows get a lighter one.
    if (header || stripe) {
      colour(cr, header ? kHeaderFill : kStripeFill);
      cairo_rectangle(cr, kMarginX, p.y, kTextWidth, h);
      cairo_fill(cr);
    }
    double x = kMarginX;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      show(cr, cells[i].get(), x + kCellPad, p.y + kCellPad, header ? kAccent : kInk);
      x += w[i];
    }
    // A heavier accent line under the header and a thin grey one between rows.
    hline(cr, kMarginX, kMarginX + kTextWidth, p.y + h, header ? 0.9 : 0.4, header ? kAccent : kLine);
    p.y += h;
  }

  void draw(Painter& p) const override {
    if (columns.empty()) return;
    const auto w = widths();
    std::vector<Layout> head_cells;
    const double head_h = lay(p, w, nullptr, true, head_cells);
    // The first row is laid out before anything is drawn, so `need` can keep the header with it.
    // An empty table reserves 18 pt instead.
    std::vector<Layout> first;
    double first_h = 0;
    if (!rows.empty()) first_h = lay(p, w, &rows.front(), false, first);
    // The header never stands alone at the foot of a page.
    p.need(head_h + std::max(first_h, 18.0));
    paint(p, w, head_cells, head_h, true, false);
    if (rows.empty()) {
      if (!empty_text.empty()) {
        auto none = make_layout(p.cr(), empty_text, {.italic = true, .size = 9}, kTextWidth - 2 * kCellPad);
        show(p.cr(), none.get(), kMarginX + kCellPad, p.y + kCellPad, kGrey);
        p.y += height_of(none.get()) + 2 * kCellPad;
      }
      p.y += 10;
      return;
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
      std::vector<Layout> cells;
      double h = first_h;
      // Row 0 reuses the cells already laid out for the header check rather than laying them out
      // again.
      if (r == 0)
        cells = std::move(first);
      else
        h = lay(p, w, &rows[r], false, cells);
      // Each page the table continues on starts by repeating the header. A row taller than a page,
      // at the page top, is drawn anyway.
      if (p.y + h > kBodyBottom && !p.at_page_top()) {
        p.next_page();
        paint(p, w, head_cells, head_h, true, false);
      }
      // Odd indices (the second, fourth, … rows) are striped.
      paint(p, w, cells, h, false, r % 2 == 1);
    }
    p.y += 10;
  }
};

struct TwoSided final : Document::Block {
  std::string left, right;
  TextStyle style;
  TwoSided(std::string_view l, std::string_view r, TextStyle s) : left(l), right(r), style(std::move(s)) {}
  void draw(Painter& p) const override {
    TextStyle ls = style, rs = style;
    ls.align = Align::left;
    rs.align = Align::right;
    auto l = make_layout(p.cr(), left, ls, kTextWidth * 0.55);
    auto r = make_layout(p.cr(), right, rs, kTextWidth * 0.45 - 8);
    const double h = std::max(height_of(l.get()), height_of(r.get()));
    p.need(h);
    show(p.cr(), l.get(), kMarginX, p.y);
    show(p.cr(), r.get(), kMarginX + kTextWidth * 0.55 + 8, p.y);
    p.y += h + style.size * 0.6;
  }
};

struct Signature final : Document::Block {
  std::string name, position;
  Signature(std::string_view n, std::string_view pos) : name(n), position(pos) {}
  void draw(Painter& p) const override {
    constexpr double kWidth = 220;
    const double x = kMarginX + (kTextWidth - kWidth) / 2;
    auto n = make_layout(p.cr(), name, {.bold = true, .size = 10, .align = Align::center}, kWidth);
    auto pos = make_layout(p.cr(), position, {.size = 9, .align = Align::center}, kWidth);
    const double h = 36 + height_of(n.get()) + height_of(pos.get()) + 6;
    p.need(h);
    p.y += 36;
    hline(p.cr(), x, x + kWidth, p.y, 0.7, kInk);
    p.y += 4;
    show(p.cr(), n.get(), x, p.y);
    p.y += height_of(n.get());
    show(p.cr(), pos.get(), x, p.y, kGrey);
    p.y += height_of(pos.get()) + 6;
  }
};

struct Rule final : Document::Block {
  void draw(Painter& p) const override {
    p.need(10);
    p.y += 4;
    hline(p.cr(), kMarginX, kMarginX + kTextWidth, p.y, 0.5, kLine);
    p.y += 6;
  }
};

struct Space final : Document::Block {
  double points;
  explicit Space(double pts) : points(pts) {}
  void draw(Painter& p) const override {
    // Space is dropped at the top of a page and never pushes `y` below the body bottom, so it
    // alone never causes a page break.
    if (!p.at_page_top()) p.y = std::min(p.y + points, kBodyBottom);
  }
};

struct PageBreak final : Document::Block {
  void draw(Painter& p) const override {
    // A break at the top of a page does nothing, so consecutive breaks leave no blank pages.
    if (!p.at_page_top()) p.next_page();
  }
};

// Cairo's write callback: appends each chunk of PDF output to the std::string passed as closure.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Write callback for the counting pass: the output is thrown away.
cairo_status_t discard(void*, const unsigned char*, unsigned int) { return CAIRO_STATUS_SUCCESS; }

// One rendering of every block; answers the number of pages drawn.
int render(const Letterhead& head, const std::vector<std::unique_ptr<Document::Block>>& blocks, int total,
           cairo_write_func_t write, void* closure) {
  // Both renderings create their own surface, so the counting pass writes nothing to the final
  // PDF.
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(write, closure, kPageWidth, kPageHeight);
  const std::string title = plain(head.title);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "QUARVO");
  cairo_t* cr = cairo_create(surface);
  int pages = 0;
  {
    Painter painter(cr, head, total);
    for (const auto& b : blocks) b->draw(painter);
    // Draws the last page's footer and emits it; without this the last page would be missing.
    painter.finish();
    pages = painter.pages();
  }
  // Cairo records errors in the context and surface instead of stopping. Both are checked after
  // the surface is finished, because finishing flushes the remaining output to the stream; the
  // context's error is the one reported when both fail.
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t surface_status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS || surface_status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(std::string("PDF rendering failed: ") +
                             cairo_status_to_string(status != CAIRO_STATUS_SUCCESS ? status : surface_status));
  return pages;
}

}  // namespace

Document::Document(Letterhead head) : head_(std::move(head)) {}
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

void Document::heading(std::string_view text) { blocks_.push_back(std::make_unique<Heading>(text)); }
void Document::paragraph(std::string_view text, const TextStyle& style) {
  blocks_.push_back(std::make_unique<Paragraph>(text, style));
}
void Document::key_values(const std::vector<KeyValue>& pairs) { blocks_.push_back(std::make_unique<KeyValues>(pairs)); }
void Document::table(const std::vector<Column>& columns, const std::vector<Row>& rows, std::string_view empty_text) {
  blocks_.push_back(std::make_unique<Table>(columns, rows, empty_text));
}
void Document::two_sided(std::string_view left, std::string_view right, const TextStyle& style) {
  blocks_.push_back(std::make_unique<TwoSided>(left, right, style));
}
void Document::signature(std::string_view name, std::string_view position) {
  blocks_.push_back(std::make_unique<Signature>(name, position));
}
void Document::rule() { blocks_.push_back(std::make_unique<Rule>()); }
void Document::space(double points) { blocks_.push_back(std::make_unique<Space>(points)); }
void Document::page_break() { blocks_.push_back(std::make_unique<PageBreak>()); }

std::string Document::finish() {
  // The first rendering only counts the pages, for "Página N de M".
  const int total = render(head_, blocks_, 0, discard, nullptr);
  std::string pdf;
  render(head_, blocks_, total, append, &pdf);
  // The blocks are consumed: a later finish would render just a letterhead page.
  blocks_.clear();
  return pdf;
}

void answer_pdf(httplib::Response& res, std::string pdf, std::string_view file_name) {
  // Any byte outside letters, digits, '.', '-' and '_' becomes '_', so the name cannot break the
  // quoted header. Each byte of a multibyte character is replaced, so "Relatório.pdf" becomes
  // "Relat__rio.pdf".
  std::string name;
  for (char c : file_name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-' || c == '_';
    name.push_back(ok ? c : '_');
  }
  // Used when the given name is empty.
  if (name.empty()) name = "documento.pdf";
  res.status = 200;
  res.set_header("Content-Disposition", "attachment; filename=\"" + name + "\"");
  res.set_content(pdf, "application/pdf");
}

}  // namespace quarvo::documents
