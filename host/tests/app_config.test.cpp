#include <gtest/gtest.h>

#include "app_config.h"

TEST(AppConfig, FixedValuesOfTheMainWindow) {
  const quarvo::AppConfig config = quarvo::build_app_config();
  EXPECT_EQ(config.metadata.product_name, "QUARVO");
  EXPECT_EQ(config.metadata.version, "1.2.0");
  EXPECT_EQ(config.metadata.identifier, "br.com.pedralume.quarvo");
  EXPECT_EQ(config.window.label, "main");
  EXPECT_EQ(config.window.title, "QUARVO \xE2\x80\x94 Tarvani");  // em dash, one space each side
  EXPECT_EQ(config.window.width * 1000 + config.window.height, 1440 * 1000 + 900);
  EXPECT_EQ(config.window.min_width * 1000 + config.window.min_height, 1024 * 1000 + 680);
  // The deep-link scheme and the document's own scheme must differ, or a quarvo:
  // address would be served as a page instead of reaching the running window.
  ASSERT_EQ(config.deep_link_schemes, std::vector<std::string>{"quarvo"});
  EXPECT_NE(config.app_scheme, "quarvo");
  EXPECT_EQ(config.app_origin, config.app_scheme + "://localhost");
}
