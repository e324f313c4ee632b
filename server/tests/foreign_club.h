#pragma once
#include <httplib.h>

#include <string>
#include <vector>

namespace quarvo::testing {

// Every signed-in GET the server registers (http::Routes::signed_in_gets()), its
// path parameters filled with values of both clubs: unit names, registration
// numbers, record ids. A route is walked by the cross-club test the day it is
// registered; a new kind of path parameter fails here until it gets its values.
struct SignedInRead {
  std::string path;
  bool club = false;  // needs a member of a club
};
std::vector<SignedInRead> signed_in_reads();

// Every route the server registers, any method, its path parameters filled in the
// same way: what the authorisation walk sends each identity to.
struct RouteCall {
  std::string method;   // "GET", "POST", "PUT", "PATCH", "DELETE"
  std::string pattern;  // as registered, e.g. "/tasks/{id}"
  std::string path;     // filled in
  bool open = false;    // reachable without a token
  bool club = false;    // needs a member of a club
};
std::vector<RouteCall> every_route();

// A second club, written straight into the database file before the server
// starts: code OUTRO1, unit "Corujas Secretas", director "Forasteira Outro Clube".
struct ForeignClub {
  static constexpr long long kDirector = 2025000001;
  static constexpr const char* kEmail = "forasteira@outro.quarvo.test";
  static constexpr const char* kBirth = "02/02/1980";
  static constexpr const char* kPassword = "senha-do-outro";
  // Texts that occur only in this club's records.
  static std::vector<std::string> markers();
  static void seed(const std::string& db_path);
};

// Texts that occur only in the demo club's records.
std::vector<std::string> demo_club_markers();

// The answer of `path` for `token` either refuses (4xx) or holds none of the
// other club's marker texts.
void expect_no_foreign_data(httplib::Client& api, const std::string& token,
                            const std::string& path, const std::vector<std::string>& markers);

}  // namespace quarvo::testing
