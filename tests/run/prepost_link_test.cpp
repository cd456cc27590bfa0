/*
 * Sends item lines with set_to through the tokenizer to set_Item_f18 and checks which entry of
 * list A or B ends up selected. The lists belong to the button numbered in the name of the script
 * in slot 6, and the button must count as set before a line is accepted. The last test checks the
 * number parsing directly.
 */
#include "run/prepost_link.h"

#include <gtest/gtest.h>

#include "common/prepost_state.h"
#include "script/tokenizer.h"
#include "session/session.h"

namespace kv::script {
namespace {

struct PrepostLink : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};

  // Sets the button flag and fills the lists directly, so no button line has to run first. Lists A
  // and B start without a selection, which reads as -1.
  PrepostLink() {
    s.prepost.button_name_set = true;
    s.script.script_slot[6] = "C:\\kv\\routines\\Prepost_3.kva";
    s.prepost.pa_it[3].items = {"a", "b", "c"};
    s.prepost.pb_it[3].items = {"x", "y"};
  }
  // Does not reset err_flag itself, so tests check it once after several lines.
  void item(std::string_view line) {
    Define_buf2x(s, 1, line);
    set_Item_f18(s, 1);
  }
  int pa() const { return s.prepost.pa_it[3].item_index; }
  int pb() const { return s.prepost.pb_it[3].item_index; }
  std::string last() const {
    const auto& l = s.script.process_list;
    return l.empty() ? "" : l[l.size() - 1];
  }
};

TEST_F(PrepostLink, IndexSelectsAnEntryOfTheRoutinesOwnBox) {
  // Script indexes count from 1 and item_index from 0, so index 2 selects entry 1.
  item("アイテム,1,set_to,index,2");
  EXPECT_EQ(pa(), 1);
  EXPECT_EQ(pb(), -1);
  // item2 works like a plain 2, setto like set_to, and the index may be an expression: 1+1 selects
  // the second entry of list B.
  item("アイテム,item2,setto,INDEX,1+1");
  EXPECT_EQ(pb(), 1);
  item("アイテム,1,set_to,index,3");
  EXPECT_EQ(pa(), 2);
  item("アイテム,1,set_to,index,4");  // past the last entry
  EXPECT_EQ(pa(), -1);
  // Selects an entry again, since the line before left -1 and clearing would otherwise not show.
  item("アイテム,1,set_to,index,2");
  item("アイテム,1,set_to,index,0");  // clears
  EXPECT_EQ(pa(), -1);
  for (int k = 1; k <= 15; ++k) {
    if (k != 3) {
      EXPECT_EQ(s.prepost.pa_it[static_cast<std::size_t>(k)].item_index, -1);
    }
  }
  EXPECT_FALSE(s.script.err_flag) << last();
}

TEST_F(PrepostLink, ValueChangesNothingAndOtherKeywordsAreRefused) {
  // Starts from a real selection, so a change made by the value or Float line would be seen.
  item("アイテム,1,set_to,index,2");
  item("アイテム,1,set_to,value,2*3.5");
  item("アイテム,1,set_to,Float,1");
  EXPECT_EQ(pa(), 1);
  EXPECT_FALSE(s.script.err_flag);
  EXPECT_TRUE(s.script.process_list.empty());
  item("アイテム,1,set_to,number,1");
  EXPECT_EQ(last(), "Error. Write down index or value ");
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(pa(), 1);
}

TEST_F(PrepostLink, NeedsTheButtonsFirst) {
  s.prepost.button_name_set = false;
  item("アイテム,1,set_to,index,2");
  EXPECT_EQ(last(), "エラー　先に、ボタン設定を実施してください");
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(pa(), -1);
}

TEST_F(PrepostLink, NeedsARoutineScriptName) {
  // The _3 ending is not enough: without "prepost" in the path the line is refused and the
  // selection stays at -1.
  s.script.script_slot[6] = "C:\\kv\\routines\\macro_3.kva";
  item("アイテム,1,set_to,index,2");
  EXPECT_EQ(last(), "エラー　スクリプトファイル名は　Prepost_1などでなくてはなりません　現在のスクリプト=macro_3");
  EXPECT_EQ(pa(), -1);
}

TEST_F(PrepostLink, ButtonNumberFromTheFileName) {
  // The number needs an underscore before it and an extension after it, so Prepost1.kva and
  // prepost_1 both give 0. Text before "prepost" is allowed.
  struct {
    const char* name;
    int k;
  } cases[] = {
      {"Prepost_1.kva", 1},  {"PREPOST_15.KVA", 15}, {"my_prepost_11.kva", 11}, {"Prepost_16.kva", 0},
      {"Prepost_0.kva", 0},  {"Prepost1.kva", 0},    {"post_1.kva", 0},         {"prepost_1", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Define_Post_Name_k_mfile(s, 0, c.name), c.k) << c.name;
  EXPECT_TRUE(s.script.process_list.empty());  // line index 0: no message
}

}  // namespace
}  // namespace kv::script
