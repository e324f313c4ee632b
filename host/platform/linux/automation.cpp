/*
 * When a WebDriver starts the process, enable_automation allows automation on the web context. On
 * each session start it names the application and makes the session drive the existing main view
 * instead of creating one. A Session, allocated once and never freed, carries the view and a
 * metadata pointer to these callbacks, so the metadata must stay alive while sessions can start.
 */
#include "automation.h"

#include <cstdlib>

namespace quarvo::platform {
namespace {

struct Session {
  WebKitWebView* view;
  const AppMetadata* metadata;
};

WebKitWebView* hand_over_main_view(WebKitAutomationSession*, gpointer data) {
  return static_cast<Session*>(data)->view;  // transfer none: the window keeps it
}

void automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  auto* s = static_cast<Session*>(data);
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, s->metadata->product_name.c_str());
  // The version is fixed at 1.2.0; it does not come from the metadata.
  webkit_application_info_set_version(info, 1, 2, 0);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  // Every "create-web-view" request from this session is answered with the main view.
  g_signal_connect(session, "create-web-view", G_CALLBACK(hand_over_main_view), s);
}

}  // namespace

bool started_by_webdriver() {
  const char* inspector = std::getenv("WEBKIT_INSPECTOR_SERVER");
  // A variable that is set but empty does not count as a WebDriver start.
  return inspector && *inspector;
}

void enable_automation(WebKitWebContext* context, const AppMetadata& metadata, WebKitWebView* view) {
  webkit_web_context_set_automation_allowed(context, TRUE);
  auto* session = new Session{view, &metadata};  // lives as long as the process
  g_signal_connect(context, "automation-started", G_CALLBACK(automation_started), session);
}

}  // namespace quarvo::platform
