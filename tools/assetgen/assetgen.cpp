// Build-time generator of the embedded asset table: every file under the given roots
// becomes one Brotli stream in a blob, and a C++ source indexes them with a
// hash-and-displace table so a run-time lookup is one hash and one comparison.
//
//   quarvo-assetgen --name NAME --out-dir DIR [--cache DIR] ROOT...
//
// Writes DIR/NAME_table.cpp, DIR/NAME_blob.bin and DIR/NAME_blob.S (which pulls the
// blob in with .incbin, so the compiler never parses megabytes of array literals).
#include <brotli/encode.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <numeric>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "asset_hash.h"

namespace fs = std::filesystem;
using quarvo::assets::bucket_of;
using quarvo::assets::fnv1a;
using quarvo::assets::slot_of;

namespace {

struct Input {
  std::string key;
  fs::path file;
  std::string raw;
  std::string packed;
};

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
    throw std::runtime_error("cannot write " + path.string());
}

// Keeps timestamps (and so dependent compilations) untouched when nothing changed.
void write_if_changed(const fs::path& path, const std::string& bytes) {
  std::error_code ec;
  if (fs::exists(path, ec) && read_file(path) == bytes) return;
  write_file(path, bytes);
}

bool already_compressed(const fs::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".png" || ext == ".webp" || ext == ".woff2" || ext == ".woff" || ext == ".jpg";
}

std::string compress(const Input& input) {
  // Images and fonts do not shrink; a fast setting keeps clean builds quick.
  const int quality = already_compressed(input.file) ? 5 : BROTLI_MAX_QUALITY;
  std::size_t size = BrotliEncoderMaxCompressedSize(input.raw.size());
  if (size == 0) size = input.raw.size() + 1024;
  std::string out(size, '\0');
  if (!BrotliEncoderCompress(quality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, input.raw.size(),
                             reinterpret_cast<const std::uint8_t*>(input.raw.data()), &size,
                             reinterpret_cast<std::uint8_t*>(out.data())))
    throw std::runtime_error("brotli failed on " + input.file.string());
  out.resize(size);
  return out;
}

std::string hex64(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// Compresses every input on all cores; results are cached by content so that a
// rebuild after touching one file recompresses only that file.
void compress_all(std::vector<Input>& inputs, const std::optional<fs::path>& cache) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::string failure;
  std::mutex failure_lock;
  auto worker = [&] {
    for (std::size_t i = next++; i < inputs.size() && !failed; i = next++) {
      Input& input = inputs[i];
      try {
        fs::path cached;
        if (cache) {
          const std::string id = hex64(fnv1a(input.raw)) + "-" + std::to_string(input.raw.size()) +
                                 (already_compressed(input.file) ? "-q5" : "-q11");
          cached = *cache / id;
          std::error_code ec;
          if (fs::exists(cached, ec)) {
            input.packed = read_file(cached);
            continue;
          }
        }
        input.packed = compress(input);
        if (cache) {
          const fs::path partial = cached.string() + ".tmp" + std::to_string(i);
          write_file(partial, input.packed);
          fs::rename(partial, cached);
        }
      } catch (const std::exception& e) {
        std::lock_guard lock(failure_lock);
        failure = e.what();
        failed = true;
      }
    }
  };
  const unsigned n = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
  for (auto& t : threads) t.join();
  if (failed) throw std::runtime_error(failure);
}

struct Index {
  std::vector<std::uint32_t> displacements;
  std::vector<std::int32_t> slots;
};

// Hash and displace: buckets with the most keys are placed first, each trying
// displacements until all its keys land on free slots.
Index build_index(const std::vector<Input>& inputs) {
  const auto n = static_cast<std::uint32_t>(inputs.size());
  const std::uint32_t bucket_count = std::max(1u, (n + 4) / 5);
  const std::uint32_t slot_count = std::max(1u, n + n / 4);
  std::vector<std::vector<std::uint32_t>> buckets(bucket_count);
  for (std::uint32_t i = 0; i < n; ++i) buckets[bucket_of(inputs[i].key, bucket_count)].push_back(i);
  std::vector<std::uint32_t> order(bucket_count);
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(),
                   [&](auto a, auto b) { return buckets[a].size() > buckets[b].size(); });

  Index index{std::vector<std::uint32_t>(bucket_count, 0), std::vector<std::int32_t>(slot_count, -1)};
  for (const std::uint32_t b : order) {
    if (buckets[b].empty()) continue;
    for (std::uint32_t d = 0;; ++d) {
      if (d > 10'000'000) throw std::runtime_error("no displacement found for a bucket");
      std::vector<std::uint32_t> taken;
      bool fits = true;
      for (const std::uint32_t i : buckets[b]) {
        const std::uint32_t s = slot_of(inputs[i].key, d, slot_count);
        if (index.slots[s] != -1 || std::find(taken.begin(), taken.end(), s) != taken.end()) {
          fits = false;
          break;
        }
        taken.push_back(s);
      }
      if (!fits) continue;
      for (std::size_t k = 0; k < taken.size(); ++k)
        index.slots[taken[k]] = static_cast<std::int32_t>(buckets[b][k]);
      index.displacements[b] = d;
      break;
    }
  }
  return index;
}

