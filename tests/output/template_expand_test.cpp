/*
 * Checks how a card template, a string of quoted literals and tokens joined by plus signs, becomes
 * one line of output text. The fixture gives every test a small model with a current node, and
 * each test then sets digit settings, script variables or card fields on the session before
 * expanding. buf_to_buf is the full expansion that evaluates arithmetic; buf_to_bufn and the
 * compiled card are held to the same text where their results must agree. Failures show as an
 * empty line, err_flag and a script message.
 */
#include "output/template_expand.h"

#include <gtest/gtest.h>

#include "model/model_store.h"
#include "script/messages.h"
#include "script/output_plan.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::output {
namespace {

// ui has to stay declared before s, which is built from it, since members are constructed in
// declaration order.
struct Expand : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  Expand() {
    EXPECT_TRUE(test::small_store(s, 50, 200));
    s.app.eng_mode = false;
    s.output.card_node_num = 17;
    s.model.xyz_work[1] = 1.5;
  }
  std::string last_message() const { return s.script.process_list.empty() ? "" : s.script.process_list[s.script.process_list.size() - 1]; }
};

// The size of real_digits is the whole field width, sign included: 1.5 fills 12 characters with
// six decimals, -1.5 with five. A negative setting keeps a blank for the sign. For integers, 6
// pads with zeros, -6 with blanks, and 0 does not pad.
TEST_F(Expand, NodeLineInTheDigitSettings) {
  struct {
    int real, integer;
    double x;
    const char* templ;
    const char* line;
  } cases[] = {
      {12, 0, 1.5, "\"GRID,\"+n_num+\",\"+nodex", "GRID,17,1.500000E+00"},
      {12, 0, -1.5, "\"GRID,\"+n_num+\",\"+nodex", "GRID,17,-1.50000E+00"},
      {-12, 0, 1.5, "\"GRID,\"+n_num+\",\"+nodex", "GRID,17, 1.50000E+00"},
      {12, 0, 1.5, "n_num", "17"},
      {12, 6, 1.5, "n_num", "000017"},
      {12, -6, 1.5, "n_num", "    17"},
  };
  for (const auto& c : cases) {
    s.output.real_digits = c.real;
    s.output.int_digits = c.integer;
    s.model.xyz_work[1] = c.x;
    EXPECT_EQ(buf_to_buf(s, 1, c.templ), c.line) << c.templ;
  }
}

// Digits after keta set the width, and int_digits then only picks the fill: 3 still gives eight
// characters, with zeros. Widths 0 and 21 leave 123 unpadded. Slot 0 of the arrays is a filler
// because variables count from 1.
TEST_F(Expand, IntegerWidthsAndRoundings) {
  s.script.hensuu_count = 4;
  const char* names[] = {"", "keta8", "keta0", "keta21", "half"};
  const double values[] = {0, 123, 123, 123, 2.5};
  for (int k = 1; k <= 4; ++k) {
    s.script.hensuu_name[static_cast<std::size_t>(k)] = names[k];
    s.script.hensuu_value[static_cast<std::size_t>(k)] = values[k];
  }
  struct {
    int integer;
    const char* templ;
    const char* line;
  } cases[] = {
      {0, "keta8", "     123"}, {-3, "keta8", "     123"}, {3, "keta8", "00000123"},
      {0, "keta0", "123"},       {0, "keta21", "123"},       {0, "half", "2.500000E+00"},
  };
  for (const auto& c : cases) {
    s.output.int_digits = c.integer;
    EXPECT_EQ(buf_to_buf(s, 1, c.templ), c.line) << c.templ;
  }
  // 2.5 through the default integer field and through a keta1 part.
  s.script.hensuu_name[4] = "keta1x";
  s.output.int_digits = 0;
  EXPECT_EQ(buf_to_buf(s, 1, "keta1x"), "2");
  s.script.hensuu_name[4] = "kx";
  EXPECT_EQ(buf_to_buf(s, 1, "kx"), "3");
}

