#pragma once
// JSON forms of the bridge's request description and response head. Bodies never
// travel as JSON: they are the exchange's own request and response bodies.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "http_bridge_types.h"
#include "outcome.h"

namespace quarvo::wire {

// {method, url, headers: [[name, value]…], connectTimeout?, maxRedirections?}
Outcome<http::RequestRecord> request_from_json(const nlohmann::json& j);
nlohmann::json head_to_json(const http::ResponseHead& head);

}  // namespace quarvo::wire
