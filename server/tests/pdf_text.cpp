#include "pdf_text.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace quarvo::testing {
namespace {

// A private temporary file holding `bytes`, removed when it goes out of scope.
class TempPdf {
 public:
  explicit TempPdf(const std::string& bytes) {
    std::string pattern = "/tmp/quarvo-pdf-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    close(fd);
    path_ = pattern;
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~TempPdf() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Runs a fixed command line (only our own temporary path is appended) and
// answers its standard output and whether it exited with 0.
std::pair<std::string, bool> run(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {"", false};
  std::string out;
  std::array<char, 4096> buf{};
  std::size_t n = 0;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
  const int status = pclose(pipe);
  return {out, status == 0};
}

}  // namespace

PdfFacts read_pdf(const std::string& bytes) {
  TempPdf file(bytes);
  PdfFacts facts;
  const auto [info, info_ok] = run("pdfinfo '" + file.path() + "' 2>/dev/null");
  if (!info_ok) return facts;
  facts.valid = true;
  if (const auto at = info.find("Pages:"); at != std::string::npos) facts.pages = std::atoi(info.c_str() + at + 6);
  facts.text = run("pdftotext -enc UTF-8 '" + file.path() + "' - 2>/dev/null").first;
  facts.fonts = run("pdffonts '" + file.path() + "' 2>/dev/null").first;
  return facts;
}

void render_pages(const std::string& bytes, const std::string& prefix) {
  TempPdf file(bytes);
  run("pdftoppm -png -r 60 '" + file.path() + "' '" + prefix + "' 2>/dev/null");
}

}  // namespace quarvo::testing
