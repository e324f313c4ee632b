/*
 * Decides whether the web view composites with the GPU. An "on" or "off" in the environment wins
 * first. Then comes the build setting, unless the environment says "auto". Otherwise the decision
 * rests on the OpenGL probe: no driver or a software renderer turns acceleration off.
 */
#include "render_mode.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace quarvo::render {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::optional<bool> forced(std::string_view value) {
  const std::string v = lower(value);
  // The match is case-insensitive, so "ON" or "1" forces on and "Off" or "0" forces off. Any other
  // value forces nothing.
  if (v == "on" || v == "1") return true;
  if (v == "off" || v == "0") return false;
  return std::nullopt;
}

}  // namespace

bool is_software_renderer(std::string_view renderer) {
  constexpr std::array<std::string_view, 6> kSoftware = {"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                                         "swiftshader", "lavapipe"};
  const std::string r = lower(renderer);
  // The name is lowercased and matched by substring, so a renderer string containing "LLVMpipe"
  // anywhere counts as software.
  return std::any_of(kSoftware.begin(), kSoftware.end(), [&](std::string_view s) { return r.find(s) != std::string::npos; });
}

Choice choose(std::string_view setting, std::optional<std::string_view> env, const std::function<GlProbe()>& probe) {
  if (env) {
    if (auto on = forced(*env))
      return {*on, std::string("forced ") + (*on ? "on" : "off") + " by QUARVO_HARDWARE_ACCELERATION"};
  }
  // With env "auto" and setting "off", the setting is skipped and the probe runs. With env
  // "maybe", the setting "off" still forces acceleration off.
  const bool env_asks_auto = env && lower(*env) == "auto";
  if (auto on = forced(setting); on && !env_asks_auto) return {*on, std::string("forced ") + (*on ? "on" : "off") + " by the build setting"};
  const GlProbe gl = probe();
  if (!gl.available) return {false, "no usable OpenGL driver"};
  if (is_software_renderer(gl.renderer)) return {false, "OpenGL is software-rendered (" + gl.renderer + ")"};
  return {true, "OpenGL driver " + gl.renderer};
}

}  // namespace quarvo::render
