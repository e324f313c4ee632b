#include "invoke.h"

#include <array>

#include "invoke_wire.h"

namespace quarvo {
namespace {

using nlohmann::json;

Outcome<json> fail(std::string text) { return Outcome<json>::failure(std::move(text)); }
Outcome<json> done(json value = nullptr) { return Outcome<json>::success(std::move(value)); }

std::optional<std::uint64_t> handle_arg(const json& args) {
  if (!args.is_object()) return std::nullopt;
  auto it = args.find("rid");
  if (it == args.end() || !it->is_number_unsigned()) return std::nullopt;
  return it->get<std::uint64_t>();
}

// Runs `body` with the bridge and the request handle, or answers why it cannot.
template <typename Body>
void with_handle(const InvokeTargets& targets, std::string_view op, const json& args, const InvokeReply& reply,
                 Body body) {
  if (!targets.bridge) return reply(fail("the HTTP bridge is not available"));
  auto rid = handle_arg(args);
  if (!rid) return reply(fail("invalid arguments for " + std::string(op)));
  body(*targets.bridge, *rid);
}

void http_send(const InvokeTargets& targets, const json& args, const InvokeReply& reply) {
  if (!targets.bridge) return reply(fail("the HTTP bridge is not available"));
  auto config = args.is_object() ? args.find("clientConfig") : args.end();
  if (!args.is_object() || config == args.end()) return reply(fail("invalid arguments for http.send"));
  auto record = wire::request_from_json(*config);
  if (!record.ok()) return reply(fail(record.error));
  auto sent = targets.bridge->send(std::move(*record.value));
  reply(sent.ok() ? done(*sent.value) : fail(sent.error));
}

void http_cancel(const InvokeTargets& targets, const json& args, const InvokeReply& reply) {
  with_handle(targets, "http.cancel", args, reply, [&](http::Bridge& bridge, std::uint64_t rid) {
    bridge.cancel(rid);
    reply(done());
  });
}

void http_cancel_body(const InvokeTargets& targets, const json& args, const InvokeReply& reply) {
  with_handle(targets, "http.cancelBody", args, reply, [&](http::Bridge& bridge, std::uint64_t rid) {
    bridge.cancel_body(rid);
    reply(done());
  });
}

void http_execute(const InvokeTargets& targets, const json& args, const InvokeReply& reply) {
  with_handle(targets, "http.execute", args, reply, [&](http::Bridge& bridge, std::uint64_t rid) {
    bridge.execute(rid, [reply](Outcome<http::ResponseHead> head) {
      reply(head.ok() ? done(wire::head_to_json(*head.value)) : fail(head.error));
    });
  });
}

void http_read_body(const InvokeTargets& targets, const json& args, const InvokeReply& reply) {
  with_handle(targets, "http.readBody", args, reply, [&](http::Bridge& bridge, std::uint64_t rid) {
    bridge.read_body(rid, [reply](Outcome<std::string> piece) {
      reply(piece.ok() ? done(wire::base64_encode(*piece.value)) : fail(piece.error));
    });
  });
}

void deep_link_current(const InvokeTargets& targets, const json&, const InvokeReply& reply) {
  auto current = targets.deep_links ? targets.deep_links->current() : std::nullopt;
  reply(done(current ? json(*current) : json(nullptr)));
}

void opener_open(const InvokeTargets& targets, const json& args, const InvokeReply& reply) {
  auto url = args.is_object() ? args.find("url") : args.end();
  if (!args.is_object() || url == args.end() || !url->is_string())
    return reply(fail("invalid arguments for opener.open"));
  const std::string address = url->get<std::string>();
  // Naming the program to run would let the page start any executable; it never does.
  if (auto with = args.find("with"); with != args.end() && !with->is_null())
    return reply(fail("opening with a chosen program is not allowed"));
  auto admitted = targets.opener_scope ? targets.opener_scope->admit(address) : std::nullopt;
  if (!admitted) return reply(fail(opener_scope_refusal(address)));
  std::string failure = targets.open_external ? targets.open_external(*admitted) : "no opener available";
  reply(failure.empty() ? done() : fail(failure));
}

// Everything the page may call. What the facilities offer beyond this (deep-link
// registration, showing a file in its folder) stays host-side.
constexpr auto kMain = permissions::kMainWindow;
constexpr std::array kOperations = {
    InvokeOperation{"deepLink.getCurrent", kMain, deep_link_current},
    InvokeOperation{"http.send", kMain, http_send},
    InvokeOperation{"http.cancel", kMain, http_cancel},
    InvokeOperation{"http.execute", kMain, http_execute},
    InvokeOperation{"http.readBody", kMain, http_read_body},
    InvokeOperation{"http.cancelBody", kMain, http_cancel_body},
    InvokeOperation{"opener.open", kMain, opener_open},
};

}  // namespace

std::span<const InvokeOperation> invoke_operations() { return kOperations; }

const InvokeOperation* find_invoke_operation(std::string_view name) {
  for (const auto& op : kOperations)
    if (op.name == name) return &op;
  return nullptr;
}

void invoke(const InvokeTargets& targets, const permissions::Caller& caller, std::string_view operation,
            const json& args, InvokeReply reply) {
  if (auto refusal = permissions::check(caller, operation)) return reply(fail(*refusal));
  find_invoke_operation(operation)->run(targets, args, reply);
}

}  // namespace quarvo
