// The mesh-border display of a model built by a script run: only the faces
// that no second element shares are drawn.
#include <gtest/gtest.h>

#include <string>

#include "common/axes.h"
#include "common/view_panel_state.h"
#include "main_window/colouring.h"
#include "main_window/new_model_view.h"
#include "support/script_run.h"

namespace kv::app {
namespace {

// Two blocks of 2 x 2 x 2 hexahedra side by side, touching on the plane
// x = 20; merged, that face's nodes are shared.
std::string blocks(bool merged) {
  std::string s;
  for (const int n : {1, 501}) {
    auto at = [n](int k) { return std::to_string(n + k); };
    s += "node," + at(0) + "," + (n == 1 ? "0" : "20") + ",0,0\n";
    s += "nodecopy,3,1," + at(0) + "," + at(0) + ",1,10,0,0\n";
    s += "nodecopy,3,10," + at(0) + "," + at(2) + ",1,0,10,0\n";
    s += "nodecopy,3,100," + at(0) + "," + at(22) + ",1,0,0,10\n";
    s += "elem," + at(0) + "," + at(1) + "," + at(11) + "," + at(10) + "," + at(100) + "," + at(101) + "," + at(111) +
         "," + at(110) + "\n";
    s += "elemcopy,2,1,-1\nelemcopy,2,10,-2\nelemcopy,2,100,-4\n";
  }
  if (merged) s += "nodesel,n,n,1,999\nnode_merge\n";
  return s + "end\n";
}

struct MeshBorder : kv::test::ScriptRun, ::testing::WithParamInterface<bool> {
  // Drawn faces whose four corners lie on the plane x = 20.
  int faces_between_the_blocks() const {
    const model::ModelStore& m = s.model;
    int n = 0;
    for (int f = 1; f <= m.face_count; ++f) {
      bool on = true;
      for (std::size_t c = 2; c <= 5; ++c) on = on && m.node_xyz[static_cast<std::size_t>(m.face_tab[f][c])][1] == 20;
      n += on;
    }
    return n;
  }
};

// The two blocks merged or not, drawn after the run as the program draws a new
// model, then shown as mesh border turned so that one side of their common face looks at the viewer.
TEST_P(MeshBorder, TheCommonFaceIsABorderOnlyWhileTheBlocksAreApart) {
  const bool merged = GetParam();
  ASSERT_EQ(run_window(blocks(merged)), 0) << out.str();
  ASSERT_EQ(s.model.node_count, merged ? 45 : 54);
  show_new_model(s);
  // Its drawing: the axis segments follow the drawn faces in the table.
  ASSERT_TRUE(app::men_make_jiku(s));
  auto& rot = s.view_panel.geo.rec.view_rot;
  rot[1][1] = rot[2][1] = 30;
  e_zokusei_matClick(s, 4, "メッシュ境界");
  ipanel_push(s);
  ASSERT_EQ(s.view_panel.draw_mode, 71);
  EXPECT_EQ(faces_between_the_blocks(), merged ? 0 : 4);
}

INSTANTIATE_TEST_SUITE_P(Blocks, MeshBorder, ::testing::Bool());

}  // namespace
}  // namespace kv::app
