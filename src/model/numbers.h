// Numbers as text: the fixed-width deck fields, the exponent forms, the general
// 15-digit text of messages, and the digit tests. Every writer formats numbers
// here and nowhere else, so a deck column means the same in every format.
//
// Each fixed-size form comes three ways: write_X(buf, ...) fills a caller's
// buffer of kNumTextMax bytes and returns the length (no allocation),
// append_X(out, ...) appends to a string, and X(...) returns a new string.
// Roundings of decimal digits take a half away from zero (1234.5 to four
// digits is 1235), on the exact binary value of the Double.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::model {

// The missing value: an unknown name, nothing to average, no answer. Model
// queries and script expressions return it alike.
inline constexpr double kMissing = -123456789.0;

// Room for the longest text of any write_ form below.
inline constexpr std::size_t kNumTextMax = 48;

// Integer in a field of |k| characters: k > 0 zero-padded, k < 0 blank-padded,
// k = 0 free; no padding when the field is too small or would need more than
// 15 pad characters.
std::size_t write_Num_keta(char* buf, std::int64_t n, int k);

// Real in a field of |keta| characters: exponent form with at least `digits`
// exponent digits, or the fixed form when digits is 0.
std::size_t write_henkan_xxx_keta_e2(char* buf, double x, int keta, int digits);

// 17 significant digits and a 3-digit exponent, 24 characters (" " for x >= 0).
std::size_t write_henkan_xxx_keta_d3(char* buf, double x);

// The 24-character form with 16 significant digits and a final mantissa 0.
std::size_t write_henkan_xxx_keta_d2(char* buf, double x);

// Exponent form of |keta| characters with a 2-digit exponent.
std::size_t write_henkan_xxx_k(char* buf, double x, int keta);

// Exponent form of 10 characters with a 1-digit exponent.
std::size_t write_henkan_xxx(char* buf, double x);

// The general number text of messages and of values written back into
// expressions: at most 15 significant digits, shortest form, "." as point,
// no point for whole numbers; mantissa "E" exponent (no "+", no leading zeros)
// from 1E15 up and from 1E-5 down. Zero is "0".
std::size_t write_number_text(char* buf, double x);

inline void append_Num_keta(std::string& out, std::int64_t n, int k) {
  char b[kNumTextMax];
  out.append(b, write_Num_keta(b, n, k));
}
inline void append_henkan_xxx_keta_e2(std::string& out, double x, int keta, int digits) {
  char b[kNumTextMax];
  out.append(b, write_henkan_xxx_keta_e2(b, x, keta, digits));
}
inline void append_henkan_xxx_keta_d3(std::string& out, double x) {
  char b[kNumTextMax];
  out.append(b, write_henkan_xxx_keta_d3(b, x));
}
inline void append_henkan_xxx_keta_d2(std::string& out, double x) {
  char b[kNumTextMax];
  out.append(b, write_henkan_xxx_keta_d2(b, x));
}
inline void append_henkan_xxx_k(std::string& out, double x, int keta) {
  char b[kNumTextMax];
  out.append(b, write_henkan_xxx_k(b, x, keta));
}
inline void append_henkan_xxx(std::string& out, double x) {
  char b[kNumTextMax];
  out.append(b, write_henkan_xxx(b, x));
}
inline void append_number_text(std::string& out, double x) {
  char b[kNumTextMax];
  out.append(b, write_number_text(b, x));
}

std::string Num_keta(std::int64_t n, int k);
std::string henkan_xxx_keta_e2(double x, int keta, int digits);
std::string henkan_xxx_keta_d3(double x);
std::string henkan_xxx_keta_d2(double x);
std::string henkan_xxx_k(double x, int keta);
std::string henkan_xxx(double x);
std::string number_text(double x);

// x rounded to k decimals (a half away from zero), written with k + (integer
// digits) + 1 characters, zeros filling up.
std::string Sishago(double x, int k);

// 1 for x >= 0 (and for -0.0), -1 otherwise.
double Sgn(double x);

// The rounding rules: a half away from zero (2.5 -> 3, -2.5 -> -3) and a half
// to the even neighbour (2.5 -> 2, 3.5 -> 4). Non-finite values pass through.
double round_half_away(double x);
double round_half_even(double x);
// round_half_away to an Integer, clamped to its range (the node marks' rounding).
int Roun2(double x);

// Digit tests.
bool Intcheck_s(std::string_view t);          // digits only; "" is true
bool Intcheck_0_9(std::string_view t);        // digits only; "" is false
bool Intcheck_s1(std::string_view t);         // digits only; "" is false
bool Intcheck_1_9(std::string_view t);        // digits 1-9 only; "" is false
bool Intcheck1_0_9(std::string_view t);       // exactly one digit
bool Intcheck1_0_9_P(std::string_view t);     // exactly one digit or "."
// Digits with blanks around them and one leading sign (" -5", "+12"); a single
// blank between two characters refuses the text ("1 2"), as does all blanks.
bool Intcheck_0_9_PB(std::string_view t);

}  // namespace kv::model
