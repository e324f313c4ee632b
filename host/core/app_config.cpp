/*
 * Fills the host's fixed configuration with literal values: product metadata, the main window's
 * size, limits and background colour, and the deep-link and document schemes.
 */
#include "app_config.h"

namespace quarvo {

AppConfig build_app_config() {
  AppConfig config;
  config.metadata = {"QUARVO", "1.2.0", "br.com.pedralume.quarvo", "Aplicativo desktop do Tarvani", "quarvo-desktop"};
  // Designated initialisers must follow the member order of WindowSettings.
  config.window = {
      .label = "main",
      .title = "QUARVO \u2014 Tarvani",
      .width = 1440,
      .height = 900,
      .min_width = 1024,
      .min_height = 680,
      .background = {5, 9, 20, 255},
      .resizable = true,
  };
  config.deep_link_schemes = {"quarvo"};
  config.app_scheme = "quarvo-app";
  config.app_origin = "quarvo-app://localhost";
  return config;
}

}  // namespace quarvo
