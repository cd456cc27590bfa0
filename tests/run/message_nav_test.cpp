/*
 * The tests click on entries of the message list and check that the script line behind each
 * message comes up. The fixture runs a main script with one include, so that the list holds
 * messages from two files and three reads. For every message the run recorded a slot, a read
 * number and a line. A click turns these into a file, loads it if another one is shown, and then
 * moves the line selection.
 */
#include "run/message_nav.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "main_window/main_window_state.h"
#include "model/model_store.h"
#include "shell/batch.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::script {
namespace {
namespace fs = std::filesystem;

// Runs C:\w\main.kva, which includes parts.kva, in batch mode.
struct MessageNav : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};

  MessageNav() {
    s.app.eng_mode = true;
    EXPECT_TRUE(kv::test::small_store(s, 2500, 7500, 5));
    fs::create_directories(drive / "w");
    test::write_all(drive / "w/parts.kva", "pa=1\r\npb=2\r\nend\r\n");
    test::write_all(drive / "w/main.kva", "ma=1\r\nファイル入力,parts\r\nmc=3\r\nend\r\n");
    std::ostringstream out, err;
    // The files must exist before this run, and the messages it leaves are the input of the tests.
    EXPECT_EQ(app::run_batch(s, {"C:\\w\\main.kva"}, drive.path(), out, err), 0) << out.str();
    // A click selects an entry within this count, so it has to be large enough for both files.
    s.script.list_file_count = 6;
  }
  // Index of the first message holding text.
  int message(std::string_view text) const {
    const auto& l = s.script.process_list;
    for (int k = 0; k < l.size(); ++k)
      if (l[k].find(text) != std::string::npos) return k;
    // ASSERT cannot be used in a function that returns a value. The -1 returned here is an index
    // that list_click_i refuses.
    ADD_FAILURE() << "no message with " << text;
    return -1;
  }
};

TEST_F(MessageNav, AMessageOfAnIncludedFileLeadsToThatFileAndLine) {
  ScriptState& st = s.script;
  ASSERT_EQ(st.cur_script, "C:\\w\\main.kva");
  std::vector<int> shown;
  st.show_memo_line = [&](int m) { shown.push_back(m); };

  const int m = message(" pb ");
  MessageOrigin o;
  ASSERT_TRUE(message_origin(st, m, o));
  EXPECT_EQ(o.slot, 1);
  EXPECT_EQ(o.read, 2);
  EXPECT_EQ(o.line, 1);
  EXPECT_EQ(o.file, "C:\\w\\parts.kva");

  ASSERT_TRUE(ListBox_ProcessClick(s, m));
  EXPECT_EQ(st.cur_script, "C:\\w\\parts.kva");
  ASSERT_GE(st.memo_macro.size(), 2u);
  EXPECT_EQ(st.memo_macro[1], "pb=2");
  EXPECT_EQ(st.list_file_index, 0);
  // The list selections count from 0, so slot 1 becomes 0 and read 2 becomes 1, while jjfile keeps
  // the read number 2.
  EXPECT_EQ(st.list_shori_file_index, 1);
  EXPECT_EQ(st.jjfile, 2);
  EXPECT_EQ(st.edit_num_line, 1);
  EXPECT_EQ(shown, std::vector<int>{1});

  // Back to the main script, read after the return.
  ASSERT_TRUE(list_click_i(s, message(" mc ")));
  EXPECT_EQ(st.cur_script, "C:\\w\\main.kva");
  EXPECT_EQ(st.memo_macro[2], "mc=3");
  // mc=3 ran after the include returned, so it belongs to read 3 and not to read 1 of the same
  // file.
  EXPECT_EQ(st.jjfile, 3);
  EXPECT_EQ(st.list_shori_file_index, 2);
  EXPECT_EQ(st.edit_num_line, 2);
}

TEST_F(MessageNav, AMessageOfTheFileShownOnlyMovesTheLine) {
  ScriptState& st = s.script;
  const int loads = st.load_count;
  st.jjfile = 0;
  ASSERT_TRUE(list_click_i(s, message(" mc ")));
  EXPECT_EQ(st.load_count, loads);
  // Since no file is loaded, the file selection is left alone as well, and jjfile keeps the 0 set
  // above.
  EXPECT_EQ(st.jjfile, 0);
  EXPECT_EQ(st.edit_num_line, 2);

  // ASCII case aside, the same file.
  st.cur_script = "c:\\W\\PARTS.KVA";
  ASSERT_TRUE(list_click_i(s, message(" pb ")));
  EXPECT_EQ(st.load_count, loads);
  EXPECT_EQ(st.edit_num_line, 1);
}

TEST_F(MessageNav, NothingHappensForShortEntriesBadIndexesOrDuringARun) {
  ScriptState& st = s.script;
  const int target = message(" pb ");
  // The value -1 is no valid line, so it shows at the end that no refused click moved the
  // selection.
  st.edit_num_line = -1;
  // The busy flag and a visible stop button each block the click on their own, so they are tested
  // one at a time.
  st.busy = true;
  EXPECT_FALSE(ListBox_ProcessClick(s, target));
  st.busy = false;
  s.status.stop_button_shown = true;
  EXPECT_FALSE(ListBox_ProcessClick(s, target));
  s.status.stop_button_shown = false;

  st.process_list.push_back("x");
  EXPECT_FALSE(list_click_i(s, st.process_list.size() - 1));
  // This entry is a single character but several bytes long, and it is still too short to be
  // followed.
  st.process_list.push_back("表");
  EXPECT_FALSE(list_click_i(s, st.process_list.size() - 1));
  EXPECT_FALSE(list_click_i(s, -1));
  EXPECT_FALSE(list_click_i(s, st.process_list.size()));
  EXPECT_EQ(st.edit_num_line, -1);
  EXPECT_EQ(st.cur_script, "C:\\w\\main.kva");
}

TEST_F(MessageNav, SelectionsStayInsideTheLists) {
  ScriptState& st = s.script;
  st.list_file_count = 1;
  const int m = message(" pb ");
  // Slot 3 lies beyond a list of one entry, so the selection is held at index 0.
  st.List_to_File[static_cast<std::size_t>(m)].slot = 3;
  ASSERT_TRUE(list_click_i(s, m));
  EXPECT_EQ(st.list_file_index, 0);  // the last entry

  // A read with no known file keeps the memo.
  st.List_to_File[static_cast<std::size_t>(m)].read = 150;
  st.cur_script = "C:\\w\\main.kva";
  ASSERT_TRUE(list_click_i(s, m));
  EXPECT_EQ(st.cur_script, "C:\\w\\main.kva");
  // A read number far beyond the 3 reads made is handled the same way: the click succeeds and the
  // script shown stays.
  st.List_to_File[static_cast<std::size_t>(m)].read = 999;
  ASSERT_TRUE(list_click_i(s, m));
  EXPECT_EQ(st.cur_script, "C:\\w\\main.kva");
}

}  // namespace
}  // namespace kv::script
