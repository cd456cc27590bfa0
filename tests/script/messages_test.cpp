#include "script/messages.h"
#include "script/memo_cells.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "main_window/main_window_state.h"
#include "script/output_plan.h"
#include "script/script_state.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::script {
namespace {
namespace fs = std::filesystem;

class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_for_run(s);
    st.read_count = 1;
  }
  platform::HeadlessUiHost ui;
  test::TempDir dir;
  Session s{ui, dir.path()};
  ScriptState& st = s.script;
};

TEST_F(MessagesTest, ErrorsAreKnownByTheirFirstFourBytes) {
  struct {
    const char* text;
    bool error;
  } cases[] = {
      {"ERROR x", true},  {"Error x", true},   {"error", true},   {"eRRo", true},
      {"エラーx", true},  {"エラ", true},      {"警告x", true},   {"Err x", false},
      {"Warning x", false}, {" エラー", false}, {" ERROR", false}, {"err", false},
      {"エ", false},     {"", false},         {"警", false},
  };
  for (const auto& c : cases) {
    reset_for_run(s);
    Write_Message(s, 3, c.text);
    EXPECT_EQ(st.err_flag, c.error) << c.text;
    EXPECT_EQ(s.app.stop_flag, c.error) << c.text;
    EXPECT_EQ(s.status.error_box_shown, c.error) << c.text;
    EXPECT_EQ(st.process_list.size(), 1) << c.text;
  }
}

TEST_F(MessagesTest, NegativeLinesListOnlyErrors) {
  Write_Message(s, -1, "note");
  EXPECT_EQ(st.msg_no, -1);
  EXPECT_EQ(st.msg_calls, 1);
  EXPECT_TRUE(st.process_list.empty());

  Write_Message(s, -7, "ERROR bad");
  EXPECT_EQ(st.msg_no, 0);
  EXPECT_EQ(st.msg_calls, 2);
  EXPECT_EQ(st.List_to_Memo[0], 7);
  EXPECT_EQ(st.last_msg_src.line, 7);
  EXPECT_EQ(memo_to_vlist(st, 7, 1), 0);
}

TEST_F(MessagesTest, AfterTheFirstErrorEveryMessageIsAnError) {
  Write_Message(s, 4, "ok");
  Write_Message(s, 2, "エラー　x");
  EXPECT_EQ(st.err_msg_no, 1);
  s.app.stop_flag = false;  // a stop flag cleared elsewhere is set again
  Write_Message(s, -1, "plain");
  EXPECT_EQ(st.msg_no, 2);
  EXPECT_EQ(st.List_to_Memo[2], 1);
  EXPECT_EQ(s.status.error_box_text, "plain");
  EXPECT_EQ(st.err_msg_no, 2);
  EXPECT_TRUE(s.app.stop_flag);
  EXPECT_TRUE(st.process_list_yellow);
  EXPECT_TRUE(s.win.emergency_menu_shown);

  reset_for_run(s);
  Write_Message(s, 1, "plain");
  EXPECT_FALSE(st.err_flag);
}

TEST_F(MessagesTest, StatusLineTakesEveryFifthLineOutsideLoops) {
  Write_Message(s, 0, "line0");
  EXPECT_EQ(s.status.status_bar3_panel1, "line0");
  Write_Message(s, 3, "line3");
  EXPECT_EQ(s.status.status_bar3_panel1, "line0");
  Write_Message(s, 5, "line5");
  EXPECT_EQ(s.status.status_bar3_panel1, "line5");
  st.loop_active[4] = true;
  Write_Message(s, 10, "line10");
  EXPECT_EQ(s.status.status_bar3_panel1, "line5");
  EXPECT_EQ(st.process_list.size(), 4);
}

