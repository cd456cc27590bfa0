/*
 * Runs small scripts that store node and element selections as named sets, choose from them again
 * and delete their members. Each script first builds the model from model_lines, then selects,
 * then uses the set commands. The tests check the value run returns (0 for a finished script, 1
 * for one ended by an error), the messages in the process list, and the state left in s.sets,
 * s.sel and the set panel.
 */
#include "selection/set_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/selection/selection_state.h"
#include "common/view_panel_state.h"
#include "selection/bar_state.h"
#include "model/set_store.h"
#include "support/script_run.h"

namespace kv::selection {
namespace {

// Nodes 1..10 (and 1001..1005) on the x axis, bars 1-2, 2-3, 3-4.
std::string model_lines(bool far_nodes = false) {
  std::string t;
  for (int n = 1; n <= 10; ++n) t += "節点," + std::to_string(n) + "," + std::to_string(n) + ",0,0\n";
  // The far numbers are 1..5 plus 1000, so a shift of 1000 finds a target for only five of the ten
  // wall members.
  if (far_nodes)
    for (int n = 1001; n <= 1005; ++n) t += "節点," + std::to_string(n) + "," + std::to_string(n) + ",1,0\n";
  return t + "要素,1,2\n要素,2,3\n要素,3,4\n";
}

// Selects nodes 1..10 and stores them as "wall". The trailing 1 marks the set, which the report
// shows as J=1.
const std::string kWall = "節点選択,ｎ,n,1,10\n節点選択,set_to,wall,1\n";

// Passing false gives the Japanese messages that these tests compare; EnglishSets below keeps the
// default.
struct Sets : test::ScriptRun {
  Sets() : ScriptRun(false) {}
  // Node numbers whose script flag is set.
  std::vector<int> chosen_nodes() const {
    std::vector<int> v;
    for (int r = 1; r <= s.model.node_count; ++r)
      if (s.model.node_flag[static_cast<std::size_t>(r)][2]) v.push_back(s.model.node_num[static_cast<std::size_t>(r)]);
    return v;
  }
  bool said_part(const std::string& part) const {
    for (const auto& m : s.script.process_list)
      if (m.find(part) != std::string::npos) return true;
    return false;
  }
};

// Both ends are included; a greater than b gives an empty list.
std::vector<int> span(int a, int b) {
  std::vector<int> v;
  for (int n = a; n <= b; ++n) v.push_back(n);
  return v;
}

// The panel's names and those of filter row 6 must stay the same list, or the two places would
// offer different sets.
TEST_F(Sets, StoringAMarkedNodeSetReportsItsNumberAndCount) {
  ASSERT_EQ(run(model_lines() + kWall + "end\n"), 0) << err.str();
  EXPECT_TRUE(said("節点セットを設定しました　セット名=wall　セット数=1  選択節点数=10  ポストで参照可能に設定 J=1"));
  EXPECT_EQ(s.sets.set_count, 1);
  EXPECT_EQ(s.sets.members(1, 1, 20), span(1, 10));
  EXPECT_EQ(s.sel.set_max[0], 10);
  EXPECT_EQ(s.bar.set_panel.items, (std::vector<std::string>{"wall"}));
  EXPECT_EQ(s.sel.filter_rows.row[6].set_items, s.bar.set_panel.items);
}

// One digit per marked set in order of storing, 1 for nodes and 2 for elements: wall, beam, two
// give "121". The set "plain" has no mark and adds no digit.
TEST_F(Sets, MarkedSetsGiveTheKindsText) {
  ASSERT_EQ(run(model_lines() + kWall + "節点選択,set_to,plain\n要素選択,n,e,1,1\n要素選択,set_to,beam,1\n"
                    "節点選択,ｎ,n,2,2\n節点選択,set_to,two,1\nend\n"),
            0)
      << err.str();
  EXPECT_EQ(model::NEset_to_12NE(s.sets), "121");
}

// Of ten members, 3 takes the first three, -3 the last three, and all-3 leaves out the last three,
// so 10 - 3 = 7 remain. An empty option means the whole set.
TEST_F(Sets, ChoosingFromASet) {
  const struct {
    const char* option;
    std::vector<int> nodes;
  } cases[] = {{"3", span(1, 3)}, {"-3", span(8, 10)}, {"all-3", span(1, 7)}, {"", span(1, 10)}, {"all", span(1, 10)}};
  for (const auto& c : cases) {
    ASSERT_EQ(run(model_lines() + kWall + "節点選択,set_from,wall," + c.option + "\nend\n"), 0) << c.option << err.str();
    EXPECT_EQ(chosen_nodes(), c.nodes) << c.option;
  }
}

// Asking for too many is refused rather than cut to ten, in each of the three counting forms.
TEST_F(Sets, ChoosingMoreThanTheMembersIsAnError) {
  for (const char* option : {"11", "all-12", "-11"}) {
    EXPECT_EQ(run(model_lines() + kWall + "節点選択,set_from,wall," + option + "\nend\n"), 1) << option;
    EXPECT_TRUE(said("エラー　指定値が、選択数10　を超過です")) << option;
  }
}

// Members 1..10 shifted by 1000 aim at 1001..1010, of which five exist. Targets that do not exist,
// even negative ones such as 1 - 1000, are passed over, and the run still ends with 0.
TEST_F(Sets, ShiftChoosesTheNodesThatExistAndSkipsTheRest) {
  ASSERT_EQ(run(model_lines(true) + kWall + "節点選択,set_from,wall,shift,1000\nend\n"), 0) << err.str();
  EXPECT_EQ(chosen_nodes(), span(1001, 1005));
  EXPECT_TRUE(said_part("選択数=5"));
  EXPECT_EQ(s.sel.sel_range.repeat_inc, 1000);
  ASSERT_EQ(run(model_lines(true) + kWall + "節点選択,set_from,wall,shift,5000000\nend\n"), 0) << err.str();
  EXPECT_TRUE(chosen_nodes().empty());
  EXPECT_TRUE(said_part("選択数=0"));
  ASSERT_EQ(run(model_lines(true) + kWall + "節点選択,set_from,wall,shift,-1000\nend\n"), 0) << err.str();
  EXPECT_TRUE(chosen_nodes().empty());
}

// The repeat count includes the unshifted member: 3 with a step of 1000 gives 1, 1001 and 2001. A
// shift without a count, as in the test above, chooses only the shifted nodes.
TEST_F(Sets, RepeatedShiftChoosesTheMembersAndTheirCopies) {
  ASSERT_EQ(run(model_lines(true) + "節点,2001,0,2,0\n節点選択,ｎ,n,1,1\n節点選択,set_to,one\n"
                                    "節点選択,set_from,one,,shift,1000,3\nend\n"),
            0)
      << err.str();
  EXPECT_EQ(chosen_nodes(), (std::vector<int>{1, 1001, 2001}));
  EXPECT_TRUE(said_part("繰返数=3"));
  EXPECT_EQ(s.sel.sel_range.repeat_count, 3);
}

// A missing set ends the run unless "skip" is given. A set of the wrong kind ends it too, but a
// rename in the same command has already taken effect in both the store and the panel.
TEST_F(Sets, MissingSetsWrongKindsAndRenames) {
  EXPECT_EQ(run(model_lines() + kWall + "節点選択,set_from,none,skip\nend\n"), 0);
  EXPECT_TRUE(said("Skip select node or element Group none. (not Defined)   Number of Selected Nodes=0."));
  EXPECT_EQ(run(model_lines() + kWall + "節点選択,set_from,none\nend\n"), 1);
  EXPECT_EQ(run(model_lines() + kWall + "要素選択,set_from,wall\nend\n"), 1);
  EXPECT_TRUE(said("エラー　節点セットが、設定されている可能性があります"));
  // The rename stays although the kind check then fails.
  EXPECT_EQ(run(model_lines() + kWall + "要素選択,set_from,wall,rename,outer\nend\n"), 1);
  EXPECT_EQ(s.sets.find("outer"), 1);
  EXPECT_EQ(s.bar.set_panel.items, (std::vector<std::string>{"outer"}));
}

// Names match regardless of case. Storing "WALL" replaces the members and the spelling of set 1,
// while the message still gives the old name.
TEST_F(Sets, RestoringAKnownNameKeepsItsNumber) {
  ASSERT_EQ(run(model_lines() + kWall + "節点選択,ｎ,n,2,3\n節点選択,set_to,WALL\nend\n"), 0) << err.str();
  EXPECT_EQ(s.sets.set_count, 1);
  EXPECT_EQ(s.sets.name(1), "WALL");
  EXPECT_EQ(s.sets.members(1, 1, 20), span(2, 3));
  EXPECT_TRUE(said_part("【 再設定 】wall"));
}

TEST_F(Sets, TemporarySetsLeaveSetMaxAlone) {
  ASSERT_EQ(run(model_lines() + "節点選択,ｎ,n,1,10\n節点選択,set_to,Temp1\nend\n"), 0) << err.str();
  EXPECT_TRUE(said_part("  Temporary"));
  EXPECT_EQ(s.sel.set_max[0], 0);
}

// The set is stored before the error ends the run, so the name is found afterwards.
TEST_F(Sets, NothingChosenStoresAnEmptySetAndEndsTheRun) {
  EXPECT_EQ(run(model_lines() + "節点選択,set_to,empty\nend\n"), 1);
  EXPECT_TRUE(said("エラー　選択節点がありません"));
  EXPECT_EQ(s.sets.find("empty"), 1);
}

// With five sets in place, storing s3 again needs no new slot and passes, while s6 would be the
// sixth.
TEST_F(Sets, AFullStoreRefusesANewNameOnly) {
  std::string t = model_lines() + "節点選択,ｎ,n,1,10\n";
  for (int k = 1; k <= 5; ++k) t += "節点選択,set_to,s" + std::to_string(k) + "\n";
  EXPECT_EQ(run(t + "節点選択,set_to,s3\nend\n"), 0) << err.str();
  EXPECT_EQ(run(t + "節点選択,set_to,s6\nend\n"), 1);
  EXPECT_TRUE(said("エラー、要素・節点セット　は、利用制限回数の上限があります。上限=5"));
}

// Deleting element 2 of 1..3 leaves two members, which read back as 1 and 2. The 3 as third input
// makes the loss an error for "wall", but not for a name starting with TEMP.
TEST_F(Sets, DeletingAProtectedElementIsAnErrorUnlessTheSetIsTemporary) {
  const std::string chosen = "要素選択,n,e,1,3\n";
  EXPECT_EQ(run(model_lines() + chosen + "要素選択,set_to,wall\n要素選択,n,e,2,2\n要素削除,sall,,3\nend\n"), 1);
  EXPECT_TRUE(said_part("エラー  wall要素セットで指定された要素が削除対象です。"));
  EXPECT_EQ(s.sets.members(1, 1, 10), (std::vector<int>{1, 2}));  // the set follows the deletion
  EXPECT_EQ(run(model_lines() + chosen + "要素選択,set_to,TEMP_a\n要素選択,n,e,2,2\n要素削除,sall,,3\nend\n"), 0)
      << err.str();
}

// Node 10 belongs to no bar, so its deletion is not held up by an element.
TEST_F(Sets, DeletingANodeWithoutSetsSaysSo) {
  ASSERT_EQ(run(model_lines() + "節点選択,ｎ,n,10,10\n節点削除,sall\nend\n"), 0) << err.str();
  EXPECT_TRUE(said_part("節点・要素セット 設定は、ありません"));
}

TEST_F(Sets, TheAllFormWorksOnlyInTheRoutineRun) {
  EXPECT_EQ(run(model_lines() + "節点選択,ｎ,n,1,10\n節点選択,set_to,all\nend\n"), 1);
  EXPECT_TRUE(said_part("モデル作成では利用できません"));
}

// A box takes twelve rows, one per edge, so the chosen nodes' box fills rows 13..24. Its x range
// must be that of nodes 2..4.
TEST_F(Sets, TheFrameFormBoxesTheChosenNodes) {
  ASSERT_EQ(run(model_lines() + "節点選択,ｎ,n,2,4\n節点選択,set_to,frame\nend\n"), 0) << err.str();
  EXPECT_TRUE(said("選択節点を　描画フレームに設定しました 0"));
  const auto& g = s.view_panel.geo;
  // Rows 1..12 stay for the whole model's frame; the chosen nodes' box follows.
  ASSERT_EQ(g.frame_lines, 24);
  double lo = 1e9, hi = -1e9;
  for (int l = 13; l <= 24; ++l)
    for (const auto& e : g.frame_tab[static_cast<std::size_t>(l)]) lo = std::min(lo, e[0]), hi = std::max(hi, e[0]);
  EXPECT_EQ(lo, 2.0);
  EXPECT_EQ(hi, 4.0);
  // Cancelling turns frame_lines negative instead of clearing the table.
  ASSERT_EQ(run(model_lines() + "節点選択,ｎ,n,2,4\n節点選択,set_to,frame,-1\n節点選択,set_to,frame,cancel\nend\n"), 0);
  EXPECT_LT(s.view_panel.geo.frame_lines, 0);  // kept, hidden
}

struct EnglishSets : test::ScriptRun {};

TEST_F(EnglishSets, TheElementUpkeepErrorNamesElementSets) {
  EXPECT_EQ(run(model_lines() + "要素選択,n,e,1,3\n要素選択,set_to,wall\n要素選択,n,e,2,2\n要素削除,sall,,3\nend\n"), 1);
  EXPECT_TRUE(said("ERROR  wall Element Delete of element set is not adomitted. Please set 2 at 3rd input."));
}

}  // namespace
}  // namespace kv::selection
