/*
 * Builds one Table from the generated asset data on first use and returns that same Table on every
 * later call.
 */
#include "asset_table.h"

namespace quarvo::assets {
namespace generated {
const TableData& embedded();
}

const Table& embedded() {
  static const Table table(generated::embedded());
  return table;
}

}  // namespace quarvo::assets
