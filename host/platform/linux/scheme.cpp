#include "scheme.h"

#include <cstring>
#include <string_view>

#include "asset_paths.h"
#include "asset_table.h"
#include "http_exchange.h"
#include "media_type.h"
#include "startup_trace.h"

namespace quarvo::platform {
namespace {

void fail(WebKitURISchemeRequest* request, const char* message) {
  GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, message);
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

void serve(WebKitURISchemeRequest* request, gpointer data) {
  // Only the fixed origin is served; any other host under the scheme is not ours.
  GUri* uri = g_uri_parse(webkit_uri_scheme_request_get_uri(request), G_URI_FLAGS_ENCODED, nullptr);
  const bool ours = uri && g_strcmp0(g_uri_get_host(uri), "localhost") == 0;
  // The still-encoded path: the asset rules decode it themselves, exactly once.
  const std::string path = uri ? g_uri_get_path(uri) : "";
  if (uri) g_uri_unref(uri);
  if (!ours) return fail(request, "unknown origin");
  trace_file_asked(path.c_str());
  if (path == http::kExchangePath) {
    if (!data) return fail(request, "not found");
    return serve_bridge_request(request, *static_cast<const BridgeRoute*>(data));
  }

  const auto& table = assets::embedded();
  const assets::Entry* entry = assets::resolve(table, path);
  if (!entry) return fail(request, "not found");

  // The decompressed bytes belong to the response alone and go with it.
  auto* bytes = new std::vector<std::uint8_t>(table.read(*entry));
  GBytes* body = g_bytes_new_with_free_func(
      bytes->data(), bytes->size(), [](gpointer p) { delete static_cast<std::vector<std::uint8_t>*>(p); }, bytes);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(body);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(body)));
  const std::string type(assets::media_type_for(entry->key));
  webkit_uri_scheme_response_set_content_type(response, type.c_str());
  // Also as a header, so that the page's own fetch sees the media type too.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(headers, "Content-Type", type.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes ownership
  webkit_uri_scheme_response_set_status(response, 200, nullptr);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(body);
}

}  // namespace

void register_asset_scheme(WebKitWebContext* context, const std::string& scheme, const BridgeRoute* bridge) {
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), serve, const_cast<BridgeRoute*>(bridge), nullptr);
}

}  // namespace quarvo::platform
