// The node commands through whole script runs: dispatch, run loop and stop.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/node/node_state.h"
#include "support/script_run.h"

namespace kv::commands {
namespace {

struct NodeRun : kv::test::ScriptRun {
};

TEST_F(NodeRun, NodesAndSystemsFromAScript) {
  EXPECT_EQ(run("cyl,0,0,0,0,0,30\nglobal\nnode,5,1,2,3\nnode,1,0,0,0,11,10,0,0,2\nend\n"), 0) << err.str();
  EXPECT_EQ(s.model.csys[6], -30);
  EXPECT_TRUE(said("Node 5 has been set at (1, 2, 3)　Number of nodes=1"));
  for (int n = 1; n <= 11; n += 2) EXPECT_EQ(at(n), (std::array<double, 3>{n - 1.0, 0, 0})) << n;
  EXPECT_EQ(s.model.node_count, 6);  // node 5 is one of the line's
}

// The merge's count of removed nodes is no line to go on at: the run goes on
// after the merge line, in either language.
TEST_F(NodeRun, TheRunGoesOnAfterANodeMerge) {
  for (bool english : {false, true}) {
    s.app.eng_mode = english;
    EXPECT_EQ(run("node,1,0,0,0\nnode,2,0,0,0\nnode,3,0,0,0\nnodesel,n,n,1,3\nnode_merge\nnode,9,5,0,0\nend\n"), 0)
        << english;
    EXPECT_EQ(s.model.node_count, 2) << english;
    EXPECT_EQ(at(9)[0], 5) << english;
  }
}

TEST_F(NodeRun, KeepingACoordinateOfANewNodeStopsTheRun) {
  EXPECT_EQ(run("node,6,m,0,0\nnode,7,1,1,1\nend\n"), 1);
  EXPECT_TRUE(said("ERROR ERROR Using m is not acceptable"));
  EXPECT_EQ(s.model.node_count, 0);
}

TEST_F(NodeRun, The3201stCoordinateSystemStopsTheRun) {
  EXPECT_EQ(run("loop1,i=1,i=3300\ncyl,0,0,0,0,0,30\nloopend\nnode,1,0,0,0\nend\n"), 1);
  EXPECT_TRUE(said("Error Error Exceed Limitation.  Num. of use should be less than 3200"));
  EXPECT_EQ(s.nodes.csys_info[0], 3201);
  EXPECT_EQ(s.model.node_count, 0);
}

}  // namespace
}  // namespace kv::commands
