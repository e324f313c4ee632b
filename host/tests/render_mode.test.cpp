#include <gtest/gtest.h>

#include "render_mode.h"

namespace quarvo::render {
namespace {

TEST(RenderMode, RecognisesSoftwareRenderers) {
  for (const char* r : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer", "swrast",
                        "Google SwiftShader"}) {
    EXPECT_TRUE(is_software_renderer(r)) << r;
  }
  for (const char* r : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 6600 (radeonsi, navi23)",
                        "NVIDIA GeForce GTX 1050/PCIe/SSE2", "virgl (Intel UHD)"}) {
    EXPECT_FALSE(is_software_renderer(r)) << r;
  }
}

TEST(RenderMode, ForcingWinsOverTheProbeAndTheEnvironmentOverTheSetting) {
  int probes = 0;
  auto gpu = [&] {
    ++probes;
    return GlProbe{true, "AMD Radeon RX 6600 (radeonsi, navi23)"};
  };
  auto software = [&] {
    ++probes;
    return GlProbe{true, "llvmpipe (LLVM 15.0.6, 256 bits)"};
  };
  auto none = [&] {
    ++probes;
    return GlProbe{};
  };
  struct Case {
    const char* setting;
    std::optional<std::string_view> env;
    std::function<GlProbe()> probe;
    bool accelerate;
    int probed;
  };
  const Case cases[] = {
      {"auto", std::nullopt, gpu, true, 1},       {"auto", std::nullopt, software, false, 1},
      {"auto", std::nullopt, none, false, 1},     {"auto", "", software, false, 1},
      {"auto", "ON", software, true, 0},          {"auto", "off", gpu, false, 0},
      {"on", std::nullopt, none, true, 0},        {"off", std::nullopt, gpu, false, 0},
      {"off", "on", none, true, 0},               {"on", "auto", software, false, 1},
      {"whatever", std::nullopt, gpu, true, 1},
  };
  for (const auto& c : cases) {
    probes = 0;
    Choice choice = choose(c.setting, c.env, c.probe);
    EXPECT_EQ(choice.accelerate, c.accelerate) << c.setting << " / " << c.env.value_or("-");
    EXPECT_EQ(probes, c.probed) << c.setting << " / " << c.env.value_or("-");
    EXPECT_FALSE(choice.reason.empty());
  }
  EXPECT_EQ(choose("auto", std::nullopt, software).reason, "OpenGL is software-rendered (llvmpipe (LLVM 15.0.6, 256 bits))");
}

}  // namespace
}  // namespace quarvo::render
