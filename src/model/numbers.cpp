/*
 * Turns integers and doubles into deck and message text, and tests strings for digits. Rounding of
 * a finite non-zero double mostly goes through round_sig, which fills a Digits with mantissa
 * characters and a decimal exponent; write_E, write_F and write_number_text then only lay those
 * characters out. The exponent-form fields first set tiny values to zero and then choose the
 * mantissa length, because that choice depends on the sign. The writers neither terminate the text
 * nor check the buffer, so a caller provides kNumTextMax bytes and uses the returned length.
 */
#include "model/numbers.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace kv::model {
namespace {

// value = d[0].d[1]d[2]... x 10^e, with n significant digits.
struct Digits {
  // No terminator; only the first n characters count, and round_sig can leave an older digit
  // behind them. The longest fill is 18 digits, when round_sig reads p + 1 digits for p = 17.
  char d[20];
  int n = 0;
  int e = 0;
};

// True when ax * 10^k lies exactly halfway between two integers, judged on
// the exact binary value: ax = m * 2^q with m odd, so 2 * ax * 10^k is an odd
// integer only when the powers of two cancel and 5^-k divides m.
bool is_tie(double ax, int k) {
  const auto bits = std::bit_cast<std::uint64_t>(ax);
  const auto biased = static_cast<int>(bits >> 52) & 0x7FF;
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  long long q;
  if (biased == 0) {
    q = -1074;  // subnormal
  } else {
    m |= std::uint64_t{1} << 52;
    q = biased - 1075;
  }
  if (m == 0) return false;
  int tz = std::countr_zero(m);
  m >>= tz;
  q += tz;
  // 1250 with k = -2 gives m = 625 and q = 1, so the sum is 0; 5^2 = 25 divides 625, and 12.5 is a
  // tie. With k >= 0 the factor 5^k is an odd integer, so the power of two alone decides.
  if (q + k + 1 != 0) return false;
  if (k >= 0) return true;
  if (k < -22) return false;  // 5^23 exceeds any 53-bit mantissa
  std::uint64_t p5 = 1;
  for (int i = 0; i < -k; ++i) p5 *= 5;
  return m % p5 == 0;
}

// Scientific digits as std::to_chars writes them: "d.ddde+XX" or "de+XX".
void parse_scientific(const char* s, const char* end, Digits& out) {
  out.n = 0;
  const char* p = s;
  for (; p < end && *p != 'e'; ++p)
    if (*p != '.') out.d[out.n++] = *p;
  bool neg = p + 1 < end && p[1] == '-';
  int e = 0;
  // Steps over the 'e' and the sign, which to_chars writes for positive exponents too.
  for (p += 2; p < end; ++p) e = e * 10 + (*p - '0');
  out.e = neg ? -e : e;
}

// ax > 0 and finite, rounded to p (1..17) significant digits, a half away from zero.
void round_sig(double ax, int p, Digits& out) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific, p - 1);
  parse_scientific(buf, r.ptr, out);
  // The scale uses the exponent after rounding. 9.5 to one digit has already come back as 1e+01,
  // so k is -1, 0.95 is no tie, and the carried result stands.
  if (!is_tie(ax, p - 1 - out.e)) return;
  // to_chars rounds ties to even; take the exact p + 1 digits and round up.
  r = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific, p);
  parse_scientific(buf, r.ptr, out);
  // Drops the last digit, the 5 of the tie, and adds one to the rest. 29.5 to two digits is read
  // as "295": the 9 becomes 0, the 2 becomes 3, giving 30.
  out.n = p;
  int i = p - 1;
  for (; i >= 0 && out.d[i] == '9'; --i) out.d[i] = '0';
  if (i >= 0) {
    ++out.d[i];
  } else {
    out.d[0] = '1';
    ++out.e;
  }
}

