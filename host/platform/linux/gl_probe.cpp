/*
 * Reads the renderer name from a throw-away OpenGL ES context made through EGL, and separately
 * lists facts about the machine's OpenGL stack as pairs of a path or name and a text. The facts
 * cover the identity of loader and driver files, the render devices and the kernel driver behind
 * each, the kernel release, and the environment variables the loaders read. probe_gl_kept hands
 * these parts to render::probe_with_record: the current facts, the record file's contents when
 * they could be read, probe_gl itself, and a writer that stores a new record.
 */
#include "gl_probe.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <dlfcn.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace quarvo::platform {
namespace {

// Gives "major:minor:inode size N mtime S.NS ctime S.NS". For example, device 259:2, inode 1234
// and size 5000 give "259:2:1234 size 5000 mtime …". A file that is replaced gets a new inode, and
// an edited file gets new times or a new size, so either way its text changes.
std::string identity(const struct stat& st) {
  return std::to_string(major(st.st_dev)) + ":" + std::to_string(minor(st.st_dev)) + ":" + std::to_string(st.st_ino) +
         " size " + std::to_string(st.st_size) + " mtime " + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec) + " ctime " + std::to_string(st.st_ctim.tv_sec) + "." +
         std::to_string(st.st_ctim.tv_nsec);
}

// The files of one folder whose names start with one of `prefixes` (all when empty), and
// the folder itself: a file added or removed changes the folder's own times.
void add_folder(std::vector<render::StackFact>& facts, const std::string& dir,
                std::initializer_list<std::string_view> prefixes) {
  struct stat st {};
  // A folder that cannot be stat'ed still yields a fact, so the facts also change when that folder
  // later appears.
  if (stat(dir.c_str(), &st) != 0) {
    facts.emplace_back(dir, "missing");
    return;
  }
  facts.emplace_back(dir, "folder " + identity(st));
  GDir* listing = g_dir_open(dir.c_str(), 0, nullptr);
  // A folder that exists but cannot be listed contributes only its own fact.
  if (!listing) return;
  while (const char* name = g_dir_read_name(listing)) {
    const std::string_view n(name);
    // This is a plain prefix test: "libEGL_mesa.so.0" matches "libEGL". An empty list takes every
    // entry.
    const bool wanted = prefixes.size() == 0 || std::any_of(prefixes.begin(), prefixes.end(),
                                                            [&](std::string_view p) { return n.substr(0, p.size()) == p; });
    if (!wanted) continue;
    const std::string path = dir + "/" + name;
    // Through links: a driver update repoints libEGL_mesa.so.0 and friends.
    if (stat(path.c_str(), &st) == 0) facts.emplace_back(path, identity(st));
  }
  g_dir_close(listing);
}

// Returns the link's own text, unresolved, or "-" when the path is missing or is not a link.
std::string link_target(const std::string& path) {
  gchar* target = g_file_read_link(path.c_str(), nullptr);
  std::string out = target ? target : "-";
  g_free(target);
  return out;
}

std::string first_line(const std::string& path) {
  gchar* text = nullptr;
  // Returns "-" for a file that cannot be read. When the text has no newline, find returns npos
  // and substr keeps the whole text.
  if (!g_file_get_contents(path.c_str(), &text, nullptr, nullptr)) return "-";
  std::string out(text);
  g_free(text);
  return out.substr(0, out.find('\n'));
}

std::optional<std::string> read_record(const std::string& path) {
  gchar* text = nullptr;
  gsize size = 0;
  // A missing or unreadable record gives nullopt. The byte size is kept, so the record is taken
  // whole even if it contains NUL bytes.
  if (!g_file_get_contents(path.c_str(), &text, &size, nullptr)) return std::nullopt;
  std::string out(text, size);
  g_free(text);
  return out;
}

void write_record(const std::string& path, const std::string& record) {
  // Written whole to a side file and renamed over: a reader never sees half a record.
  GError* error = nullptr;
  if (!g_file_set_contents_full(path.c_str(), record.data(), static_cast<gssize>(record.size()),
                                G_FILE_SET_CONTENTS_CONSISTENT, 0600, &error)) {
    // A failed write is only logged at debug level, so the probe's result is still returned to the
    // caller.
    g_debug("the OpenGL probe's record was not kept: %s", error->message);
    g_error_free(error);
  }
}

}  // namespace

