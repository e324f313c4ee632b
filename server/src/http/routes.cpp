#include "http/routes.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "core/api_error.h"
#include "http/recent_cost.h"

namespace quarvo::http {
namespace {

struct Placeholder {
  const char* name;
  const char* regex;
};
constexpr Placeholder kPlaceholders[] = {
    {"{id}", R"((\d{1,18}))"},
    {"{matricula}", R"((\d+))"},
    {"{unidade}", R"((.+))"},
};

// Signed-in handlers take turns, two per core: enough to keep the cores busy while
// one waits on the disk, few enough that a started request is seldom pre-empted.
// Heavy ones run on at most half the cores, so the others always find places.
// Sign-in and registration stay outside: their password hashing is slow on
// purpose, and a burst of sign-ins must not hold up the members already in.
Lanes& signed_in_lanes() {
  static const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  static Lanes lanes(2 * cores, std::max<std::size_t>(1, cores / 2));
  return lanes;
}

// Runs `body` in its turn: in the heavy lane for a printed document, and for a
// whole list (no page asked for; page_of reads the same parameter) whose recent
// answers took long.
template <class Body>
void in_turn(Load load, RecentCost& cost, const httplib::Request& req, Body body) {
  const bool whole = load == Load::heavy_unless_paged && !req.has_param("limite");
  const Lanes::Turn turn(signed_in_lanes(), load == Load::heavy || (whole && cost.heavy()));
  const auto started = std::chrono::steady_clock::now();
  body();
  if (whole)
    cost.record(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started));
}

}  // namespace

std::string Routes::pattern(const std::string& path) {
  std::string out = path;
  for (const auto& p : kPlaceholders) {
    const std::string_view name = p.name, regex = p.regex;
    for (auto at = out.find(name); at != std::string::npos; at = out.find(name, at + regex.size()))
      out.replace(at, name.size(), regex);
  }
  return out;
}

void Routes::add(Method method, const std::string& path, httplib::Server::Handler handler) {
  const auto p = pattern(path);
  switch (method) {
    case Method::get: server_.Get(p, std::move(handler)); break;
    case Method::post: server_.Post(p, std::move(handler)); break;
    case Method::put: server_.Put(p, std::move(handler)); break;
    case Method::patch: server_.Patch(p, std::move(handler)); break;
    case Method::del: server_.Delete(p, std::move(handler)); break;
  }
}

Actor Routes::actor_of(const httplib::Request& req) const {
  if (!authenticate_) throw std::logic_error("no sign-in area registered an authenticator");
  return Actor{authenticate_(bearer_token(req))};
}

void Routes::open(Method method, const std::string& path, JsonHandler handler) {
  note(method, path, Access::open);
  add(method, path, guarded(std::move(handler)));
}

void Routes::note(Method method, const std::string& path, Access access) {
  all_.push_back({method, path, access});
  if (access == Access::open) return;
  // A raw group would leave the route walks of the tests without a value to put there.
  if (path.find('(') != std::string::npos)
    throw std::logic_error("signed-in route with an unnamed path parameter: " + path);
  if (method == Method::get) gets_.push_back({path, access == Access::club});
}

void Routes::member(Method method, const std::string& path, MemberHandler handler, Load load) {
  note(method, path, Access::member);
  add(method, path, guarded([this, load, cost = std::make_shared<RecentCost>(), handler = std::move(handler)](
                                const httplib::Request& req, httplib::Response& res) {
        in_turn(load, *cost, req, [&] { handler(actor_of(req), req, res); });
      }));
}

void Routes::club(Method method, const std::string& path, ClubHandler handler, Load load) {
  note(method, path, Access::club);
  add(method, path, guarded([this, load, cost = std::make_shared<RecentCost>(), handler = std::move(handler)](
                                const httplib::Request& req, httplib::Response& res) {
        in_turn(load, *cost, req, [&] {
          auto actor = actor_of(req);
          if (!actor.member.clube_id) fail_forbidden("Você ainda não faz parte de um clube.");
          const auto clube_id = *actor.member.clube_id;
          handler(ClubActor{std::move(actor.member), clube_id}, req, res);
        });
      }));
}

}  // namespace quarvo::http
