/*
 * Supplies the page-side script that installs window.__QUARVO__ over the webkit message handler,
 * plus the snippet that seeds the launch addresses and the URL pattern for local content. invoke
 * wraps postMessage and resolves with the answer's value or rejects with plain text. Deep-link
 * subscribers get a copy of each delivered URL list, and the latest list is cached for getCurrent.
 * launch_addresses_script only has an effect after the injected script has defined
 * __QUARVO_LAUNCH__.
 */
#include "injected_script.h"

#include <nlohmann/json.hpp>

#include "permissions.h"

namespace quarvo {

// Runs once per document: it returns early when the message handler is missing or __QUARVO__
// already exists. The globals are defined non-enumerable and, by defineProperty defaults,
// non-writable.
const char* injected_script() {
  return R"JS((() => {
  'use strict';
  const handlers = window.webkit && window.webkit.messageHandlers;
  const channel = handlers && handlers.quarvo;
  if (!channel || window.__QUARVO__) return;
  const post = channel.postMessage.bind(channel);

  // Failures reach the caller as the host's plain text, never as error objects.
  const invoke = (operation, args) =>
    post({ op: String(operation), args: args === undefined ? {} : args }).then(
      (answer) => {
        if (answer && answer.ok === true) return answer.value;
        throw answer && typeof answer.error === 'string' ? answer.error : 'no answer from the host';
      },
      (failure) => {
        throw failure && typeof failure.message === 'string' ? failure.message : String(failure);
      },
    );

  // The addresses the document came with (launch_addresses_script) and those handed
  // over since; undefined where the host gave none, and the host is asked instead.
  let current;

  const subscribers = new Set();
  const deliver = (urls) => {
    current = urls.slice();
    for (const handler of [...subscribers]) {
      try {
        handler(urls.slice());
      } catch (e) {
        console.error(e);
      }
    }
  };

  const host = Object.freeze({
    invoke,
    deepLink: Object.freeze({
      onOpenUrl(handler) {
        const entry = (urls) => handler(urls);
        subscribers.add(entry);
        return Promise.resolve(() => {
          subscribers.delete(entry);
        });
      },
      getCurrent: () =>
        current === undefined ? invoke('deepLink.getCurrent', {}) : Promise.resolve(current && current.slice()),
    }),
    opener: Object.freeze({
      openUrl: (url, openWith) =>
        invoke('opener.open', openWith === undefined ? { url } : { url, with: openWith }).then(() => undefined),
    }),
    // The bridged requests themselves go to the app origin; these only steer them.
    bridge: Object.freeze({
      cancel: (id) => invoke('http.cancel', { id: String(id) }).then(() => undefined),
      failure: (id) => invoke('http.failure', { id: String(id) }),
    }),
  });
  Object.defineProperty(window, '__QUARVO__', { value: host, enumerable: false });
  Object.defineProperty(window, '__QUARVO_DEEP_LINK__', { value: deliver, enumerable: false });
  Object.defineProperty(window, '__QUARVO_LAUNCH__', {
    value: (urls) => {
      current = Array.isArray(urls) ? urls.map(String) : null;
    },
    enumerable: false,
  });
})();
)JS";
}

std::string launch_addresses_script(const std::optional<std::vector<std::string>>& current) {
  // ASCII only, so that no line separator inside an address can end the statement.
  const std::string urls = current ? nlohmann::json(*current).dump(-1, ' ', true) : "null";
  // Example: ["a b"] yields window.__QUARVO_LAUNCH__ && window.__QUARVO_LAUNCH__(["a b"]); while
  // no value passes null, so getCurrent resolves with null without asking the host.
  return "window.__QUARVO_LAUNCH__ && window.__QUARVO_LAUNCH__(" + urls + ");";
}

std::string local_content_pattern() { return std::string(permissions::kLocalOrigin) + "/*"; }

}  // namespace quarvo