std::string cpp_string(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7f) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\%03o", c);
      out += esc;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

void collect(const fs::path& root, std::map<std::string, fs::path>& files) {
  if (!fs::exists(root)) throw std::runtime_error("missing asset root " + root.string());
  for (const auto& item : fs::recursive_directory_iterator(root)) {
    if (!item.is_regular_file()) continue;
    const fs::path rel = fs::relative(item.path(), root);
    const std::string name = rel.filename().string();
    // Build bookkeeping (stamps, dot files) is not part of the document.
    if (name.starts_with(".") || rel.extension() == ".stamp") continue;
    const std::string key = "/" + rel.generic_string();
    auto [it, inserted] = files.emplace(key, item.path());
    if (!inserted)
      throw std::runtime_error("two files for " + key + ": " + it->second.string() + " and " + item.path().string());
  }
}

int run(int argc, char** argv) {
  std::string name;
  fs::path out_dir;
  std::optional<fs::path> cache;
  std::vector<fs::path> roots;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--name") name = value();
    else if (arg == "--out-dir") out_dir = value();
    else if (arg == "--cache") cache = fs::path(value());
    else roots.emplace_back(arg);
  }
  if (name.empty() || out_dir.empty() || roots.empty())
    throw std::runtime_error("usage: quarvo-assetgen --name NAME --out-dir DIR [--cache DIR] ROOT...");
  fs::create_directories(out_dir);
  if (cache) fs::create_directories(*cache);

  std::map<std::string, fs::path> files;
  for (const auto& root : roots) collect(root, files);
  std::vector<Input> inputs;
  inputs.reserve(files.size());
  for (const auto& [key, file] : files) inputs.push_back({key, file, read_file(file), {}});
  compress_all(inputs, cache);
  const Index index = build_index(inputs);

  std::string blob;
  std::ostringstream cpp;
  cpp << "// Generated by quarvo-assetgen. Do not edit.\n"
      << "#include \"asset_table.h\"\n\n"
      << "extern \"C\" const std::uint8_t quarvo_asset_blob_" << name << "[];\n\n"
      << "namespace quarvo::assets::generated {\nnamespace {\n"
      << "constexpr Entry kEntries[] = {\n";
  for (const auto& input : inputs) {
    cpp << "    {" << cpp_string(input.key) << ", " << blob.size() << "u, " << input.packed.size() << "u, "
        << input.raw.size() << "u},\n";
    blob += input.packed;
  }
  cpp << "};\nconstexpr std::uint32_t kDisplacements[] = {";
  for (std::size_t i = 0; i < index.displacements.size(); ++i) cpp << (i % 16 ? " " : "\n    ") << index.displacements[i] << "u,";
  cpp << "\n};\nconstexpr std::int32_t kSlots[] = {";
  for (std::size_t i = 0; i < index.slots.size(); ++i) cpp << (i % 16 ? " " : "\n    ") << index.slots[i] << ",";
  cpp << "\n};\n}  // namespace\n\n"
      << "const TableData& " << name << "() {\n"
      << "  static const TableData data{kEntries, kDisplacements, kSlots, quarvo_asset_blob_" << name << "};\n"
      << "  return data;\n}\n\n}  // namespace quarvo::assets::generated\n";

  const fs::path blob_path = out_dir / (name + "_blob.bin");
  write_if_changed(blob_path, blob);
  write_if_changed(out_dir / (name + "_table.cpp"), cpp.str());
  std::ostringstream asm_source;
  asm_source << "/* Generated by quarvo-assetgen; blob " << hex64(fnv1a(blob)) << " */\n"
             << "    .section .rodata\n    .balign 16\n"
             << "    .globl quarvo_asset_blob_" << name << "\n"
             << "    .type quarvo_asset_blob_" << name << ", @object\n"
             << "quarvo_asset_blob_" << name << ":\n"
             << "    .incbin \"" << fs::absolute(blob_path).string() << "\"\n"
             << "    .byte 0\n"
             << "    .size quarvo_asset_blob_" << name << ", . - quarvo_asset_blob_" << name << "\n"
             << "    .section .note.GNU-stack,\"\",@progbits\n";
  write_if_changed(out_dir / (name + "_blob.S"), asm_source.str());
  std::cout << "quarvo-assetgen: " << inputs.size() << " files, " << blob.size() << " bytes stored\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "quarvo-assetgen: " << e.what() << "\n";
    return 1;
  }
}
