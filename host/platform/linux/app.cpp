/*
 * Linux start-up: run builds the configuration on a worker thread, then build_and_run opens GTK,
 * starts the single-instance and other facilities, creates the web context and the view, shows the
 * main window and runs the GTK main loop until that window is destroyed. AppContext is the state
 * shared by the signal handlers: the destroy handler clears its window and view, and
 * on_second_launch and on_view_close check them. Each failure that fatal handles ends the process
 * with status 101. Facilities are stopped after the loop returns, or straight away when this
 * launch hands over to an instance that is already running.
 */
#include "app.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "automation.h"
#include "config_thread.h"
#include "curl_loader.h"
#include "facilities.h"
#include "gl_probe.h"
#include "paths.h"
#include "render_mode.h"
#include "scheme.h"
#include "settings.h"
#include "startup_trace.h"
#include "window.h"

namespace quarvo::platform {
namespace {

// The exit status that fatal uses for every unrecoverable start-up failure.
constexpr int kFatalStatus = 101;

// std::_Exit runs no atexit handlers or static destructors and need not flush streams, so the
// message is flushed first.
[[noreturn]] void fatal(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
  std::_Exit(kFatalStatus);
}

// The configuration is built off the main thread, on a stack of its own size.
AppConfig build_config_on_worker() {
  std::optional<AppConfig> config;
  std::string failure;
  // Exceptions are caught inside the thread, because one escaping the thread function would
  // terminate the process; their text comes out through failure.
  const bool ran = run_on_thread_with_stack(kConfigStackSize, [&] {
    try {
      config = build_app_config();
    } catch (const std::exception& e) {
      failure = e.what();
    }
  });
  // kConfigStackSize is 8 MiB, which is what the message says.
  if (!ran) fatal("unable to create thread with 8MiB stack");
  if (!config) fatal("failed to build the generated configuration: " + failure);
  return std::move(*config);
}

WebKitWebContext* create_web_context(const AppConfig& config) {
  // Local storage lives here, so the session survives restarts.
  const std::string data = user_data_dir(config.metadata.identifier) + "/webview";
  const std::string cache = user_cache_dir(config.metadata.identifier) + "/webview";
  // Both directories are keyed by the app identifier, so separate apps keep separate web data.
  WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
      "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
  // Once the context is built, this function's own reference to the manager is dropped.
  g_object_unref(manager);
  // facilities_bridge_route is null until facilities_start has run, which is why build_and_run
  // starts the facilities first.
  register_asset_scheme(context, config.app_scheme, facilities_bridge_route());
  return context;
}

// Decided once per run, before the view exists, and said once in the log.
bool choose_acceleration(const AppConfig& config) {
  const char* env = std::getenv("QUARVO_HARDWARE_ACCELERATION");
  bool reused = false;
  // The probe is passed as a callable, so render::choose decides whether the GL probe runs at all;
  // reused changes only if it does.
  const auto probe = [&] {
    trace_startup("GL probe begins");
    const render::CachedProbe gl = probe_gl_kept(user_cache_dir(config.metadata.identifier) + "/gl-probe");
    reused = gl.reused;
    trace_startup(reused ? "GL probe ends, answered from the record" : "GL probe ends");
    return gl.probe;
  };
  const render::Choice choice = render::choose(settings::hardware_acceleration(),
                                               env ? std::optional<std::string_view>(env) : std::nullopt, probe);
  g_message("hardware acceleration %s: %s%s", choice.accelerate ? "on" : "off", choice.reason.c_str(),
            reused ? " (as probed before, the OpenGL stack unchanged)" : "");
  return choice.accelerate;
}

void on_window_destroyed(GtkWidget*, gpointer data) {
  auto* app = static_cast<AppContext*>(data);
  // Cleared before quitting so that on_second_launch and on_view_close can see the window is gone.
  app->window = nullptr;
  app->view = nullptr;
  gtk_main_quit();
}

// The page (or a WebDriver ending its session) asked to close: closing the main
// window ends the application.
void on_view_close(WebKitWebView*, gpointer data) {
  auto* app = static_cast<AppContext*>(data);
  // The window may already be gone. Destroying it fires on_window_destroyed, which ends the main
  // loop.
  if (app->window) gtk_widget_destroy(app->window);
}

void build_and_run(AppContext& app) {
  // gtk_init_check reports failure instead of exiting, so the error reaches fatal through run.
  if (!gtk_init_check(nullptr, nullptr)) throw std::runtime_error("no display could be opened");
  trace_startup("GTK ready");
  // False means the arguments went to the running instance. What facilities_start built is
  // released before exiting with 0.
  if (!facilities_start(app)) {
    facilities_stop(app);
    std::exit(0);  // handed over to the running instance
  }
  trace_startup("single instance and facilities");

  app.web_context = create_web_context(app.config);
  trace_startup("web context");
  const bool automation = started_by_webdriver();
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  // Attached before the view exists and before any page loads, so the invoke channel and the
  // addresses script are in place for the first document. facilities_attach takes its own
  // reference, so this one is released below.
  facilities_attach(app, content);
  WebKitWebView* view = create_web_view(app.web_context, content, automation, choose_acceleration(app.config));
  g_object_unref(content);
  trace_startup("view created");
  // Enabled only after the view exists, because a WebDriver session is handed this very view.
  if (automation) enable_automation(app.web_context, app.config.metadata, view);

  const MainWindow main = create_main_window(app.config.window, view);
  app.window = main.window;
  app.view = main.view;
  // &app must outlive these handlers; it lives in run's frame, which stays alive past gtk_main.
  g_signal_connect(app.window, "destroy", G_CALLBACK(on_window_destroyed), &app);
  g_signal_connect(app.view, "close", G_CALLBACK(on_view_close), &app);

  trace_view(app.window, app.view);
  webkit_web_view_load_uri(app.view, (app.config.app_origin + "/index.html").c_str());
  gtk_widget_show_all(app.window);
  trace_startup("window shown, page asked for");
  // Blocks until on_window_destroyed calls gtk_main_quit.
  gtk_main();
  facilities_stop(app);
}

}  // namespace

void on_second_launch(AppContext& app, const std::vector<std::string>&, const std::string&) {
  // Null before the window is made and after it is destroyed; the deep links were already handled
  // by the caller.
  if (!app.window) return;
  // Visible and focused only: a minimised window stays minimised, the page is not
  // reloaded and no second window is made.
  gtk_widget_show(app.window);
  // The GdkWindow is null while the widget is not realised; in that case the window is only shown.
  if (GdkWindow* gdk = gtk_widget_get_window(app.window)) gdk_window_focus(gdk, GDK_CURRENT_TIME);
}

int run(int argc, char** argv) {
  trace_startup("main");
  // Installed before anything else, so the core can load libcurl whenever it first needs it.
  install_curl_loader();
  AppContext app;
  app.args.assign(argv, argv + argc);
  app.config = build_config_on_worker();
  trace_startup("configuration");
  // Exceptions thrown during start-up become a fatal exit with status 101. Status 0 is returned
  // only after the main loop ends normally.
  try {
    build_and_run(app);
  } catch (const std::exception& e) {
    fatal(std::string("erro ao executar o aplicativo QUARVO: ") + e.what());
  }
  return 0;
}

}  // namespace quarvo::platform