// hex_digits is a minimum width: 255 grows to 00FF, while -1 keeps all 16 digits of its 64-bit
// pattern. The tab word is matched in lower case only, even inside quotes.
TEST_F(Expand, HexadecimalAndTabs) {
  s.script.hensuu_count = 1;
  s.script.hensuu_name[1] = "n_hex_a";
  s.script.hensuu_value[1] = 255;
  EXPECT_EQ(buf_to_buf(s, 1, "n_hex_a"), "FF");
  s.output.hex_digits = 4;
  EXPECT_EQ(buf_to_buf(s, 1, "n_hex_a"), "00FF");
  s.script.hensuu_value[1] = -1;
  EXPECT_EQ(buf_to_buf(s, 1, "n_hex_a"), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(buf_to_buf(s, 1, "\"a\"+\"tab_kugiri\"+\"b\"+\"TAB_KUGIRI\""), "a\tbTAB_KUGIRI");
}

// Thirty literals and their 29 plus signs make 59 pieces; one more literal makes 61, and the whole
// line is dropped rather than cut short.
TEST_F(Expand, ThirtyLiteralsFitAThirtyFirstIsTooLong) {
  std::string t = "\"x\"";
  for (int k = 2; k <= 30; ++k) t += "+\"x\"";
  EXPECT_EQ(buf_to_buf(s, 1, t), std::string(30, 'x'));
  EXPECT_FALSE(s.script.err_flag);
  t += "+\"x\"";
  EXPECT_EQ(buf_to_buf(s, 1, t), "");
  EXPECT_EQ(last_message(), "エラー　１行が長過ぎます　区切って記述してみて下さい　K1=60");
  EXPECT_TRUE(s.script.err_flag);
}

TEST_F(Expand, ElementTokensAndTheNodeList) {
  model::ModelStore& m = s.model;
  m.elem_count = 1;
  for (int k = 1; k <= 8; ++k) m.elem_node[1][static_cast<std::size_t>(k)] = 10 + k;
  OutputPlan& o = s.output;
  o.card_elem = 7;
  o.card_elem_row = 1;
  o.card_elem_node_count = 8;
  o.card_elem_mat = 2;
  o.card_elem_type = 3;
  EXPECT_EQ(buf_to_buf(s, 1, "e_num+\",\"+elemn"), "7,11,12,13,14,15,16,17,18");
  EXPECT_EQ(buf_to_buf(s, 1, "elemb"), "11 12 13 14 15 16 17 18");
  EXPECT_EQ(buf_to_buf(s, 1, "e_type"), "3");
  o.card_elem_node_count = -2;  // an output text lists slot 1 only
  EXPECT_EQ(buf_to_buf(s, 1, "\"[\"+elemn+\"]\""), "[11]");
}

// The fast substitution gives the line of the full expansion for templates
// without arithmetic, the "+" of a quoted literal included.
TEST_F(Expand, FastSubstitutionMatchesTheFullExpansion) {
  // As the node writer sets them: 7..9 the result vector, 10..12 the displaced position.
  s.model.xyz_work = {0, 1.5, -2.25, 3e12, 0, 0, 0, 0.5, 0.25, -0.125, 2.0, -2.0, 3e12 - 0.125};
  s.output.card_node_temp = 42.5;
  const char* templates[] = {
      "n_num+\",\"+n_xyz",  "\"GRID,\"+n_num+\",,\"+nodex+\",\"+nodey+\",\"+nodez", "n_num+\" \"+nmxyz",
      "n_num+\",\"+nbxyz", "n_num+\",\"+nodeux+\",\"+nodety+\",\"+nodehz",
  };
  for (int real : {12, -12, 16, -24}) {
    s.output.real_digits = real;
    for (const char* t : templates) EXPECT_EQ(buf_to_bufn(s, t), buf_to_buf(s, 1, t)) << t << " " << real;
  }
  // The fast path only swaps tokens for text, so arithmetic stays as written.
  EXPECT_EQ(buf_to_bufn(s, "n_num*2"), "17*2");
  EXPECT_EQ(buf_to_buf(s, 1, "n_num*2"), "34");
}

// A plus sign inside a literal is spelled }${ here, so that it is not taken for a joiner.
TEST_F(Expand, PlusInsideQuotesOnBothPaths) {
  s.script.use_p = true;
  const std::string t = "\"a}${b,\"+n_num";
  EXPECT_EQ(buf_to_buf(s, 1, t), "a+b,17");
  std::string line;
  render_card(s, compile_card(t, true, true), line);
  EXPECT_EQ(line, "a+b,17");
}

}  // namespace
}  // namespace kv::output
