#pragma once
// JSON forms of the bridge's records on the invoke channel. Bytes travel as base64
// text: a multi-megabyte PDF as a JSON list of numbers would be far too slow.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "http_bridge_types.h"
#include "outcome.h"

namespace quarvo::wire {

std::string base64_encode(std::string_view bytes);
std::optional<std::string> base64_decode(std::string_view text);

// {method, url, headers: [[name, value]…], data: base64 | null, connectTimeout?, maxRedirections?}
Outcome<http::RequestRecord> request_from_json(const nlohmann::json& j);
nlohmann::json head_to_json(const http::ResponseHead& head);

}  // namespace quarvo::wire
