/*
 * Runs script lines through Define_buf2x and Line_check on a headless session and compares what
 * they leave in the script state. The fixture reads the item array back from line_tok in full,
 * unused slots included, so a leftover from an earlier line fails the comparison. Most of the
 * behaviour sits in one table: splitting at commas, rewriting of assignments, quotes, comments and
 * the spelling of item 0, in one or both language modes. The other two tests cover the "}${"
 * marker that stands for a quoted plus, and the error raised when a script line already contains
 * it.
 */
#include "script/tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/script_state.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::script {
namespace {

class TokenizerTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_for_run(s); }

  // Items 0..20 as the tokenizer left them, with len_buf checked against them.
  std::vector<std::string> items() {
    std::vector<std::string> out;
    for (int k = 0; k <= kTokLast; ++k) {
      // A non-fatal check is needed here, since the fatal ASSERT forms of GoogleTest only compile
      // in functions that return void.
      EXPECT_EQ(st.len_buf[k], static_cast<int>(st.line_tok[k].size())) << "item " << k;
      out.push_back(st.line_tok[k]);
    }
    return out;
  }
  static std::vector<std::string> padded(std::vector<std::string> v) {
    // Fills the list with empty strings up to kTokLast + 1 entries, so a row names only its
    // leading items and the rest must be blank.
    v.resize(kTokLast + 1);
    return v;
  }

  // Declaration order matters: the session is built from ui and dir, and st is a reference into
  // the session, so it has to come last.
  platform::HeadlessUiHost ui;
  test::TempDir dir;
  Session s{ui, dir.path()};
  ScriptState& st = s.script;
};

// Builds a line with the given number of items: numbered_line(3) gives "c,1,2".
std::string numbered_line(int items) {
  std::string line = "c";
  for (int k = 1; k < items; ++k) line += "," + std::to_string(k);
  return line;
}

TEST_F(TokenizerTest, LinesBecomeItems) {
  enum Mode { JA, EN, BOTH };
  struct Case {
    std::string line;
    Mode mode;
    // Line number handed to Define_buf2x. With -1 the rows "a=3" and "p<<1" come back as a single
    // item, while 1 lets an assignment be rewritten.
    int i;
    std::vector<std::string> ja;  // items in Japanese mode
    std::vector<std::string> en;  // in English mode when they differ (empty: same)
  };
  // Worked row: "a = 3*b" loses its blanks, the "=" splits it into "a" and "3*b", and a keyword in
  // the current language goes in front as item 0. "a=1,b=2" has a second "=" and stays as two
  // plain items, whereas "x=kouten,y=2" is still rewritten. The numbered_line rows leave both
  // lists empty because their expectation is built separately below.
  const std::vector<Case> cases = {
      {"節点, 1, 0.0 ,1.0", BOTH, 1, {"節点", "1", "0.0", "1.0"}, {}},
      {"a = 3*b", BOTH, 1, {"変数", "a", "3*b"}, {"temp", "a", "3*b"}},
      {"p == 10", BOTH, 1, {"パラメータ", "p", "10"}, {"parameter", "p", "10"}},
      {"p << 10", BOTH, 1, {"パラメーター警告", "p", "10"}, {"changed_para", "p", "10"}},
      {"p >> 10", BOTH, 1, {"パラメーター警告", "p", "10"}, {"changed_para", "p", "10"}},
      {"if,x>1,then,p<<5", BOTH, 1,
       {"if", "x>1", "then", "パラメーター警告", "p", "5"}, {"if", "x>1", "then", "changed_para", "p", "5"}},
      {"IF,a>0,then,q>>1", JA, 1, {"IF", "a>0", "then", "パラメーター警告", "q", "1"}, {}},
      {"a=1,b=2", BOTH, 1, {"a=1", "b=2"}, {}},
      {"節点,1,x=5", BOTH, 1, {"節点", "1", "x=5"}, {}},
      {"節点,p==1", JA, 1, {"節点", "p==1"}, {}},  // the pair after a comma
      {"a<<b<<c", JA, 1, {"a<<b<<c"}, {}},         // two shifts: no rewrite
      {"a=3", BOTH, -1, {"a=3"}, {}},
      {"p<<1", JA, -1, {"p<<1"}, {}},
      {"cha__2=\"x,y\"", BOTH, 1, {"文字列", "cha__2", "\"x,y\""}, {"set_char", "cha__2", "\"x,y\""}},
      {"CHA__5=\"a=b\"", JA, 1, {"文字列", "CHA__5", "\"a=b\""}, {}},
      {"cha__6=1", JA, 1, {"変数", "cha__6", "1"}, {}},
      {"cha__6=\"x\"", JA, 1, {"cha__6=\"x\""}, {}},
      {"a=\"x\"", JA, 1, {"a=\"x\""}, {}},  // quoted text without the string form
      {"=5", JA, 1, {"変数", "", "5"}, {}},
      {"a=", JA, 1, {"変数", "a", ""}, {}},
      // Built-in values whose own items hold an "=".
      {"x=kouten,y=2", JA, 1, {"変数", "x", "kouten", "y=2"}, {}},
      {"x=SESSE,1,2,3,y=2", JA, 1, {"変数", "x", "SESSE", "1", "2", "3", "y=2"}, {}},
      {"x=kowte,1,y=2", JA, 1, {"x=kowte", "1", "y=2"}, {}},
      // Comments and blanks.
      {"節点,1,2 ! end of block", JA, 1, {"節点", "1", "2"}, {}},
      {"a=1 ! p==2, q<<3", JA, 1, {"変数", "a", "1"}, {}},
      {"! label 1", JA, 1, {"!", "label1"}, {}},
      {"! a　b,c", JA, 1, {"!", "a　b,c"}, {}},
      {"！label", JA, 1, {"！label"}, {}},
      {"節点　,1", JA, 1, {"節点", "1"}, {}},
      {"節点,\t1", JA, 1, {"節点", "1"}, {}},
      {"メ@,1", JA, 1, {"メ@", "1"}, {}},  // a second byte 0x81 before "@" is no full-width blank
      // Quotes: blanks, commas and "!" inside stay; an unclosed quote runs to the end.
      {"出力,\"a b!c\",1", JA, 1, {"出力", "\"a b!c\"", "1"}, {}},
      {"出力,\"a, b!c,d", JA, 1, {"出力", "\"a, b!c,d"}, {}},
      {"出力,\"a,", JA, 1, {"出力", "\"a,"}, {}},
      {"出力,\"ポ,x\"", JA, 1, {"出力", "\"ポ,x\""}, {}},
      {"\"a,b\",1", JA, 1, {"\"a|b\"", "1"}, {}},  // item 0 keeps the placeholder
      // Spelling of item 0.
      {"定数設定,a,1", JA, 1, {"パラメータ", "a", "1"}, {}},
      {"節点の移動,1", JA, 1, {"節点移動", "1"}, {}},
      {"パラの値,1", JA, 1, {"パラの値", "1"}, {}},
      {"パラの値,\"x\"", JA, 1, {"パラ値", "\"x\""}, {}},
      {"aあモﾌxy,1", JA, 1, {"aあモﾌxy", "1"}, {}},  // bytes 5-6 read "の" across characters
      // Empty items and the item limit.
      {",a,,b,", JA, 1, {"", "a", "", "b", ""}, {}},
      {numbered_line(21), JA, 1, {}, {}},
      {numbered_line(23), JA, 1, {}, {}},
      {numbered_line(300), JA, 1, {}, {}},
      {"", JA, 1, {""}, {}},
  };
  // Expected items of the numbered lines: "c" and 1 to 20. The line of 21 items fits exactly;
  // those of 23 and 300 must lose everything after the twentieth number.
  const std::vector<std::string> first21 = [] {
    std::vector<std::string> v{"c"};
    for (int k = 1; k <= kTokLast; ++k) v.push_back(std::to_string(k));
    return v;
  }();

  for (const Case& c : cases) {
    for (bool eng : {false, true}) {
      if ((c.mode == JA && eng) || (c.mode == EN && !eng)) continue;
      // Leftovers of a long line must not survive into a short one.
      s.app.eng_mode = eng;
      Define_buf2x(s, 1, numbered_line(30));
      Define_buf2x(s, c.i, c.line);
      // A numbered line is recognised by its empty list together with the "c," prefix. Otherwise
      // the English list applies only when it is filled, so rows that read the same in both modes
      // need one list.
      std::vector<std::string> want = c.ja.empty() && c.line.rfind("c,", 0) == 0 ? first21
                                      : (eng && !c.en.empty()) ? c.en : c.ja;
      EXPECT_EQ(items(), padded(want)) << c.line << (eng ? " (English)" : "");
    }
  }
}

