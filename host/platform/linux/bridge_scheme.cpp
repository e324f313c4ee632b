#include "bridge_scheme.h"

#include <gio/gio.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "read_ahead.h"

namespace quarvo::platform {
namespace {

// --- the response body: the bridge's pieces, read ahead and handed out as WebKit asks ---

// Bytes asked for ahead of WebKit's reads: a few of the bridge's pieces, so that the
// transfer never waits for the main loop, without holding a large body in memory.
constexpr std::size_t kReadAhead = 1024 * 1024;

struct BodyState {
  http::Exchanges* exchanges = nullptr;
  std::string id;
  std::shared_ptr<http::ReadAhead> body;
};

}  // namespace
}  // namespace quarvo::platform

G_BEGIN_DECLS
#define QUARVO_TYPE_BRIDGE_STREAM (quarvo_bridge_stream_get_type())
G_DECLARE_FINAL_TYPE(QuarvoBridgeStream, quarvo_bridge_stream, QUARVO, BRIDGE_STREAM, GInputStream)
G_END_DECLS

struct _QuarvoBridgeStream {
  GInputStream parent_instance;
  quarvo::platform::BodyState* state;
};

G_DEFINE_TYPE(QuarvoBridgeStream, quarvo_bridge_stream, G_TYPE_INPUT_STREAM)

namespace {

using quarvo::platform::BodyState;

void return_read(GTask* task, const quarvo::Outcome<std::size_t>& result) {
  if (result.ok())
    g_task_return_int(task, static_cast<gssize>(*result.value));
  else
    g_task_return_new_error(task, G_IO_ERROR, G_IO_ERROR_FAILED, "%s", result.error.c_str());
}

void stream_read_async(GInputStream* stream, void* buffer, gsize count, int priority, GCancellable* cancellable,
                       GAsyncReadyCallback callback, gpointer data) {
  BodyState& state = *QUARVO_BRIDGE_STREAM(stream)->state;
  GTask* task = g_task_new(stream, cancellable, callback, data);
  g_task_set_priority(task, priority);
  // A read that waits is answered on the bridge's thread; GTask hands it back to this one.
  auto now = state.body->read(static_cast<char*>(buffer), count, [task](quarvo::Outcome<std::size_t> result) {
    return_read(task, result);
    g_object_unref(task);
  });
  if (now) {
    return_read(task, *now);
    g_object_unref(task);
  }
}

gssize stream_read_finish(GInputStream*, GAsyncResult* result, GError** error) {
  return g_task_propagate_int(G_TASK(result), error);
}

gssize stream_read_sync(GInputStream*, void*, gsize, GCancellable*, GError** error) {
  g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED, "the bridge's body is read asynchronously");
  return -1;
}

// Closed (or dropped) before its end: the reader went away, so the transfer stops too.
void stop_body(BodyState& state) {
  if (state.body->stop()) state.exchanges->cancel(state.id);
}

gboolean stream_close(GInputStream* stream, GCancellable*, GError**) {
  stop_body(*QUARVO_BRIDGE_STREAM(stream)->state);
  return TRUE;
}

void stream_finalize(GObject* object) {
  auto* self = QUARVO_BRIDGE_STREAM(object);
  stop_body(*self->state);
  delete self->state;
  G_OBJECT_CLASS(quarvo_bridge_stream_parent_class)->finalize(object);
}

}  // namespace

static void quarvo_bridge_stream_class_init(QuarvoBridgeStreamClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = stream_finalize;
  auto* input = G_INPUT_STREAM_CLASS(klass);
  input->read_fn = stream_read_sync;
  input->read_async = stream_read_async;
  input->read_finish = stream_read_finish;
  input->close_fn = stream_close;
}

static void quarvo_bridge_stream_init(QuarvoBridgeStream* self) { self->state = new BodyState(); }

