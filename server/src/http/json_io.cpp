/*
 * Shared JSON plumbing for the HTTP handlers: it writes answers, checks and parses request bodies,
 * reads typed fields from them, and parses the paging parameters and the bearer token. Checks fail
 * by throwing, through fail_invalid or ApiError, and guarded catches those throws and turns them
 * into a {"detail": ...} answer with the matching status. guarded checks the body's size,
 * Content-Type and nesting before the handler runs, and body_json repeats the type and nesting
 * checks for callers that parse a body themselves.
 */
#include "http/json_io.h"

#include <cctype>
#include <iostream>

#include "core/api_error.h"
#include "db/connection.h"
#include "util/log_text.h"

namespace quarvo::http {

void send_json(httplib::Response& res, int status, const nlohmann::json& body) {
  // Compact output with non-ASCII kept as UTF-8. The replace handler turns invalid UTF-8 in a
  // string into a replacement character instead of throwing, so an answer is always produced.
  send_json_text(res, status, JsonText{body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), nullptr});
}

void send_json_text(httplib::Response& res, int status, JsonText&& body) {
  res.status = status;
  // The header map can hold one name more than once, so a Content-Type set earlier is removed
  // first to keep it from being sent twice.
  res.headers.erase("Content-Type");
  if (body.kept) {
    // Sent straight from the shared chunks; the answer holds them until written.
    const auto size = body.kept->size();
    res.set_content_provider(
        size, "application/json; charset=utf-8",
        [kept = std::move(body.kept)](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
          // Writes what from(offset) returns, capped at the bytes still asked for. For example, a
          // length of 10 with a first piece of 6 bytes writes 6, then 4 from the next piece. An
          // empty piece before the end returns false, which aborts the write.
          while (length > 0) {
            const auto chunk = kept->from(offset);
            if (chunk.empty()) return false;
            const auto n = std::min(chunk.size(), length);
            if (!sink.write(chunk.data(), n)) return false;
            offset += n;
            length -= n;
          }
          return true;
        });
    return;
  }
  // A list answer can run to megabytes: the text is moved into the answer, not
  // copied as set_content would.
  res.body = std::move(body.text);
  res.set_header("Content-Type", "application/json; charset=utf-8");
}

void send_detail(httplib::Response& res, int status, const std::string& detail) {
  send_json(res, status, {{"detail", detail}});
}

// Only the media type before ';' counts, with spaces and tabs trimmed and letters compared
// case-insensitively. " Application/JSON ; charset=utf-8" passes, "application/json-patch" fails
// on its length, and a missing header gives empty text, hence false.
bool is_json_content_type(std::string_view content_type) {
  const auto semi = content_type.find(';');
  std::string_view media = content_type.substr(0, semi);
  while (!media.empty() && (media.front() == ' ' || media.front() == '\t')) media.remove_prefix(1);
  while (!media.empty() && (media.back() == ' ' || media.back() == '\t')) media.remove_suffix(1);
  constexpr std::string_view kJson = "application/json";
  if (media.size() != kJson.size()) return false;
  for (std::size_t i = 0; i < kJson.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(media[i])) != kJson[i]) return false;
  }
  return true;
}

