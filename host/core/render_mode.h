#pragma once
// Whether the web view composites with the GPU. On a software OpenGL driver (virtual
// machines, office PCs without a GPU driver) compositing costs over a second of CPU per
// screen, so there it stays off; a real driver turns it on. Either can be forced.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quarvo::render {

struct GlProbe {
  bool available = false;  // an OpenGL context could be made
  std::string renderer;    // GL_RENDERER of that context
};

struct Choice {
  bool accelerate = false;
  std::string reason;  // one line for the log
};

// True for Mesa's and other CPU rasterisers (llvmpipe, softpipe, swrast, …).
bool is_software_renderer(std::string_view renderer);

// `setting` is the build setting and `env` the environment's override, each "auto", "on"
// or "off" (anything else counts as auto; an "auto" in the environment also overrides
// the setting). The probe runs only when nothing forces.
Choice choose(std::string_view setting, std::optional<std::string_view> env, const std::function<GlProbe()>& probe);

}  // namespace quarvo::render
