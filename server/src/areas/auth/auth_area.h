#pragma once
#include <vector>

#include "app/area.h"
#include "areas/auth/auth_service.h"

// The parts of the sign-in area that its area() puts together.
namespace quarvo::areas::auth {

std::vector<db::Migration> migrations();
// The chat sign-in stand-in, on its own listener.
void add_chat_sign_in_routes(httplib::Server& chat, AuthService& auth);

}  // namespace quarvo::areas::auth
