#include "gl_probe_cache.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace quarvo::render {
namespace {

constexpr std::string_view kHeader = "quarvo gl probe 1\n";
constexpr std::string_view kCheck = "check ";
// A record far past what any machine's facts make is not ours.
constexpr std::size_t kMaxRecord = 1 << 20;

// Catches a torn or hand-edited record; the facts themselves are compared in full.
std::string checksum(std::string_view body) {
  std::uint64_t h = 14695981039346656037ULL;  // 64-bit FNV-1a
  for (unsigned char c : body) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

// Fact names and values are single lines; anything else would break the record's lines.
std::string one_line(std::string_view s) {
  std::string out(s);
  std::replace_if(out.begin(), out.end(), [](char c) { return c == '\n' || c == '\r' || c == '\0'; }, ' ');
  return out;
}

std::string body_for(const std::vector<StackFact>& facts, const GlProbe& probe) {
  std::vector<StackFact> sorted;
  sorted.reserve(facts.size());
  for (const auto& [name, value] : facts) sorted.emplace_back(one_line(name), one_line(value));
  std::sort(sorted.begin(), sorted.end());
  std::string body(kHeader);
  for (const auto& [name, value] : sorted) body += "fact " + name + "\t" + value + "\n";
  body += std::string("available ") + (probe.available ? "1" : "0") + "\n";
  body += "renderer " + one_line(probe.renderer) + "\n";
  return body;
}

}  // namespace

std::string encode_probe_record(const std::vector<StackFact>& facts, const GlProbe& probe) {
  const std::string body = body_for(facts, probe);
  return body + std::string(kCheck) + checksum(body) + "\n";
}

std::optional<GlProbe> decode_probe_record(std::string_view record, const std::vector<StackFact>& facts) {
  if (record.size() > kMaxRecord || record.empty() || record.back() != '\n') return std::nullopt;
  const auto check_at = record.rfind(kCheck);
  if (check_at == std::string_view::npos || (check_at > 0 && record[check_at - 1] != '\n')) return std::nullopt;
  const std::string_view body = record.substr(0, check_at);
  const std::string_view sum = record.substr(check_at + kCheck.size(), record.size() - check_at - kCheck.size() - 1);
  if (sum != checksum(body)) return std::nullopt;

  // Read the answer back, then demand the record be exactly what these facts and that
  // answer would make: a record for other facts, or with extra or missing lines, fails.
  GlProbe probe;
  const auto available_at = body.rfind("\navailable ");
  if (available_at == std::string_view::npos) return std::nullopt;
  const std::string_view tail = body.substr(available_at + 1);
  constexpr std::string_view kOn = "available 1\nrenderer ";
  constexpr std::string_view kOff = "available 0\nrenderer ";
  if (tail.substr(0, kOn.size()) == kOn) {
    probe.available = true;
  } else if (tail.substr(0, kOff.size()) != kOff) {
    return std::nullopt;
  }
  probe.renderer = std::string(tail.substr(kOn.size(), tail.size() - kOn.size() - 1));
  if (body != body_for(facts, probe)) return std::nullopt;
  return probe;
}

CachedProbe probe_with_record(const std::vector<StackFact>& facts, const std::optional<std::string>& record,
                              const std::function<GlProbe()>& probe, const std::function<void(const std::string&)>& keep) {
  if (record) {
    if (auto kept = decode_probe_record(*record, facts); kept && kept->available) return {*kept, true};
  }
  CachedProbe fresh{probe(), false};
  if (fresh.probe.available) keep(encode_probe_record(facts, fresh.probe));
  return fresh;
}

}  // namespace quarvo::render