// Writes v in decimal, zero-filled to at least min_digits, and returns the position after it. A
// longer number is written in full.
char* put_uint(char* p, std::uint64_t v, int min_digits) {
  char tmp[24];
  char* t = tmp + sizeof tmp;
  // The body runs once even for v = 0, so zero still gives one digit.
  do {
    *--t = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  auto len = static_cast<int>(tmp + sizeof tmp - t);
  for (int i = len; i < min_digits; ++i) *p++ = '0';
  std::memcpy(p, t, static_cast<std::size_t>(len));
  return p + len;
}

// x < 0 is false for a NaN, but isnan is asked first, so a NaN gets the same text whatever its
// sign bit.
std::size_t write_nonfinite(char* buf, double x) {
  const char* t = std::isnan(x) ? "NAN" : (x < 0 ? "-INF" : "INF");
  std::size_t n = std::strlen(t);
  std::memcpy(buf, t, n);
  return n;
}

// Exponent form E(x, P, D); *exp_digits gets the number of exponent digits.
std::size_t write_E(char* buf, double x, long long prec, int min_exp, int* exp_digits = nullptr) {
  // A field too narrow for its number still gets two digits and grows past its width; one with
  // room for more than 17 comes out short.
  int p = static_cast<int>(std::clamp<long long>(prec, 2, 17));
  if (min_exp < 0 || min_exp > 4) min_exp = 0;
  // Returns before *exp_digits is set, so the caller must give it a starting value.
  if (!std::isfinite(x)) return write_nonfinite(buf, x);
  Digits s;
  // -0.0 also comes here, and as it is not below 0 it gets no minus sign.
  if (x == 0) {
    std::fill(s.d, s.d + p, '0');
    s.n = p;
    s.e = 0;
  } else {
    round_sig(std::fabs(x), p, s);
  }
  char* o = buf;
  if (x < 0) *o++ = '-';
  *o++ = s.d[0];
  *o++ = '.';
  for (int i = 1; i < p; ++i) *o++ = s.d[i];
  *o++ = 'E';
  *o++ = s.e < 0 ? '-' : '+';
  char* e0 = o;
  o = put_uint(o, static_cast<std::uint64_t>(s.e < 0 ? -s.e : s.e), min_exp);
  if (exp_digits) *exp_digits = static_cast<int>(o - e0);
  return static_cast<std::size_t>(o - buf);
}

// Shortest mantissa of s (trailing zeros dropped), "E", "-" only when negative.
char* put_short_exponent(char* o, const Digits& s, int n) {
  *o++ = s.d[0];
  if (n > 1) {
    *o++ = '.';
    for (int i = 1; i < n; ++i) *o++ = s.d[i];
  }
  *o++ = 'E';
  if (s.e < 0) *o++ = '-';
  return put_uint(o, static_cast<std::uint64_t>(s.e < 0 ? -s.e : s.e), 0);
}

// Counts the digits left without trailing zeros, keeping at least one so that there is always a
// mantissa to write.
int significant(const Digits& s) {
  int n = s.n;
  while (n > 1 && s.d[n - 1] == '0') --n;
  return n;
}

// Fixed form F(x): 10 significant digits, 17 decimals; an exponent text when
// the integer part would have more than 10 digits.
std::size_t write_F(char* buf, double x) {
  if (!std::isfinite(x)) return write_nonfinite(buf, x);
  char* o = buf;
  if (x == 0) {
    *o++ = '0';
    *o++ = '.';
    std::fill(o, o + 17, '0');
    return static_cast<std::size_t>(o + 17 - buf);
  }
  double ax = std::fabs(x);
  Digits s;
  round_sig(ax, 10, s);
  // Tested on the rounded exponent: 9999999999.96 becomes 1.000000000 x 10^10 and is written
  // "1E10".
  if (s.e >= 10) {
    if (x < 0) *o++ = '-';
    o = put_short_exponent(o, s, significant(s));
    return static_cast<std::size_t>(o - buf);
  }
  if (s.e < -8) {
    // The tenth significant digit lies past the 17th decimal: 17 decimals decide.
    char tmp[40];
    // to_chars rounds ties to even, but none can occur here: a tie at 17 decimals is an odd
    // multiple of 2^-18, about 3.8E-6, far above these values.
    auto r = std::to_chars(tmp, tmp + sizeof tmp, ax, std::chars_format::fixed, 17);
    bool nonzero = std::any_of(tmp, r.ptr, [](char c) { return c >= '1' && c <= '9'; });
    // A negative value whose 17 decimals are all zero is written without a sign.
    if (x < 0 && nonzero) *o++ = '-';
    std::memcpy(o, tmp, static_cast<std::size_t>(r.ptr - tmp));
    return static_cast<std::size_t>(o + (r.ptr - tmp) - buf);
  }
  if (x < 0) *o++ = '-';
  if (s.e >= 0) {
    for (int i = 0; i <= s.e; ++i) *o++ = s.d[i];
    *o++ = '.';
    for (int i = s.e + 1; i < 10; ++i) *o++ = s.d[i];
  } else {
    *o++ = '0';
    *o++ = '.';
    for (int i = 0; i < -s.e - 1; ++i) *o++ = '0';
    for (int i = 0; i < 10; ++i) *o++ = s.d[i];
  }
  // 123.456 has e = 2: seven decimals are written from the ten digits, and 8 + 2 zeros make 17.
  // The count cannot go negative, as e < -8 has returned above.
  std::fill(o, o + 8 + s.e, '0');  // up to 17 decimals: 9 - e written so far
  o += 8 + s.e;
  return static_cast<std::size_t>(o - buf);
}

std::string to_string_via(std::size_t (*writer)(char*, double), double x) {
  char b[kNumTextMax];
  return std::string(b, writer(b, x));
}

}  // namespace

