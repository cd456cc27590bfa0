/*
 * Feeds name=value lines to the variable command Set_hensuu and checks which node coordinates they
 * change. The period form (12.xyz=) can make the node itself, while xxn(12)= works in the current
 * coordinate system and xxj(12)= in the global one. Each test goes through the fixture, which runs
 * a line, reads coordinates back by node number with at() and gives the latest message with
 * last(). The error flag outlives a line, so refusals are checked one at a time with a reset
 * between them.
 */
#include "commands/node/node_coord_vars.h"

#include <cmath>

#include "commands/node/coord_systems.h"
#include "commands/node/node_fixture.h"
#include "main_window/main_window_state.h"
#include "script/variables.h"

namespace kv::commands::test {
namespace {

struct CoordVars : NodeFixture {
  // A variable line as the run splits it (name=value lines become the variable command).
  void set(const std::string& text) { line(text, script::Set_hensuu); }
  // Without this reset the flag left by one refusal would satisfy the next EXPECT_TRUE even if the
  // next line were accepted.
  void clear_error() {
    s.script.err_flag = false;
    s.status.error_box_shown = false;
    s.app.stop_flag = false;
  }
};

TEST_F(CoordVars, PeriodFormMakesTheNodeAndWritesTheNamedCoordinates) {
  set("12.xyz=1,2,3");
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(at(12), (std::array<double, 3>{1, 2, 3}));
  EXPECT_EQ(s.model.node_count, 1);
  set("12.xz=7,8");
  EXPECT_EQ(at(12), (std::array<double, 3>{7, 2, 8}));
  set("2*6.x=-1");  // the number is an expression
  EXPECT_EQ(at(12)[0], -1);
  EXPECT_FALSE(s.script.err_flag) << last();
}

TEST_F(CoordVars, PeriodFormRefusals) {
  for (const char* t : {"12.y=5", "12.x.y=5"}) {
    clear_error();
    set(t);
    EXPECT_TRUE(s.script.err_flag) << t;
    EXPECT_EQ(last(), "Error Error illegal usage of period") << t;
  }
  // The node of a period form with a wrong suffix stays (made before the suffix was read).
  EXPECT_GE(model::node_row(s.model, 12), 1);
  clear_error();
  set("0.x=1");
  EXPECT_TRUE(s.script.err_flag);
  // Both refused suffixes used number 12, so they left one node between them, and number 0 adds
  // none.
  EXPECT_EQ(s.model.node_count, 1);
}

TEST_F(CoordVars, PeriodFormInACylindricalSystemKeepsTheAxialCoordinate) {
  // The node has radius 1, angle 0 and axial coordinate 4. In system 11 the letters x and y stand
  // for radius and angle, so 10,90 lands on global (0, 10) and z stays 4.
  put(12, 1, 0, 4);
  line("円筒座標,0,0,0,0,0,0", Set_Entou);
  ASSERT_EQ(model::csys_kind(s.model), 11) << last();
  set("12.xy=10,90");
  const auto p = at(12);
  EXPECT_NEAR(p[0], 0, 1e-12);
  EXPECT_NEAR(p[1], 10, 1e-12);
  EXPECT_NEAR(p[2], 4, 1e-12);
}

TEST_F(CoordVars, ParenthesisFormNeedsTheNodeUnlessItGivesAllThree) {
  set("xxn(12)=3");
  EXPECT_TRUE(s.script.err_flag);
  const auto msgs = messages();
  ASSERT_GE(msgs.size(), 2u);
  // The reason is the last message but one, because the refusal is followed by a further message.
  EXPECT_EQ(msgs[msgs.size() - 2], "Error Error 12 has not defined yet");
  EXPECT_EQ(s.model.node_count, 0);
  clear_error();
  set("xyzn(12)=1,2,3");
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(at(12), (std::array<double, 3>{1, 2, 3}));
  EXPECT_EQ(s.model.node_label[1].text, "xyzn(12)");
  EXPECT_EQ(last().rfind("Node12　xyz coordinates newly set Node number=12 Nodes=1 Coordinates (", 0), 0u) << last();
  set("zzn(12)=9");
  EXPECT_EQ(at(12)[2], 9);
  EXPECT_EQ(last().rfind("Node12 z coordinate set to ", 0), 0u) << last();
}

TEST_F(CoordVars, CurrentSystemFormsAndGlobalForms) {
  // Radius of (3, 4) is 5, so setting radius 5 must give the same point back with its ratio 4/3.
  put(12, 3, 4, 2);
  line("円筒座標,0,0,0,0,0,0", Set_Entou);
  set("xxn(12)=5");  // radius 5, angle and axial coordinate kept
  auto p = at(12);
  EXPECT_NEAR(std::hypot(p[0], p[1]), 5, 1e-12);
  EXPECT_NEAR(p[1] / p[0], 4.0 / 3.0, 1e-12);
  EXPECT_NEAR(p[2], 2, 1e-12);
  set("xxj(12)=5");
  EXPECT_EQ(at(12)[0], 5);
  EXPECT_FALSE(s.script.err_flag) << last();

  line("球座標,0,0,0,0,0,0", Set_kyuu);
  ASSERT_EQ(model::csys_kind(s.model), 12) << last();
  set("yyj(12)=1");
  EXPECT_EQ(at(12)[1], 1);
  EXPECT_FALSE(s.script.err_flag) << last();
  set("xxn(12)=1");
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(last(), "Error: spherical coordinates and the like cannot be used");
  EXPECT_EQ(at(12)[0], 5);
}

TEST_F(CoordVars, TheNumberIsRoundedHalfToEven) {
  put(12, 0, 0, 0);
  put(13, 0, 0, 0);
  // 10.5 + 1 is 11.5, a tie between 11 and 12 that goes to the even number.
  script::add_variable(s, 3, "v", 10.5);
  set("xxn(v+1)=2");  // 11.5 -> 12
  EXPECT_EQ(at(12)[0], 2);
  EXPECT_EQ(at(13)[0], 0);
}

TEST_F(CoordVars, OtherNamesAreNotNodeForms) {
  // A result of 0 or false means that the name was not taken as a node form, and no message may be
  // left behind.
  EXPECT_EQ(script::period_check_set(s, 3, "abc"), 0);
  EXPECT_FALSE(script::xxn_set(s, 3, "xyn(1)"));
  EXPECT_FALSE(script::xxn_set(s, 3, "sin(1)"));
  EXPECT_TRUE(s.script.process_list.empty());
}

}  // namespace
}  // namespace kv::commands::test
