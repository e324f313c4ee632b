#include "injected_script.h"

namespace quarvo {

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

  const subscribers = new Set();
  const deliver = (urls) => {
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
      getCurrent: () => invoke('deepLink.getCurrent', {}),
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
})();
)JS";
}

}  // namespace quarvo
