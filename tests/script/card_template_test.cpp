/*
 * Checks how names inside an output card template are replaced by their values. A template is a
 * series of pieces joined by +, and a replaced name comes back as a quoted literal in the same
 * place, so the result is again a template. Values come from loop counters, variables or array
 * elements, and the name itself picks the number format. A template that can't be handled is
 * returned unchanged.
 */
#include "script/card_template.h"

#include <gtest/gtest.h>

#include <string>

#include "script/arrays.h"
#include "script/output_plan.h"
#include "script/script_state.h"
#include "script/tokenizer.h"
#include "script/variables.h"
#include "session/session.h"

namespace kv::script {
namespace {

struct Template : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};

  Template() {
    reset_for_run(s);
    // The refusal text checked further down is the English one.
    s.app.eng_mode = true;
  }
  void var(const std::string& name, double v) { add_variable(s, 1, name, v); }
  std::string expand(std::string_view t) { return henkan_buf2_card(s, 1, t); }
  std::string last() const {
    const auto& l = s.script.process_list;
    return l.empty() ? "" : l[l.size() - 1];
  }
};

// N_hex gives capital and n_hex small hex digits, padded to the four set here: 255 is 00FF or
// 00ff. keta5 is written five wide, with blanks at first and with zeros once int_digits is set.
TEST_F(Template, NamesAreWrittenInTheFormatTheirNameChooses) {
  var("N_hex_a", 255);
  var("n_hex_b", 255);
  var("nstep", 7.5);  // integer: rounded half away from zero
  var("n_temp", 1.5);
  var("keta5", 42);
  s.output.hex_digits = 4;
  EXPECT_EQ(expand("\"<\"+N_hex_a+\">\""), "\"<\"+\"00FF\"+\">\"");
  EXPECT_EQ(expand("\"<\"+n_hex_b+\">\""), "\"<\"+\"00ff\"+\">\"");
  EXPECT_EQ(expand("\"a\"+nstep"), "\"a\"+\"8\"");
  // n_temp is a real: the run's 12 digits with 2 exponent digits.
  const std::string r = expand("\"a\"+n_temp");
  // 4 characters for the quoted a and its plus sign, then 12 for the number and 2 for its quotes.
  ASSERT_EQ(r.size(), 4u + 14u) << r;
  EXPECT_NE(r.find('E'), std::string::npos) << r;
  EXPECT_EQ(expand("\"a\"+keta5"), "\"a\"+\"   42\"");
  s.output.int_digits = 3;
  EXPECT_EQ(expand("\"a\"+keta5"), "\"a\"+\"00042\"");
  EXPECT_FALSE(s.script.err_flag) << last();
}

TEST_F(Template, ARealBetweenLiteralsTakesTheRunDigits) {
  var("v", 12.5);
  const std::string r = expand("\"GRID\"+v+\"END\"");
  ASSERT_EQ(r.rfind("\"GRID\"+\"", 0), 0u) << r;
  // The opening part, with the quote that starts the number, takes 8 characters; the 12 of the
  // number follow, and its closing quote is at 20.
  const std::string field = r.substr(8, 12);
  EXPECT_EQ(field.find('E'), 8u) << field;  // 1.2500000E+01
  EXPECT_EQ(r.substr(20), "\"+\"END\"");
}

TEST_F(Template, OnlyABareNameBetweenQuotedPiecesIsReplaced) {
  var("a", 1);
  var("b", 2);
  // A name next to another unquoted piece is left alone, even if a quoted piece stands on its
  // other side, as in the last template.
  for (const char* t : {"a+b", "a", "b+a+b", "\"x\"+a+b"}) EXPECT_EQ(expand(t), t) << t;
  EXPECT_EQ(expand("a+\"x\""), "\"1.000000E+00\"+\"x\"");  // the first segment needs no quote before it
  EXPECT_EQ(expand("\"x\"+q+\"y\""), "\"x\"+q+\"y\"");  // no such name
}

TEST_F(Template, TheActiveLoopVariableWinsOverAVariableOfItsName) {
  var("kk", 5);
  auto& st = s.script;
  st.loop_active[2] = true;
  st.loop_var[2] = "kk";
  st.loop_tab.counter[2] = 3;
  st.loop_tab.step[2] = 2;
  st.loop_tab.offset[2] = 1;
  // 3*2 + 1 = 7, from counter, step and offset, instead of the variable's 5. Once the loop is
  // inactive the variable counts again.
  EXPECT_EQ(expand("\"a\"+KK+\"b\""), "\"a\"+\"7\"+\"b\"");
  st.loop_active[2] = false;
  EXPECT_EQ(expand("\"a\"+KK+\"b\""), "\"a\"+\"5\"+\"b\"");
}

TEST_F(Template, ArrayReferencesAndTheirIndexes) {
  Define_buf2x(s, 1, "配列定義,arr,5");
  Set_Hairetu_define(s, 1);
  ASSERT_FALSE(s.script.err_flag) << last();
  // arr is the first array declared, so its number is 1. With i = 3 this is the element arr[i]
  // refers to.
  s.script.arr_value(1, 3) = 9;
  var("i", 3);
  EXPECT_EQ(expand("\"x\"+arr[i]+\"y\""), "\"x\"+\"9.000000E+00\"+\"y\"");
  // An index inside a quoted literal becomes its value too; a digit index stays.
  EXPECT_EQ(expand("\"arr[i]\""), "\"arr[3]\"");
  EXPECT_EQ(expand("\"arr[2]\""), "\"arr[2]\"");
  // Case and the leading x don't matter here, but a mere part of the array name is not enough.
  EXPECT_TRUE(hairetu_check_mae(s.script, "xARR"));
  EXPECT_FALSE(hairetu_check_mae(s.script, "ar"));
}

TEST_F(Template, MoreThanThirtyJoinsAreRefused) {
  var("a", 1);
  std::string t = "\"x\"";
  // Adds 30 joins with the name in the middle, at k = 15. The name makes a difference visible
  // between an expanded and an untouched template.
  for (int k = 0; k < 30; ++k) t += k == 15 ? "+a" : "+\"x\"";
  EXPECT_NE(expand(t), t);  // 30 joins: the name is replaced
  EXPECT_FALSE(s.script.err_flag);
  t += "+\"x\"";
  EXPECT_EQ(expand(t), t);
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(last(), "ERROR ERROR Too many + joins in a text (30 at most).");
}

// The text must be a variable or parameter name and nothing more. A number, an expression
// containing a name and a quoted name all fail.
TEST_F(Template, NameCheck) {
  var("Alpha", 1);
  s.script.jyousuu_count = 1;
  s.script.jyousuu_name[1] = "beta";
  EXPECT_TRUE(hencheck_buf(s, "ALPHA"));
  EXPECT_TRUE(hencheck_buf(s, "Beta"));
  EXPECT_FALSE(hencheck_buf(s, "1.5"));
  EXPECT_FALSE(hencheck_buf(s, "alpha+1"));
  EXPECT_FALSE(hencheck_buf(s, "\"alpha\""));
}

}  // namespace
}  // namespace kv::script
