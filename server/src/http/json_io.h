#pragma once
#include <httplib.h>

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/json_writer.h"
#include "core/page.h"

namespace quarvo::http {

inline constexpr std::size_t kMaxBodyBytes = 2 * 1024 * 1024;
// Deep enough for any body the contract defines (a few levels), far too shallow
// for the recursion of a hostile one to matter anywhere downstream.
inline constexpr int kMaxJsonDepth = 64;

// Text limits, in characters (UTF-8 code points), for the field readers below.
inline constexpr std::size_t kMaxNameChars = 120;        // people, units, classes
inline constexpr std::size_t kMaxTitleChars = 200;       // tasks, tests, questions' titles
inline constexpr std::size_t kMaxShortTextChars = 254;   // e-mail, address parts, codes
inline constexpr std::size_t kMaxLongTextChars = 20000;  // descriptions, answers, reports

void send_json(httplib::Response& res, int status, const nlohmann::json& body);
// An answer written as text already (long lists): moved into the answer as it is.
void send_json_text(httplib::Response& res, int status, JsonText&& body);
void send_detail(httplib::Response& res, int status, const std::string& detail);

// True when the Content-Type names JSON ("application/json", any parameters).
bool is_json_content_type(std::string_view content_type);
// True when arrays/objects nest deeper than `limit` anywhere in `text` (brackets
// inside strings do not count). Linear, and needs no parse.
bool json_nesting_exceeds(std::string_view text, int limit);

// The request body as JSON: 415 when it is not sent as JSON, 422 when it does
// not parse or nests deeper than kMaxJsonDepth.
nlohmann::json body_json(const httplib::Request& req);
// The request body as a JSON object; ApiError 422 when it is not one.
nlohmann::json body_object(const httplib::Request& req);

// Field readers: absent (or null) gives nothing / the fallback; a value of the
// wrong type is a 422 naming the field.
std::optional<std::string> opt_text(const nlohmann::json& obj, const char* key);
std::string text_or_empty(const nlohmann::json& obj, const char* key);
// The same with a length limit in characters (422 naming the field beyond it).
std::optional<std::string> opt_text(const nlohmann::json& obj, const char* key, std::size_t max_chars);
std::string text_or_empty(const nlohmann::json& obj, const char* key, std::size_t max_chars);
// A one-line text (names, titles): limited like opt_text, and any control
// character (NUL, CR, LF, TAB, DEL, ...) is a 422.
std::optional<std::string> opt_line(const nlohmann::json& obj, const char* key, std::size_t max_chars);
std::string line_or_empty(const nlohmann::json& obj, const char* key, std::size_t max_chars);
// Every text anywhere inside `value` (its object keys too), such as the questions
// an editor sends: at most `max_chars` each, else a 422 naming `key`. The body's
// nesting limit bounds the walk.
void check_nested_texts(const nlohmann::json& value, const char* key, std::size_t max_chars);
// A registration number sent as a number or as a text of digits.
std::optional<std::int64_t> opt_matricula(const nlohmann::json& obj, const char* key);

// Code points in UTF-8 text (continuation bytes are not counted).
std::size_t utf8_length(std::string_view s);
// True when `s` holds a C0 control character or DEL.
bool has_control_char(std::string_view s);

// The optional page of a list read: query parameters `limite` (1 to
// kMaxPageLimit) and `deslocamento` (items to skip, 0 when absent). Neither
// given: no page. Anything else is a 422.
OptPage page_of(const httplib::Request& req);

// The token of an "Authorization: Bearer ..." header, or empty text.
std::string bearer_token(const httplib::Request& req);

using JsonHandler = std::function<void(const httplib::Request&, httplib::Response&)>;
// Refuses a body that is not JSON (415) or nests too deep (422) before the
// handler runs; turns ApiError into its status, `detail` and Retry-After, a
// value a store's check refused (db::ConstraintError) into a 422, and anything
// else into a 500 that reveals nothing of the request (causes go to the log).
httplib::Server::Handler guarded(JsonHandler handler);

}  // namespace quarvo::http
