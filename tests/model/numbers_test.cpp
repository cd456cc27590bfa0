/*
 * Pins the exact text and rounding of the number helpers: padded integers, fixed-width and general
 * reals, and the checks that tell whether a text is made of digits. Tables of inputs run through a
 * helper and whole strings are compared, so a changed width, sign column or rounding shows up as a
 * mismatch. The append and buffer forms are held to the same texts as the forms that return a
 * string, so a change to one has to reach the others.
 */
#include "model/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace kv::model {
namespace {

// The sign of k picks the pad character and its size gives the total width, the minus included.
// Zeros go between the minus and the digits (-5 at 4 is "-005"), blanks go before it ("  -5"). A
// number already wide enough is never cut, and a k that would need too much padding, such as 20
// for one digit, adds none.
TEST(Numbers, NumKetaPadsWithZerosOrBlanks) {
  struct {
    std::int64_t n;
    int k;
    const char* text;
  } cases[] = {
      {7, 3, "007"},    {7, -3, "  7"},  {-5, 4, "-005"}, {-5, -4, "  -5"},
      {1234, 3, "1234"}, {-7, 0, "-7"},  {-12, 2, "-12"}, {5, 20, "5"},
      {5, 16, "0000000000000005"},  // 15 pad characters still fit
      {0, 3, "000"},    {7, 1, "7"},     {-7, -1, "-7"},  {42, 0, "42"},
      {std::numeric_limits<std::int32_t>::min(), 12, "-02147483648"},
      {std::numeric_limits<std::int64_t>::min(), 0, "-9223372036854775808"},
      {1, std::numeric_limits<int>::min(), "1"},
  };
  for (const auto& c : cases) EXPECT_EQ(Num_keta(c.n, c.k), c.text) << c.n << "," << c.k;
}

TEST(Numbers, RealFieldExamples) {
  struct {
    double x;
    int keta, digits;
    const char* text;
  } cases[] = {
      {1234.5, 10, 2, "1.2345E+03"},
      {-1234.56, 10, 2, "-1.235E+03"},
      {1234.56, -10, 2, " 1.235E+03"},
      {12.345, 10, 0, "12.3450000"},
      {12.345, -10, 0, " 12.345000"},
      {-12.345, 10, 0, "-12.345000"},
      {1e-12, 10, 1, "0.00000E+0"},
      {1e12, 10, 1, "1.0000E+12"},     // 2 exponent digits, same width
      {1e150, 10, 1, "1.000E+150"},
      {5e-100, 10, 2, "0.0000E+00"},   // below the 2-digit exponent range
      {-0.0, 10, 2, "0.0000E+00"},
      {9.99999999e9, 10, 1, "1.0000E+10"},  // rounds up into a wider exponent
      {0.001234567891234, 12, 0, "0.0012345678"},
      {123456789012.0, 15, 0, "1.23456789E11"},  // more than 10 integer digits
      {-1e-20, 8, 0, "0.000000"},
      {0.0, 5, 0, "0.000"},
      {1234.5, 6, 5, "1.2E+3"},  // more than 4 exponent digits: no minimum
  };
  for (const auto& c : cases)
    EXPECT_EQ(henkan_xxx_keta_e2(c.x, c.keta, c.digits), c.text) << c.x << "," << c.keta << "," << c.digits;
}

TEST(Numbers, ExponentFieldsKeepTheirWidth) {
  const double values[] = {0, 1, 1234.5, 1e-5, 9.99999999e9, 1e12, 1e150, 1e-150, 5e-100, 3e-300};
  for (double v : values)
    for (double x : {v, -v})
      for (int keta : {-14, -10, 10, 14})
        for (int digits : {1, 2, 3}) {
          std::string t = henkan_xxx_keta_e2(x, keta, digits);
          // Ten columns are enough even for the longest case here, a minus with three exponent
          // digits: "-1.00E+150" fills them exactly.
          EXPECT_EQ(t.size(), static_cast<std::size_t>(std::abs(keta)))
              << x << "," << keta << "," << digits << " -> " << t;
        }
}

// A half rounds away from zero, so 0.125 gives 1.3E-1 where rounding to even would give 1.2E-1.
// The decision rests on the stored binary value and not on the decimal text in the source, which
// is why 1.15 goes down.
TEST(Numbers, DecimalHalvesRoundAwayFromZeroOnTheExactValue) {
  EXPECT_EQ(henkan_xxx_k(1234.5, 9), "1.235E+03");    // exact half
  EXPECT_EQ(henkan_xxx_k(-1234.5, 10), "-1.235E+03");
  EXPECT_EQ(henkan_xxx_keta_e2(0.125, 6, 1), "1.3E-1");
  EXPECT_EQ(henkan_xxx_keta_e2(9.5, 6, 1), "9.5E+0");
  EXPECT_EQ(henkan_xxx_keta_e2(99.5, 6, 1), "1.0E+2");  // the carry reaches a new power of ten
  EXPECT_EQ(henkan_xxx_keta_e2(1.15, 6, 1), "1.1E+0");  // 1.15 is just below the half in binary
}

// The d3 form prints 17 significant digits, enough to show that 0.1 is not exact in binary. The d2
// form rounds to 16 and fills the last place with 0, so 0.1 looks exact and two thirds ends in 60.
// Both are 24 characters wide with a three-digit exponent, and positive values keep a blank for
// the sign.
TEST(Numbers, OtherRealForms) {
  EXPECT_EQ(henkan_xxx_keta_d3(1234.5), " 1.2345000000000000E+003");
  EXPECT_EQ(henkan_xxx_keta_d3(-1234.5), "-1.2345000000000000E+003");
  EXPECT_EQ(henkan_xxx_keta_d3(0.1), " 1.0000000000000001E-001");
  EXPECT_EQ(henkan_xxx_keta_d3(1e-300), " 0.0000000000000000E+000");
  EXPECT_EQ(henkan_xxx_keta_d2(0.1), " 1.0000000000000000E-001");
  EXPECT_EQ(henkan_xxx_keta_d2(-2.0 / 3), "-6.6666666666666660E-001");
  EXPECT_EQ(henkan_xxx_keta_d2(1e300).size(), 24u);
  EXPECT_EQ(henkan_xxx_k(1234.5, 10), "1.2345E+03");
  EXPECT_EQ(henkan_xxx_k(1e-101, -10), "0.0000E+00");
  EXPECT_EQ(henkan_xxx(1234.5), "1.23450E+3");
  EXPECT_EQ(henkan_xxx(-1234.5), "-1.2345E+3");
  EXPECT_EQ(henkan_xxx(1e-11), "0.00000E+0");
}

TEST(Numbers, AppendAndBufferFormsMatch) {
  std::string out = "x=";
  append_henkan_xxx_keta_e2(out, 1234.5, 10, 2);
  append_Num_keta(out, 7, 3);
  append_number_text(out, 0.25);
  EXPECT_EQ(out, "x=1.2345E+03007" "0.25");
  char buf[kNumTextMax];
  // The write form returns the length, which the string is built from, so the check does not
  // depend on a terminator in the buffer.
  EXPECT_EQ(std::string(buf, write_henkan_xxx_keta_d3(buf, -1e308)), henkan_xxx_keta_d3(-1e308));
}

// Fifteen significant digits are kept, which hides the binary tail of 0.1 + 0.2. The neighbouring
// rows mark where the notation switches: 2e-5 and 999999999999999 are still plain, 1e-5 and 1e15
// have an exponent.
TEST(Numbers, GeneralNumberText) {
  struct {
    double x;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {-2.5, "-2.5"},
      {100, "100"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {123456.789, "123456.789"},
      {2e-5, "0.00002"},
      {1e-5, "1E-5"},
      {9.9e-6, "9.9E-6"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1E15"},
      {2.5e20, "2.5E20"},
      {-1.5e300, "-1.5E300"},
      {1e-300, "1E-300"},
      {1234567890123456789.0, "1.23456789012346E18"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(number_text(c.x), c.text) << c.x;
}

TEST(Numbers, Sishago) {
  struct {
    double x;
    int k;
    const char* text;
  } cases[] = {
      {12.346, 2, "12.35"}, {-12.346, 2, "-12.3"}, {12, 2, "12.00"},  {0, 2, "0.00"},
      {0.5, 2, "0.50"},     {0.125, 2, "0.13"},    {2.5, 0, "3"},      {9.996, 2, "1000"},
      {-12, 2, "-1200"},    {0.04, 2, "0.0"},      {3e9, 1, "3000000000.0"},  // past 2^31
      {21.75, 1, "21.8"},
  };
  for (const auto& c : cases) EXPECT_EQ(Sishago(c.x, c.k), c.text) << c.x << "," << c.k;
  // Nothing breaks on values a caller should never pass.
  EXPECT_EQ(Sishago(std::numeric_limits<double>::infinity(), 2), "INF");
  EXPECT_FALSE(Sishago(1e300, std::numeric_limits<int>::max()).empty());
  // Has no expected text: the call only has to return. The smallest int has no positive
  // counterpart, so negating k would overflow.
  Sishago(1e-300, std::numeric_limits<int>::min());
}

TEST(Numbers, SignAndRounding) {
  EXPECT_EQ(Sgn(0.0), 1.0);
  EXPECT_EQ(Sgn(-0.0), 1.0);
  EXPECT_EQ(Sgn(2), 1.0);
  EXPECT_EQ(Sgn(-1e-300), -1.0);
  struct {
    double x, away, even;
  } cases[] = {{2.5, 3, 2}, {-2.5, -3, -2}, {3.5, 4, 4}, {0.5, 1, 0}, {-0.5, -1, -0.0},
               {2.4, 2, 2}, {-2.6, -3, -3}, {1e300, 1e300, 1e300}};
  for (const auto& c : cases) {
    EXPECT_EQ(round_half_away(c.x), c.away) << c.x;
    // -0.0 and 0.0 compare equal, so the -0.5 row does not check the sign of the zero.
    EXPECT_EQ(round_half_even(c.x), c.even) << c.x;
  }
}

// The checks differ at the edges. Only Intcheck_s accepts an empty text, only Intcheck1_0_9_P
// accepts a lone point, and Intcheck_1_9 refuses "0" but takes "102".
TEST(Numbers, DigitTests) {
  struct {
    const char* t;
    bool s, s09, s1, s19, one, one_p, pb;
  } cases[] = {
      // text   _s     0_9    s1     1_9    1      1_P    0_9_PB
      {"", true, false, false, false, false, false, false},
      {"0", true, true, true, false, true, true, true},
      {"123", true, true, true, true, false, false, true},
      {"102", true, true, true, false, false, false, true},
      {".", false, false, false, false, false, true, false},
      {"-", false, false, false, false, false, false, true},
      {"1a", false, false, false, false, false, false, false},
      {" -5", false, false, false, false, false, false, true},
      {"+12", false, false, false, false, false, false, true},
      {"5-", false, false, false, false, false, false, false},
      {"1 2", false, false, false, false, false, false, false},
      {"1  2", false, false, false, false, false, false, true},
      {"   ", false, false, false, false, false, false, false},
      {" 7 ", false, false, false, false, false, false, true},
      {"--5", false, false, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Intcheck_s(c.t), c.s) << '"' << c.t << '"';
    EXPECT_EQ(Intcheck_0_9(c.t), c.s09) << '"' << c.t << '"';
    EXPECT_EQ(Intcheck_s1(c.t), c.s1) << '"' << c.t << '"';
    EXPECT_EQ(Intcheck_1_9(c.t), c.s19) << '"' << c.t << '"';
    EXPECT_EQ(Intcheck1_0_9(c.t), c.one) << '"' << c.t << '"';
    EXPECT_EQ(Intcheck1_0_9_P(c.t), c.one_p) << '"' << c.t << '"';
    EXPECT_EQ(Intcheck_0_9_PB(c.t), c.pb) << '"' << c.t << '"';
  }
}

}  // namespace
}  // namespace kv::model
