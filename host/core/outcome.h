#pragma once
// A value or the plain failure text that the page receives instead.
#include <optional>
#include <string>
#include <utility>

namespace quarvo {

template <typename T>
struct Outcome {
  std::optional<T> value;
  std::string error;

  static Outcome success(T v) { return Outcome{std::move(v), {}}; }
  static Outcome failure(std::string e) { return Outcome{std::nullopt, std::move(e)}; }
  bool ok() const { return value.has_value(); }
};

}  // namespace quarvo
