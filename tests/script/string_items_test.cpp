/*
 * Checks how text items of a script become plain text. henkan_cha puts the values of string
 * variables in for their cha__ references; set_buf_to_buf and shutu_buf_to_buf strip a simply
 * quoted item themselves and pass mixed ones to the buf_to_buf callback. The fixture's callback
 * records its text and returns it in angle brackets, so the result shows which way an item took.
 * Failures appear as err_flag together with the last entry of the process list.
 */
#include "script/string_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/info_state.h"
#include "script/script_state.h"
#include "script/variables.h"
#include "session/session.h"

namespace kv::script {
namespace {

struct Strings : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  std::vector<std::string> evaluated;  // texts handed to the output evaluator

  Strings() {
    reset_for_run(s);
    s.script.buf_to_buf = [this](Session&, int, std::string_view t) {
      evaluated.emplace_back(t);
      return "<" + std::string(t) + ">";
    };
  }
  void strings_on() {
    s.script.moji_123_enabled = true;
    // Entry 9 is left out: it keeps its "*", the mark of a variable that has not been set, which
    // the first test relies on.
    for (int k = 0; k <= 8; ++k) s.script.moji_123[static_cast<std::size_t>(k)].clear();
  }
  std::string last() const {
    const auto& l = s.script.process_list;
    return l.empty() ? "" : l[l.size() - 1];
  }
};

TEST_F(Strings, AnUnsetStringVariableIsReplacedAndReported) {
  strings_on();
  EXPECT_EQ(henkan_cha(s, 1, "cha__9"), "\"*\"");
  EXPECT_EQ(last(), "ERROR. cha__9 has not set.");
  EXPECT_TRUE(s.script.err_flag);
}

TEST_F(Strings, StringVariableReferences) {
  // A reference with a quote directly before or after it is left alone, as are names without a
  // digit or with a single underscore; upper case is accepted.
  struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"x+cha__1", "x+\"abc\""},
      {"CHA__1", "\"abc\""},
      {"\"cha__1", "\"cha__1"},
      {"cha__1\"", "cha__1\""},
      {"cha__1+cha__2", "\"abc\"+\"de\""},
      {"cha__x", "cha__x"},
      {"cha_1", "cha_1"},
  };
  // Off: nothing is replaced.
  for (const auto& c : cases) EXPECT_EQ(henkan_cha(s, 1, c.in), c.in);
  strings_on();
  s.script.moji_123[1] = "abc";
  s.script.moji_123[2] = "de";
  for (const auto& c : cases) EXPECT_EQ(henkan_cha(s, 1, c.in), c.out) << c.in;
  EXPECT_FALSE(s.script.err_flag) << last();
}

TEST_F(Strings, AValueNamingItselfStopsExpanding) {
  strings_on();
  // The plus signs keep the added quotes away from the inner reference, so it is found again after
  // a replacement. Each round turns the 6 characters of the reference into 10, two quotes and the
  // 8 of the value, and the length limit below shows that the rounds end.
  s.script.moji_123[1] = "+cha__1+";
  std::string r = henkan_cha(s, 1, "cha__1");
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(last(), "ERROR. cha__1 is replaced too many times.");
  EXPECT_LT(r.size(), 20000u);
}

TEST_F(Strings, SetNamesChooseTheirEvaluation) {
  // One pair of quotes at the end of the text gives its inside directly; further quotes or text
  // after the pair go to the evaluator. Without quotes, A1 comes back unchanged here, whereas
  // shutu_buf_to_buf evaluates such a text.
  struct {
    const char* in;
    const char* out;
    bool evaluator;
  } cases[] = {
      {"\"A1\"", "A1", false},
      {"A1", "A1", false},
      {"x\"A1\"", "A1", false},  // text before the opening quote is dropped
      {"\"A\"+\"1\"", "<\"A\"+\"1\">", true},
      {"\"A1\" x", "<\"A1\" x>", true},
  };
  for (const auto& c : cases) {
    evaluated.clear();
    EXPECT_EQ(set_buf_to_buf(s, 1, c.in), c.out) << c.in;
    EXPECT_EQ(!evaluated.empty(), c.evaluator) << c.in;
  }
  EXPECT_FALSE(s.script.err_flag) << last();
}

TEST_F(Strings, QuotedPlusMarkersTurnBackIntoPlus) {
  s.script.use_p = true;
  EXPECT_EQ(set_buf_to_buf(s, 1, "\"a}${b\""), "a+b");
  s.script.use_p = false;
  EXPECT_EQ(set_buf_to_buf(s, 1, "\"a}${b\""), "a}${b");
}

TEST_F(Strings, OutputItemsChooseTheirEvaluation) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"\"abc\"", "abc"},
      {"\"abc\" x", "<\"abc\" x>"},  // q = 12
      {"abc", "<abc>"},              // no quote: evaluated
      {"\"a\"+\"b\"", "<\"a\"+\"b\">"},
  };
  for (const auto& c : cases) EXPECT_EQ(shutu_buf_to_buf(s, 1, c.in), c.out) << c.in;
  EXPECT_FALSE(s.script.err_flag) << last();
}