TEST_F(MessagesTest, EachMessageIsLinkedToItsLineAndFile) {
  st.cur_slot = 2;
  st.read_count = 3;
  Write_Message(s, 0, "first");
  Write_Message(s, 12, "second");
  EXPECT_EQ(st.msg_no, 1);
  EXPECT_EQ(st.process_list[1], "second");
  EXPECT_EQ(st.List_to_Memo[1], 12);
  EXPECT_EQ(st.List_to_File[1].slot, 2);
  EXPECT_EQ(st.List_to_File[1].read, 3);
  EXPECT_EQ(memo_to_vlist(st, 12, 3), 1);
  EXPECT_EQ(memo_to_vlist(st, 12, 1), -1);
  EXPECT_EQ(st.last_msg_src.line, 12);
  EXPECT_EQ(st.last_msg_src.read, 3);
}

TEST_F(MessagesTest, LimitPrefixesAreAddedButDoNotMakeErrors) {
  const std::string process =
      "Error Exceed Limitation.   Number of Process must be Less than 200000 ";
  const std::string lines =
      "Error Exceed Limitation.   Number of writing message must be Less than 9000.  ";
  st.msg_no = 199998;
  Write_Message(s, 1, "a");
  EXPECT_EQ(st.process_list[0], "a");  // message 199,999
  Write_Message(s, 1, "b");
  EXPECT_EQ(st.process_list[1], process + "b");  // message 200,000
  EXPECT_EQ(st.List_to_Memo[200000], 1);
  Write_Message(s, 8999, "c");
  EXPECT_EQ(st.process_list[2], process + "c");
  Write_Message(s, 9000, "d");
  EXPECT_EQ(st.process_list[3], lines + process + "d");
  EXPECT_FALSE(st.err_flag);
  EXPECT_EQ(st.msg_no, 200002);
}

TEST_F(MessagesTest, MessagesOutsideTheTablesAreListedWithoutRecording) {
  st.msg_no = 250000;
  st.read_count = 0;  // before any file was read
  Write_Message(s, 50000, "far");
  st.read_count = 300;
  Write_Message(s, 9001, "farther");
  Write_Message(s, -2000000000, "ERROR huge");
  EXPECT_EQ(st.process_list.size(), 3);
  EXPECT_EQ(st.msg_no, 250003);
  EXPECT_EQ(st.vlist_read_used, 0);
  EXPECT_EQ(st.last_msg_src.line, 2000000000);
  EXPECT_TRUE(st.err_flag);

  // A line inside the table with read number 0 records the message lists only.
  reset_for_run(s);
  st.read_count = 0;
  Write_Message(s, 3, "early");
  EXPECT_EQ(st.List_to_Memo[0], 3);
  EXPECT_EQ(memo_to_vlist(st, 3, 0), 0);
  EXPECT_EQ(memo_to_vlist(st, 3, 1), -1);
}

TEST_F(MessagesTest, ALineOfTheRegisteredScriptLinksEveryReadOfIt) {
  st.script_slot[1] = "C:\\w\\Main.kva";
  st.Vname[1] = "c:\\w\\main.KVA";
  st.Vname[2] = "C:\\w\\inc.kva";
  st.Vname[3] = "C:\\W\\MAIN.kva";
  st.cur_script = "C:\\w\\main.kva";
  st.read_count = 3;
  Write_Message(s, 4, "x");
  EXPECT_EQ(memo_to_vlist(st, 4, 1), 0);
  EXPECT_EQ(memo_to_vlist(st, 4, 2), -1);
  EXPECT_EQ(memo_to_vlist(st, 4, 3), 0);

  // Slots 1 to 3 in turn: the highest checked switch names the slot.
  st.renzoku = true;
  st.macrok1 = st.macrok2 = true;
  st.script_slot[2] = "C:\\w\\inc.kva";
  st.cur_script = "C:\\w\\INC.kva";
  st.read_count = 2;
  Write_Message(s, 6, "y");
  EXPECT_EQ(memo_to_vlist(st, 6, 1), -1);
  EXPECT_EQ(memo_to_vlist(st, 6, 2), 1);

  // ア and ヂ differ only in a second byte that looks like a letter's case.
  st.renzoku = false;
  st.script_slot[1] = "C:\\w\\ア.kva";
  st.cur_script = "C:\\w\\ア.kva";
  st.Vname[1] = "C:\\w\\ヂ.kva";
  st.Vname[2] = "C:\\w\\ア.kva";
  st.read_count = 2;
  Write_Message(s, 8, "z");
  EXPECT_EQ(memo_to_vlist(st, 8, 1), -1);
  EXPECT_EQ(memo_to_vlist(st, 8, 2), 2);
}

