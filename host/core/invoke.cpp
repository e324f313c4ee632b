/*
 * Implements the operation registry and the dispatch of the page's calls into the host. `invoke`
 * first asks `permissions::check`, which looks the name up in this same registry. A name that
 * passes the check is therefore always found, and its handler runs with the shared targets and the
 * reply callback. Each handler validates its JSON arguments and answers a missing target with a
 * failure text. It calls `reply` on every path.
 */
#include "invoke.h"

#include <array>


namespace quarvo {
namespace {

using nlohmann::json;

// These wrap a failure text or a JSON value as the page's answer; `done` with no argument answers
// JSON null.
Outcome<json> fail(std::string text) { return Outcome<json>::failure(std::move(text)); }
Outcome<json> done(json value = nullptr) { return Outcome<json>::success(std::move(value)); }

// The page's own id of a bridged exchange, or nothing.
std::optional<std::string> exchange_id(const json& args) {
  // Anything but an object carrying a string "id" yields nothing. For example, {"id": 7} and a
  // bare string are both refused by the handlers that use it.
  if (!args.is_object()) return std::nullopt;
  auto it = args.find("id");
  if (it == args.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

void http_cancel(const InvokeTargets& targets, const json& args, const InvokeReply& reply) {
  if (!targets.exchanges) return reply(fail("the HTTP bridge is not available"));
  auto id = exchange_id(args);
  if (!id) return reply(fail("invalid arguments for http.cancel"));
  targets.exchanges->cancel(*id);
  reply(done());
}

void http_failure(const InvokeTargets& targets, const json& args, const InvokeReply& reply) {
  if (!targets.exchanges) return reply(fail("the HTTP bridge is not available"));
  auto id = exchange_id(args);
  if (!id) return reply(fail("invalid arguments for http.failure"));
  // The exchange's failure text, if one is recorded, reaches the page as a string; otherwise the
  // page gets null.
  auto text = targets.exchanges->take_failure(*id);
  reply(done(text ? json(*text) : json(nullptr)));
}

void deep_link_current(const InvokeTargets& targets, const json&, const InvokeReply& reply) {
  auto current = targets.deep_links ? targets.deep_links->current() : std::nullopt;
  reply(done(current ? json(*current) : json(nullptr)));
}

void opener_open(const InvokeTargets& targets, const json& args, const InvokeReply& reply) {
  // For a non-object, `url` stays `args.end()`, so the combined test below refuses without calling
  // `find` on a non-object.
  auto url = args.is_object() ? args.find("url") : args.end();
  if (!args.is_object() || url == args.end() || !url->is_string())
    return reply(fail("invalid arguments for opener.open"));
  const std::string address = url->get<std::string>();
  // Naming the program to run would let the page start any executable; it never does.
  if (auto with = args.find("with"); with != args.end() && !with->is_null())
    return reply(fail("opening with a chosen program is not allowed"));
  // A missing opener scope refuses every address, just as an address the scope does not admit. The
  // page then hears the refusal text naming the address.
  auto admitted = targets.opener_scope ? targets.opener_scope->admit(address) : std::nullopt;
  if (!admitted) return reply(fail(opener_scope_refusal(address)));
  // The normalised address from `admit`, not the page's own text, is handed to the desktop. An
  // empty string back from `open_external` means success.
  std::string failure = targets.open_external ? targets.open_external(*admitted) : "no opener available";
  reply(failure.empty() ? done() : fail(failure));
}

// Everything the page may call. What the facilities offer beyond this (deep-link
// registration, showing a file in its folder) stays host-side.
constexpr auto kMain = permissions::kMainWindow;
// Each entry pairs a name with the window allowed to call it and its handler. Lookup is a linear
// scan by exact name, so a duplicate name would leave its later entry unreachable.
constexpr std::array kOperations = {
    InvokeOperation{"deepLink.getCurrent", kMain, deep_link_current},
    InvokeOperation{"http.cancel", kMain, http_cancel},
    InvokeOperation{"http.failure", kMain, http_failure},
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
  // `check` returns nothing only when the name is in the registry, so the lookup here is not null.
  find_invoke_operation(operation)->run(targets, args, reply);
}

}  // namespace quarvo