TEST_F(Strings, BadQuotesEmptyTextsAndFullWidthExclamationsAreErrors) {
  struct {
    const char* in;
    bool set_form;
    const char* ja;
  } cases[] = {
      {"\"a\"b\"", false, "エラー　（出力）ダブルクオテーションが不適切  又は　出力が未記載です  k0=13 出力文字列=\"a\"b\""},
      {"", false, "エラー　（出力）ダブルクオテーションが不適切  又は　出力が未記載です  k0=0 出力文字列="},
      {"\"AB", false, "エラー　（出力）ダブルクオテーションが不適切  又は　出力が未記載です  k0=1 出力文字列=\"ab"},
      {"a！", false, "エラー（出力）  「！」は利用できません"},
      {"a！", true, "エラー　 「！」は利用できません"},
      {"", true, "エラー　ダブルクオテーション不適  または　文字列未記載  K0=0 文字列="},
  };
  for (const auto& c : cases) {
    // Cleared for each case, since the error of the case before would otherwise satisfy the check
    // below.
    s.script.err_flag = false;
    std::string r = c.set_form ? set_buf_to_buf(s, 1, c.in) : shutu_buf_to_buf(s, 1, c.in);
    // The message doubles as the return value, and it shows the text in lower case, "AB as "ab.
    EXPECT_EQ(r, c.ja) << c.in;
    EXPECT_EQ(last(), c.ja) << c.in;
    EXPECT_TRUE(s.script.err_flag) << c.in;
  }
  // Inside quotes the full-width exclamation mark is text.
  s.script.err_flag = false;
  EXPECT_EQ(shutu_buf_to_buf(s, 1, "\"a！\""), "a！");
  EXPECT_FALSE(s.script.err_flag);
  s.app.eng_mode = true;
  EXPECT_EQ(shutu_buf_to_buf(s, 1, "\"a"), "ERROR at Input 1st item");
}

TEST_F(Strings, SpecialNamesOfOutputItems) {
  // A special name is replaced by its text in quotes, which is why T=1 comes back bare without
  // passing the evaluator. mtitle takes the stored title_line, while rn_tit calls title_rh_vetch.
  s.script.title_line = "T=1";
  s.script.title_rh_vetch = [] { return std::string("$A12"); };
  struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"mtitle", "T=1"},
      {"\"mtitle\"", "mtitle"},  // directly after a quote: left alone
      {"data_name", "Missttei"},
      {"DATA_NAME", "Missttei"},
      {"rn_tit", "$A12"},
  };
  for (const auto& c : cases) EXPECT_EQ(shutu_buf_to_buf(s, 1, c.in), c.out) << c.in;
  // A name inside quotes is still replaced when no quote is directly before it.
  EXPECT_EQ(shutu_buf_to_buf(s, 1, "\"t mtitle\""), "<\"t \"T=1\"\">");
  // data_nam at the end is no special name.
  EXPECT_EQ(shutu_buf_to_buf(s, 1, "data_nam"), "<data_nam>");
  EXPECT_FALSE(s.script.err_flag) << last();
}

TEST_F(Strings, TracesWhileTheInformationWindowIsShown) {
  s.info.shown = true;
  shutu_buf_to_buf(s, 1, "\"x\"");
  const auto& l = s.script.process_list;
  ASSERT_EQ(l.size(), 4);
  EXPECT_EQ(l[0], "0)\"x\"");
  EXPECT_EQ(l[1], "1)\"x\"");
  EXPECT_EQ(l[2], "2)\"x\"");
  EXPECT_EQ(l[3], "3)x");
}

TEST_F(Strings, ServicesNotYetThereAreReported) {
  s.script.henkan_buf2_card = nullptr;  // the fall-back when no template expansion is installed
  // Texts the variable replacement would change are reported.
  add_variable(s, 1, "x", 2);
  // x exists and y does not, so x outside quotes is reported, while x inside quotes and y are not;
  // likewise a[i] has a name as its index, but a[2] a plain number.
  for (const char* text : {"a[i]", "x+\"b\"", "\"b\"+x"}) {
    s.script.err_flag = false;
    set_buf_to_buf(s, 1, text);
    EXPECT_TRUE(s.script.err_flag) << text;
    EXPECT_EQ(last(), "ERROR ERROR variables in a text item are not available yet.") << text;
  }
  // Those it would leave alone are not.
  for (const char* text : {"A1", "a[2]", "\"x\"", "y+\"b\""}) {
    s.script.err_flag = false;
    set_buf_to_buf(s, 1, text);
    EXPECT_FALSE(s.script.err_flag) << text << ": " << last();
  }
  s.script.buf_to_buf = nullptr;
  EXPECT_EQ(shutu_buf_to_buf(s, 1, "abc"), "abc");
  EXPECT_EQ(last(), "ERROR ERROR output text evaluation is not available yet.");
}

}  // namespace
}  // namespace kv::script
