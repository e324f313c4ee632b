#pragma once
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "app_config.h"

namespace quarvo::platform {

// The main window: a GTK window whose whole client area is the web view.
struct MainWindow {
  GtkWidget* window;
  WebKitWebView* view;
};

// `accelerate` sets the hardware-acceleration policy (always or never) for the view.
WebKitWebView* create_web_view(WebKitWebContext* context, WebKitUserContentManager* content, bool automation,
                               bool accelerate);
MainWindow create_main_window(const WindowSettings& settings, WebKitWebView* view);

}  // namespace quarvo::platform
