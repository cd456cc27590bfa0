/*
 * Runs button and item script lines through the tokenizer and their commands, then checks the
 * panel's captions, lists and text boxes along with the message list and the error flag. The
 * fixture puts a script path in slot 6, from which the commands take the button number, and its
 * constructor runs a button line because item lines are refused until one has succeeded. All state
 * lives in the session, so the lines within one test build on each other. Two plain tests use
 * sessions of their own, for the number parsing and for what a run start hides.
 */
#include "run/prepost_commands.h"

#include <gtest/gtest.h>

#include "common/prepost_state.h"
#include "model/index.h"
#include "run/prepost_link.h"
#include "run/run_start.h"
#include "script/prepost_values.h"
#include "script/tokenizer.h"
#include "session/session.h"

namespace kv::script {
namespace {

// Lines of PrePost script 3 as a press of its button runs them: the button
// is lowered (its script is in the script window) and set by a button line.
struct PrepostItems : ::testing::Test {
  // Declaration order matters: s is constructed from ui, and p refers into s.
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  PrepostPanel& p = s.prepost;

  PrepostItems() {
    s.app.eng_mode = true;
    s.script.script_slot[6] = "/m/w/PrePost_3.kva";
    p.button[3].lowered = true;
    line("button_name,\"  button_1\",");
  }
  // Clears the error flag first, so a check after the call concerns this line alone. Passing 0 for
  // i silences the script name error.
  void line(std::string_view text, int i = 1) {
    s.script.err_flag = false;
    Define_buf2x(s, i, text);
    const std::string w = s.script.line_tok[0];
    // The prefix covers both "button" and "button_name"; any other first word, アイテム included, goes
    // to the item command.
    if (w.starts_with("but")) Define_button_f18(s, i);
    else Define_item_text_f18(s, i);
  }
  std::string last() const {
    const auto& l = s.script.process_list;
    return l.empty() ? "" : l[l.size() - 1];
  }
  const std::vector<std::string>& a() const { return p.pa_it[3].items; }
};

TEST(PrepostName, NumberFromThePathAndTheMessage) {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  s.app.eng_mode = true;
  // Accepted numbers run from 1 to 15 and letter case is ignored. "prepost" may stand in a folder
  // name while the number comes from the file name, so /x/prepost/run_12.kva gives 12.
  const struct {
    const char* path;
    int k;
  } cases[] = {
      {"/m/PrePost_3.kva", 3}, {"/M/PREPOST_3.KVA", 3}, {"/x/prepost/run_12.kva", 12}, {"/x/Post_3.kva", 0},
      {"/m/PrePost_16.kva", 0}, {"/m/PrePost_0.kva", 0}, {"/w/_1.kva", 0},   {"/m/PrePost_15.kva", 15},
  };
  for (const auto& c : cases) EXPECT_EQ(Define_Post_Name_k_mfile(s, 0, c.path), c.k) << c.path;
  EXPECT_TRUE(s.script.process_list.empty());  // line 0: silent
  // A nonzero line index turns the same refusal into a listed message and sets the error flag.
  EXPECT_EQ(Define_Post_Name_k_mfile(s, 4, "/x/Post_3.kva"), 0);
  ASSERT_EQ(s.script.process_list.size(), 1u);
  EXPECT_EQ(s.script.process_list[0], "Error Script File name must be sutch as Prepost_1. Now name of Script=Post_3");
  EXPECT_TRUE(s.script.err_flag);
}

TEST_F(PrepostItems, ButtonLineSetsTheCaption) {
  EXPECT_EQ(p.button[3].caption, "  button_1");
  EXPECT_EQ(last(), "Setting of The Button has Finished. Prepost_3");
  EXPECT_TRUE(p.button_name_set);
  EXPECT_FALSE(p.sbox_enabled);
  line("button,Run");
  EXPECT_EQ(p.button[3].caption, "Run");
  s.script.script_slot[6] = "/m/w/macro_3.kva";
  line("button,Other", 0);
  EXPECT_EQ(p.button[3].caption, "Run");
  EXPECT_EQ(last(), "Quit Setting Prepost_0");
  // A number marked unused is refused as well.
  s.script.script_slot[6] = "/m/w/PrePost_3.kva";
  s.script.misiyou[0] = 1;
  s.script.misiyou[1] = 3;
  line("button,Other");
  EXPECT_EQ(p.button[3].caption, "Run");
  line("item,num,1,5,1");
  EXPECT_EQ(last(), "Quit setting  Prepost_3");
  EXPECT_TRUE(a().empty());
}

TEST_F(PrepostItems, RangesAndListedValues) {
  // The step is added until the end value is passed: 10,1,-3 gives 10, 7, 4, 1, and 5,1,1 gives an
  // empty list without an error. A blank or zero step counts as 1, and blank listed values are
  // dropped.
  const struct {
    const char* line;
    std::vector<std::string> entries;
  } cases[] = {
      {"item,num,1,5,1", {"1", "2", "3", "4", "5"}},
      {"item,num,10,1,-3", {"10", "7", "4", "1"}},
      {"item,num,5,1,1", {}},
      {"item,num,1,3,,5,6,0", {"1", "2", "3", "5", "6"}},
      {"item,num,1,3,1,\"x\"", {"1", "2", "3", "x"}},
      {"item,value,1.5,2", {"1.5", "2"}},
      {"item,1,\"a\",,\"b\"", {"a", "b"}},
  };
  for (const auto& c : cases) {
    // A lowered button keeps a list that is already filled, so each case has to start from an
    // empty one.
    p.pa_it[3].items.clear();
    line(c.line);
    EXPECT_EQ(a(), c.entries) << c.line;
    EXPECT_FALSE(s.script.err_flag) << c.line << " " << last();
    EXPECT_TRUE(p.pa_it[3].shown);
  }
  p.pa_it[3].items.clear();
  // 99 entries is the largest list accepted; the next test shows 100 refused.
  line("item,num,1,99,1");
  EXPECT_EQ(a().size(), 99u);
  EXPECT_EQ(last().substr(0, 40), "Items has set. Numer of Items is 99kmax=");
}

TEST_F(PrepostItems, RefusedLinesLeaveTheListAlone) {
  line("item,num,1,5,1");
  // This has to be a copy: a() returns a reference to the live list, which would always equal
  // itself.
  const std::vector<std::string> before = a();
  // In the last case 98 numbers and "x" make 99 entries, so "y" would be the 100th. The 6 in its
  // message matches the position of "y", counting the command word as 0.
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"item,num,1,100,1", "Error too mutch Number Items. 1st=100 2nd=100j3=100　Limitation=100 Prepost_3"},
      {"item,1,\"a\",b", "Error Please set item or figure at 3st input Prepost_3"},
      // Listed values after ranges stop at the same limit.
      {"item,num,1,98,1,\"x\",\"y\"", "Error too mutch Number Items. 1st=6 2nd=6j3=100　Limitation=100 Prepost_3"},
  };
  for (const auto& c : cases) {
    line(c.line);
    EXPECT_EQ(last(), c.message);
    EXPECT_TRUE(s.script.err_flag);
    EXPECT_EQ(a(), before) << c.line;
  }
  s.app.eng_mode = false;
  line("アイテム,1,\"a\",b");
  EXPECT_EQ(last(), "エラー　入力3番目に、ダブルクォテーション『\"』で囲って、数値か文字列を設定願います k1=2 Prepost_3");
}

