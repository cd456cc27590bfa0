// The renumbered and symmetric copies and the node-coordinate variables through whole script runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/batch.h"
#include "app/session.h"
#include "model/coords.h"
#include "model/model_store.h"
#include "support/test_support.h"

namespace kv::commands {
namespace {

struct CopyRun : ::testing::Test {
  // drive and ui stand before s because its initialiser uses both, and members are built in the
  // order they are declared.
  kv::test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  std::ostringstream out, err;

  // The capacities have to be in place before Set_array is called. English messages are switched
  // on because the tests compare texts.
  CopyRun() {
    auto& k = s.model.caps;
    k.ne_capacity = 2500;
    k.node_num_max = 7500;
    k.data_capacity = 2500;
    k.face_limit = -10000;
    k.set_capacity = 5;
    k.out_group_capacity = 5;
    EXPECT_EQ(model::Set_array(s), model::AllocResult::Ok);
    s.app.eng_mode = true;
  }
  // Goes through the batch entry point, so the return value is the exit code of the whole script.
  // A test may call it twice on the same session.
  int run(const std::string& script) {
    kv::test::write_all(drive / "m.kva", script);
    return app::run_batch(s, {(drive / "m.kva").string()}, drive.path(), out, err);
  }
  // Matches a complete message, not a part of one.
  bool said(const std::string& text) const {
    const auto& l = s.script.process_list;
    return std::find(l.begin(), l.end(), text) != l.end();
  }
  // A missing node comes back as -1e300 on each axis, so a test can also check that a number is
  // unused.
  std::array<double, 3> at(int n) {
    const int r = model::node_row(s.model, n);
    if (r < 1) return {-1e300, -1e300, -1e300};
    const auto& p = s.model.node_xyz[static_cast<std::size_t>(r)];
    return {p[1], p[2], p[3]};
  }
  // Nodes 1..10 at (n, 0, 0) but node 4.
  static std::string nodes() {
    std::string t;
    for (int n = 1; n <= 10; ++n)
      if (n != 4) t += "node," + std::to_string(n) + "," + std::to_string(n) + ",0,0\n";
    return t;
  }
};

TEST_F(CopyRun, RenumberedSingleCopyOfARange) {
  // The -2 numbers the copies one after another from 1001. Nine nodes exist, so missing node 4
  // takes no number, node 5 gets 1004 and 1010 stays free. Each copy is moved by 5 in z.
  EXPECT_EQ(run(nodes() + "nodecopy,-2,1001,1,10,1,0,0,5\nend\n"), 0) << err.str();
  const int from[] = {1, 2, 3, 5, 6, 7, 8, 9, 10};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(at(1001 + k), (std::array<double, 3>{double(from[k]), 0, 5})) << k;
  EXPECT_EQ(at(1010)[0], -1e300);
}

TEST_F(CopyRun, SymmetricCopy) {
  EXPECT_EQ(run(nodes() + "symmcopy,1,10,100,0\nend\n"), 0) << err.str();
  for (int n : {1, 2, 3, 5, 6, 7, 8, 9, 10}) EXPECT_EQ(at(100 + n), (std::array<double, 3>{-double(n), 0, 0})) << n;
  // Here a fixed 100 is added to each number, so the gap at node 4 shows up again at 104.
  EXPECT_EQ(at(104)[0], -1e300);
  EXPECT_TRUE(said("Symmetric Copy  (Node number1-->10 add=100　 X=0)"));
}

TEST_F(CopyRun, NodeCoordinateVariables) {
  // The first line creates node 12, and the second replaces its x alone.
  EXPECT_EQ(run("12.xyz=1,2,3\nxxn(12)=4\nend\n"), 0) << err.str();
  EXPECT_EQ(at(12), (std::array<double, 3>{4, 2, 3}));
  // A new run starts from an empty model even in the same session: node 12 is unknown again, and
  // the script stops before it reaches its node line.
  EXPECT_EQ(run("xxn(12)=3\nnode,1,0,0,0\nend\n"), 1);
  EXPECT_TRUE(said("Error Error 12 has not defined yet"));
  EXPECT_EQ(s.model.node_count, 0);
}

}  // namespace
}  // namespace kv::commands