render::GlProbe probe_gl() {
  render::GlProbe result;
  EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  // When no display can be opened or initialised, the result is returned exactly as
  // default-constructed.
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return result;
  const EGLint config_attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
  const EGLint context_attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // Asks for a single config able to render OpenGL ES 2. The count check confirms that one
  // actually matched.
  if (eglBindAPI(EGL_OPENGL_ES_API) && eglChooseConfig(display, config_attributes, &config, 1, &count) && count > 0) {
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, context_attributes);
    if (context != EGL_NO_CONTEXT) {
      // No surface is needed to ask a context what draws it.
      if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        // Only a non-null renderer string marks the probe as available.
        if (const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) {
          result.available = true;
          result.renderer = renderer;
        }
        // The context is unbound before it is destroyed.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      }
      eglDestroyContext(display, context);
    }
  }
  // Terminating the display and releasing the thread leaves no EGL state bound to the calling
  // thread after the probe.
  eglTerminate(display);
  eglReleaseThread();
  return result;
}

std::vector<render::StackFact> gl_stack_facts() {
  std::vector<render::StackFact> facts;
  // The loader's own folder (found from the loaded libEGL, whatever the architecture's
  // folder is called), its DRI drivers and the vendor files that pick an implementation.
  Dl_info info{};
  std::string lib_dir;
  // dladdr names the file the running eglGetDisplay came from. For example,
  // /usr/lib/x86_64-linux-gnu/libEGL.so.1 gives the folder /usr/lib/x86_64-linux-gnu.
  if (dladdr(reinterpret_cast<void*>(&eglGetDisplay), &info) && info.dli_fname) {
    gchar* dir = g_path_get_dirname(info.dli_fname);
    lib_dir = dir;
    g_free(dir);
  }
  // If that folder cannot be found, its three folders are skipped, but every other fact is still
  // gathered.
  if (!lib_dir.empty()) {
    add_folder(facts, lib_dir, {"libEGL", "libGL", "libgallium", "libglapi", "libnvidia", "libdrm", "libLLVM", "libgbm"});
    add_folder(facts, lib_dir + "/dri", {});
    add_folder(facts, lib_dir + "/gbm", {});
  }
  for (const char* dir : {"/usr/share/glvnd/egl_vendor.d", "/etc/glvnd/egl_vendor.d", "/usr/share/egl/egl_external_platform.d"})
    add_folder(facts, dir, {});

  // Render devices and which kernel driver serves each.
  add_folder(facts, "/dev/dri", {});
  GDir* drm = g_dir_open("/sys/class/drm", 0, nullptr);
  if (drm) {
    // Each entry, for example card0 or renderD128, is paired with the target of its driver link.
    // Entries without a driver link get "-".
    while (const char* name = g_dir_read_name(drm)) {
      const std::string base = std::string("/sys/class/drm/") + name;
      facts.emplace_back(base, link_target(base + "/device/driver"));
    }
    g_dir_close(drm);
  }
  facts.emplace_back("/proc/sys/kernel/osrelease", first_line("/proc/sys/kernel/osrelease"));
  // An absent file gives "-", so this fact also changes when the file appears or disappears.
  facts.emplace_back("/proc/driver/nvidia/version", first_line("/proc/driver/nvidia/version"));

  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "LD_LIBRARY_PATH", "LD_PRELOAD",
                           "LIBGL_ALWAYS_SOFTWARE", "LIBGL_DRIVERS_PATH", "GALLIUM_DRIVER", "MESA_LOADER_DRIVER_OVERRIDE",
                           "MESA_GL_VERSION_OVERRIDE", "EGL_PLATFORM", "__EGL_VENDOR_LIBRARY_FILENAMES",
                           "__EGL_VENDOR_LIBRARY_DIRS", "__GLX_VENDOR_LIBRARY_NAME", "DRI_PRIME", "GBM_BACKEND"}) {
    const char* value = std::getenv(name);
    // An unset variable gives "-" and a set one gives "=value", so an empty value ("=") stays
    // distinct from an unset one.
    facts.emplace_back(std::string("env ") + name, value ? std::string("=") + value : "-");
  }
  return facts;
}

render::CachedProbe probe_gl_kept(const std::string& record_path) {
  return render::probe_with_record(gl_stack_facts(), read_record(record_path), probe_gl,
                                   [&](const std::string& record) { write_record(record_path, record); });
}

}  // namespace quarvo::platform
