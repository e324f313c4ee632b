#pragma once
// How a request path of the page's origin becomes a file of the embedded table.
#include <string>
#include <string_view>

#include "asset_table.h"

namespace quarvo::assets {

// Percent-decodes "%XX" sequences; anything malformed is kept as written.
std::string percent_decode(std::string_view text);

// Trailing "/" removed (one), percent-decoded, empty → "index.html".
std::string normalise_request_path(std::string_view path);

// The entry served for a request path, trying the path itself, then with ".html",
// then followed by "/index.html", and finally the document itself.
const Entry* resolve(const Table& table, std::string_view request_path);

}  // namespace quarvo::assets
