#pragma once
#include <httplib.h>

#include <functional>
#include <string>
#include <vector>

#include "core/actor.h"
#include "http/json_io.h"
#include "http/turns.h"

namespace quarvo::http {

enum class Method { get, post, put, patch, del };

// The member of a bearer token; throws ApiError 401 for a missing, unknown or
// expired one. Provided by the sign-in area.
using Authenticator = std::function<MemberRecord(const std::string& token)>;

using MemberHandler = std::function<void(const Actor&, const httplib::Request&, httplib::Response&)>;
using ClubHandler = std::function<void(const ClubActor&, const httplib::Request&, httplib::Response&)>;

// Who may reach a route: anyone, any signed-in member, a signed-in member of a club.
enum class Access { open, member, club };

// A route as registered, its parameters still named (see Routes).
struct RegisteredRoute {
  Method method = Method::get;
  std::string path;  // e.g. "/tasks/{id}"
  Access access = Access::open;
};

// A signed-in GET as registered, its parameters still named (see Routes).
struct SignedInGet {
  std::string path;  // e.g. "/tasks/{id}"
  bool club = false;  // reads a club's records
};

// The route table of the REST listener. Every handler runs inside guarded(), so
// ApiError becomes its status and `detail`. Signed-in handlers receive the actor
// and need not look at the token (only sign-out does, to end its session, and the
// password change, to keep it); club handlers receive the member's club and are
// never reached by a member without one.
//
// Paths are httplib patterns in which these names stand for a path parameter
// (req.matches[1], [2], ... in order):
//   {id}         a record id, 1 to 18 digits
//   {matricula}  a registration number, digits
//   {unidade}    a unit name (or "todas"), any text
// Signed-in routes may use only these names, so that a test can fill them in and
// walk every one of them (registered(), signed_in_gets()).
class Routes {
 public:
  explicit Routes(httplib::Server& server) : server_(server) {}

  void set_authenticator(Authenticator authenticate) { authenticate_ = std::move(authenticate); }

  // Open to anyone (sign-in, registration).
  void open(Method method, const std::string& path, JsonHandler handler);
  // Any signed-in member. `load` says whether the handler may take long, so that
  // it waits in the heavy lane (see Lanes) instead of holding up light requests.
  void member(Method method, const std::string& path, MemberHandler handler, Load load = Load::light);
  // A signed-in member of a club, about that club's records.
  void club(Method method, const std::string& path, ClubHandler handler, Load load = Load::light);

  const std::vector<SignedInGet>& signed_in_gets() const { return gets_; }
  // Every route, in the order registered.
  const std::vector<RegisteredRoute>& registered() const { return all_; }

  // The pattern httplib receives for `path`.
  static std::string pattern(const std::string& path);

 private:
  void add(Method method, const std::string& path, httplib::Server::Handler handler);
  void note(Method method, const std::string& path, Access access);
  Actor actor_of(const httplib::Request& req) const;

  httplib::Server& server_;
  Authenticator authenticate_;
  std::vector<SignedInGet> gets_;
  std::vector<RegisteredRoute> all_;
};

}  // namespace quarvo::http
