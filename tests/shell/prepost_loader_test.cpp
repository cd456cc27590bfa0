/*
 * Checks how PrePost_1 to PrePost_15 beside a main script become panel buttons, and what a press
 * of such a button then reads and writes. The fixtures write a main script and its routines to a
 * temporary folder, and set_post_button_form18_all reads their button and item lines. PrepostPress
 * goes on to run button 3, whose routine uses the e_item and e_text names to reach the lists and
 * text boxes that the load created. The remaining tests cover the provisional-run number and
 * errors that are reported in a batch run.
 */
#include "shell/prepost_loader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/editor_state.h"
#include "main_window/main_form.h"
#include "shell/prepost_panel.h"
#include "model/index.h"
#include "script/output_plan.h"
#include "script/prepost_values.h"
#include "session/session.h"
#include "support/script_run.h"
#include "support/test_support.h"

namespace kv::app {
namespace {

struct PrepostLoad : test::ScriptRun {
  explicit PrepostLoad(bool english = true) : ScriptRun(english) {}
  std::string main;
  // The main script in folder w with PrePost scripts of the given numbers.
  void folder(std::initializer_list<int> numbers, const std::string& text = "button,\"B\"\nend\n") {
    main = test::drive_file(drive.path(), "w/m.kva", test::two_hexa_script() + "end\n");
    for (int k : numbers) routine(k, text);
    s.script.script_slot[1] = main;
  }
  std::string routine(int k, const std::string& text) {
    return test::drive_file(drive.path(), "w/PrePost_" + std::to_string(k) + ".kva", text);
  }
  void load() { set_post_button_form18_all(s, main); }
  PrepostPanel& p() { return s.prepost; }
};

TEST_F(PrepostLoad, LayoutFromTheHighestNumberFound) {
  // The highest number decides, not how many files there are. The type does not simply grow with
  // it: 3 gives type 2, while 2, 5 and 7 give type 3.
  const struct {
    std::initializer_list<int> found;
    int type;
  } cases[] = {{{1, 3}, 2}, {{1, 2}, 3}, {{7}, 3}, {{11}, 4}, {{15}, 5}, {{4, 5}, 3}};
  for (const auto& c : cases) {
    // Without this, the routines of earlier rows would still be found and could raise the highest
    // number.
    std::filesystem::remove_all(drive / "w");
    folder(c.found);
    load();
    EXPECT_EQ(p().post_form_typ, c.type);
    EXPECT_TRUE(p().shown);
    EXPECT_TRUE(s.editor.macrok_enabled[6]);
    for (int k : c.found) EXPECT_EQ(p().button[z(k)].caption, "B") << k;
  }
  EXPECT_FALSE(s.script.err_flag);
  EXPECT_EQ(PrepostLoad::messages().size(), 0u);  // confirmations are silent
}

// A routine saved as UTF-8 by a Linux editor names its button as a CP932
// one does, whether or not the file begins with a byte-order mark.
TEST_F(PrepostLoad, ButtonNamesFromUtf8RoutinesWithAndWithoutAMark) {
  for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
    std::filesystem::remove_all(drive / "w");
    folder({1}, mark + "button,\"\xE8\xA7\xA3\xE6\x9E\x90\"\nend\n");  // "解析" in UTF-8
    load();
    EXPECT_EQ(p().button[1].caption, "解析") << (mark.empty() ? "without" : "with") << " a mark";
  }
}

TEST_F(PrepostLoad, SlotSixHoldsTheLowestAndOnlyTheDefinitionLinesRun) {
  folder({2, 9});
  // The button line comes ninth, too late for the loader, so button 1 falls back to the file name
  // as its caption.
  routine(1, "c1=1\nc2=1\nc3=1\nc4=1\nc5=1\nc6=1\nc7=1\nc8=1\nbutton,\"late\"\n");
  // Variables, a second button line and a fifth item line are not executed.
  routine(5, "k=1\nbutton,\"B5\"\nitem,\"a\"\nbutton,\"again\"\nitem,2,\"b\"\nitem,text,\"t\"\nitem,text2,\"u\"\nitem,text3,\"v\"\n");
  routine(6, "button,\"B6\"\nend\nitem,\"a\"\n");
  load();
  // drive_file writes the file as well as returning its name, so the present contents are read and
  // passed back to leave the routine unchanged.
  EXPECT_EQ(s.script.script_slot[6], test::drive_file(drive.path(), "w/PrePost_1.kva", test::read_all(drive / "w/PrePost_1.kva")));
  EXPECT_EQ(p().button[1].caption, "PrePost_1");
  EXPECT_EQ(p().button[5].caption, "B5");
  EXPECT_TRUE(p().pa_it[5].shown && p().pb_it[5].shown && p().pa_tx[5].shown && p().pb_tx[5].shown);
  // The four item lines before this one filled two lists and two text boxes; text3 was the fifth
  // and is ignored.
  EXPECT_FALSE(p().pc_tx[5].shown);
  EXPECT_FALSE(p().pa_it[6].shown);
  // -1e300 is what var() gives for a variable that was never set, so the line k=1 was not
  // executed.
  EXPECT_EQ(var("k"), -1e300);
  EXPECT_FALSE(s.script.err_flag);
  std::filesystem::remove(drive / "w/PrePost_1.kva");
  load();
  EXPECT_EQ(s.script.script_slot[6], test::drive_file(drive.path(), "w/PrePost_2.kva", "button,\"B\"\nend\n"));
}

TEST_F(PrepostLoad, UnusedNumbersHideThePanelButTheirLinesAreHandedOver) {
  folder({5}, "item,\"a\"\n");
  // Element 0 holds how many numbers are excluded, and the numbers themselves follow from element
  // 1.
  s.script.misiyou[0] = 1;
  s.script.misiyou[1] = 5;
  // The panel starts out shown, so that finding it hidden afterwards proves that the load did it.
  p().shown = true;
  load();
  EXPECT_FALSE(p().shown);
  // Without a button the item line is refused, so it reached the item command.
  ASSERT_EQ(PrepostLoad::messages().size(), 1u);
  EXPECT_EQ(PrepostLoad::messages()[0],
            "Error Please set Preost button. To set item without Setting PrePost Button is not acceptable. Prepost_5");
}

TEST_F(PrepostLoad, NoticeBoxShownOrMissingFile) {
  folder({3});
  // While this box is visible the routine's button line has no effect and the caption stays the
  // file name. Once it is hidden, the same file gives "B".
  place(s, Ctl::Edit11).visible = true;
  load();
  EXPECT_EQ(p().button[3].caption, "PrePost_3");
  place(s, Ctl::Edit11).visible = false;
  // A script that cannot be opened executes nothing.
  const int calls = s.script.msg_calls;
  // Cutting the five characters of "m.kva" leaves the folder with its separator, so the name
  // points to a file that does not exist there.
  EXPECT_FALSE(Read_and_set_button(s, main.substr(0, main.size() - 5) + "PrePost_9.kva"));
  EXPECT_EQ(s.script.msg_calls, calls);
  load();
  EXPECT_EQ(p().button[3].caption, "B");
}

// A press of PrePost button 3 after the panel was loaded.
struct PrepostPress : PrepostLoad {
  explicit PrepostPress(bool english = true) : PrepostLoad(english) {}
  void press(const std::string& body) {
    folder({3}, "button,\"B3\"\nitem,num,1,5,1\nitem,text,\"\"\n" + body + "end\n");
    // The main script runs first so that the routine has a model to work on. A failed assertion
    // here leaves only press(), not the test that called it.
    ASSERT_EQ(run(test::read_all(drive / "w/m.kva")), 0) << out.str();
    s.script.script_slot[1] = main;
    load();
  }
  void click() {
    // Clearing the list first means that lines found in it later come from this click.
    s.script.process_list.clear();
    PrePost_jikkou(s, 3);
  }
  bool said(const std::string& t) const { return ScriptRun::said(t); }
};

TEST_F(PrepostPress, ReadsTheUsersChoices) {
  press("a1=e_item_x1\na2=E_ITEM_X1\na3=e_item_n2\na4=e_item_n1\na5=e_text_x1\na6=e_item_x2\n"
        "a7=e_item_d2\na8=1\n");
  ASSERT_EQ(p().pa_it[3].items.size(), 5u);
  // The index counts from 0 while e_item_x1 counts entries from 1, so index 1 is read as 2. The n
  // names give the number of entries: 5 for the first list and 0 for the second, which was never
  // set up. Reading the choice of that second list is the error that ends the run, and -123456789
  // is stored for it.
  item_pick(s, 1, 3, 1);  // entry 2
  p().pa_tx[3].text = "2*3";
  click();
  EXPECT_EQ(var("a1"), 2);
  EXPECT_EQ(var("a2"), 2);
  EXPECT_EQ(var("a3"), 0);
  EXPECT_EQ(var("a4"), 5);
  EXPECT_EQ(var("a5"), 6);
  EXPECT_EQ(var("a6"), -123456789);
  EXPECT_TRUE(said("ERROR setting of items are not correct."));
  EXPECT_EQ(var("a8"), -1e300);  // the run ended at the error
  EXPECT_EQ(p().pa_tx[3].text, "2*3");
}

TEST_F(PrepostPress, WritesChooseEntriesAndFillBoxes) {
  // A written number is rounded to an entry with halves going to the even side, so 2.5 chooses 2
  // and 3.5 chooses 4. Values below 1, here 0 and -4, choose the first entry. 99 lies beyond the
  // five entries, so nothing is chosen, the position reads back as 0, and the value is reported as
  // an added item.
  press("e_item_x1=2.5\nr1=e_item_x1\ne_item_x1=3.5\nr2=e_item_x1\ne_item_x1=0\nr3=e_item_x1\n"
        "e_item_x1=-4\nr4=e_item_x1\ne_text_x1=0.1\nt1=e_text_x1\ne_item_x1=99\nr5=e_item_x1\n");
  click();
  EXPECT_FALSE(s.script.err_flag) << out.str();
  EXPECT_EQ(var("r1"), 2);
  EXPECT_EQ(var("r2"), 4);
  EXPECT_EQ(var("r3"), 1);
  EXPECT_EQ(var("r4"), 1);
  EXPECT_DOUBLE_EQ(var("t1"), 0.1);
  EXPECT_EQ(var("r5"), 0);
  EXPECT_EQ(var("e_item_x1"), 99);  // the variable keeps its own value
  EXPECT_EQ(p().pa_it[3].item_index, -1);
  EXPECT_EQ(p().pa_tx[3].text, "0.1");
  bool added = false;
  for (const auto& m : s.script.process_list) added = added || m.ends_with("   (Item has set additionally.)");
  EXPECT_TRUE(added);
}

TEST(PrepostKariset, ProvisionalRunAndSave) {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  // Outside provisional mode the result is 0, whatever the two digit fields hold.
  EXPECT_EQ(script::kari_settei(s), 0);
  s.script.kari_mode = true;
  const struct {
    const char *tens, *units;
    int v;
  } cases[] = {{"1", "1", 11}, {"0", "0", 1}, {"2", "0", 20}, {"", "", 1}, {"x", "5", 1}, {"3", "y", 31}};
  // The result is tens times ten plus units, but at least 1, so 0 and 0 give 1. Unreadable units
  // count as 1, which makes "3" and "y" 31, while unreadable tens give 1 whatever the units are.
  for (const auto& c : cases) {
    s.script.quit_1kt = c.tens;
    s.script.quit_2kt = c.units;
    EXPECT_EQ(script::kari_settei(s), c.v) << c.tens << "," << c.units;
  }
  s.output.save_flag[0] = true;
  // The save flag takes precedence over the digits, which would still give 31 here.
  EXPECT_EQ(script::kari_settei(s), -1000);
}

struct PrepostBatch : PrepostLoad {
  PrepostBatch() : PrepostLoad(false) {}
};

TEST_F(PrepostBatch, LoaderErrorsAfterTheRunEndItWithStatusOne) {
  // The second list value, b, has no quotes and is not a number, so the load refuses the item
  // line. The main script itself ends normally, yet the status becomes 1 and the confirmation for
  // the button is not given.
  test::write_all(drive / "PrePost_4.kva", "ボタン名,\"B4\"\nアイテム,1,\"a\",b\nend\n");
  EXPECT_EQ(run(test::two_hexa_script() + "end\n"), 1);
  EXPECT_TRUE(said("エラー　入力3番目に、ダブルクォテーション『\"』で囲って、数値か文字列を設定願います k1=2 Prepost_4"));
  EXPECT_FALSE(said("ボタンを設定しました Prepost_4"));
}

TEST_F(PrepostBatch, ItemValueOutsideAPrePostScript) {
  // The item names have a meaning only inside a PrePost routine, because the button number comes
  // from the script's name. Elsewhere the read fails and stores -123456789 in the variable.
  EXPECT_EQ(run("k=e_item_x1\nend\n"), 1);
  EXPECT_TRUE(said("エラー　スクリプトファイル名、Prepost_1 ～　Prepost_15　でなくてはなりません。　　現在のスクリプト名=m"));
  EXPECT_EQ(var("k"), -123456789);
}

}  // namespace
}  // namespace kv::app
