/*
 * Checks the text helpers for searching, trimming and repairing numbers. Searches and case folding
 * work on bytes but must respect two-byte characters, whose second byte can equal an ASCII letter
 * or backslash. Blank removal and trimming differ in which blanks they take, and the number
 * repairs turn Fortran exponents into the E form.
 */
#include "model/text.h"

#include <gtest/gtest.h>

namespace kv::model {
namespace {

TEST(Text, SearchesIgnoreAsciiCase) {
  EXPECT_TRUE(bufcheck_buf("Stress_XX", "xx"));
  EXPECT_TRUE(bufcheck_buf("*NODE, NSET=A", "node"));
  EXPECT_FALSE(bufcheck_buf("ＸＸ", "ｘｘ"));  // full-width letters are not folded
  // Matches may overlap: aa is found at bytes 1, 2 and 3.
  EXPECT_EQ(bufcheck_bufi("aaaa", "aa"), 3);
  EXPECT_EQ(bufcheck_bufi("aAaA", "Aa"), 3);
  // Positions count from 1 and belong to the last match: js gives its first byte, je its last, and
  // 0 means none.
  EXPECT_EQ(bufcheck_bufjs("abcabc", "bc"), 5);
  EXPECT_EQ(bufcheck_bufje("abcabc", "bc"), 6);
  EXPECT_EQ(bufcheck_bufjs("abcabc", "x"), 0);
  EXPECT_EQ(bufcheck_bufje("abcabc", "x"), 0);
  for (const char* bufs : {"", "abcd"}) {
    EXPECT_FALSE(bufcheck_buf("abc", bufs));
    EXPECT_EQ(bufcheck_bufi("abc", bufs), 0);
    EXPECT_EQ(bufcheck_bufjs("abc", bufs), 0);
    EXPECT_EQ(bufcheck_bufje("abc", bufs), 0);
  }
}

TEST(Text, DoubleByteCharactersStayWhole) {
  // ス is 83 58 ("X" as second byte), ベ is 83 78 ("x"): folding must not join them.
  ASSERT_EQ(std::string("ス"), "\x83X");
  ASSERT_EQ(std::string("ベ"), "\x83x");
  EXPECT_FALSE(bufcheck_buf("ベーベ", "ス"));
  EXPECT_FALSE(bufcheck_buf("スース", "ベ"));
  EXPECT_TRUE(bufcheck_buf("ベースNODE", "ス"));
  EXPECT_EQ(bufcheck_bufi("ススベ", "ス"), 2);
  // No match begins on a second byte.
  EXPECT_FALSE(bufcheck_buf("ベ", "x"));
  // The first character also ends in the byte for x, but only the separate x after it counts.
  EXPECT_EQ(bufcheck_bufi("ベx", "X"), 1);
  EXPECT_EQ(bufcheck_bufjs("表\\a", "\\"), 3);  // 表 = 95 5C
  EXPECT_FALSE(bufcheck_buf("表", "\\"));
  EXPECT_TRUE(bufcheck_buf("c:\\表示\\data", "C:\\表示\\DATA"));

  std::string s = "ABスXベ　Z";
  fold_ascii_case(s);
  EXPECT_EQ(s, "abスxベ　z");
}

TEST(Text, BlankRemovalAndTrims) {
  EXPECT_EQ(buf_short(" a b "), "ab");
  EXPECT_EQ(buf_short(" a\tb "), "a\tb");
  // buf_short2 removes tabs as well, which buf_short keeps.
  EXPECT_EQ(buf_short2(" a\tb "), "ab");
  EXPECT_EQ(buf_short2("a　b"), "a　b");  // the full-width blank is not a blank here
  std::string in_place = " 1, 2,\t3 ";
  buf_short2_in_place(in_place);
  EXPECT_EQ(in_place, "1,2,3");

  // The trims take blanks but not tabs, and text made up only of blanks comes back unchanged
  // instead of empty.
  struct {
    const char* in;
    const char* f;
    const char* e;
    const char* ef;
  } cases[] = {
      {"  a b  ", "a b  ", "  a b", "a b"},
      {"   ", "   ", "   ", "   "},
      {"", "", "", ""},
      {"\ta ", "\ta ", "\ta", "\ta"},
      {"x", "x", "x", "x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(buf_shortf(c.in), c.f) << '"' << c.in << '"';
    EXPECT_EQ(buf_shorte(c.in), c.e) << '"' << c.in << '"';
    EXPECT_EQ(buf_shortef(c.in), c.ef) << '"' << c.in << '"';
    EXPECT_EQ(buf_shortef_view(c.in), c.ef) << '"' << c.in << '"';
  }
}

TEST(Text, FortranNumberRepairs) {
  // Only the last D changes, and only with text on both sides, so D12 and 2.0D stay. A small d
  // also becomes a capital E.
  struct {
    const char* in;
    const char* out;
  } bufed[] = {{"1.5D+03", "1.5E+03"}, {"1.5d3", "1.5E3"}, {"D1", "D1"}, {"12", "12"},
               {"2.0D", "2.0D"},       {"D12", "D12"},    {"1D2D3", "1D2E3"}, {"", ""}};
  for (const auto& c : bufed) EXPECT_EQ(buf_to_bufed(c.in), c.out) << c.in;

  // An E goes before the last sign, unless that sign starts or ends the text or already follows an
  // E.
  struct {
    const char* in;
    const char* out;
  } bufe[] = {{"1.234-5", "1.234E-5"}, {"-1.5", "-1.5"},     {"1.2E-3", "1.2E-3"},
              {"1.0-2-3", "1.0-2E-3"}, {"1.5+10", "1.5E+10"}, {".5-3", ".5E-3"},
              {"5-", "5-"},            {"-", "-"},           {"", ""}};
  for (const auto& c : bufe) EXPECT_EQ(buf_to_bufe(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace kv::model