std::size_t write_Num_keta(char* buf, std::int64_t n, int k) {
  long long kk = k;
  bool neg = n < 0;
  if (neg) {
    // The minus sign takes one place of the field, so the digits get one less: -42 with k = 5
    // becomes "-0042", with k = -5 "  -42".
    if (kk >= 2) --kk;
    else if (kk <= -2) ++kk;
  }
  // Negating as unsigned also works for the smallest int64, whose magnitude has no signed
  // counterpart.
  std::uint64_t mag = neg ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  char dig[24];
  auto r = std::to_chars(dig, dig + sizeof dig, mag);
  long long nd = r.ptr - dig;
  long long pad = (kk < 0 ? -kk : kk) - nd;
  char* o = buf;
  bool padded = pad >= 1 && pad <= 15;
  // Blanks go before the sign, zeros after it.
  if (padded && kk <= -1) o = std::fill_n(o, pad, ' ');
  if (neg) *o++ = '-';
  if (padded && kk >= 1) o = std::fill_n(o, pad, '0');
  std::memcpy(o, dig, static_cast<std::size_t>(nd));
  return static_cast<std::size_t>(o + nd - buf);
}

std::size_t write_henkan_xxx_keta_e2(char* buf, double x, int keta, int digits) {
  const long long w = keta < 0 ? -static_cast<long long>(keta) : keta;
  // The fixed text is cut to the field, not rounded to it: 123.456 with keta = -10 gives a blank
  // and "123.45600".
  if (digits == 0) {
    char f[kNumTextMax];
    auto len = static_cast<long long>(write_F(f, x));
    char* o = buf;
    long long take = w;
    if (keta < -1 && x >= 0) {
      *o++ = ' ';
      take = w - 1;
    }
    take = std::clamp<long long>(take, 0, len);
    std::memcpy(o, f, static_cast<std::size_t>(take));
    return static_cast<std::size_t>(o + take - buf);
  }
  const double ax = std::fabs(x);
  int d = digits;
  // Large values need a longer exponent whatever the caller asked for; settling this first lets
  // the mantissa give up the space.
  if (ax >= 1e100) d = std::max(d, 3);
  else if (ax >= 1e10) d = std::max(d, 2);
  const double zero_below = d == 1 ? 1e-9 : d == 2 ? 1e-99 : 1e-299;
  // Must come before the sign tests below: a tiny negative value turns into a plain zero and is
  // laid out like a positive one.
  if (ax <= zero_below) x = 0.0;
  for (int attempt = 0;; ++attempt) {
    char* o = buf;
    long long p;
    if (keta < -1) {
      // The 4 is the blank or minus, the point, "E" and the exponent sign. With keta = -12 and d =
      // 2, p is 6, and 1.2345 gives " 1.23450E+00".
      p = w - d - 4;
      if (x >= 0) *o++ = ' ';
    } else {
      p = x >= 0 ? keta - d - 3LL : keta - d - 4LL;
    }
    int exp_digits = 0;
    std::size_t len = write_E(o, x, p, d, &exp_digits);
    // Rounding up to the next power of ten can need one more exponent digit
    // (9.9999999E9 becomes 1.0E+10); take it from the mantissa to keep the width.
    if (attempt == 0 && d >= 1 && d <= 3 && exp_digits > d) {
      d = exp_digits;
      continue;
    }
    return static_cast<std::size_t>(o - buf) + len;
  }
}

