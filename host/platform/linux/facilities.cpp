#include "facilities.h"

#include <cstdio>
#include <memory>

#include "deep_link.h"
#include "http_bridge.h"
#include "injected_script.h"
#include "invoke_channel.h"
#include "opener.h"
#include "paths.h"
#include "permissions.h"
#include "private_file.h"
#include "scope.h"
#include "settings.h"
#include "single_instance.h"

namespace quarvo::platform {
namespace {

struct Facilities {
  SingleInstance single_instance;
  DeepLinks deep_links;
  OpenerScope opener_scope{settings::chat_authorize_url()};
  // Outlives the bridge, whose thread still answers the exchanges while it stops.
  std::unique_ptr<http::Exchanges> exchanges;
  std::unique_ptr<http::Bridge> bridge;
  InvokeHost invoke_host;
  BridgeRoute bridge_route;
  // The main view's scripts, and the one among them that carries the current addresses.
  WebKitUserContentManager* content = nullptr;
  WebKitUserScript* addresses_script = nullptr;

  ~Facilities() {
    if (addresses_script) webkit_user_script_unref(addresses_script);
    if (content) g_object_unref(content);
  }
};

std::unique_ptr<Facilities> facilities;

std::string view_uri(WebKitWebView* view) {
  const char* uri = view ? webkit_web_view_get_uri(view) : nullptr;
  return uri ? uri : "";
}

// New addresses go only to the app's own document in the main window.
void deliver_to_page(AppContext& app, const std::vector<std::string>& urls) {
  if (!app.view || !permissions::is_local_content(view_uri(app.view))) return;
  std::string script = std::string(kDeliverDeepLink) + nlohmann::json(urls).dump() + ")";
  webkit_web_view_evaluate_javascript(app.view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// Each document of the main view starts with the current addresses; replacing the
// script on every change keeps a reload after a hand-over as current as the question was.
void hand_addresses_to_documents(Facilities& f) {
  if (!f.content) return;
  if (f.addresses_script) {
    webkit_user_content_manager_remove_script(f.content, f.addresses_script);
    webkit_user_script_unref(f.addresses_script);
  }
  const std::string local = local_content_pattern();
  const char* const allowed[] = {local.c_str(), nullptr};
  f.addresses_script = webkit_user_script_new(launch_addresses_script(f.deep_links.current()).c_str(),
                                              WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                              WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allowed, nullptr);
  webkit_user_content_manager_add_script(f.content, f.addresses_script);
}

}  // namespace

bool facilities_start(AppContext& app) {
  facilities = std::make_unique<Facilities>();
  Facilities& f = *facilities;

  // 1. Single instance, before anything else of this process exists.
  auto role = f.single_instance.start(app.config.metadata.identifier, app.args,
                                      [&app, &f](const handover::Forwarded& forwarded) {
                                        f.deep_links.handle_arguments(forwarded.args);
                                        on_second_launch(app, forwarded.args, forwarded.cwd);
                                      });
  if (role == SingleInstance::Role::kHandedOver) return false;

  // 2. Deep links: the launch's own address waits in the current addresses.
  f.deep_links.handle_arguments(app.args);
  f.deep_links.subscribe([&app, &f](const std::vector<std::string>& urls) {
    hand_addresses_to_documents(f);
    deliver_to_page(app, urls);
  });

  // 3. External opener: nothing to set up beyond its scope.
  // 4. HTTP bridge, with its cookies next to the app's other data.
  http::BridgeOptions options;
  options.cookie_jar = user_data_dir(app.config.metadata.identifier) + "/cookies.txt";
  if (std::string failure = prepare_private_file(options.cookie_jar); !failure.empty()) {
    std::fprintf(stderr, "cookies will not be kept: %s\n", failure.c_str());
    options.cookie_jar.clear();
  }
  f.bridge = std::make_unique<http::Bridge>(HttpScope(settings::api_base_url()), std::move(options));

  f.exchanges = std::make_unique<http::Exchanges>(*f.bridge);

  f.invoke_host.targets = InvokeTargets{&f.deep_links, f.exchanges.get(), &f.opener_scope, &open_with_default_handler};
  f.invoke_host.caller = [&app](WebKitUserContentManager* manager) {
    bool main_view = app.view && webkit_web_view_get_user_content_manager(app.view) == manager;
    return permissions::Caller{main_view ? app.config.window.label : std::string(), view_uri(app.view)};
  };
  f.bridge_route.exchanges = f.exchanges.get();
  f.bridge_route.caller = [&app](WebKitWebView* view) {
    bool main_view = app.view && view == app.view;
    return permissions::Caller{main_view ? app.config.window.label : std::string(), view_uri(view)};
  };
  return true;
}

void facilities_attach(AppContext&, WebKitUserContentManager* content) {
  if (!facilities) return;
  attach_invoke_channel(content, &facilities->invoke_host);
  facilities->content = WEBKIT_USER_CONTENT_MANAGER(g_object_ref(content));
  hand_addresses_to_documents(*facilities);
}

const BridgeRoute* facilities_bridge_route() { return facilities ? &facilities->bridge_route : nullptr; }

void facilities_stop(AppContext&) { facilities.reset(); }

}  // namespace quarvo::platform
