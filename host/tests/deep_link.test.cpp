/*
 * Tests how a launch's argument list yields a deep link, how DeepLinks keeps the latest addresses
 * and tells its subscribers, and the handover text and frame format that carry a working directory
 * and arguments. Recognition is table-driven: each case pairs an argument list with the normalised
 * address it should give, or with nothing.
 */
#include <gtest/gtest.h>

#include "deep_link.h"
#include "handover.h"

namespace quarvo {
namespace {

using Args = std::vector<std::string>;

struct RecognitionCase {
  Args args;
  // Left empty when the list must be ignored.
  std::optional<std::string> address;
};

class Recognition : public ::testing::TestWithParam<RecognitionCase> {};

TEST_P(Recognition, TakesExactlyOneAddressOfTheAppsScheme) {
  EXPECT_EQ(recognise_deep_link(GetParam().args), GetParam().address);
}

// In these cases only a two-element list whose second element parses as a URL of the app's scheme
// is accepted. Surrounding whitespace is trimmed and the address is normalised, with dot segments
// removed and spaces percent-encoded. Another scheme, a longer scheme name, a plain path, empty
// text and an out-of-range port all give nothing.
INSTANTIATE_TEST_SUITE_P(
    ArgumentLists, Recognition,
    ::testing::Values(
        RecognitionCase{{"quarvo", "quarvo://auth#access_token=t&usuario=%7B%7D"},
                        "quarvo://auth#access_token=t&usuario=%7B%7D"},
        RecognitionCase{{"quarvo", "quarvo:?access_token=t"}, "quarvo:?access_token=t"},
        // URL parsing lower-cases the scheme, so capitals are recognised.
        RecognitionCase{{"quarvo", "QUARVO://auth#x"}, "quarvo://auth#x"},
        RecognitionCase{{"quarvo", "  quarvo://a/b/../c?q=a b#f g\n"}, "quarvo://a/c?q=a%20b#f%20g"},
        RecognitionCase{{"quarvo"}, std::nullopt}, RecognitionCase{{}, std::nullopt},
        RecognitionCase{{"quarvo", "quarvo://a", "quarvo://b"}, std::nullopt},
        RecognitionCase{{"quarvo", "https://example.org/"}, std::nullopt},
        RecognitionCase{{"quarvo", "quarvox://a"}, std::nullopt},
        RecognitionCase{{"quarvo", "not a url"}, std::nullopt}, RecognitionCase{{"quarvo", ""}, std::nullopt},
        RecognitionCase{{"quarvo", "/home/u/quarvo:x"}, std::nullopt},
        RecognitionCase{{"quarvo", "quarvo://host:99999/"}, std::nullopt}));

TEST(DeepLinks, ReplacesTheCurrentAddressesAndTellsEverySubscriber) {
  DeepLinks links;
  EXPECT_EQ(links.current(), std::nullopt);
  std::vector<std::vector<std::string>> first, second;
  // subscribe returns an id that unsubscribe later takes.
  int a = links.subscribe([&](const auto& urls) {
    // Already replaced when subscribers hear of it.
    EXPECT_EQ(links.current(), urls);
    first.push_back(urls);
  });
  links.subscribe([&](const auto& urls) { second.push_back(urls); });

  // Each accepted list replaces the current addresses instead of adding to them.
  EXPECT_TRUE(links.handle_arguments({"quarvo", "quarvo://one"}));
  EXPECT_TRUE(links.handle_arguments({"quarvo", "quarvo://two"}));
  EXPECT_EQ(links.current(), std::vector<std::string>{"quarvo://two"});
  EXPECT_EQ(first, (std::vector<std::vector<std::string>>{{"quarvo://one"}, {"quarvo://two"}}));
  EXPECT_EQ(second, first);

  // Ignored lists change nothing and publish nothing.
  links.unsubscribe(a);
  EXPECT_FALSE(links.handle_arguments({"quarvo"}));
  EXPECT_FALSE(links.handle_arguments({"quarvo", "https://x.test/"}));
  EXPECT_TRUE(links.handle_arguments({"quarvo", "quarvo://three"}));
  // After a is unsubscribed only the second subscriber hears of "three": first stays at two calls
  // while second reaches three.
  EXPECT_EQ(first.size(), 2u);
  EXPECT_EQ(second.size(), 3u);
  EXPECT_EQ(links.current(), std::vector<std::string>{"quarvo://three"});
}

TEST(Handover, SplitsAtEveryBar) {
  auto text = handover::build_text("/home/u", {"/usr/bin/quarvo", "quarvo://auth#a=1"});
  EXPECT_EQ(text, "/home/u|/usr/bin/quarvo|quarvo://auth#a=1");
  // split_text cuts at every '|': the first piece becomes cwd and the rest become args.
  auto forwarded = handover::split_text(text);
  EXPECT_EQ(forwarded.cwd, "/home/u");
  EXPECT_EQ(forwarded.args, (Args{"/usr/bin/quarvo", "quarvo://auth#a=1"}));

  // An address holding "|" becomes two arguments, which the recognition then ignores.
  forwarded = handover::split_text(handover::build_text("/", {"quarvo", "quarvo://a|b"}));
  EXPECT_EQ(forwarded.args, (Args{"quarvo", "quarvo://a", "b"}));
  EXPECT_EQ(recognise_deep_link(forwarded.args), std::nullopt);

  forwarded = handover::split_text(handover::build_text("/tmp", {"quarvo"}));
  EXPECT_EQ(forwarded.cwd, "/tmp");
  EXPECT_EQ(forwarded.args, Args{"quarvo"});
  // Empty text gives an empty cwd and no arguments.
  EXPECT_EQ(handover::split_text("").cwd, "");
  EXPECT_TRUE(handover::split_text("").args.empty());
}

TEST(Handover, FramesCarryTheCodeAndRefuseOversizedTexts) {
  std::string frame = handover::encode_frame(handover::kCode, "abc");
  // The header is a fixed kHeaderSize bytes carrying the code and the body length, and the three
  // bytes of "abc" follow it.
  ASSERT_EQ(frame.size(), handover::kHeaderSize + 3);
  unsigned char header[handover::kHeaderSize];
  std::copy_n(frame.begin(), handover::kHeaderSize, header);
  auto decoded = handover::decode_header(header);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->code, 1542u);
  EXPECT_EQ(decoded->length, 3u);
  EXPECT_EQ(frame.substr(handover::kHeaderSize), "abc");

  std::string huge = handover::encode_frame(7, "");
  huge[7] = '\x7f';  // length far above the limit
  std::copy_n(huge.begin(), handover::kHeaderSize, header);
  // decode_header returns an empty result instead of a length for the reader to act on.
  EXPECT_FALSE(handover::decode_header(header));
}

}  // namespace
}  // namespace quarvo
