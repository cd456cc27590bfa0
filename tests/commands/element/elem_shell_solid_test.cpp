// Solids extruded from shells onto the nodes a fixed increment higher.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "commands/element/derived_fixture.h"
#include "commands/element/elem_regroup.h"
#include "commands/element/elem_shell_solid.h"
#include "main_window/main_window_state.h"
#include "script/tokenizer.h"

namespace kv::commands::test {
namespace {

using Row = std::array<int, 11>;

// Checks the shellsolid commands, which turn a four-node shell into an eight-node solid by adding
// an increment to its node numbers. The constructor lays nodes 1 to 4 counterclockwise at z = 0
// and 101 to 104 above them at z = 1, so an increment of 100 reaches the upper layer and nothing
// lies above that. Without "add" a shell row is overwritten by its solid; with it the solid is
// appended and the shell stays. The tests compare rows, messages and the state of the face panel
// after a command.
struct ShellSolid : DerivedFixture {
  ShellSolid() {
    for (int k = 0; k <= 1; ++k) {
      node_at(1 + 100 * k, 0, 0, k), node_at(2 + 100 * k, 1, 0, k);
      node_at(3 + 100 * k, 1, 1, k), node_at(4 + 100 * k, 0, 1, k);
    }
  }
};

TEST_F(ShellSolid, ExtrudedInPlaceOrAdded) {
  put_elem({1, 2, 3, 4}, 2, 3, 4, true);
  EXPECT_TRUE(cmd("要素コピー,shellsolid,100,sall,,add")) << last();
  ASSERT_EQ(elems(), 2);
  EXPECT_EQ(row(1), (Row{0, 1, 2, 3, 4}));
  EXPECT_EQ(row(2), (Row{0, 1, 2, 3, 4, 101, 102, 103, 104}));
  EXPECT_EQ(attr(2, 3), 4);
  EXPECT_EQ(last(), "Shell element (Num.=1) has change to solid element.   Excanget to Solid Elements and add to the Original model 1 of Elements has added");
  // The solid appended before is not selected, so this sall finds just the shell in row 1 and
  // converts it in place.
  EXPECT_TRUE(cmd("要素コピー,shellsolid,100,sall")) << last();
  EXPECT_EQ(row(1), (Row{0, 1, 2, 3, 4, 101, 102, 103, 104}));
  EXPECT_TRUE(s.win.face_p_shown);
}

// The model-generator edition shows the face-numbering panel only while the
// script or information window shows, as the element command does.
TEST_F(ShellSolid, FacePanelFollowsTheEdition) {
  struct Case {
    Edition edition;
    bool script_window, shown;
  } cases[] = {{Edition::Main, false, true}, {Edition::RNVetch, false, false}, {Edition::RNVetch, true, true}};
  for (const Case& c : cases) {
    s.model.elem_count = 0;
    // The command turns the panel on, so without this reset the first case would leave it shown
    // for the second, which expects it hidden.
    s.win.face_p_shown = false;
    s.app.edition = c.edition;
    s.script.script_window_shown = c.script_window;
    put_elem({1, 2, 3, 4}, 2, 3, 4, true);
    EXPECT_TRUE(cmd("要素コピー,shellsolid,100,sall")) << last();
    EXPECT_EQ(s.win.face_p_shown, c.shown) << c.script_window;
  }
}

TEST_F(ShellSolid, ReversedOrderAndTheVolumeCheck) {
  // The ending checked below is Japanese text, while the other tests here expect the English
  // messages of the fixture's default.
  s.app.eng_mode = false;
  put_elem({1, 2, 3, 4}, 1, 1, 1, true);
  put_elem({1, 2, 3, 4}, 1, 1, 1, true);
  EXPECT_TRUE(cmd("要素コピー,-shellsolid,100,1,1")) << last();
  // The leading minus reverses the ring to 4, 3, 2, 1 before 100 is added. Seen from above that
  // ring runs clockwise, so its normal points away from the upper layer and the volume is
  // negative.
  EXPECT_EQ(row(1), (Row{0, 4, 3, 2, 1, 104, 103, 102, 101}));
  EXPECT_TRUE(cmd("要素コピー,-shellsolid,100,2,auto")) << last();
  // With "auto" the negative volume is noticed and the two rings change places. The ring 104, 103,
  // 102, 101 comes first and its downward normal now points at the other ring.
  EXPECT_EQ(row(2), (Row{0, 104, 103, 102, 101, 4, 3, 2, 1}));
  EXPECT_TRUE(ends_with(last(), "　（底面-上面　自動反転）")) << last();
}

TEST_F(ShellSolid, RefusalsAndFailedAddsLeaveNoRows) {
  put_elem({1, 2, 3, 4}, 1, 1, 1, true);
  // This shell already lies on the upper layer, so its solid would need node 201. The first shell
  // can be extruded, which makes the last case fail with one solid already written.
  put_elem({101, 102, 103, 104}, 1, 1, 1, true);
  struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"elemcopy,shellsolid,,sall", "ERROR 2nd Item must be Greater than 1"},
      {"elemcopy,shellsolid,100,0", "Error Value of 3rd input is wrong."},
      {"elemcopy,shellsolid,100,2,1", "Error Value of 3rd and 4th input wrong."},
      {"elemcopy,shellsolid,100,sall,,add", "ERROR Node201 is not defined"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(cmd(c.line)) << c.line;
    EXPECT_EQ(last(), c.message);
    EXPECT_EQ(elems(), 2);
    EXPECT_EQ(row(1), (Row{0, 1, 2, 3, 4}));
    EXPECT_EQ(row(3), Row{});  // what the failed add wrote is cleared
  }
}

TEST_F(ShellSolid, AddModeCapacityIsCheckedFirst) {
  put_elem({1, 2, 3, 4}, 1, 1, 1, true);
  put_elem({1, 2, 3, 4}, 1, 1, 1, true);
  while (elems() < s.model.caps.ne_capacity - 3) put_elem({1, 2});
  // Three rows are left and the two selected shells would need two, yet both add forms refuse at
  // this fill level.
  const int before = elems();
  struct {
    const char* line;
    int (*form)(Session&, int, int);
  } cases[] = {
      {"elemcopy,shellsolid,100,sall,,add", Set_Elem_Copy_shell_solid},
      {"elemcopy,shellshell1432,0,sall,,add", Set_Elem_Copy_solid_solid},
  };
  // Both functions have the same signature and run on the same filled model. It is not rebuilt
  // between them, because a refusal has to leave it unchanged.
  for (const auto& c : cases) {
    script::Define_buf2x(s, 3, c.line);
    c.form(s, 3, 0);
    EXPECT_EQ(last(), "ERROR Number of Element Exceed Limitation. 1200") << c.line;
    EXPECT_EQ(elems(), before);
    // A blank row behind the last element shows that the refusal came before any copy was written.
    EXPECT_EQ(row(before + 1), Row{});
    EXPECT_EQ(row(1), (Row{0, 1, 2, 3, 4}));
  }
}


}  // namespace
}  // namespace kv::commands::test
