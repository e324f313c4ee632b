#include "startup_trace.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace quarvo::platform {
namespace {

double now_ms(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Field 22 of /proc/self/stat is the start in clock ticks since boot, the boot-time clock's zero.
double process_start_boot_ms() {
  std::ifstream in("/proc/self/stat");
  std::string line;
  if (!std::getline(in, line)) return -1;
  const auto close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i) {
    if (i == 22) return std::strtod(field.c_str(), nullptr) * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  return -1;
}

struct Trace {
  bool on = std::getenv("QUARVO_STARTUP_TRACE") != nullptr;
  double main_mono = now_ms(CLOCK_MONOTONIC);
  // Monotonic and boot-time clocks differ only by time spent suspended. The kernel dates
  // the process from its fork, so a launcher's own work before the exec counts too.
  double begun_mono = on ? main_mono - (now_ms(CLOCK_BOOTTIME) - process_start_boot_ms()) : 0;
  bool committed = false;
  int draws_after_commit = 0;
  int files_asked = 0;
};

Trace& trace() {
  static Trace t;
  return t;
}

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer) {
  if (event == WEBKIT_LOAD_COMMITTED) {
    trace().committed = true;
    trace_startup("page committed");
  } else if (event == WEBKIT_LOAD_FINISHED) {
    trace_startup("page loaded");
  }
}

gboolean on_window_draw(GtkWidget*, cairo_t*, gpointer) {
  static bool first = true;
  if (first) trace_startup("window's first draw");
  first = false;
  Trace& t = trace();
  if (t.committed && t.draws_after_commit < 3) {
    ++t.draws_after_commit;
    const std::string step = "draw " + std::to_string(t.draws_after_commit) + " after the commit";
    trace_startup(step.c_str());
  }
  return FALSE;
}

}  // namespace

void trace_startup(const char* step) {
  Trace& t = trace();
  if (!t.on) return;
  const double now = now_ms(CLOCK_MONOTONIC);
  std::fprintf(stderr, "quarvo start-up: %8.1f ms since the process began %8.1f ms since main  %s\n", now - t.begun_mono,
               now - t.main_mono, step);
  std::fflush(stderr);
}

void trace_file_asked(const char* path) {
  Trace& t = trace();
  // The start files are what the launch waits for; later ones are the screens' own.
  if (!t.on || t.files_asked >= 12) return;
  ++t.files_asked;
  const std::string step = std::string("file asked for: ") + path;
  trace_startup(step.c_str());
}

void trace_view(GtkWidget* window, WebKitWebView* view) {
  if (!trace().on) return;
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
  g_signal_connect_after(window, "draw", G_CALLBACK(on_window_draw), nullptr);
}

}  // namespace quarvo::platform
