/* The least a WebKitGTK 4.1 program does to put a page on the screen: one window, one
 * web view, one load. It sets the start-up floor that bench/floor.mjs measures the app
 * against; it is built by that script alone and never installed.
 *
 *   floor --html '<tiny page>'          the page given inline
 *   floor <root> [root…]                floor://localhost/index.html, files from the roots
 *
 * Rendering is software, as the app chooses on a machine without a GPU (compositing on
 * Mesa's software GL is slower here); FLOOR_ACCELERATE=1 leaves WebKit's default.
 * FLOOR_TRACE=1 prints the start-up steps on stderr with the app's own trace's names and
 * clocks (QUARVO_STARTUP_TRACE), so that the two can be set side by side step by step. */
#include <gtk/gtk.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#define MAX_ROOTS 8

static const char *roots[MAX_ROOTS];
static int root_count;

static gboolean tracing;
static double main_mono, begun_mono;
static gboolean committed;
static int draws_after_commit, files_traced;

static double now_ms(clockid_t clock) {
  struct timespec ts;
  clock_gettime(clock, &ts);
  return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

/* Field 22 of /proc/self/stat: the process's start (its fork) in clock ticks since boot. */
static double process_start_boot_ms(void) {
  gchar *stat = NULL;
  double start = -1;
  if (!g_file_get_contents("/proc/self/stat", &stat, NULL, NULL)) return -1;
  const char *field = strrchr(stat, ')');
  for (int i = 2; field && i < 22; i++) field = strchr(field + 1, ' ');
  if (field) start = g_ascii_strtod(field + 1, NULL) * 1e3 / (double)sysconf(_SC_CLK_TCK);
  g_free(stat);
  return start;
}

static void trace(const char *step) {
  if (!tracing) return;
  const double now = now_ms(CLOCK_MONOTONIC);
  fprintf(stderr, "floor start-up: %8.1f ms since the process began %8.1f ms since main  %s\n", now - begun_mono,
          now - main_mono, step);
  fflush(stderr);
}

static void on_load_changed(WebKitWebView *view, WebKitLoadEvent event, gpointer unused) {
  (void)view, (void)unused;
  if (event == WEBKIT_LOAD_COMMITTED) {
    committed = TRUE;
    trace("page committed");
  } else if (event == WEBKIT_LOAD_FINISHED) {
    trace("page loaded");
  }
}

static gboolean on_window_draw(GtkWidget *window, cairo_t *cr, gpointer unused) {
  (void)window, (void)cr, (void)unused;
  static gboolean first = TRUE;
  if (first) trace("window's first draw");
  first = FALSE;
  if (committed && draws_after_commit < 3) {
    char step[48];
    snprintf(step, sizeof step, "draw %d after the commit", ++draws_after_commit);
    trace(step);
  }
  return FALSE;
}

static const char *media_type(const char *path) {
  static const char *const table[][2] = {
      {".html", "text/html"},  {".js", "text/javascript"}, {".css", "text/css"},   {".json", "application/json"},
      {".svg", "image/svg+xml"}, {".png", "image/png"},     {".woff2", "font/woff2"}, {".ttf", "font/ttf"},
  };
  const char *dot = strrchr(path, '.');
  for (size_t i = 0; dot && i < G_N_ELEMENTS(table); i++)
    if (strcmp(dot, table[i][0]) == 0) return table[i][1];
  return "application/octet-stream";
}

static void serve(WebKitURISchemeRequest *request, gpointer unused) {
  (void)unused;
  const char *path = webkit_uri_scheme_request_get_path(request);
  if (tracing && files_traced < 12) {
    files_traced++;
    char *step = g_strdup_printf("file asked for: %s", path ? path : "");
    trace(step);
    g_free(step);
  }
  for (int i = 0; path && !strstr(path, "..") && i < root_count; i++) {
    char *file = g_build_filename(roots[i], path, NULL);
    gchar *data = NULL;
    gsize size = 0;
    gboolean found = g_file_get_contents(file, &data, &size, NULL);
    g_free(file);
    if (!found) continue;
    GInputStream *stream = g_memory_input_stream_new_from_data(data, (gssize)size, g_free);
    WebKitURISchemeResponse *response = webkit_uri_scheme_response_new(stream, (gint64)size);
    webkit_uri_scheme_response_set_content_type(response, media_type(path));
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
    return;
  }
  GError *error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found");
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

int main(int argc, char **argv) {
  tracing = getenv("FLOOR_TRACE") != NULL;
  main_mono = now_ms(CLOCK_MONOTONIC);
  /* Monotonic and boot-time clocks differ only by time spent suspended. */
  if (tracing) begun_mono = main_mono - (now_ms(CLOCK_BOOTTIME) - process_start_boot_ms());
  trace("main");
  gtk_init(&argc, &argv);
  trace("GTK ready");
  if (argc < 2 || (strcmp(argv[1], "--html") == 0 && argc < 3)) {
    g_printerr("usage: floor --html <page> | floor <root>…\n");
    return 2;
  }
  WebKitWebContext *context = webkit_web_context_get_default();
  trace("web context");
  WebKitSettings *settings = webkit_settings_new();
  if (!g_getenv("FLOOR_ACCELERATE"))
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  GtkWidget *view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "settings", settings, NULL));
  trace("view created");
  GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "floor");
  gtk_window_set_default_size(GTK_WINDOW(window), 1440, 900);
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  if (tracing) {
    g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), NULL);
    g_signal_connect_after(window, "draw", G_CALLBACK(on_window_draw), NULL);
  }

  if (strcmp(argv[1], "--html") == 0) {
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), argv[2], NULL);
  } else {
    for (int i = 1; i < argc && root_count < MAX_ROOTS; i++) roots[root_count++] = argv[i];
    webkit_web_context_register_uri_scheme(context, "floor", serve, NULL, NULL);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "floor://localhost/index.html");
  }
  gtk_widget_show_all(window);
  trace("window shown, page asked for");
  gtk_main();
  g_object_unref(settings);
  return 0;
}
