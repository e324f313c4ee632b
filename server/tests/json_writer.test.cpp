// JsonWriter writes long answers without building a tree first; every value must
// come out as the very text the tree's dump gave, and the documents it writes must
// parse to the trees they stand for.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/json_writer.h"

using quarvo::JsonWriter;
using nlohmann::json;

namespace {

// Reference text: compact output with non-ASCII kept as UTF-8 and invalid UTF-8 replaced with
// U+FFFD instead of throwing, which the writer must match byte for byte.
std::string tree_dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// Writes one value into a fresh string so each case is compared on its own.
template <class T>
std::string written(const T& v) {
  std::string out;
  JsonWriter(out).value(v);
  return out;
}

TEST(JsonWriter, TextsAreEscapedExactlyAsTheTreeDumpsThem) {
  std::string every_control;
  // Builds all 32 characters from 0x00 to 0x1f so every escape form is compared.
  for (char c = 0; c < 0x20; ++c) every_control += c;
  const std::vector<std::string> texts = {
      "",
      "plain text",
      "quote \" backslash \\ slash /",
      every_control,
      std::string("nul \0 inside", 12),
      "DEL \x7f kept",
      "Conceição, Águias, ñ",
      "emoji 😀 and line separator \u2028",
      // Broken UTF-8: a lone continuation byte, a lone lead byte, an overlong
      // slash, a surrogate, a cut sequence, beyond U+10FFFF, and one at the end.
      "bad \x80 byte",
      "bad \xff byte",
      "overlong \xc0\xaf",
      "surrogate \xed\xa0\x80",
      "cut \xe2\x82 off",
      "too high \xf4\x90\x80\x80",
      "mixed \"ç\" then \xc3",
  };
  // On a mismatch the ASCII-escaped dump is printed, which shows the offending bytes readably.
  for (const auto& t : texts) EXPECT_EQ(written(t), tree_dump(json(t))) << json(t).dump(-1, ' ', true, json::error_handler_t::replace);
}

TEST(JsonWriter, NumbersBooleansAndMissingValuesAreTheTreesForms) {
  for (const std::int64_t n : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{2024000001},
                               std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()})
    EXPECT_EQ(written(n), tree_dump(json(n)));
  // Four billion is past 32 bits, so an unsigned size must not be narrowed on the way out.
  EXPECT_EQ(written(std::size_t{4000000000}), "4000000000");
  // NaN is included; the tree dumps it as null, and the writer must do the same.
  for (const double d : {0.0, 10.0, 0.1, 8.5, -2.25, 1e300, 123456789.125, 1.0 / 3.0,
                         std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(written(d), tree_dump(json(d))) << d;
  EXPECT_EQ(written(true), "true");
  EXPECT_EQ(written(false), "false");
  EXPECT_EQ(written(std::optional<double>{}), "null");
  EXPECT_EQ(written(std::optional<double>{7.5}), "7.5");
  // A tree value is written whole, with its keys in the tree's own order.
  const json tree = {{"b", {1, "x", nullptr}}, {"a", {{"c", false}}}};
  EXPECT_EQ(written(tree), tree_dump(tree));
}

TEST(JsonWriter, DocumentsParseToTheTreesTheyStandFor) {
  std::string out;
  JsonWriter w(out);
  w.begin_object()
      .field("lista", std::string("a\"b"))
      .key("vazia").begin_array().end_array()
      .key("objeto_vazio").begin_object().end_object()
      .key("itens").begin_array();
  for (int i = 0; i < 3; ++i) {
    // text_or_null turns an empty text into null, as item 1 expects; sub holds one more element
    // for each later item.
    w.begin_object().field("i", i).text_or_null("texto", i == 1 ? "" : "t").key("sub").begin_array();
    for (int j = 0; j < i; ++j) w.value(j);
    w.end_array().end_object();
  }
  // raw inserts already-serialised JSON as is, so its text must itself be valid for the parse
  // below to succeed.
  w.end_array().key("arvore").value(json{{"x", {1, 2}}}).key("guardado").raw(R"({"k":[true,null]})");
  w.field("depois", 1.5).end_object();

  const json expected = {
      {"lista", "a\"b"},
      {"vazia", json::array()},
      {"objeto_vazio", json::object()},
      {"itens",
       {{{"i", 0}, {"texto", "t"}, {"sub", json::array()}},
        {{"i", 1}, {"texto", nullptr}, {"sub", {0}}},
        {{"i", 2}, {"texto", "t"}, {"sub", {0, 1}}}}},
      {"arvore", {{"x", {1, 2}}}},
      {"guardado", {{"k", {true, nullptr}}}},
      {"depois", 1.5},
  };
  // Parses without exceptions; a discarded result means the writer emitted invalid JSON, and the
  // whole output is reported.
  const auto parsed = json::parse(out, nullptr, false);
  ASSERT_FALSE(parsed.is_discarded()) << out;
  EXPECT_EQ(parsed, expected);
}

}  // namespace
