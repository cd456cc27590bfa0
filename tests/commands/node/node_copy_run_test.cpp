// The renumbered and symmetric copies and the node-coordinate variables through whole script runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/script_run.h"

namespace kv::commands {
namespace {

struct CopyRun : kv::test::ScriptRun {
  // Script lines for nodes 1 to 10 on the x axis, with 4 left out so that each copy has to deal
  // with a gap.
  static std::string nodes() {
    std::string t;
    for (int n = 1; n <= 10; ++n)
      if (n != 4) t += "node," + std::to_string(n) + "," + std::to_string(n) + ",0,0\n";
    return t;
  }
};

TEST_F(CopyRun, RenumberedSingleCopyOfARange) {
  EXPECT_EQ(run(nodes() + "nodecopy,-2,1001,1,10,1,0,0,5\nend\n"), 0) << err.str();
  const int from[] = {1, 2, 3, 5, 6, 7, 8, 9, 10};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(at(1001 + k), (std::array<double, 3>{double(from[k]), 0, 5})) << k;
  // Nine copies end at 1009. The value -1e300 is what at() gives for a number that has no node.
  EXPECT_EQ(at(1010)[0], -1e300);
}

TEST_F(CopyRun, SymmetricCopy) {
  EXPECT_EQ(run(nodes() + "symmcopy,1,10,100,0\nend\n"), 0) << err.str();
  // Here each copy keeps its source number plus 100, so the gap at 4 shows up again at 104.
  for (int n : {1, 2, 3, 5, 6, 7, 8, 9, 10}) EXPECT_EQ(at(100 + n), (std::array<double, 3>{-double(n), 0, 0})) << n;
  EXPECT_EQ(at(104)[0], -1e300);
  EXPECT_TRUE(said("Symmetric Copy  (Node number1-->10 add=100　 X=0)"));
}

TEST_F(CopyRun, NodeCoordinateVariables) {
  EXPECT_EQ(run("12.xyz=1,2,3\nxxn(12)=4\nend\n"), 0) << err.str();
  EXPECT_EQ(at(12), (std::array<double, 3>{4, 2, 3}));
  // The error stops the script with result 1 before the node line is carried out. The count of 0
  // also shows that node 12 of the run before is gone.
  EXPECT_EQ(run("xxn(12)=3\nnode,1,0,0,0\nend\n"), 1);
  EXPECT_TRUE(said("Error Error 12 has not defined yet"));
  EXPECT_EQ(s.model.node_count, 0);
}

}  // namespace
}  // namespace kv::commands
