/*
 * Rounds by scaling to a whole number and placing the point among its digits; values too large for
 * that are printed directly by to_chars.
 */
#include "model/fixed_decimals.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "model/numbers.h"
#include "platform/gcc12.h"

namespace kv::model {

std::string fixed_decimals_even(double x, int k) {
  k = std::clamp(k, 0, 20);
  if (!std::isfinite(x)) return number_text(x);
  const double scaled = x * std::pow(10.0, k);
  // Below this bound a double still holds whole numbers exactly.
  if (!(std::fabs(scaled) < 9e15)) {
    char b[400];
    auto r = std::to_chars(b, b + sizeof b, x, std::chars_format::fixed, k);
    return r.ec == std::errc() ? std::string(b, r.ptr) : number_text(x);
  }
  const auto q = static_cast<long long>(round_half_even(scaled));
  std::string digits = std::to_string(std::llabs(q));
  // Keeps one digit before the point: 0.05 with k = 2 becomes 5, then 005, then 0.05.
  if (static_cast<int>(digits.size()) <= k) digits.insert(0, static_cast<std::size_t>(k + 1) - digits.size(), '0');
  // The sign comes from the rounded number, so -0.001 with k = 2 gives 0.00.
  std::string out = q < 0 ? "-" : "";
  out += digits.substr(0, digits.size() - static_cast<std::size_t>(k));
  KV_GCC12_FALSE_RESTRICT(if (k > 0) out += "." + digits.substr(digits.size() - static_cast<std::size_t>(k));)
  return out;
}

}  // namespace kv::model
