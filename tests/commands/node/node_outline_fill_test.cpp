/*
 * Checks two commands that create nodes by interpolation. The first takes each selected node's
 * number, adds two offsets to get the end nodes and fills evenly numbered nodes between them. The
 * second runs from one node to another and lays a new, evenly spaced row over that stretch,
 * including both ends. Besides positions and numbers, the tests separate errors that set err_flag
 * from messages that let the script go on.
 */
#include "commands/node/node_outline_fill.h"

#include "commands/node/node_fixture.h"
#include "script/lookup.h"

namespace kv::commands::test {
namespace {

struct SallFill : NodeFixture {
  void fill(const std::string& items) { line("節点補間," + items, set_node_fill_sall); }
  // Nodes n = first..first+3 at (x, n mod 100, 0), selected or not.
  void four(int first, double x, bool selected) {
    // y is the number modulo 100, so a node and its partner 100 higher share y, and a wrong
    // pairing would show up in the filled nodes.
    for (int n = first; n < first + 4; ++n) put(n, x, n % 100, 0, selected);
  }
};

TEST_F(SallFill, EachSelectedNodeIsFilledTowardsItsCounterpart) {
  four(1, 0, true);
  four(101, 10, false);
  // Four fills make five steps, so numbers rise by 100 / 5 = 20 and x by 2: node 1 yields 21, 41,
  // 61 and 81.
  fill("sall,sall+100,4");
  ASSERT_FALSE(s.script.err_flag) << last();
  for (int n = 1; n <= 4; ++n) {
    for (int k = 1; k <= 4; ++k) {
      const auto p = at(n + 20 * k);
      EXPECT_NEAR(p[0], 2.0 * k, 1e-12) << n << " " << k;
      EXPECT_NEAR(p[1], n, 1e-12) << n << " " << k;
    }
  }
  EXPECT_EQ(s.model.node_count, 24);
  EXPECT_EQ(last(), "Generate nodes by filling.  Num. of selected nodes=4　Num. of generated Nodes =16 Add=20 Global");
}

TEST_F(SallFill, OffsetsOnBothEndsAndDownwards) {
  four(1, 0, true);
  four(11, 1, false);
  four(111, 11, false);
  // The selected nodes only supply n; the ends are 11 and 111 for n = 1. x therefore starts at 1,
  // not at the selected node's 0, and node 31 lies at 3.
  fill("sall+10,sall+110,4");  // from n + 10 to n + 110 in steps of 20
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_NEAR(at(31)[0], 3, 1e-12);
  EXPECT_NEAR(at(31)[1], 11, 1e-12);
  EXPECT_NEAR(at(91)[0], 9, 1e-12);
  // Filling stops before the far end, so no node appears one step beyond it.
  EXPECT_EQ(model::node_row(s.model, 111 + 20), 0);
}

TEST_F(SallFill, NegativeOffsetAndTheDefaultCount) {
  put(101, 10, 0, 0, true);
  put(1, 0, 0, 0);
  // The count is 3, so the span of -100 is split into four steps.
  fill("sall,sall-100,3");  // step -25
  EXPECT_EQ(at(76)[0], 7.5);
  EXPECT_EQ(at(51)[0], 5);
  EXPECT_EQ(at(26)[0], 2.5);
  put(200, 0, 0, 0, true);
  put(205, 5, 0, 0);
  // Row 1 is node 101, which must leave the selection: the next fill would look for its partner
  // 106, which does not exist.
  s.model.node_flag[1][2] = false;
  // Without a count, each number between the ends is filled.
  fill("sall,sall+5");  // four nodes n + 1 .. n + 4
  for (int k = 1; k <= 4; ++k) EXPECT_NEAR(at(200 + k)[0], k, 1e-12);
  EXPECT_FALSE(s.script.err_flag) << last();
}

TEST_F(SallFill, SpacingRatio) {
  put(1, 0, 0, 0, true);
  put(3, 3, 0, 0);
  // The ratio of first to last step is 2, so the length of 3 splits into 2 and 1.
  fill("sall,sall+2,1,,,2");
  EXPECT_DOUBLE_EQ(at(2)[0], 2);  // first step 2, last step 1
}

TEST_F(SallFill, AnIncrementTheFillsDoNotDivideIsAnError) {
  // Three fills need four steps, and 10 / 4 is not a whole number. The refusal needs no nodes, as
  // none exist here.
  fill("sall,sall+10,3");
  EXPECT_EQ(last(), "Error total asdditional value 10 cannot be divided by number of  filling nodes 3");
  EXPECT_TRUE(s.script.err_flag);
}

TEST_F(SallFill, MessagesThatLetTheRunGoOn) {
  // With nothing selected the command still reports its step, 10 / 5 = 2, and raises no error.
  fill("sall,sall+10,4");
  EXPECT_EQ(last(), "Generate nodes by filling.  Num. of selected nodes=0　Num. of generated Nodes =0 Add=2 Global");
  fill("sall,sall+10,0");
  EXPECT_EQ(last(), "skip Processs.  Fill=0");
  // A selected node without counterpart ends the command; earlier fills stay.
  put(1, 0, 0, 0, true);
  put(11, 10, 0, 0);
  put(2, 0, 1, 0, true);
  fill("sall,sall+10,4,,,,5");  // item 7 is ignored while the script window is hidden
  EXPECT_EQ(last(), " Node 12 does not defined.");
  // Node 1 was filled towards 11 before node 2 failed to find 12; node 4, the first fill of node
  // 2, is never made.
  EXPECT_EQ(at(3)[0], 2);
  EXPECT_EQ(model::node_row(s.model, 4), 0);
  EXPECT_FALSE(s.script.err_flag);
}

TEST_F(SallFill, Refusals) {
  // While this window is shown, the seventh item is no longer ignored and stops the command.
  s.script.script_window_shown = true;
  fill("sall,sall+10,4,,,,5");
  EXPECT_EQ(last(), "Error Cannot proceed additional node fill.");
  // These refusals depend on the items alone, since no nodes exist. Equal offsets leave a span of
  // 0 to divide, and a first distance of 0 is refused as well.
  struct {
    const char* items;
    const char* message;
  } cases[] = {
      {"sal,sall+10,4", "Error Plase set sall+- Total Additonal Node. (total addional value)   Sutch as sall sall-10 sall+100 sall+add."},
      {"sall,sall,4", "Error cannot prceed.  ADD[1]=0 ADD[2]=0  NFIL=4"},
      {"sall,sall+10,4,,,,,,a", "ERROR Please set distance between original Node and first generate Node using 6th input."},
      {"sall,sall+10,4,,,a=0", "Error Mesh Length 0 not acceptable."},
  };
  for (const auto& c : cases) {
    s.script.err_flag = false;
    fill(c.items);
    EXPECT_EQ(last(), c.message) << c.items;
    EXPECT_TRUE(s.script.err_flag) << c.items;
  }
}

// ---------------------------------------------------------------------------

struct Outline : NodeFixture {
  // Three unselected nodes at x = 0, 1 and 2; the outline command is given its end nodes by number
  // and needs no selection.
  Outline() {
    for (int n = 1; n <= 3; ++n) put(n, n - 1.0, 0, 0);
  }
  void fill(const std::string& items) { line("輪郭補間," + items, Set_Node_Fill_Rinkaku); }
};

TEST_F(Outline, TheChainIsFilledAfterTheLargestNumber) {
  fill("1,3,6");
  ASSERT_FALSE(s.script.err_flag) << last();
  // Six fills plus both ends make eight nodes, 4 to 11, with a spacing of 2 / 7. New nodes are
  // also made on top of nodes 1 and 3.
  for (int k = 0; k <= 7; ++k) EXPECT_NEAR(at(4 + k)[0], 2.0 * k / 7, 1e-12) << k;
}

TEST_F(Outline, FromTheHigherNumberTheNumbersCountDown) {
  fill("3,1,6,101");
  ASSERT_FALSE(s.script.err_flag) << last();
  // The run starts at node 3, which gets the given number 101; node 1 at the far end gets 101 + 7
  // = 108.
  EXPECT_EQ(at(108), at(1));
  EXPECT_EQ(at(101), at(3));
}

TEST_F(Outline, VariablesTakeTheFirstAndTheLastNumber) {
  fill("1,3,6,20,2,,,,,first,last");
  ASSERT_FALSE(s.script.err_flag) << last();
  const int f = script::jtarget_j(s, "first", 3), l = script::jtarget_j(s, "last", 3);
  // Index 0 means the variable was not created, so the test must stop before using it to read a
  // value.
  ASSERT_GE(f, 1);
  ASSERT_GE(l, 1);
  EXPECT_EQ(s.script.hensuu_value[static_cast<std::size_t>(f)], 20);
  // Eight nodes numbered from 20 in steps of 2 end at 20 + 7 * 2 = 34.
  EXPECT_EQ(s.script.hensuu_value[static_cast<std::size_t>(l)], 34);
  EXPECT_EQ(last(), "  Temporary-1 first=20  Temporary-2 last=34");
  EXPECT_GE(model::node_row(s.model, 34), 1);
}

TEST_F(Outline, Refusals) {
  struct {
    const char* items;
    const char* message;
  } cases[] = {
      {"0,3,6", "ERROR  Value of the 1st input is not acceptable"},
      {"1,0,6", "ERROR  Value of the 2nd input is not acceptable"},
      {"1,3,0", "ERROR  Value of the 3rd input is not acceptable"},
      {"1,3,6,-5", "ERROR  Value of the  4th input is not acceptable"},
      {"1,3,6,10,0", "ERROR  Value of the 5th input 0 is not acceptable"},
  };
  for (const auto& c : cases) {
    s.script.err_flag = false;
    fill(c.items);
    EXPECT_EQ(last(), c.message) << c.items;
    EXPECT_EQ(s.model.node_count, 3) << c.items;
  }
}

}  // namespace
}  // namespace kv::commands::test