namespace quarvo::platform {
namespace {

GInputStream* body_stream(http::Exchanges* exchanges, const std::string& id, std::uint64_t rid) {
  auto* stream = QUARVO_BRIDGE_STREAM(g_object_new(QUARVO_TYPE_BRIDGE_STREAM, nullptr));
  stream->state->exchanges = exchanges;
  stream->state->id = id;
  stream->state->body = http::ReadAhead::start(
      [exchanges, id, rid](http::Bridge::PieceCallback done) { exchanges->read(id, rid, std::move(done)); },
      kReadAhead);
  return G_INPUT_STREAM(stream);
}

GInputStream* empty_stream() { return g_memory_input_stream_new(); }

// The head travels in one header; WebKit sees a plain 200 answer that it never
// redirects, caches or decodes, whatever the back-end said.
void answer(WebKitURISchemeRequest* request, const Outcome<http::ResponseHead>& head, GInputStream* body,
            gint64 length = -1) {
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(body, length);
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(headers, http::kExchangeHeadHeader, http::head_header(head).c_str());
  soup_message_headers_replace(headers, "Cache-Control", "no-store");
  soup_message_headers_replace(headers, "Content-Type", "application/octet-stream");
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes ownership
  webkit_uri_scheme_response_set_status(response, 200, nullptr);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
}

void answer_failure(WebKitURISchemeRequest* request, const std::string& text) {
  GInputStream* body = empty_stream();
  answer(request, Outcome<http::ResponseHead>::failure(text), body);
  g_object_unref(body);
}

std::string read_request_body(WebKitURISchemeRequest* request) {
  std::string body;
  GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
  if (!stream) return body;
  char buffer[64 * 1024];
  while (true) {
    gssize n = g_input_stream_read(stream, buffer, sizeof buffer, nullptr, nullptr);
    if (n <= 0) break;
    body.append(buffer, static_cast<size_t>(n));
  }
  g_object_unref(stream);
  return body;
}

struct PendingHead {
  WebKitURISchemeRequest* request;
  http::Exchanges* exchanges;
  std::string id;
  Outcome<http::ResponseHead> head;
};

gboolean deliver_head(gpointer data) {
  std::unique_ptr<PendingHead> pending(static_cast<PendingHead*>(data));
  if (!pending->head.ok()) {
    answer_failure(pending->request, pending->head.error);
  } else if (auto& whole = pending->head.value->body) {
    // Already complete: handed over in one go, with no further trip to the bridge.
    auto* bytes = new std::string(std::move(*whole));
    GBytes* data = g_bytes_new_with_free_func(bytes->data(), bytes->size(),
                                              [](gpointer p) { delete static_cast<std::string*>(p); }, bytes);
    GInputStream* body = g_memory_input_stream_new_from_bytes(data);
    answer(pending->request, pending->head, body, static_cast<gint64>(g_bytes_get_size(data)));
    g_object_unref(body);
    g_bytes_unref(data);
  } else {
    GInputStream* body = body_stream(pending->exchanges, pending->id, pending->head.value->rid);
    answer(pending->request, pending->head, body);
    g_object_unref(body);
  }
  g_object_unref(pending->request);
  return G_SOURCE_REMOVE;
}

}  // namespace

void serve_bridge_request(WebKitURISchemeRequest* request, const BridgeRoute& route) {
  const permissions::Caller caller = route.caller(webkit_uri_scheme_request_get_web_view(request));
  if (auto refusal = permissions::check_caller(caller, permissions::kMainWindow)) return answer_failure(request, *refusal);
  if (!route.exchanges) return answer_failure(request, "the HTTP bridge is not available");
  if (g_strcmp0(webkit_uri_scheme_request_get_http_method(request), "POST") != 0)
    return answer_failure(request, "invalid request: method");
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* description = headers ? soup_message_headers_get_one(headers, http::kExchangeRequestHeader) : nullptr;
  if (!description) return answer_failure(request, "invalid request: description");

  auto exchange = http::parse_exchange(description, read_request_body(request));
  if (!exchange.ok()) return answer_failure(request, exchange.error);
  const std::string id = exchange.value->id;
  g_object_ref(request);
  route.exchanges->start(std::move(*exchange.value), [request, exchanges = route.exchanges, id](Outcome<http::ResponseHead> head) {
    // May run on the bridge thread: WebKit objects are touched on the main loop only.
    // At the main loop's usual priority: WebKit's own work there must not hold the
    // answer back the way an idle callback would be.
    g_idle_add_full(G_PRIORITY_DEFAULT, deliver_head, new PendingHead{request, exchanges, id, std::move(head)}, nullptr);
  });
}

}  // namespace quarvo::platform
