/*
 * Tests the text record that caches a GL probe result against a list of facts about the graphics
 * stack. A record is reused only when the current facts match the stored ones as a set, and it is
 * refused when damaged. probe_with_record ties these together: it decodes the given record, and
 * only when none fits does it run the probe callback and hand any new record to the store
 * callback.
 */
#include <gtest/gtest.h>

#include "gl_probe_cache.h"

namespace quarvo::render {
namespace {

// Pairs of a fact name and a describing value, the form the record stores and compares.
const std::vector<StackFact> kFacts = {
    {"/usr/lib/x86_64-linux-gnu/libEGL_mesa.so.0", "2049:131 size 260112 mtime 1700000000.000000000"},
    {"/dev/dri/renderD128", "226:128 i915"},
    {"env LIBGL_ALWAYS_SOFTWARE", "-"},
};
// A successful probe; reuse must give back this renderer text.
const GlProbe kGpu{true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"};

// Replaces only the first occurrence of from and leaves s unchanged when it is absent.
std::string replaced(std::string s, std::string_view from, std::string_view to) {
  const auto at = s.find(from);
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

TEST(GlProbeRecord, ReadsBackOnlyForTheSameFacts) {
  const std::string record = encode_probe_record(kFacts, kGpu);
  const auto reversed = std::vector<StackFact>(kFacts.rbegin(), kFacts.rend());
  auto library_replaced = kFacts;
  library_replaced[0].second = "2049:977 size 260112 mtime 1710000000.000000000";
  auto device_gone = kFacts;
  device_gone.erase(device_gone.begin() + 1);
  auto env_set = kFacts;
  env_set[2].second = "1";
  auto device_added = kFacts;
  device_added.emplace_back("/dev/dri/renderD129", "226:129 nvidia");

  struct Case {
    const char* what;
    std::vector<StackFact> facts;
    bool reused;
  };
  // Order does not matter, but a changed value, a missing fact, an extra fact or an empty list
  // each make the record unfit.
  const Case cases[] = {
      {"same facts", kFacts, true},
      {"same facts in another order", reversed, true},
      {"a driver library replaced", library_replaced, false},
      {"a render device gone", device_gone, false},
      {"the loader's environment changed", env_set, false},
      {"a render device added", device_added, false},
      {"no facts at all", {}, false},
  };
  for (const auto& c : cases) {
    const auto back = decode_probe_record(record, c.facts);
    EXPECT_EQ(back.has_value(), c.reused) << c.what;
    // A reused record restores both fields of the probe.
    if (back) {
      EXPECT_TRUE(back->available) << c.what;
      EXPECT_EQ(back->renderer, kGpu.renderer) << c.what;
    }
  }
}

TEST(GlProbeRecord, IsPlainTextSummedWithFnv1a) {
  // Written by hand, so tools outside the host (the end-to-end tests) can read and write it.
  const std::string by_hand = "quarvo gl probe 1\nfact a\tb\navailable 1\nrenderer x\ncheck 938136e33d6922a6\n";
  // The exact text fixes the layout: a version line, one tab-separated line per fact, the answer,
  // the renderer, and a check line of 16 hex digits.
  EXPECT_EQ(encode_probe_record({{"a", "b"}}, GlProbe{true, "x"}), by_hand);
  const auto back = decode_probe_record(by_hand, {{"a", "b"}});
  ASSERT_TRUE(back);
  EXPECT_EQ(back->renderer, "x");
}

TEST(GlProbeRecord, RejectsDamagedRecords) {
  const std::string good = encode_probe_record(kFacts, kGpu);
  ASSERT_TRUE(decode_probe_record(good, kFacts));
  struct Case {
    const char* what;
    std::string record;
  };
  // Any trimming, an edit to a covered field, to the check itself or to the version line, a
  // repeated record, or bytes outside the format must all be refused. The last case is a single
  // line of 2 << 20, that is 2,097,152, characters.
  const Case cases[] = {
      {"empty", ""},
      {"cut short", good.substr(0, good.size() / 2)},
      {"last newline missing", good.substr(0, good.size() - 1)},
      {"renderer edited", replaced(good, "UHD", "RTX")},
      {"answer flipped", replaced(good, "available 1", "available 0")},
      {"checksum edited", replaced(good, "check ", "check 0")},
      {"other version", replaced(good, "quarvo gl probe 1", "quarvo gl probe 2")},
      {"doubled", good + good},
      {"garbage", std::string("\x01\x02\xff\n", 4)},
      {"huge", std::string(2 << 20, 'x') + "\n"},
  };
  for (const auto& c : cases) EXPECT_FALSE(decode_probe_record(c.record, kFacts)) << c.what;
}

TEST(GlProbeRecord, KeepsRenderersAndFactsWithOddCharactersOnOneLine) {
  const std::vector<StackFact> facts = {{"env WITH\nNEWLINE", "a\tb\r\n"}};
  const GlProbe odd{true, "llvmpipe\n(LLVM 15)\nfact injected\tx"};
  // Facts holding newlines, tabs and carriage returns still match after the round trip. Newlines
  // in the renderer come back as spaces while its tab survives: "llvmpipe\n(LLVM 15)\nfact
  // injected\tx" reads back as "llvmpipe (LLVM 15) fact injected\tx".
  const auto back = decode_probe_record(encode_probe_record(facts, odd), facts);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->renderer, "llvmpipe (LLVM 15) fact injected\tx");
  // The newline folded into the renderer never turns into a line of its own.
  EXPECT_TRUE(is_software_renderer(back->renderer));
}

TEST(GlProbeRecord, ProbesOnlyWithoutAFittingRecordAndKeepsOnlyFoundDrivers) {
  const std::string kept_gpu = encode_probe_record(kFacts, kGpu);
  // GlProbe{} is a probe that found nothing; a record made from it is not reused.
  const std::string kept_none = encode_probe_record(kFacts, GlProbe{});
  auto other_facts = kFacts;
  other_facts[0].second = "changed";
  const std::string kept_for_others = encode_probe_record(other_facts, GlProbe{true, "llvmpipe (LLVM 15.0.6, 256 bits)"});

  struct Case {
    const char* what;
    std::optional<std::string> record;
    GlProbe found;  // what the probe would find
    bool probed;
    bool stored;
    std::string renderer;
  };
  // A fitting record skips the probe even when the probe would now find something else. A missing,
  // mismatched, truncated or failed-probe record leads to exactly one probe, and a new record is
  // stored only when that probe found a driver.
  const Case cases[] = {
      {"no record", std::nullopt, kGpu, true, true, kGpu.renderer},
      {"fitting record", kept_gpu, GlProbe{true, "llvmpipe"}, false, false, kGpu.renderer},
      {"record of other facts", kept_for_others, kGpu, true, true, kGpu.renderer},
      {"damaged record", kept_gpu.substr(0, 40), kGpu, true, true, kGpu.renderer},
      {"record of a failed probe", kept_none, kGpu, true, true, kGpu.renderer},
      {"probe finds nothing", std::nullopt, GlProbe{}, true, false, ""},
  };
  for (const auto& c : cases) {
    int probes = 0;
    std::optional<std::string> stored;
    // The probe callback counts its calls and the store callback captures the record it is handed.
    const CachedProbe got = probe_with_record(
        kFacts, c.record,
        [&] {
          ++probes;
          return c.found;
        },
        [&](const std::string& record) { stored = record; });
    EXPECT_EQ(probes, c.probed ? 1 : 0) << c.what;
    EXPECT_EQ(got.reused, !c.probed) << c.what;
    EXPECT_EQ(got.probe.renderer, c.renderer) << c.what;
    EXPECT_EQ(stored.has_value(), c.stored) << c.what;
    // A stored record must decode against the same facts and carry what the probe found.
    if (stored) {
      const auto back = decode_probe_record(*stored, kFacts);
      ASSERT_TRUE(back) << c.what;
      EXPECT_EQ(back->renderer, c.found.renderer) << c.what;
    }
  }
}

}  // namespace
}  // namespace quarvo::render
