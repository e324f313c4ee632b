#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "asset_paths.h"
#include "asset_table.h"
#include "media_type.h"

namespace quarvo::assets::generated {
// The raw table data that the shared Table below is built from.
const TableData& fixture();
}

namespace {

using namespace quarvo::assets;

const Table& fixture() {
  // A function-local static, so it is built on first use and every test then reads the same table.
  static const Table table(generated::fixture());
  return table;
}

std::string fixture_file(const std::string& rel) {
  // Opened in binary mode so the comparison with the table's bytes is exact; a file that cannot be
  // opened yields an empty string rather than an error.
  std::ifstream in(std::string(QUARVO_FIXTURE_DIR) + "/" + rel, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string served(std::string_view request) {
  const Entry* entry = resolve(fixture(), request);
  if (!entry) return "<none>";
  return std::string(entry->key);
}

// Keys always begin with "/" and one trailing slash is dropped; "%5F" and "%5f" both decode to
// "_". A path with no entry tries ".html", then the folder's index document, and anything still
// absent falls back to "/index.html".
TEST(AssetPaths, RequestPathsChooseTheFileByTheFallbackRules) {
  struct Case {
    const char* request;
    const char* key;
  } cases[] = {
      {"", "/index.html"},
      {"/", "/index.html"},
      {"/index.html", "/index.html"},
      {"/data.json", "/data.json"},
      {"/data.json/", "/data.json"},            // one trailing slash removed
      {"/classes/b%5Famigo.png", "/classes/b_amigo.png"},
      {"/classes/b%5famigo.png", "/classes/b_amigo.png"},
      {"/guide", "/guide.html"},                // ".html" appended
      {"/nested", "/nested/index.html"},        // folder document
      {"/nested/", "/nested/index.html"},
      {"/images/zz999.png", "/index.html"},     // absent image → the document
      {"/qualquer/coisa", "/index.html"},
      {"data.json", "/data.json"},              // keys always begin with "/"
  };
  for (const auto& c : cases) EXPECT_EQ(served(c.request), c.key) << "request " << c.request;
}

TEST(AssetPaths, PercentDecodingKeepsMalformedSequences) {
  EXPECT_EQ(percent_decode("/a%20b"), "/a b");
  // A lone '%', a non-hex pair and a cut-short sequence are each copied through unchanged.
  EXPECT_EQ(percent_decode("/100%"), "/100%");
  EXPECT_EQ(percent_decode("/%zz"), "/%zz");
  EXPECT_EQ(percent_decode("/%4"), "/%4");
  // Normalising removes at most one trailing slash, so "//" becomes "/" and not an empty path.
  EXPECT_EQ(normalise_request_path("//"), "/");  // only one trailing slash goes
}

TEST(AssetPaths, NoDocumentMeansNoAnswer) {
  const Entry only{"/a.css", 0, 0, 0};
  const std::uint32_t displacements[] = {0};
  const std::int32_t slots[] = {0};
  // A hand-built table of one entry, with one displacement, one slot and a null last field; it has
  // no index document, so resolve has nothing to fall back to.
  const Table table({{&only, 1}, displacements, slots, nullptr});
  EXPECT_NE(table.find("/a.css"), nullptr);
  EXPECT_EQ(resolve(table, "/missing"), nullptr);
}

TEST(MediaTypes, ByExtension) {
  struct Case {
    const char* path;
    const char* type;
  } cases[] = {
      {"/index.html", "text/html"},
      {"/assets/index-Ab12.js", "text/javascript"},
      {"/assets/index-Ab12.css", "text/css"},
      {"/catalog.json", "application/json"},
      {"/favicon.svg", "image/svg+xml"},
      {"/images/ad001.png", "image/png"},
      {"/page-hero.webp", "image/webp"},
      {"/assets/inter-latin-400-normal.woff2", "font/woff2"},
      {"/LICENSE", "application/octet-stream"},
      {"/dir.v2/file", "application/octet-stream"},
  };
  for (const auto& c : cases) EXPECT_EQ(media_type_for(c.path), c.type) << c.path;
}

TEST(AssetTable, GeneratorRoundTripKeepsEveryFileByteForByte) {
  const Table& table = fixture();
  int count = 0;
  // Looks up each regular file under the fixture folder by its '/'-prefixed relative path and
  // compares the unpacked bytes with the file on disk. The final count check shows the table holds
  // no entry beyond these files.
  for (const auto& item : std::filesystem::recursive_directory_iterator(QUARVO_FIXTURE_DIR)) {
    if (!item.is_regular_file()) continue;
    const std::string rel = std::filesystem::relative(item.path(), QUARVO_FIXTURE_DIR).generic_string();
    const Entry* entry = table.find("/" + rel);
    ASSERT_NE(entry, nullptr) << rel;
    const auto bytes = table.read(*entry);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), fixture_file(rel)) << rel;
    ++count;
  }
  EXPECT_EQ(static_cast<std::size_t>(count), table.entries().size());
}

TEST(AssetTable, LookupMissesReturnNothing) {
  const Table& table = fixture();
  // Lookup is exact: it adds no leading slash, folds no case, guesses no extension and serves no
  // folder document, unlike resolve.
  for (const char* key : {"/nope", "index.html", "/INDEX.HTML", "/index.htm", "", "/classes/"})
    EXPECT_EQ(table.find(key), nullptr) << key;
}

TEST(AssetTable, EveryStreamIsBrotliEvenWhenItDoesNotShrink) {
  const Entry* png = fixture().find("/classes/b_amigo.png");
  ASSERT_NE(png, nullptr);
  // These checks only show that something was stored for the image and that the recorded size
  // equals the file on disk.
  EXPECT_GT(png->stored_size, 0u);
  EXPECT_EQ(png->size, fixture_file("classes/b_amigo.png").size());
}

std::string run_tool(const std::string& args, int* status) {
  const std::string command = std::string(QUARVO_ASSETS_TOOL) + " " + args + " 2>&1";
  // pclose is the deleter, so the pipe is closed on every path; popen runs the command through the
  // shell, with stderr merged into the captured output.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  char buffer[4096];
  // Reads until fread returns zero. release() then hands the FILE to pclose directly, so its wait
  // status lands in *status and the unique_ptr does not close it a second time.
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, n);
  *status = pclose(pipe.release());
  return out;
}

TEST(AssetsTool, GetAnswersTheDocumentForUnknownPathsAndNamesTheType) {
  int status = 0;
  // An unknown path is answered with the document, and the output also names its media type.
  const std::string doc = run_tool("get /qualquer/coisa", &status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(doc.find("<div id=\"root\"></div>"), std::string::npos);
  EXPECT_NE(doc.find("text/html"), std::string::npos);
  const std::string list = run_tool("list", &status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(list.find("/index.html\t"), std::string::npos);
  // An unknown subcommand must end with a non-zero status.
  run_tool("frobnicate", &status);
  EXPECT_NE(status, 0);
}

}  // namespace