TEST_F(MessagesTest, TheMainWindowHookHearsWhetherTheModelHasContent) {
  std::vector<bool> calls;
  st.on_error_shown = [&](bool has_content) { calls.push_back(has_content); };
  Write_Message(s, 1, "ok");
  Write_Message(s, 1, "ERROR a");
  s.model.elem_count = 1;
  Write_Message(s, 1, "ERROR b");
  EXPECT_EQ(calls, (std::vector<bool>{false, true}));
}

class CommandLogTest : public MessagesTest {
 protected:
  void SetUp() override {
    MessagesTest::SetUp();
    fs::create_directories(dir.path() / "kv");
    s.app.command_log_path = "C:\\kv\\LIST.txt";
    st.script_slot[1] = "C:\\kv\\m.kva";
    s.output.out_name[1] = "C:\\out\\d.inp";
  }
  fs::path log() const { return dir.path() / "kv" / "LIST.txt"; }
};

// Errors mark the list for the log; the command line saves it once at the end.
TEST_F(CommandLogTest, AnErrorMarksTheListAndClosesTheProgram) {
  Write_Message(s, 0, "開始");
  Write_Message(s, 2, "エラー　x");
  const std::string suffix = "    Script=C:\\kv\\m.kva    Output_Data=C:\\out\\d.inp";
  EXPECT_EQ(st.process_list[0], "開始" + suffix);
  EXPECT_TRUE(s.app.close_requested);

  Write_Message(s, 3, "more");
  EXPECT_FALSE(fs::exists(log()));
  ASSERT_TRUE(save_process_list(s, s.app.command_log_path));
  EXPECT_EQ(test::read_all(log()), "開始" + suffix + suffix + "\r\nエラー　x\r\nmore\r\n");
}

TEST_F(CommandLogTest, StopOrPauseKeepsTheProgramOpen) {
  s.app.keep_on_error = true;
  Write_Message(s, 2, "ERROR x");
  EXPECT_NE(st.process_list[0].find("    Output_Data="), std::string::npos);
  EXPECT_FALSE(s.app.close_requested);
}

TEST_F(MessagesTest, EachListedMessageReachesTheSinkAsItIsRecorded) {
  std::vector<std::string> seen;
  st.on_message = [&](std::string_view m) {
    seen.emplace_back(m);
    EXPECT_EQ(st.process_list[st.process_list.size() - 1], m);
  };
  st.msg_no = 199999;
  Write_Message(s, -1, "not listed");
  Write_Message(s, 1, "a");
  Write_Message(s, -4, "ERROR b");
  EXPECT_EQ(seen, (std::vector<std::string>{"Error Exceed Limitation.   Number of Process must be Less than 200000 a",
                                            "Error Exceed Limitation.   Number of Process must be Less than 200000 ERROR b"}));
}

TEST_F(CommandLogTest, NoLogWithoutAnAbsolutePath) {
  for (const char* path : {"", "LIST.txt"}) {
    reset_for_run(s);
    s.app.command_log_path = path;
    Write_Message(s, 2, "ERROR x");
    EXPECT_FALSE(s.app.close_requested) << path;
  }
  EXPECT_FALSE(fs::exists(log()));
  EXPECT_FALSE(fs::exists(dir.path() / "LIST.txt"));
}

}  // namespace
}  // namespace kv::script