TEST_F(PrepostItems, ItemBeforeTheButtonIsRefused) {
  // The fixture's button line has already set this flag, so it is taken back to reach the refusal.
  p.button_name_set = false;
  line("item,num,1,5,1");
  EXPECT_EQ(last(),
            "Error Please set Preost button. To set item without Setting PrePost Button is not acceptable. Prepost_3");
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_TRUE(a().empty());
  EXPECT_FALSE(p.pa_it[3].shown);
}

TEST_F(PrepostItems, TextBoxesKeepWhatTheUserTyped) {
  // The box is picked by a digit in the keyword or by a number before it: text3 fills pc_tx,
  // 2,text fills pb_tx, and plain text fills pa_tx.
  line("item,text3,\"abc\"");
  EXPECT_TRUE(p.pc_tx[3].shown);
  EXPECT_EQ(p.pc_tx[3].text, "abc");
  EXPECT_FALSE(p.pc_tx[3].font_black);
  EXPECT_EQ(last(), "Text Input Box has set. Prepost_3");
  line("item,2,text,\"b2\"");
  EXPECT_EQ(p.pb_tx[3].text, "b2");
  line("item,text,abc");  // unquoted: an empty box, no message of its own
  EXPECT_TRUE(p.pa_tx[3].shown);
  EXPECT_EQ(p.pa_tx[3].text, "");
  line("item,text,num,2*3");
  EXPECT_EQ(p.pa_tx[3].text, "");  // the user's (empty) text stays
  // The user types; a rerun keeps it, "reset" or a fresh run does not.
  p.pa_tx[3].text = "typed";
  line("item,text,\"v\"");
  EXPECT_EQ(p.pa_tx[3].text, "typed");
  line("item,textreset,\"v\"");
  EXPECT_EQ(p.pa_tx[3].text, "v");
  p.pa_tx[3].text = "typed";
  // A fresh run overrides the typed text, and the expression after num is evaluated, so 2*3 is
  // stored as "6".
  s.part<PrepostRunState>().fresh_run = true;
  line("item,text,num,2*3");
  EXPECT_EQ(p.pa_tx[3].text, "6");
}