// Only the plus inside the quotes turns into the marker; the one after the closing quote stays a
// plus. The first line raises use_p, and the second, which has no quoted plus, must not lower it
// again.
TEST_F(TokenizerTest, QuotedPlusBecomesTheMarkerAndUsePStays) {
  ASSERT_FALSE(st.use_p);
  Define_buf2x(s, 1, "出力,\"A, B+C\"+1");
  EXPECT_EQ(items(), padded({"出力", "\"A, B}${C\"+1"}));
  EXPECT_TRUE(st.use_p);
  Define_buf2x(s, 2, "a=1+2");
  EXPECT_EQ(st.line_tok[2], "1+2");
  EXPECT_TRUE(st.use_p);
}

// The return value and err_flag must be opposites. Only text before the first "!" counts, so
// "x}${!" is refused, while a marker after the "!" passes. The incomplete "}$" is accepted too.
TEST_F(TokenizerTest, LineCheckRefusesTheMarkerBeforeTheComment) {
  struct {
    const char* line;
    bool ok;
  } cases[] = {
      {"}$", true},
      {"出力,\"a+b\"", true},
      {"出力,1 ! \"a}${b\"", true},
      {"出力,\"a!}${\"", true},  // quotes do not protect the "!"
      {"}${", false},
      {"出力,\"a}${b\"", false},
      {"x}${!", false},
  };
  for (const auto& c : cases) {
    // Starting afresh for each row keeps the error flag and the message of an earlier row out of
    // the exact counts below.
    reset_for_run(s);
    EXPECT_EQ(Line_check(s, 5, c.line), c.ok) << c.line;
    EXPECT_EQ(st.err_flag, !c.ok) << c.line;
    if (!c.ok) {
      // Fatal on purpose: without an entry, reading index 0 on the next line would be invalid. The
      // 5 that ends the message is the line number passed in.
      ASSERT_EQ(st.process_list.size(), 1) << c.line;
      EXPECT_EQ(st.process_list[0], "エラー　}${　は利用できません。5");
    } else {
      EXPECT_EQ(st.process_list.size(), 0) << c.line;
    }
  }
}

}  // namespace
}  // namespace kv::script
