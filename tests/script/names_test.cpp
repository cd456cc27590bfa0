#include "script/names.h"

#include <gtest/gtest.h>

#include <string>

#include "script/script_state.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::script {
namespace {

class NamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_for_run(s);
    st.script_window_shown = true;
  }
  // The callers test item 1 of the current line; the messages name it.
  void set_item1(const std::string& name) {
    reset_for_run(s);
    st.line_tok[1] = name;
  }
  std::string last_message() const {
    return st.process_list.empty() ? std::string() : st.process_list[st.process_list.size() - 1];
  }

  platform::HeadlessUiHost ui;
  test::TempDir dir;
  Session s{ui, dir.path()};
  ScriptState& st = s.script;
};

TEST_F(NamesTest, BothTestsWithTheScriptWindowShown) {
  struct {
    const char* name;
    char refused_by_rule;  // dame_name_buf: '1', '2', '3', or 0 when it may be used
    bool bufcheck_ok;
  } cases[] = {
      {"node", '1', true},        {"NodeX", '1', true},      {"IF", '1', true},
      {"e", '1', false},          {"", '1', true},           {"kouten_x", '1', true},
      {"sewsen_rx", '1', true},   {"coordinatez", '1', true}, {"xori", '1', true},
      {"E5", 0, false},           {"e-3", '2', false},       {"e+5", '2', false},
      {"elm3", '2', true},        {"ELEM8", '2', true},      {"a+b", '2', false},
      {"x=1", '2', false},        {"k#", '2', false},        {"a~b", '2', true},
      {"a!b", '2', true},         {"a[i]-1", '2', false},    {"表", '2', false},
      {"12e", '3', true},         {"12E", '3', true},        {"1ae", 0, true},
      {"a:b", 0, false},          {"a;b", 0, false},         {"nodexx", 0, true},
      {"elm9", 0, true},          {"elem0", 0, true},        {"abc", 0, true},
      {"a[i-1]", 0, true},        {"a[b[1]-1]", 0, true},    {"a_1", 0, true},
      {"長さ", 0, true},          {"qread", 0, true},
  };
  for (const auto& c : cases) {
    set_item1(c.name);
    EXPECT_EQ(dame_name_buf(s, c.name, 4), c.refused_by_rule != 0) << c.name;
    EXPECT_EQ(st.err_flag, c.refused_by_rule != 0) << c.name;
    if (c.refused_by_rule == '3') {
      EXPECT_EQ(last_message(), std::string("エラー ") + c.name +
                                    " 　は　不適切な名称です。 (整数)+(最後文字eとE)の組合わせは利用できません");
    } else if (c.refused_by_rule) {
      EXPECT_EQ(last_message(), std::string("エラー ") + c.name + " 　は　不適切な名称です (" +
                                    c.refused_by_rule + ")" + c.name);
    }

    set_item1(c.name);
    EXPECT_EQ(bufcheck_e(s, c.name, 4), c.bufcheck_ok) << c.name;
    EXPECT_EQ(st.err_flag, !c.bufcheck_ok) << c.name;
  }
}

TEST_F(NamesTest, MessagesNameItemOneInBothLanguages) {
  struct {
    bool eng;
    const char* tested;
    bool bufcheck;
    const char* message;
  } cases[] = {
      {false, "node", false, "エラー a[node] 　は　不適切な名称です (1)node"},
      {true, "node", false, "Error a[node] is not acceptable name (1)node"},
      {true, "a+b", false, "Error a[node] is not acceptable name (2)a+b"},
      {false, "e12", true, "エラー a[node] 　は、  利用できません。（Eと整数の組み合わせ）"},
      {false, "a:b", true, "エラー a[node] 　は、  利用できません。（記号の利用）"},
      {true, "a:b", true, "ERROR. a[node] not acceptable."},
  };
  for (const auto& c : cases) {
    set_item1("a[node]");
    s.app.eng_mode = c.eng;
    if (c.bufcheck)
      EXPECT_FALSE(bufcheck_e(s, c.tested, 3));
    else
      EXPECT_TRUE(dame_name_buf(s, c.tested, 3));
    EXPECT_EQ(last_message(), c.message);
    EXPECT_EQ(st.List_to_Memo[0], 3);
  }
}

TEST_F(NamesTest, ExponentRuleLooksAtItemOne) {
  // The tested name ends in "e"; the digits are looked for in item 1.
  set_item1("12");
  EXPECT_TRUE(dame_name_buf(s, "abe", 1));
  set_item1("a2");
  EXPECT_FALSE(dame_name_buf(s, "abe", 1));
  set_item1("1");  // too short to hold byte L - 1
  EXPECT_FALSE(dame_name_buf(s, "abe", 1));
}

TEST_F(NamesTest, NegativeLineIsReportedUnderItsAbsoluteNumber) {
  set_item1("node");
  EXPECT_TRUE(dame_name(s, -7));
  EXPECT_EQ(st.List_to_Memo[0], 7);
}

TEST_F(NamesTest, HiddenWindowSlotSixAndEdition) {
  struct {
    bool shown;
    bool slot6;
    Edition edition;
    const char* item1;
    bool dame_refuses;
    bool bufcheck_ok;
  } cases[] = {
      {false, false, Edition::Main, "node", false, true},
      {false, false, Edition::Main, "if", false, true},
      {false, false, Edition::Main, "e5", false, false},  // still checked when hidden
      {false, false, Edition::Main, "a+b", false, false},
      {true, true, Edition::Main, "e_item_x1", false, true},
      {true, true, Edition::Main, "E_TEXT_X2", false, true},
      {true, false, Edition::Main, "e_item_x1", true, true},
      {true, true, Edition::Main, "e_item_d1", true, true},
      {true, false, Edition::Main, "qread", false, true},
      {true, false, Edition::RNVetch, "qread", true, true},
      {true, false, Edition::RNVetch, "QRead", true, true},
      {true, false, Edition::QLarinMesh, "qread", false, true},
  };
  for (const auto& c : cases) {
    set_item1(c.item1);
    st.script_window_shown = c.shown;
    st.routine_slot6_mode = c.slot6;
    s.app.edition = c.edition;
    EXPECT_EQ(dame_name(s, 2), c.dame_refuses) << c.item1;
    EXPECT_EQ(bufcheck_e(s, c.item1, 2), c.bufcheck_ok) << c.item1;
    EXPECT_EQ(st.err_flag, c.dame_refuses || !c.bufcheck_ok) << c.item1;
  }
}

}  // namespace
}  // namespace kv::script
