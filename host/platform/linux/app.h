#pragma once
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string>
#include <vector>

#include "app_config.h"

namespace quarvo::platform {

// What the running application owns for the life of the process.
struct AppContext {
  AppConfig config;
  std::vector<std::string> args;  // program path first
  WebKitWebContext* web_context = nullptr;
  GtkWidget* window = nullptr;    // the window labelled "main"; null once it is gone
  WebKitWebView* view = nullptr;
};

// Called on the main thread when a later launch handed its arguments over.
void on_second_launch(AppContext& app, const std::vector<std::string>& args, const std::string& cwd);

// The whole start-up sequence; returns the process exit status.
int run(int argc, char** argv);

}  // namespace quarvo::platform
