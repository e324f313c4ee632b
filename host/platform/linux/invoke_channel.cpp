/*
 * Receives the page's script messages and answers each one asynchronously. on_message turns the
 * message into JSON, takes "op" and "args" from it, and calls invoke with the targets and the
 * caller identity that InvokeHost provides. The completion may run on another thread, so it only
 * queues plain text to the main loop. There deliver_answer turns that text back into a JavaScript
 * value and replies. attach_invoke_channel registers the handler, connects the signal and injects
 * the page script at document start.
 */
#include "invoke_channel.h"

#include <glib.h>

#include <memory>
#include <string>

#include "injected_script.h"

namespace quarvo::platform {
namespace {

using nlohmann::json;

// A reply on its way back to the main loop, where alone WebKit objects may be used.
struct PendingAnswer {
  WebKitScriptMessageReply* reply;
  JSCContext* context;
  std::string answer;  // {"ok":true,"value":…} or {"ok":false,"error":"…"}
};

gboolean deliver_answer(gpointer data) {
  // Takes ownership of the queued answer and drops the references that on_message took. When the
  // text cannot become a JavaScript value, the page receives an error instead.
  std::unique_ptr<PendingAnswer> pending(static_cast<PendingAnswer*>(data));
  JSCValue* value = jsc_value_new_from_json(pending->context, pending->answer.c_str());
  if (value) {
    webkit_script_message_reply_return_value(pending->reply, value);
    g_object_unref(value);
  } else {
    webkit_script_message_reply_return_error_message(pending->reply, "the host's answer could not be read");
  }
  webkit_script_message_reply_unref(pending->reply);
  g_object_unref(pending->context);
  return G_SOURCE_REMOVE;
}

std::string answer_text(const Outcome<json>& outcome) {
  // For example, a value of 3 becomes {"ok":true,"value":3}. The replace handler writes invalid
  // UTF-8 as U+FFFD instead of throwing.
  json answer = outcome.ok() ? json{{"ok", true}, {"value", *outcome.value}} : json{{"ok", false}, {"error", outcome.error}};
  // Header values from a server need not be UTF-8; such bytes must not stop the answer.
  return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

gboolean on_message(WebKitUserContentManager* manager, JSCValue* message, WebKitScriptMessageReply* reply,
                    gpointer data) {
  auto* host = static_cast<InvokeHost*>(data);
  char* text = jsc_value_to_json(message, 0);
  // Parsing does not throw. Text that is not JSON yields a non-object, so an empty operation and
  // empty object args still reach invoke, which answers them.
  json call = json::parse(text ? text : "null", nullptr, false);
  g_free(text);

  std::string operation;
  json args = json::object();
  if (call.is_object()) {
    if (auto op = call.find("op"); op != call.end() && op->is_string()) operation = op->get<std::string>();
    if (auto a = call.find("args"); a != call.end()) args = *a;
  }

  // The reply and the JavaScript context are kept alive until deliver_answer, because the answer
  // arrives after this handler has returned.
  auto* reply_ref = webkit_script_message_reply_ref(reply);
  auto* context = JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)));
  invoke(host->targets, host->caller(manager), operation, args, [reply_ref, context](Outcome<json> outcome) {
    // May run on the bridge thread: only plain data crosses over.
    g_idle_add_full(G_PRIORITY_DEFAULT, deliver_answer, new PendingAnswer{reply_ref, context, answer_text(outcome)},
                    nullptr);
  });
  // TRUE tells WebKit that a reply will come later through reply_ref.
  return TRUE;
}

}  // namespace

void attach_invoke_channel(WebKitUserContentManager* content, InvokeHost* host) {
  webkit_user_content_manager_register_script_message_handler_with_reply(content, kInvokeHandlerName, nullptr);
  // The signal detail limits delivery to messages sent to this handler's name.
  const std::string signal = std::string("script-message-with-reply-received::") + kInvokeHandlerName;
  g_signal_connect(content, signal.c_str(), G_CALLBACK(on_message), host);

  WebKitUserScript* script =
      webkit_user_script_new(injected_script(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

}  // namespace quarvo::platform
