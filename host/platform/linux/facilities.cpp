#include "facilities.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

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

}  // namespace

bool facilities_start(AppContext& app) {
  if (auto problem = settings::base_url_problem(settings::api_base_url())) throw std::runtime_error(*problem);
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
  f.deep_links.subscribe([&app](const std::vector<std::string>& urls) { deliver_to_page(app, urls); });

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
  if (facilities) attach_invoke_channel(content, &facilities->invoke_host);
}

const BridgeRoute* facilities_bridge_route() { return facilities ? &facilities->bridge_route : nullptr; }

void facilities_stop(AppContext&) { facilities.reset(); }

}  // namespace quarvo::platform
