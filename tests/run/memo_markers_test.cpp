/*
 * The tests cover marker statements, which look for a text in a loaded memo buffer, and the memo
 * output statement, which writes that buffer piece by piece between the markers. A buffer is
 * loaded first, then markers are set, then outputs walk through the segments. Lines go through the
 * tokenizer straight to the statement handlers, without a script run. The mejirusi table carries
 * the state between calls: row 0 counts markers and outputs, and row k keeps the line index found
 * by marker k.
 */
#include "run/memo_markers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_window/main_window_state.h"
#include "script/output_plan.h"
#include "script/tokenizer.h"
#include "session/session.h"

namespace kv::script {
namespace {

struct MemoMarkers : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};

  MemoMarkers() { s.app.eng_mode = true; }
  // Filling display is not enough. memo_buffer_loaded also declares the buffer complete and
  // restarts the marker count, and without it both statements report an error.
  void load(std::vector<std::string> lines, bool star = false) {
    s.script.display = std::move(lines);
    memo_buffer_loaded(s, star);
  }
  void marker(std::string_view line) {
    Define_buf2x(s, 1, line);
    set_mejirusi(s, 1);
  }
  void memo_output() {
    Define_buf2x(s, 1, "出力,\"memo\"");
    Set_ShutuRyoku_memo(s, 1);
  }
  int found(int k) const { return s.script.mejirusi[static_cast<std::size_t>(k)][2]; }
  int markers() const { return s.script.mejirusi[0][0]; }
  std::string last() const {
    const auto& l = s.script.process_list;
    return l.empty() ? "" : l[l.size() - 1];
  }
  bool listed(std::string_view text) const {
    for (const auto& m : s.script.process_list)
      if (m == text) return true;
    return false;
  }
};

TEST_F(MemoMarkers, SameTextFindsSuccessiveLinesAndTheEleventhIsRefused) {
  std::vector<std::string> buffer;
  for (int k = 0; k < 12; ++k) buffer.push_back("*STEP " + std::to_string(k));
  load(buffer);
  // A repeated text is searched from behind the previous hit, so marker k lands on index k-1. The
  // limit of 80 lets "*step" match the longer "*STEP 0".
  for (int k = 1; k <= 10; ++k) {
    marker("目印,\"*step\",,80");
    EXPECT_EQ(found(k), k - 1);
  }
  // Messages count lines from 1, so index 9 appears as 10. The type is 1 because the statement
  // gave none.
  EXPECT_EQ(last(), "*step has found at memo data line=10  Typ=1   1=write after Line   2=write before Line  3=Replace    (10)");
  EXPECT_FALSE(s.script.err_flag);

  marker("目印,\"*step\",,80");
  EXPECT_EQ(last(), "ERROR Exceed Limitation.");
  EXPECT_TRUE(s.script.err_flag);
  // The refused eleventh marker changes neither the count nor the last entry.
  EXPECT_EQ(markers(), 10);
  EXPECT_EQ(found(10), 9);

  // A new buffer load starts the count again.
  s.script.err_flag = false;
  load(buffer);
  marker("目印,\"*step\",,80");
  EXPECT_EQ(markers(), 1);
  EXPECT_EQ(found(1), 0);
}

TEST_F(MemoMarkers, MatchingRules) {
  // "*ステップ" has 5 characters but more bytes, so a limit of 5 accepts it and 4 does not. "*STEP,
  // NLGEOM" has 13 characters, so a limit of 6 passes over it and finds "*Step" at index 2.
  struct {
    const char* line;
    int found;
  } cases[] = {
      {"目印,\"*step\"", 2},            // limit 0: only an equal line, ASCII case ignored
      {"目印,\"*step\",,80", 1},        // a line that begins with the text
      {"目印,\"*step\",,6", 2},         // the longer line is skipped
      {"目印,\"*ステップ\",,5", 4},     // lengths count characters, not bytes
      {"目印,\"*ステップ\",,4", -1},
      {"目印,\"a\",\"*Step\"", 2},      // item 2 wins when both are quoted
      {"目印,\"*ste\"", -1},            // four bytes are too short
  };
  for (const auto& c : cases) {
    // Reloading restarts the count, so the result of every case is found in row 1.
    load({"*HEADING", "*STEP, NLGEOM", "*Step", "*END STEP", "*ステップ"});
    s.script.err_flag = false;
    marker(c.line);
    EXPECT_EQ(found(1), c.found) << c.line;
  }
  EXPECT_TRUE(listed("Error too short string. Num. of character less than 4 *ste is not accceptable."));
}