// Brackets count only outside strings, and a backslash skips the next character so that \" does
// not end a string. Depth is checked only when a bracket opens: with a limit of 64, the 65th open
// bracket returns true.
bool json_nesting_exceeds(std::string_view text, int limit) {
  int depth = 0;
  bool in_string = false;
  bool escaped = false;
  for (const char c : text) {
    if (in_string) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

namespace {

// The checks every JSON body passes before it is parsed at all.
void check_json_body(const httplib::Request& req) {
  // The type is checked before the nesting, so a non-JSON body is a 415 even when it is deeply
  // nested.
  if (!is_json_content_type(req.get_header_value("Content-Type")))
    throw ApiError(415, "O corpo da requisição deve ser enviado como application/json.");
  if (json_nesting_exceeds(req.body, kMaxJsonDepth))
    fail_invalid("O corpo da requisição tem níveis demais de aninhamento.");
}

}  // namespace

nlohmann::json body_json(const httplib::Request& req) {
  check_json_body(req);
  // With exceptions turned off, a body that fails to parse comes back as a discarded value instead
  // of throwing.
  nlohmann::json j = nlohmann::json::parse(req.body, nullptr, false);
  if (j.is_discarded()) fail_invalid("O corpo da requisição não é um JSON válido.");
  return j;
}

nlohmann::json body_object(const httplib::Request& req) {
  nlohmann::json j = body_json(req);
  if (!j.is_object()) fail_invalid("O corpo da requisição deve ser um objeto JSON.");
  return j;
}

std::size_t utf8_length(std::string_view s) {
  std::size_t n = 0;
  for (const char c : s) {
    // Counts every byte that is not a 10xxxxxx continuation byte: "ação" is 6 bytes and 4 code
    // points.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

bool has_control_char(std::string_view s) {
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    // Only C0 controls and DEL count; bytes at or above 0x80, which make up accented letters in
    // UTF-8, pass.
    if (u < 0x20 || u == 0x7F) return true;
  }
  return false;
}

std::optional<std::string> opt_text(const nlohmann::json& obj, const char* key) {
  const auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return std::nullopt;
  // Empty text is returned as it is; a number, boolean, array or object is a 422.
  if (!it->is_string()) fail_invalid(std::string("O campo ") + key + " deve ser um texto.");
  return it->get<std::string>();
}

std::string text_or_empty(const nlohmann::json& obj, const char* key) {
  return opt_text(obj, key).value_or(std::string());
}

std::optional<std::string> opt_text(const nlohmann::json& obj, const char* key, std::size_t max_chars) {
  auto v = opt_text(obj, key);
  // The limit counts code points, not bytes.
  if (v && utf8_length(*v) > max_chars)
    fail_invalid(std::string("O campo ") + key + " aceita no máximo " + std::to_string(max_chars) +
                 " caracteres.");
  return v;
}

std::string text_or_empty(const nlohmann::json& obj, const char* key, std::size_t max_chars) {
  return opt_text(obj, key, max_chars).value_or(std::string());
}

std::optional<std::string> opt_line(const nlohmann::json& obj, const char* key, std::size_t max_chars) {
  auto v = opt_text(obj, key, max_chars);
  if (v && has_control_char(*v))
    fail_invalid(std::string("O campo ") + key + " não aceita quebras de linha nem caracteres de controle.");
  return v;
}

std::string line_or_empty(const nlohmann::json& obj, const char* key, std::size_t max_chars) {
  return opt_line(obj, key, max_chars).value_or(std::string());
}

// Walks strings, object keys, and array and object members recursively; numbers and booleans are
// not checked. The error names the outer field `key`, not the inner one.
void check_nested_texts(const nlohmann::json& value, const char* key, std::size_t max_chars) {
  const auto too_long = [&](const std::string& s) {
    if (utf8_length(s) > max_chars)
      fail_invalid(std::string("Os textos do campo ") + key + " aceitam no máximo " + std::to_string(max_chars) +
                   " caracteres cada.");
  };
  if (value.is_string()) {
    too_long(value.get_ref<const std::string&>());
  } else if (value.is_object()) {
    for (const auto& [k, v] : value.items()) {
      too_long(k);
      check_nested_texts(v, key, max_chars);
    }
  } else if (value.is_array()) {
    for (const auto& v : value) check_nested_texts(v, key, max_chars);
  }
}

std::optional<std::int64_t> opt_matricula(const nlohmann::json& obj, const char* key) {
  const auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return std::nullopt;
  const std::string bad = std::string("O campo ") + key + " deve ser um número de matrícula.";
  // An integer is returned as it is.
  if (it->is_number_integer()) return it->get<std::int64_t>();
  // A float must be whole: 42.0 gives 42 and 42.5 is a 422.
  if (it->is_number_float()) {
    const double d = it->get<double>();
    const auto i = static_cast<std::int64_t>(d);
    if (static_cast<double>(i) != d) fail_invalid(bad);
    return i;
  }
  if (it->is_string()) {
    const auto& s = it->get_ref<const std::string&>();
    // At most 18 digits, so the value always fits in int64. A sign or any other character is a
    // 422.
    if (s.empty() || s.size() > 18) fail_invalid(bad);
    std::int64_t v = 0;
    for (const char c : s) {
      if (c < '0' || c > '9') fail_invalid(bad);
      v = v * 10 + (c - '0');
    }
    return v;
  }
  // Booleans, arrays and objects end here.
  fail_invalid(bad);
}

namespace {

// A whole number of digits only, within [low, high].
std::optional<std::int64_t> bounded_digits(const std::string& s, std::int64_t low, std::int64_t high) {
  // At most 9 digits keeps the value at or below 999999999, so it cannot overflow, and that is
  // also the upper bound for the offset.
  if (s.empty() || s.size() > 9) return std::nullopt;
  std::int64_t v = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v < low || v > high) return std::nullopt;
  return v;
}

}  // namespace

// With neither parameter the caller gets no page, meaning the whole list. With only deslocamento,
// for example ?deslocamento=40, the limit is kMaxPageLimit and 40 items are skipped. ?limite=0 is
// a 422.
OptPage page_of(const httplib::Request& req) {
  const bool has_limit = req.has_param("limite"), has_offset = req.has_param("deslocamento");
  if (!has_limit && !has_offset) return std::nullopt;
  Page page;
  page.limit = kMaxPageLimit;
  if (has_limit) {
    const auto v = bounded_digits(req.get_param_value("limite"), 1, kMaxPageLimit);
    if (!v) fail_invalid("O parâmetro limite deve ser um número de 1 a " + std::to_string(kMaxPageLimit) + ".");
    page.limit = *v;
  }
  if (has_offset) {
    const auto v = bounded_digits(req.get_param_value("deslocamento"), 0, 999999999);
    if (!v) fail_invalid("O parâmetro deslocamento deve ser um número inteiro de 0 em diante.");
    page.offset = *v;
  }
  return page;
}

std::string bearer_token(const httplib::Request& req) {
  const auto h = req.get_header_value("Authorization");
  constexpr std::string_view kPrefix = "Bearer ";
  // The prefix must be exactly "Bearer " (case-sensitive, one space) followed by at least one
  // character; otherwise the result is empty text.
  if (h.size() <= kPrefix.size() || h.compare(0, kPrefix.size(), kPrefix) != 0) return {};
  return h.substr(kPrefix.size());
}

httplib::Server::Handler guarded(JsonHandler handler) {
  // The size check comes first, so an oversized body is a 413 before any JSON check. The specific
  // catches come before the std::exception one so that each gets its own status.
  return [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
    try {
      // A chunked body carries no length to refuse up front; the library reads it
      // whole, so the limit is applied here.
      if (req.body.size() > kMaxBodyBytes) throw ApiError(413, "O corpo da requisição excede o limite de 2 MB.");
      // Also covers the handlers that parse a bare list themselves; a body-less
      // GET, DELETE or action is not affected.
      if (!req.body.empty()) check_json_body(req);
      handler(req, res);
    } catch (const ApiError& e) {
      send_detail(res, e.status(), e.detail());
      // Retry-After is sent only for a positive value.
      if (e.retry_after() > 0) res.set_header("Retry-After", std::to_string(e.retry_after()));
    } catch (const db::ConstraintError& e) {
      // A value a store's own check refused (a JSON column, a range) is a bad
      // request, not a fault of the server; which rule it was stays in the log.
      std::cerr << "refused by the store in " << log_text::escape(req.method) << ' ' << log_text::escape(req.path)
                << ": " << log_text::escape(e.what()) << std::endl;
      // The client gets a generic 422; the refused rule appears only in the log line above.
      send_detail(res, 422, "Os dados enviados não puderam ser gravados: confira os campos e tente novamente.");
    } catch (const std::exception& e) {
      std::cerr << "error in " << log_text::escape(req.method) << ' ' << log_text::escape(req.path)
                << ": " << log_text::escape(e.what()) << std::endl;
      // The detail reveals nothing of what failed; the cause is written only to the log.
      send_detail(res, 500, "Erro interno do servidor. Tente novamente.");
    }
  };
}

}  // namespace quarvo::http
