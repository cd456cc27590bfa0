// Node copies, fills and the grading calculator through whole script runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/script_run.h"

namespace kv::commands {
namespace {

// Here run() takes a complete script, one command per line, and returns 0 on success or 1 when a
// command stops it.
struct CopyFillRun : kv::test::ScriptRun {
};

TEST_F(CopyFillRun, FillThenCopy) {
  EXPECT_EQ(run("node,1,0,0,0\nnode,11,10,0,0\n節点補間,1,11\nnodecopy,3,100,1,10,1,5,0,0\nend\n"), 0) << err.str();
  for (int n = 1; n <= 10; ++n) {
    EXPECT_NEAR(at(n)[0], n - 1, 1e-12) << n;
    EXPECT_NEAR(at(100 + n)[0], n + 4, 1e-12) << n;
    EXPECT_NEAR(at(200 + n)[0], n + 9, 1e-12) << n;
  }
  // The 3 in nodecopy includes the source set: 11 nodes plus two copies of nodes 1 to 10 make 31.
  EXPECT_EQ(s.model.node_count, 31);
}

TEST_F(CopyFillRun, AFillThatCannotBeDividedStopsTheRun) {
  EXPECT_EQ(run("node,1,0,0,0\nnode,11,10,0,0\n節点補間,1,11,3\nnode,5,0,0,0\nend\n"), 1);
  EXPECT_TRUE(said("ERROR ERROR 1-->11 number of node filling=3  cannot be divided by 5th input."));
  // Three nodes need four steps, which do not divide 10. The count of 2 also shows that the later
  // node,5 line was not executed.
  EXPECT_EQ(s.model.node_count, 2);
}

TEST_F(CopyFillRun, ShortestWayRoundThroughZero) {
  EXPECT_EQ(run("cyl,0,0,0,0,0,0\nnode,1,10,350,0\nnode,3,10,10,0\n最短補間,1\nnodefill,1,3\nend\n"), 0) << err.str();
  // From 350 to 10 degrees the short way is 20 degrees through zero; averaging the raw angles
  // would give 180 and x = -10.
  EXPECT_NEAR(at(2)[0], 10, 1e-9);
  EXPECT_NEAR(at(2)[1], 0, 1e-9);
}

TEST_F(CopyFillRun, GradingCalculator) {
  EXPECT_EQ(run("挟み,10,20,-1\nend\n"), 0) << out.str() << err.str();
  const auto& l = s.script.process_list;
  // The run may log other lines, so the whole list is searched.
  EXPECT_TRUE(std::any_of(l.begin(), l.end(), [](const std::string& t) { return t.rfind("(Both sides) n=10 a=1 b=1 ", 0) == 0; }));
}

}  // namespace
}  // namespace kv::commands