TEST_F(MemoMarkers, NotFoundIsAnError) {
  load({"*HEADING", "*NODE", "*ELEMENT"});
  marker("目印,\"*nothing\",,80,3");
  EXPECT_EQ(found(1), -1);
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_TRUE(listed("Error *nothing does not found at memo data line from 0 to 4"));
  // The summary message is added even after a failed search. Its line number is the index plus
  // one, so -1 is shown as 0.
  EXPECT_EQ(last(), "*nothing has found at memo data line=0  Typ=3   1=write after Line   2=write before Line  3=Replace    (1)");
}

TEST_F(MemoMarkers, WithoutABufferBothStatementsStopTheRun) {
  // The lines are put in place without the load call. The search still works on them and finds
  // index 1, but the error flag is set.
  s.script.display = {"*HEADING", "*STEP"};
  marker("目印,\"*step\"");
  EXPECT_TRUE(listed("Error reading data has not completed."));
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(markers(), 1);  // still recorded
  EXPECT_EQ(found(1), 1);

  // This session does not set eng_mode, yet the message expected is the same English text.
  Session fresh{ui, "/tmp"};
  Define_buf2x(fresh, 1, "出力,\"memo\"");
  Set_ShutuRyoku_memo(fresh, 1);
  EXPECT_EQ(fresh.script.process_list[0], "Error reading data has not completed.");
  EXPECT_TRUE(fresh.script.err_flag);
}

TEST_F(MemoMarkers, MemoOutputsWalkTheSegments) {
  std::vector<int> codes;
  // Entry and code are packed into one number, so 430 means code 30 for entry 4, the last entry of
  // the output plan.
  s.script.set_out_plan_code = [&](Session&, int entry, int code) { codes.push_back(entry * 100 + code); };
  load({"l1", "l2", "*MARK1", "l4", "l5", "*MARK2", "l7", "l8"}, true);
  EXPECT_EQ(s.win.display_save_caption, "**");
  marker("目印,\"*mark1\"");
  marker("目印,\"*mark2\",,,2");
  ASSERT_FALSE(s.script.err_flag) << last();

  s.output.out_plan_count = 4;
  memo_output();
  EXPECT_EQ(last(), "Write memo buffa to the OutPut File.   Typ=1  (1)   Writing Lines are 1 to 3");
  memo_output();
  EXPECT_EQ(last(), "Write memo buffa to the OutPut File.   Typ=2  (2)   Writing Lines are 4 to 5");
  memo_output();  // the rest of the buffer, after the marker line written first
  EXPECT_EQ(last(), "Write memo buffa to the OutPut File.   Typ=2  (3)   Writing Lines are 6   and 7 to 8");
  EXPECT_EQ(s.script.mejirusi[0][1], 3);
  EXPECT_EQ(codes, (std::vector<int>{430, 430, 430}));
  EXPECT_FALSE(s.script.err_flag);
}

TEST_F(MemoMarkers, TenMarkersGiveElevenSegmentsAndNoMore) {
  std::vector<std::string> buffer;
  for (int k = 0; k < 20; ++k) buffer.push_back("*PART " + std::to_string(k));
  load(buffer);
  // No limit is given, so only equal lines match, and "*part 1" cannot stop at "*PART 10".
  for (int k = 1; k <= 10; ++k) marker("目印,\"*part " + std::to_string(k) + "\"");
  // Ten outputs end at a marker and the eleventh takes what follows the last one.
  for (int b = 1; b <= 11; ++b) memo_output();
  EXPECT_EQ(last(), "Write memo buffa to the OutPut File.   Typ=1  (11)   Writing Lines are 12 to 21");
  EXPECT_FALSE(s.script.err_flag);
  memo_output();
  EXPECT_EQ(last(), "ERROR Exceed Limitation.");
  // The refused twelfth output does not advance the count.
  EXPECT_EQ(s.script.mejirusi[0][1], 11);
}

}  // namespace
}  // namespace kv::script
