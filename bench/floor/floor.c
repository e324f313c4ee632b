/* The least a WebKitGTK 4.1 program does to put a page on the screen: one window, one
 * web view, one load. It sets the start-up floor that bench/floor.mjs measures the app
 * against; it is built by that script alone and never installed.
 *
 *   floor --html '<tiny page>'          the page given inline
 *   floor <root> [root…]                floor://localhost/index.html, files from the roots
 *
 * Rendering is software, as the app chooses on a machine without a GPU (compositing on
 * Mesa's software GL is slower here); FLOOR_ACCELERATE=1 leaves WebKit's default. */
#include <gtk/gtk.h>
#include <string.h>
#include <webkit2/webkit2.h>

#define MAX_ROOTS 8

static const char *roots[MAX_ROOTS];
static int root_count;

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
  gtk_init(&argc, &argv);
  if (argc < 2 || (strcmp(argv[1], "--html") == 0 && argc < 3)) {
    g_printerr("usage: floor --html <page> | floor <root>…\n");
    return 2;
  }
  WebKitWebContext *context = webkit_web_context_get_default();
  WebKitSettings *settings = webkit_settings_new();
  if (!g_getenv("FLOOR_ACCELERATE"))
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  GtkWidget *view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "settings", settings, NULL));
  GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "floor");
  gtk_window_set_default_size(GTK_WINDOW(window), 1440, 900);
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);

  if (strcmp(argv[1], "--html") == 0) {
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), argv[2], NULL);
  } else {
    for (int i = 1; i < argc && root_count < MAX_ROOTS; i++) roots[root_count++] = argv[i];
    webkit_web_context_register_uri_scheme(context, "floor", serve, NULL, NULL);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "floor://localhost/index.html");
  }
  gtk_widget_show_all(window);
  gtk_main();
  g_object_unref(settings);
  return 0;
}
