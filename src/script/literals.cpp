/*
 * Tests and converts number texts. The two checks look at characters and their neighbours without
 * converting, while to_real walks the full grammar itself and only then hands the text to
 * std::from_chars. Nothing is shared between calls, and a failed conversion leaves out untouched.
 */
#include "script/literals.h"

#include <charconv>
#include <cmath>

#include "model/text.h"

namespace kv::script {
using model::lower_ascii;
namespace {
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool Floatcheck(std::string_view b) {
  const std::size_t n = b.size();
  if (n == 0) return false;
  int points = 0;
  // Each character lowered once, carried along as the next one's previous.
  char prev = '\0', c = lower_ascii(b[0]);
  for (std::size_t k = 0; k < n; ++k) {
    const char next = k + 1 < n ? lower_ascii(b[k + 1]) : '\0';
    bool ok;
    if (is_digit(c)) {
      ok = true;
    } else if (c == '.') {
      ++points;
      ok = true;
    } else if (c == 'e') {
      ok = k + 1 < n && (is_digit(next) || next == '-' || next == '+');
    } else if (c == '-' || c == '+') {
      // A sign is taken at the start, after an exponent letter, or before a digit when no digit
      // precedes it, so 1e-5 passes and 1-2 fails.
      if (k == 0 || prev == 'e')
        ok = true;
      else
        ok = (k + 1 < n && is_digit(next) && !is_digit(prev)) || (k + 1 < n && next == '.');
    } else if (c == ' ') {
      ok = k == 0 || k + 1 == n || prev == ' ' || next == ' ';
    } else {
      ok = false;
    }
    if (!ok) return false;
    prev = c;
    c = next;
  }
  return points < 2;
}

bool Intcheck(std::string_view b) {
  std::size_t first = b.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  std::size_t last = b.find_last_not_of(' ');
  for (std::size_t k = first; k <= last; ++k) {
    char c = b[k];
    if (is_digit(c)) continue;
    if (k == first && (c == '+' || c == '-')) continue;
    return false;
  }
  return true;
}

bool to_real(std::string_view t, double& out) {
  std::size_t a = t.find_first_not_of(' ');
  if (a == std::string_view::npos) return false;
  std::size_t z = t.find_last_not_of(' ');
  t = t.substr(a, z - a + 1);
  bool neg = false;
  // std::from_chars takes no leading plus, so the sign is stripped here and put back at the end. A
  // second sign then fails for want of a digit.
  if (t[0] == '+' || t[0] == '-') {
    neg = t[0] == '-';
    t.remove_prefix(1);
  }
  // Mantissa needs a digit; from_chars would also take "inf" and hex forms.
  std::size_t k = 0, digits = 0;
  while (k < t.size() && is_digit(t[k])) ++k, ++digits;
  if (k < t.size() && t[k] == '.') {
    ++k;
    while (k < t.size() && is_digit(t[k])) ++k, ++digits;
  }
  if (digits == 0) return false;
  if (k < t.size() && (t[k] == 'e' || t[k] == 'E')) {
    ++k;
    if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
    std::size_t e0 = k;
    while (k < t.size() && is_digit(t[k])) ++k;
    // from_chars would stop before a bare e and convert the rest, so 1e or 1e+ is refused here.
    if (k == e0) return false;
  }
  if (k != t.size()) return false;
  double v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // from_chars leaves v alone when the number is out of range, so the exponent's sign picks the
  // result: 1e999 gives HUGE_VAL and 1e-999 gives 0.
  if (r.ec == std::errc::result_out_of_range) {
    // Overflow to infinity and underflow to zero, as the usual conversion does.
    bool tiny = false;
    std::size_t e = t.find_first_of("eE");
    if (e != std::string_view::npos && e + 1 < t.size() && t[e + 1] == '-') tiny = true;
    v = tiny ? 0.0 : HUGE_VAL;
  } else if (r.ec != std::errc() || r.ptr != t.data() + t.size()) {
    return false;
  }
  out = neg ? -v : v;
  return true;
}

}  // namespace kv::script