std::size_t write_henkan_xxx_keta_d3(char* buf, double x) {
  if (std::fabs(x) <= 1e-299) x = 0.0;
  char* o = buf;
  if (x >= 0) *o++ = ' ';
  return static_cast<std::size_t>(o - buf) + write_E(o, x, 17, 3);
}

std::size_t write_henkan_xxx_keta_d2(char* buf, double x) {
  if (std::fabs(x) <= 1e-299) x = 0.0;
  char* o = buf;
  if (x >= 0) *o++ = ' ';
  std::size_t len = write_E(o, x, 16, 3);
  // Non-finite texts hold no 'E' and stay as they are. Otherwise the exponent part moves right by
  // one and a '0' takes its place as the last mantissa digit.
  char* e = static_cast<char*>(std::memchr(o, 'E', len));
  if (e) {
    std::memmove(e + 1, e, static_cast<std::size_t>(o + len - e));
    *e = '0';
    ++len;
  }
  return static_cast<std::size_t>(o - buf) + len;
}

std::size_t write_henkan_xxx_k(char* buf, double x, int keta) {
  if (std::fabs(x) <= 1e-100) x = 0.0;
  const long long m = keta < 0 ? -static_cast<long long>(keta) : keta;
  // Point, "E", exponent sign and two exponent digits take 5 characters, a minus one more.
  return write_E(buf, x, x >= 0 ? m - 5 : m - 6, 2);
}

std::size_t write_henkan_xxx(char* buf, double x) {
  if (std::fabs(x) <= 1e-10) x = 0.0;
  // Six digits give "1.23450E+0"; a negative value gives up one digit for its sign, "-1.2345E+0".
  return write_E(buf, x, x >= 0 ? 6 : 5, 1);
}

std::size_t write_number_text(char* buf, double x) {
  if (!std::isfinite(x)) return write_nonfinite(buf, x);
  char* o = buf;
  if (x == 0) {
    *o = '0';
    return 1;
  }
  Digits s;
  // Fifteen digits hide binary noise: 0.1 + 0.2 is written "0.3".
  round_sig(std::fabs(x), 15, s);
  const int n = significant(s);
  if (x < 0) *o++ = '-';
  // 1E-5 itself is written in exponent form, as the messages show it.
  bool exponent = s.e >= 15 || s.e < -5 || (s.e == -5 && n == 1 && s.d[0] == '1');
  if (exponent) {
    o = put_short_exponent(o, s, n);
  } else if (s.e >= 0) {
    // Places past the significant digits are filled with '0': 1200 has only the digits "12" and e
    // = 3.
    for (int i = 0; i <= s.e; ++i) *o++ = i < n ? s.d[i] : '0';
    if (n > s.e + 1) {
      *o++ = '.';
      for (int i = s.e + 1; i < n; ++i) *o++ = s.d[i];
    }
  } else {
    *o++ = '0';
    *o++ = '.';
    for (int i = 0; i < -s.e - 1; ++i) *o++ = '0';
    for (int i = 0; i < n; ++i) *o++ = s.d[i];
  }
  return static_cast<std::size_t>(o - buf);
}

std::string Num_keta(std::int64_t n, int k) {
  char b[kNumTextMax];
  return std::string(b, write_Num_keta(b, n, k));
}

std::string henkan_xxx_keta_e2(double x, int keta, int digits) {
  char b[kNumTextMax];
  return std::string(b, write_henkan_xxx_keta_e2(b, x, keta, digits));
}

std::string henkan_xxx_keta_d3(double x) { return to_string_via(write_henkan_xxx_keta_d3, x); }
std::string henkan_xxx_keta_d2(double x) { return to_string_via(write_henkan_xxx_keta_d2, x); }
std::string henkan_xxx(double x) { return to_string_via(write_henkan_xxx, x); }
std::string number_text(double x) { return to_string_via(write_number_text, x); }

