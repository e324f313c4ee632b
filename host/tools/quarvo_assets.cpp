// Developer tool over the table linked into the host: checks packaging without a window.
//
//   quarvo-assets list        every key with its stored and decompressed size
//   quarvo-assets get PATH    the bytes a request for PATH is answered with (stdout),
//                             and the media type (stderr)
#include <cstdio>
#include <iostream>
#include <string_view>

#include "asset_paths.h"
#include "asset_table.h"
#include "media_type.h"

int main(int argc, char** argv) {
  using namespace quarvo::assets;
  const Table& table = embedded();
  const std::string_view command = argc > 1 ? argv[1] : "";
  if (command == "list" && argc == 2) {
    for (const Entry& entry : table.entries())
      std::cout << entry.key << '\t' << entry.stored_size << '\t' << entry.size << '\n';
    return 0;
  }
  if (command == "get" && argc == 3) {
    const Entry* entry = resolve(table, argv[2]);
    if (!entry) {
      std::cerr << "not found: " << argv[2] << '\n';
      return 1;
    }
    const auto bytes = table.read(*entry);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::cerr << media_type_for(entry->key) << '\n';
    return 0;
  }
  std::cerr << "usage: quarvo-assets list | quarvo-assets get PATH\n";
  return 2;
}
