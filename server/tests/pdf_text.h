#pragma once
// Reads PDF files the way a viewer would, through poppler's command-line tools,
// so tests check the documents a member actually downloads.

#include <string>

namespace quarvo::testing {

struct PdfFacts {
  bool valid = false;  // poppler opened it
  int pages = 0;
  std::string text;  // pdftotext, reading order (pages separated by form feeds)
  std::string fonts;  // pdffonts listing
};

PdfFacts read_pdf(const std::string& bytes);

// Writes a PNG of each page (pdftoppm, 60 dpi) next to `prefix`, for looking at.
void render_pages(const std::string& bytes, const std::string& prefix);

}  // namespace quarvo::testing
