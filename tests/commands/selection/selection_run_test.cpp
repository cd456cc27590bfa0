// Selection lines through whole script runs: dispatch, the built-in values
// that search nodes, and the result choice outside post-processing.
#include <gtest/gtest.h>

#include "commands/selection/selection_state.h"
#include "support/script_run.h"

namespace kv::commands {
namespace {

// Counts the rows flagged in column 2 of node_flag, the column the script's selection lines write.
// Rows start at 1.
struct SelectionRun : kv::test::ScriptRun {
  SelectionRun() : ScriptRun(false) {}
  int selected_count() const {
    int c = 0;
    for (int r = 1; r <= s.model.node_count; ++r) c += s.model.node_flag[static_cast<std::size_t>(r)][2];
    return c;
  }
};

TEST_F(SelectionRun, SelectionsAndSearchesOfAScript) {
  // Planted before the run: the refused post search must leave it alone, which the last check
  // reads back.
  s.model.plot_value[3] = 7.5;
  // Nodes 1 to 10 lie along x from 0 to 9, so node 6 at x = 5 is the closest to 5.2. The refused
  // nodesel line still lets the run return 0.
  EXPECT_EQ(run("節点,1,0,0,0,10,9,0,0\n"
                "許容値,0.005\n"
                "節点選択,ｎ,n,2,4\n"
                "変数,a,near,5.2,0,0\n"
                "変数,b,ndis,5,1,10\n"
                "nodesel,post,ux\n"
                "end\n"),
            0)
      << err.str();
  EXPECT_EQ(selected_count(), 3);
  EXPECT_DOUBLE_EQ(s.sel.sel_tol, 0.005);
  EXPECT_EQ(var("a"), 6);
  EXPECT_EQ(var("b"), 6);
  bool labelled = false;  // the nearest node carries the variable's name
  for (int k = 1; k <= s.model.node_label_count; ++k)
    labelled |= s.model.node_label[static_cast<std::size_t>(k)].node == 6 && s.model.node_label[static_cast<std::size_t>(k)].text == "a";
  EXPECT_TRUE(labelled);
  EXPECT_TRUE(said("ポスト工程でありませんので、処理実行されません  "));
  EXPECT_DOUBLE_EQ(s.model.plot_value[3], 7.5);
}

TEST_F(SelectionRun, ASecondToleranceStopsTheRun) {
  // The node line stands after the offending one, so a node count of 0 shows that the run ended
  // there.
  EXPECT_EQ(run("許容値,0.005\n選択許容値,0.005\n節点,1,0,0,0\nend\n"), 1);
  EXPECT_TRUE(said("エラー　　選択許容値は、一度しか設定できません。　　（二度設定を行う場合、許容値の次に、2を入力願います）"));
  EXPECT_EQ(s.model.node_count, 0);
}

}  // namespace
}  // namespace kv::commands
