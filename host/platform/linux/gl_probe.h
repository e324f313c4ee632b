#pragma once
#include "render_mode.h"

namespace quarvo::platform {

// Makes a throw-away OpenGL ES context through EGL and reads its renderer.
render::GlProbe probe_gl();

}  // namespace quarvo::platform
