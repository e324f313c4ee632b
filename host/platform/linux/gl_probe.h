#pragma once
#include <string>

#include "gl_probe_cache.h"
#include "render_mode.h"

namespace quarvo::platform {

// Makes a throw-away OpenGL ES context through EGL and reads its renderer.
render::GlProbe probe_gl();

// What identifies this machine's OpenGL stack right now: the driver and loader files'
// identity, the render devices and their kernel drivers, and the environment the
// loaders and the display connection read.
std::vector<render::StackFact> gl_stack_facts();

// probe_gl(), answered from `record_path` while the stack is unchanged; a record that
// cannot be read or written only costs a probe.
render::CachedProbe probe_gl_kept(const std::string& record_path);

}  // namespace quarvo::platform
