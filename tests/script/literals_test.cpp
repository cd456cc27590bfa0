#include "script/literals.h"

#include <gtest/gtest.h>

namespace kv::script {
namespace {

TEST(Literals, RealLiteralCharacterCheck) {
  for (const char* t : {"12", "-1.5", " 3.0 ", "1e5", "1E-5", "2.5e+3", ".5", "5.", "e5", "-", "+", ".", " ",
                        "5-.5", "1  2", "+-1"})
    EXPECT_TRUE(Floatcheck(t)) << '[' << t << ']';
  for (const char* t : {"1e", "1.2.3", "1,5", "2-3", "1 2", "0x10", "1d5", "abc", "", "１２", "1\t"})
    EXPECT_FALSE(Floatcheck(t)) << '[' << t << ']';
}

TEST(Literals, IntegerLiteralCheck) {
  for (const char* t : {"12", "+7", "-0", "  42  ", "+", "-"}) EXPECT_TRUE(Intcheck(t)) << '[' << t << ']';
  for (const char* t : {"1.0", "1e3", "1 2", "12a", "", "   ", "１", "1\t"}) EXPECT_FALSE(Intcheck(t)) << '[' << t << ']';
}

TEST(Literals, ConversionRefusesWhatOnlyLooksLikeANumber) {
  double v = 0;
  struct {
    const char* t;
    double v;
  } good[] = {{" 3.0 ", 3.0}, {"-1.5", -1.5}, {"1E-5", 1e-5}, {".5", 0.5}, {"5.", 5.0}, {"+7", 7.0}, {"2.5e+3", 2500.0}};
  for (const auto& g : good) {
    ASSERT_TRUE(to_real(g.t, v)) << g.t;
    EXPECT_EQ(v, g.v);
  }
  for (const char* t : {"-", "+", ".", " ", "5-.5", "e5", "+-1", "1  2", "inf", "nan"}) EXPECT_FALSE(to_real(t, v)) << t;
}

}  // namespace
}  // namespace kv::script
