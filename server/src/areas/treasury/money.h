#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

// Amounts of money are kept in whole cents, so that sums never drift; the page
// speaks reais (a JSON number with at most two decimals), and these are the only
// conversions between the two.
namespace quarvo::areas::treasury::money {

// R$ 10.000.000,00: far above anything a club moves at once, far below where
// sums of many rows could overflow.
inline constexpr std::int64_t kMaxCents = 1'000'000'000;

enum class AmountError { not_a_number, not_positive, too_precise, too_large };

// The exact cents of a decimal text: "30", "12.5", "12,50", "0.10", "1e3". Refuses
// zero and negative amounts, a third decimal that is not zero, and amounts above
// kMaxCents.
std::variant<std::int64_t, AmountError> parse_cents(std::string_view text);

// The amount under `key` of a request body, sent as a number or as a numeric text;
// ApiError 422 with a Portuguese detail when it is absent or not a valid amount.
std::int64_t read_cents(const nlohmann::json& body, const char* key);

// Cents as reais for an answer: 1234 -> 12.34 (printed with no more digits).
double reais(std::int64_t cents);

// Cents as the page shows them, for texts the server writes: "R$ 1.234,56",
// "-R$ 5,00".
std::string brl(std::int64_t cents);

}  // namespace quarvo::areas::treasury::money
