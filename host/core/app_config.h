#pragma once
// The host's fixed configuration: everything that start-up decides, built once.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quarvo {

struct AppMetadata {
  std::string product_name;
  std::string version;
  std::string identifier;  // also the root of the single-instance names
  std::string description;
  std::string package_name;
};

struct Rgba {
  std::uint8_t r, g, b, a;
};

struct WindowSettings {
  std::string label;
  std::string title;
  int width, height;          // inner size, logical pixels
  int min_width, min_height;  // inner size, logical pixels
  Rgba background;            // painted before the page's own background
  bool resizable;
};

struct AppConfig {
  AppMetadata metadata;
  WindowSettings window;
  std::vector<std::string> deep_link_schemes;
  // Origin the embedded document is served under. Local storage (and with it the
  // signed-in session) is keyed by this origin: it must never change between versions.
  std::string app_scheme;
  std::string app_origin;
};

// Builds the configuration; throws std::runtime_error when it cannot.
AppConfig build_app_config();

}  // namespace quarvo
