/*
 * Turns decimal amount texts into exact whole cents using only integer digit arithmetic, never a
 * double, and writes cents back as Brazilian reais. parse_cents does the checking and reports why
 * a text fails. read_cents takes one body field, passes its text to parse_cents and turns each
 * failure into a 422 with its own message. brl writes the limit into one of those messages and
 * serves other server texts.
 */
#include "areas/treasury/money.h"

#include <string>

#include "core/api_error.h"
#include "util/text.h"

namespace quarvo::areas::treasury::money {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// More significant digits than kMaxCents has can only be too large.
constexpr std::size_t kMaxDigits = 10;

}  // namespace

std::variant<std::int64_t, AmountError> parse_cents(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  // A sign is taken only at the very start; "+12" reads as 12.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';

  // The digits without the decimal separator, and how many of them were decimals.
  std::string digits;
  std::size_t decimals = 0;
  bool any_digit = false;
  for (; i < text.size() && is_digit(text[i]); ++i, any_digit = true) digits.push_back(text[i]);
  if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
    // Either '.' or ',' is the separator, so "12,5" gives digits "125" with decimals 1; ".5" and
    // "12." are accepted, and a lone separator is caught by any_digit below.
    for (++i; i < text.size() && is_digit(text[i]); ++i, any_digit = true, ++decimals) digits.push_back(text[i]);
  }
  if (!any_digit) return AmountError::not_a_number;

  // The exponent of the form a JSON number may take ("1e3", "2.5E-1").
  long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool minus = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) minus = text[i++] == '-';
    const auto start = i;
    for (; i < text.size() && is_digit(text[i]); ++i) {
      // The exponent stops growing past 100000 so a long run of exponent digits cannot overflow
      // long; such a value is far past the digit limit or far below a cent anyway.
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (i == start) return AmountError::not_a_number;
    if (minus) exponent = -exponent;
  }
  // Anything left over, such as spaces or a thousands separator, makes the whole text invalid.
  if (i != text.size()) return AmountError::not_a_number;

  const auto first = digits.find_first_not_of('0');
  // All zeros ("0", "0,00") is zero, refused before the sign is looked at, so "-0" gets the same
  // error.
  if (first == std::string::npos) return AmountError::not_positive;
  if (negative) return AmountError::not_positive;
  // value = digits × 10^(exponent − decimals); cents are that × 100.
  long shift = exponent - static_cast<long>(decimals) + 2;
  std::string significant = digits.substr(first);
  if (shift < 0) {
    const auto dropped = static_cast<std::size_t>(-shift);
    // A negative shift means digits past the cents, which may be dropped only if all are zeros:
    // "0.100" keeps "10" (10 cents), "0.105" fails, and "0.001" fails because dropping would leave
    // no digit.
    if (dropped >= significant.size()) return AmountError::too_precise;
    if (significant.find_first_not_of('0', significant.size() - dropped) != std::string::npos)
      return AmountError::too_precise;
    significant.resize(significant.size() - dropped);
    shift = 0;
  }
  // Checking the digit count first keeps the number within 10 digits, which int64 holds without
  // overflow, before it is compared with kMaxCents.
  if (significant.size() + static_cast<std::size_t>(shift) > kMaxDigits) return AmountError::too_large;
  std::int64_t cents = 0;
  for (const char c : significant) cents = cents * 10 + (c - '0');
  for (long k = 0; k < shift; ++k) cents *= 10;
  if (cents > kMaxCents) return AmountError::too_large;
  return cents;
}

std::int64_t read_cents(const nlohmann::json& body, const char* key) {
  const auto it = body.find(key);
  if (it == body.end() || it->is_null()) fail_invalid("Informe o valor.");
  std::variant<std::int64_t, AmountError> parsed = AmountError::not_a_number;
  // Other JSON kinds, such as booleans, arrays and objects, keep not_a_number.
  if (it->is_number_integer() || it->is_number_float()) {
    // The shortest text that reads back as the same number: what the page typed.
    parsed = parse_cents(it->dump());
  } else if (it->is_string()) {
    parsed = parse_cents(text::trim(it->get_ref<const std::string&>()));
  }
  if (const auto* cents = std::get_if<std::int64_t>(&parsed)) return *cents;
  // Each case but too_large ends in fail_invalid, which throws; too_large breaks out so its
  // message can state the limit.
  switch (std::get<AmountError>(parsed)) {
    case AmountError::not_a_number:
      fail_invalid("O valor deve ser um número, como 25,50.");
    case AmountError::not_positive:
      fail_invalid("O valor deve ser maior que zero.");
    case AmountError::too_precise:
      fail_invalid("O valor aceita no máximo duas casas decimais.");
    case AmountError::too_large:
      break;
  }
  fail_invalid("O valor máximo é " + brl(kMaxCents) + ".");
}

double reais(std::int64_t cents) { return static_cast<double>(cents) / 100.0; }

std::string brl(std::int64_t cents) {
  const bool negative = cents < 0;
  // Magnitude as unsigned, so that the most negative value has one too.
  const std::uint64_t abs = negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
  const std::string whole = std::to_string(abs / 100);
  std::string grouped;
  for (std::size_t k = 0; k < whole.size(); ++k) {
    // Dots are placed by counting from the right: 123456 cents gives whole "1234", and at k = 1
    // three digits remain, so "1.234" and "R$ 1.234,56".
    if (k > 0 && (whole.size() - k) % 3 == 0) grouped.push_back('.');
    grouped.push_back(whole[k]);
  }
  const auto rest = abs % 100;
  // A remainder below 10 gets a leading zero: -500 gives "-R$ 5,00".
  return std::string(negative ? "-" : "") + "R$ " + grouped + "," + (rest < 10 ? "0" : "") + std::to_string(rest);
}

}  // namespace quarvo::areas::treasury::money