std::string henkan_xxx_k(double x, int keta) {
  char b[kNumTextMax];
  return std::string(b, write_henkan_xxx_k(b, x, keta));
}

std::string Sishago(double x, int k) {
  if (!std::isfinite(x)) return number_text(x);
  k = std::clamp(k, -340, 340);  // beyond this a Double has no such decimals
  // c is the length at which ".0" is added, b the final length. For x = 5 and k = 2 they are 1 and
  // 4: "5" grows to "5.0", then "5.00".
  long long c, b;
  if (x != 0) {
    auto l = static_cast<long long>(std::trunc(std::log10(std::fabs(x))));
    c = l + 1;
    b = k != 0 ? k + l + 2 : l + 1;
  } else {
    c = 1;
    b = k + 2;
  }
  // A negative value is rounded to one decimal less, which makes room for its sign: -3.14159 with
  // k = 2 gives "-3.1".
  const int d = x < 0 ? k - 1 : k;
  const double p10 = std::pow(10.0, d);
  const double scaled = x * p10;
  double r;
  // 10^d can underflow to 0, and dividing by it would give NaN. When the product overflows
  // instead, or is 0 times infinity, x is kept unrounded.
  if (p10 == 0) r = 0;
  else if (!std::isfinite(scaled)) r = x;
  else r = round_half_away(scaled) / p10;
  std::string s = number_text(r);
  if (b < 0) b = 0;
  if (static_cast<long long>(s.size()) > b) s.resize(static_cast<std::size_t>(b));
  while (static_cast<long long>(s.size()) < b) {
    if (static_cast<long long>(s.size()) == c) s += ".0";
    else s += '0';
  }
  return s;
}

double Sgn(double x) { return x >= 0 ? 1.0 : -1.0; }

double round_half_away(double x) { return std::round(x); }

int Roun2(double x) {
  const double r = round_half_away(x);
  // Written as a negated comparison so that NaN enters this branch too, where r != r turns it into
  // 0.
  if (!(r > -2147483648.0)) return r != r ? 0 : -2147483647 - 1;
  return r < 2147483647.0 ? static_cast<int>(r) : 2147483647;
}

double round_half_even(double x) {
  double r = std::round(x);
  // Halving a tie leaves a fraction of .25 or .75, so the inner round never meets a tie: 2.5 gives
  // 2 * round(1.25) = 2, 3.5 gives 2 * round(1.75) = 4.
  if (std::fabs(x - std::trunc(x)) == 0.5) r = 2.0 * std::round(x / 2.0);
  return r;
}

namespace {
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool all_digits(std::string_view t) { return std::all_of(t.begin(), t.end(), is_digit); }
}  // namespace

bool Intcheck_s(std::string_view t) { return all_digits(t); }
bool Intcheck_0_9(std::string_view t) { return !t.empty() && all_digits(t); }
bool Intcheck_s1(std::string_view t) { return !t.empty() && all_digits(t); }

bool Intcheck_1_9(std::string_view t) {
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '1' && c <= '9'; });
}

bool Intcheck1_0_9(std::string_view t) { return t.size() == 1 && is_digit(t[0]); }
bool Intcheck1_0_9_P(std::string_view t) { return t.size() == 1 && (is_digit(t[0]) || t[0] == '.'); }

bool Intcheck_0_9_PB(std::string_view t) {
  const std::size_t n = t.size();
  if (n == 0) return false;
  std::size_t blanks = 0;
  for (std::size_t j = 1; j <= n; ++j) {  // positions from 1, as the sign rule counts them
    char c = t[j - 1];
    if (c == ' ') {
      ++blanks;
      // A blank passes at either end or beside another blank. The end tests come first and keep
      // t[j - 2] and t[j] inside the text.
      if (j == 1 || j == n || t[j - 2] == ' ' || t[j] == ' ') continue;
      return false;
    }
    if (c == '+' || c == '-') {
      // True only while everything before the sign was blank, which also refuses a second sign: in
      // "+-5" the '-' has j = 2 but blanks = 0.
      if (j == blanks + 1) continue;
      return false;
    }
    if (!is_digit(c)) return false;
  }
  // The loop lets a text of blanks through, so it is refused here.
  return blanks != n;
}

}  // namespace kv::model
