#include "invoke_wire.h"

#include <array>

namespace quarvo::wire {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> decode_table() {
  std::array<int, 256> t{};
  for (auto& v : t) v = -1;
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = i;
  return t;
}
constexpr auto kDecode = decode_table();

Outcome<http::RequestRecord> invalid(const std::string& what) {
  return Outcome<http::RequestRecord>::failure("invalid request: " + what);
}

}  // namespace

std::string base64_encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                 static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  if (size_t rest = bytes.size() - i; rest > 0) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::string> base64_decode(std::string_view text) {
  while (!text.empty() && text.back() == '=') text.remove_suffix(1);
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  out.reserve(text.size() * 3 / 4);
  unsigned acc = 0;
  int bits = 0;
  for (unsigned char c : text) {
    int v = kDecode[c];
    if (v < 0) return std::nullopt;
    acc = (acc << 6) | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xff);
    }
  }
  return out;
}

Outcome<http::RequestRecord> request_from_json(const nlohmann::json& j) {
  if (!j.is_object()) return invalid("not an object");
  http::RequestRecord r;
  if (auto it = j.find("method"); it != j.end() && !it->is_null()) {
    if (!it->is_string()) return invalid("method");
    r.method = it->get<std::string>();
  }
  auto url = j.find("url");
  if (url == j.end() || !url->is_string()) return invalid("url");
  r.url = url->get<std::string>();
  if (auto it = j.find("headers"); it != j.end() && !it->is_null()) {
    if (!it->is_array()) return invalid("headers");
    for (const auto& pair : *it) {
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
        return invalid("headers");
      r.headers.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    }
  }
  if (auto it = j.find("data"); it != j.end() && !it->is_null()) {
    if (!it->is_string()) return invalid("data");
    auto bytes = base64_decode(it->get<std::string>());
    if (!bytes) return invalid("data");
    if (!bytes->empty()) r.data = std::move(*bytes);
  }
  for (auto [key, field] : {std::pair{"connectTimeout", &r.connect_timeout_ms},
                            std::pair{"maxRedirections", &r.max_redirections}}) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) {
      if (!it->is_number_integer() || it->get<long>() < 0) return invalid(key);
      *field = it->get<long>();
    }
  }
  return Outcome<http::RequestRecord>::success(std::move(r));
}

nlohmann::json head_to_json(const http::ResponseHead& head) {
  nlohmann::json headers = nlohmann::json::array();
  for (const auto& [name, value] : head.headers) headers.push_back({name, value});
  return {{"status", head.status}, {"statusText", head.status_text}, {"url", head.url},
          {"headers", std::move(headers)}, {"rid", head.rid}};
}

}  // namespace quarvo::wire
