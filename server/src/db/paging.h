#pragma once
#include <string>

#include "core/page.h"
#include "db/connection.h"

namespace quarvo::db {

// The clause that ends a list query at its page (both engines read it), with its
// two values appended to `params`; empty text when there is no page.
inline std::string page_clause(const OptPage& page, Params& params) {
  if (!page) return {};
  params.emplace_back(page->limit);
  params.emplace_back(page->offset);
  return " LIMIT ? OFFSET ?";
}

}  // namespace quarvo::db
