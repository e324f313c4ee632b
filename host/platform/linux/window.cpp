/*
 * Creates the web view and the top-level GTK window that holds it. create_web_view chooses
 * hardware acceleration. Without acceleration, it also injects a script that marks the page's root
 * as software-rendered. create_main_window sets the title, size, centring and resizability, and an
 * icon decoded from PNG bytes linked into the program. It paints one background colour both
 * through CSS on the window and as the view's own background. The window is returned without being
 * shown.
 */
#include "window.h"

#include <cstdint>
#include <string>

// The icon's PNG bytes lie between these two symbols, and the length is the difference of their
// addresses.
extern "C" const std::uint8_t quarvo_window_icon_png[];
extern "C" const std::uint8_t quarvo_window_icon_png_end[];

namespace quarvo::platform {
namespace {

// Returns a new reference that the caller must release, or null when decoding fails. The loader
// owns the pixbuf, so a reference is taken before the loader is dropped.
GdkPixbuf* window_icon() {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  if (!loader) return nullptr;
  const auto size = static_cast<gsize>(quarvo_window_icon_png_end - quarvo_window_icon_png);
  GdkPixbuf* icon = nullptr;
  if (gdk_pixbuf_loader_write(loader, quarvo_window_icon_png, size, nullptr) && gdk_pixbuf_loader_close(loader, nullptr)) {
    icon = gdk_pixbuf_loader_get_pixbuf(loader);
    if (icon) g_object_ref(icon);
  }
  g_object_unref(loader);
  return icon;
}

void paint_background(GtkWidget* window, const Rgba& colour) {
  // Painted by GTK before the first frame of the page, so the window never flashes white.
  const std::string css = "window { background-color: rgba(" + std::to_string(colour.r) + "," + std::to_string(colour.g) +
                          "," + std::to_string(colour.b) + "," + std::to_string(colour.a / 255.0) + "); }";
  GtkCssProvider* provider = gtk_css_provider_new();
  // Parse errors are not reported; the provider is added regardless.
  gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(window), GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // The style context keeps its own reference to the provider.
  g_object_unref(provider);
}

}  // namespace

WebKitWebView* create_web_view(WebKitWebContext* context, WebKitUserContentManager* content, bool automation,
                               bool accelerate) {
  WebKitSettings* settings = webkit_settings_new();
  // Only the two fixed policies are used, so acceleration is either forced on or forced off.
  webkit_settings_set_hardware_acceleration_policy(
      settings, accelerate ? WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS : WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  if (!accelerate) {
    // The page leaves out motion that would repaint the whole workspace on the CPU
    // for every frame (a new screen's entrance); it asks for the mark on its root.
    WebKitUserScript* mark = webkit_user_script_new("document.documentElement.dataset.rendering = 'software';",
                                                    WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, mark);
    webkit_user_script_unref(mark);
  }
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                            content, "settings", settings, "is-controlled-by-automation", automation,
                                            nullptr));
  // The view holds its own reference to the settings.
  g_object_unref(settings);
  return view;
}

MainWindow create_main_window(const WindowSettings& settings, WebKitWebView* view) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), settings.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window), settings.width, settings.height);
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  gtk_window_set_resizable(GTK_WINDOW(window), settings.resizable);
  paint_background(window, settings.background);
  if (GdkPixbuf* icon = window_icon()) {
    gtk_window_set_icon(GTK_WINDOW(window), icon);
    g_object_unref(icon);
  }

  // The same colour scaled to 0–1, so any area the page leaves transparent matches the window's
  // background.
  const GdkRGBA bg{settings.background.r / 255.0, settings.background.g / 255.0, settings.background.b / 255.0,
                   settings.background.a / 255.0};
  webkit_web_view_set_background_color(view, &bg);
  // The minimum applies to the client area, which the web view fills entirely.
  gtk_widget_set_size_request(GTK_WIDGET(view), settings.min_width, settings.min_height);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  return {window, view};
}

}  // namespace quarvo::platform
