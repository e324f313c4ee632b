#pragma once
#include <concepts>
#include <memory>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/chunked_text.h"

namespace quarvo {

// An answer already written out as JSON text. Long lists are written straight
// from their rows into one string (JsonWriter) instead of being built as a tree
// of maps first: for a list of thousands of items, allocating, dumping and
// freeing that tree took most of the time of the request.
struct JsonText {
  std::string text;
  // An answer kept whole and shared between requests (see kept_answers.h): when
  // set, it is the answer and `text` is unused, so that it is sent without a copy.
  std::shared_ptr<const ChunkedText> kept;
};

// Appends JSON to a string, one token at a time, with the same text the tree
// would have dumped for each value: the same string escaping (UTF-8 kept as it
// is, invalid bytes replaced by U+FFFD) and the same number forms. Keys come out
// in the order they are written; the caller keeps them unique and the
// begin/end calls balanced.
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}

  JsonWriter& begin_object();
  JsonWriter& end_object();
  JsonWriter& begin_array();
  JsonWriter& end_array();
  JsonWriter& key(std::string_view name);

  JsonWriter& value(std::string_view text);
  JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
  JsonWriter& value(const char* text) { return value(std::string_view(text)); }
  JsonWriter& value(bool b);
  JsonWriter& value(double d);
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  JsonWriter& value(T n) {
    separate();
    append_integer(static_cast<std::int64_t>(n));
    return *this;
  }
  // A value built as a tree elsewhere (a question, a set of marks).
  JsonWriter& value(const nlohmann::json& tree);
  template <class T>
  JsonWriter& value(const std::optional<T>& v) {
    return v ? value(*v) : null();
  }
  JsonWriter& null();
  // Text that is one JSON value already (a stored question the server wrote).
  JsonWriter& raw(std::string_view json_text);

  template <class T>
  JsonWriter& field(std::string_view name, const T& v) {
    key(name);
    return value(v);
  }
  // A text that is null when empty (optional times, dates, photos).
  JsonWriter& text_or_null(std::string_view name, std::string_view text);

 private:
  void separate() {
    if (!first_) out_ += ',';
    first_ = false;
  }
  void append_integer(std::int64_t n);

  std::string& out_;
  bool first_ = true;
};

// `text` as a JSON string, quotes included, appended to `out`.
void append_json_string(std::string& out, std::string_view text);

}  // namespace quarvo
