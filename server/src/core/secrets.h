#pragma once
#include <string>
#include <string_view>

// Everything that touches a password, a token or a code goes through here, so
// that nothing secret is kept or compared in the clear anywhere else.
namespace quarvo::secrets {

// Must run once before any other function here.
void init();

// argon2id (libsodium's interactive limits) with a fresh salt per call; the result
// carries its own parameters and salt.
std::string hash_password(std::string_view password);
bool verify_password(const std::string& stored_hash, std::string_view password);
// Spends the time of one verification, so that an unknown account answers no
// faster than a wrong password.
void verify_dummy(std::string_view password);

// A bearer token: 256 random bits, URL-safe base64 without padding.
std::string new_token();
// What is stored for a token or a one-off code: a hex SHA-256 digest.
std::string digest(std::string_view value);

}  // namespace quarvo::secrets
