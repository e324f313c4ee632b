#include "invoke.h"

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

void invoke_http(http::Bridge& bridge, std::string_view op, const json& args, const InvokeReply& reply) {
  if (op == "http.send") {
    auto config = args.is_object() ? args.find("clientConfig") : args.end();
    if (!args.is_object() || config == args.end()) return reply(fail("invalid arguments for http.send"));
    auto record = wire::request_from_json(*config);
    if (!record.ok()) return reply(fail(record.error));
    auto sent = bridge.send(std::move(*record.value));
    return reply(sent.ok() ? done(*sent.value) : fail(sent.error));
  }
  auto rid = handle_arg(args);
  if (!rid) return reply(fail("invalid arguments for " + std::string(op)));
  if (op == "http.cancel") {
    bridge.cancel(*rid);
    return reply(done());
  }
  if (op == "http.cancelBody") {
    bridge.cancel_body(*rid);
    return reply(done());
  }
  if (op == "http.execute") {
    return bridge.execute(*rid, [reply](Outcome<http::ResponseHead> head) {
      reply(head.ok() ? done(wire::head_to_json(*head.value)) : fail(head.error));
    });
  }
  if (op == "http.readBody") {
    return bridge.read_body(*rid, [reply](Outcome<std::string> piece) {
      reply(piece.ok() ? done(wire::base64_encode(*piece.value)) : fail(piece.error));
    });
  }
  reply(fail("unknown operation " + std::string(op)));
}

}  // namespace

void invoke(const InvokeTargets& targets, const permissions::Caller& caller, std::string_view operation,
            const json& args, InvokeReply reply) {
  if (auto refusal = permissions::check(caller, operation)) return reply(fail(*refusal));

  if (operation.starts_with("http.")) {
    if (!targets.bridge) return reply(fail("the HTTP bridge is not available"));
    return invoke_http(*targets.bridge, operation, args, reply);
  }
  if (operation == "deepLink.getCurrent") {
    auto current = targets.deep_links ? targets.deep_links->current() : std::nullopt;
    return reply(done(current ? json(*current) : json(nullptr)));
  }
  if (operation == "opener.open") {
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
    return reply(failure.empty() ? done() : fail(failure));
  }
  reply(fail("unknown operation " + std::string(operation)));
}

}  // namespace quarvo
