// Shells on the exposed faces of hexahedra and the selection of elements or
// nodes on exposed faces and free edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "commands/element/derived_fixture.h"
#include "commands/selection/selection_state.h"

namespace kv::commands::test {
namespace {

struct Skin : DerivedFixture {
  // Right-hand normal of shell e dotted with the way from c to its centre.
  double outwards(int e, std::array<double, 3> c) const {
    const auto r = row(e);
    const auto p1 = xyz(r[1]), p2 = xyz(r[2]), p3 = xyz(r[3]), p4 = xyz(r[4]);
    std::array<double, 3> u{}, v{}, mid{};
    for (int a = 0; a < 3; ++a) {
      u[a] = p2[a] - p1[a];
      v[a] = p3[a] - p1[a];
      mid[a] = (p1[a] + p2[a] + p3[a] + p4[a]) / 4 - c[a];
    }
    const std::array<double, 3> n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    return n[0] * mid[0] + n[1] * mid[1] + n[2] * mid[2];
  }
  int selected_elems() const {
    int n = 0;
    for (int e = 1; e <= elems(); ++e) n += s.model.elem_flag[static_cast<std::size_t>(e)][2];
    return n;
  }
  int selected_nodes() const {
    int n = 0;
    for (int r = 1; r <= nodes_count(); ++r) n += s.model.node_flag[static_cast<std::size_t>(r)][2];
    return n;
  }
};

TEST_F(Skin, BlockGetsOneOutwardShellPerOuterFace) {
  s.app.eng_mode = false;
  block(2);
  EXPECT_TRUE(cmd("要素コピー,hexaquad,,sall")) << last();
  ASSERT_EQ(elems(), 8 + 24);
  EXPECT_TRUE(ends_with(last(), "  作成面数=24 重なり（除去）面数=24")) << last();
  for (int e = 9; e <= 32; ++e) {
    EXPECT_GT(outwards(e, {1, 1, 1}), 0) << e;
    EXPECT_FALSE(s.model.elem_flag[static_cast<std::size_t>(e)][2]);
    EXPECT_EQ(row(e)[5], 0);
  }
}

TEST_F(Skin, ChosenRowsAndRefusals) {
  struct {
    const char* line;
    int made;        // shells appended, -1 refused with an error
    const char* head;  // start of the message
  } cases[] = {
      {"elemcopy,hexaquad,,-4", 16, "Selected elem.=4 Total Num. of Surface=24 Make Quad Elements. from Last 4"},
      {"elemcopy,hexaquad,,5,99", 16, "Selected elem.=4 Total Num. of Surface=24 Make Quad Elements. from Hexa Solid Elenemts No. 5 to 99."},
      {"elemcopy,hexaquad,,9,12", -1, "ERROR No element selected. "},
  };
  for (const auto& c : cases) {
    s.model.node_count = s.model.elem_count = 0;
    block(2);
    EXPECT_EQ(cmd(c.line), c.made >= 0) << c.line << ": " << last();
    EXPECT_EQ(elems(), 8 + std::max(c.made, 0)) << c.line;
    EXPECT_EQ(last().rfind(c.head, 0), 0u) << last();
  }
  // A selected wedge refuses the whole command.
  put_elem({1, 2, 12, 12, 101, 102, 112, 112}, 1, 1, 1, true);
  EXPECT_FALSE(cmd("elemcopy,hexaquad,,sall"));
  EXPECT_EQ(last().rfind("Error Please select 8-Node Hexa solid elements.", 0), 0u) << last();
  EXPECT_EQ(elems(), 9);
}

TEST_F(Skin, SurfaceSelectionOfElementsAndNodes) {
  block(2);
  EXPECT_TRUE(cmd("要素選択,r,surface,2,sall")) << last();
  EXPECT_EQ(selected_elems(), 4);
  for (int e = 5; e <= 8; ++e) EXPECT_TRUE(s.model.elem_flag[static_cast<std::size_t>(e)][2]);
  EXPECT_EQ(last().rfind("Number of selected elements=4 Selected nodes=0    (I LARGE)  Select SurFace Number=2", 0), 0u) << last();
  // Every outer node but the middle of the bottom face, which lies in z = 0 only.
  for (int e = 1; e <= 8; ++e) s.model.elem_flag[static_cast<std::size_t>(e)][2] = true;
  EXPECT_TRUE(cmd("節点選択,n,surface,seall,z=0")) << last();
  EXPECT_EQ(selected_nodes(), 25);
  EXPECT_FALSE(s.model.node_flag[static_cast<std::size_t>(s.model.node_index[12])][2]);
  EXPECT_EQ(s.sel.sel_rec.sel_count, 25);
}

TEST_F(Skin, FreeEdgesOfAQuadPlate) {
  grid_nodes(2);
  for (int n0 : {1, 2, 11, 12}) put_elem({n0, n0 + 1, n0 + 11, n0 + 10}, 1, 1, 1, true);
  EXPECT_TRUE(cmd("節点選択,n,surface,seall")) << last();
  EXPECT_EQ(selected_nodes(), 8);  // the boundary of the 3 x 3 nodes
  EXPECT_FALSE(s.model.node_flag[static_cast<std::size_t>(s.model.node_index[12])][2]);
  for (int e = 1; e <= 4; ++e) s.model.elem_flag[static_cast<std::size_t>(e)][2] = true;
  EXPECT_TRUE(cmd("要素選択,r,face1,sall")) << last();
  EXPECT_EQ(selected_elems(), 2);  // the two quads on y = 0
}

}  // namespace
}  // namespace kv::commands::test