TEST_F(PrepostItems, RefilledListsKeepTheChoice) {
  line("item,num,1,5,1");
  EXPECT_EQ(p.pa_it[3].item_index, 0);
  // item_index counts from 0, so this is the user choosing the fourth entry, "4".
  p.pa_it[3].item_index = 3;
  line("item,num,1,9,1");  // the button is lowered: the list stays as the user left it
  EXPECT_EQ(a().size(), 5u);
  EXPECT_EQ(p.pa_it[3].item_index, 3);
  line("item,reset,\"a\",\"b\"");  // replaced: the choice is out of range
  EXPECT_EQ(a(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(p.pa_it[3].item_index, -1);
  // With the button raised, add appends to the existing entries, and the plain item lines below
  // replace list B instead of keeping it.
  p.button[3].lowered = false;
  line("item,add,\"c\"");
  EXPECT_EQ(a(), (std::vector<std::string>{"a", "b", "c"}));
  // List B without list A is filled and shown, and still an error.
  line("item,2,\"x\"");
  EXPECT_FALSE(s.script.err_flag);
  p.pa_it[3].shown = false;
  line("item,2,\"y\"");
  EXPECT_EQ(last(), "Error Please set 1st. Prepost_3");
  EXPECT_TRUE(p.pb_it[3].shown);
  EXPECT_EQ(p.pb_it[3].items, (std::vector<std::string>{"y"}));
  // The draw line's check in run mode 6.
  s.script.err_flag = false;
  // Both calls see list B shown without list A; only tandoku_post differs, and the check refuses
  // that state only when it is set.
  EXPECT_TRUE(item_check(s, 1));
  s.script.tandoku_post = true;
  EXPECT_FALSE(item_check(s, 1));
  EXPECT_EQ(last(), "ERROR Please set 1st Items Before setting 2nd Items. 3");
  p.pa_it[z(3)].shown = true;
  EXPECT_TRUE(item_check(s, 1));
}

TEST(PrepostFreshRun, HidesTheFirstListAndBoxOfItsButton) {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  PrepostPanel& p = s.prepost;
  s.script.tandoku_post = true;
  s.script.macrok6 = true;
  // The button number comes from the current script's name here; slot 6 is not set in this test.
  s.script.cur_script = "/m/w/PrePost_3.kva";
  // Shows the boxes of buttons 2 and 3 again, so a later check cannot pass or fail on what an
  // earlier run hid. Button 2 is there to prove that a neighbour is untouched.
  auto show_all = [&] {
    for (int n : {2, 3}) p.pa_it[z(n)].shown = p.pa_tx[z(n)].shown = p.pb_it[z(n)].shown = true;
  };
  show_all();
  Macro_jikkou_0(s);  // a button's own run keeps what the user sees
  EXPECT_TRUE(p.pa_it[3].shown);
  EXPECT_TRUE(p.pa_tx[3].shown);
  // Only now does the run start hide list A and text box A of button 3; its list B stays.
  s.part<PrepostRunState>().fresh_run = true;
  Macro_jikkou_0(s);
  EXPECT_FALSE(p.pa_it[3].shown);
  EXPECT_FALSE(p.pa_tx[3].shown);
  EXPECT_TRUE(p.pb_it[3].shown);
  EXPECT_TRUE(p.pa_it[2].shown);
  // Not in run mode 6, or a script that names no button: nothing hidden.
  show_all();
  s.script.cur_script = "/m/w/macro.kva";
  Macro_jikkou_0(s);
  EXPECT_TRUE(p.pa_it[3].shown);
  s.script.cur_script = "/m/w/PrePost_3.kva";
  s.script.tandoku_post = false;
  Macro_jikkou_0(s);
  EXPECT_TRUE(p.pa_tx[3].shown);
}

}  // namespace
}  // namespace kv::script
