/*
 * Runs the commands that define cylindrical, spherical and global coordinate systems from script
 * lines and checks the state they leave. A line gives the origin and then three rotation angles.
 * The result becomes the current system, with its kind in slot 0 (11 cylinder, 12 sphere, 0
 * global), origin in 1 to 3 and angles in 4 to 6, and cylinders and spheres are also kept in a
 * numbered table. Lines build on each other, since some read the system that an earlier one made
 * current.
 */
#include "commands/node/coord_systems.h"

#include "commands/node/node_fixture.h"
#include "commands/node/node_state.h"

namespace kv::commands::test {
namespace {

using CoordSysCmd = NodeFixture;

TEST_F(CoordSysCmd, CylinderStoresNegatedAnglesTheOldCommandAsGiven) {
  line("cyl,0,0,0,0,0,30", Set_Entou_2);
  const auto& c = s.model.csys;
  EXPECT_EQ(c[0], 11);
  // The typed 30 is stored as -30, in the current system and in the table. The English message
  // shows the stored angle, the Japanese one below the typed angle.
  EXPECT_EQ(c[6], -30);
  EXPECT_EQ(last(), "Cyrindrical coordinate 　Center=(0, 0, 0)  Rotation=(0,0,-30)　 Number of Cyrindrical coordinate=1");
  EXPECT_EQ(s.nodes.csys_tab[1][6], -30);
  EXPECT_EQ(s.nodes.csys_info, (std::array<int, 3>{1, 1, 1}));

  s.app.eng_mode = false;
  line("円筒系,1,2,3,0,0,30", Set_Entou_2);
  EXPECT_EQ(last(), "円筒系　中心= (1,2,3)　回転＝(0,0,30)　に設定。円筒座標数=2");

  // Both commands share one counter, so this is system 3, and its table row keeps the angle
  // without a change of sign.
  line("円筒座標,0,0,0,0,0,30", Set_Entou);
  EXPECT_EQ(c[6], 30);
  EXPECT_EQ(last(), "円筒系　中心= (0,0,0)　回転=(0,0,30)　に設定。円筒座標数=3　互換レベル=1");
  EXPECT_EQ(s.nodes.csys_tab[3][6], 30);
  EXPECT_FALSE(s.script.err_flag);
}

TEST_F(CoordSysCmd, OriginFromNodesOrFromTheCurrentSystem) {
  put(5, 0, 0, 0);
  put(9, 10, 20, 30);
  // Two nodes give their midpoint: (0, 0, 0) and (10, 20, 30) make (5, 10, 15).
  line("cyl,node,5,9", Set_Entou_2);
  EXPECT_EQ(s.model.csys[1], 5);
  EXPECT_EQ(s.model.csys[2], 10);
  EXPECT_EQ(s.model.csys[3], 15);
  // A 0 in place of one node means the other is the origin itself, so y is 20 and not 10.
  line("cyl,node,0,9", Set_Entou_2);
  EXPECT_EQ(s.model.csys[2], 20);
  line("cyl,node,77,0", Set_Entou_2);  // no such node: the origin stays
  EXPECT_EQ(s.model.csys[2], 20);
  EXPECT_EQ(s.model.csys[3], 30);

  // "ent": (r, theta, z) of the cylindrical system now current, its origin included.
  line("cyl,0,0,0", Set_Entou_2);
  line("cyl,0,0,1,0,0,0,entou", Set_Entou_2);
  EXPECT_EQ(s.model.csys[3], 1);
  // The current origin is (0, 0, 1), so r = 10 at 90 degrees with z = 5 becomes x = 0, y = 10, z =
  // 5 + 1 = 6. The cosine of 90 degrees is not exactly 0 in floating point, hence the tolerance on
  // x.
  line("cyl,10,90,5,0,0,0,entou", Set_Entou_2);
  EXPECT_NEAR(s.model.csys[1], 0, 1e-12);
  EXPECT_EQ(s.model.csys[2], 10);
  EXPECT_EQ(s.model.csys[3], 6);
  // With the global system current the values are global.
  line("global", Set_Tuujyou);
  line("cyl,10,90,5,0,0,0,circle", Set_Entou_2);
  EXPECT_EQ(s.model.csys[1], 10);
  EXPECT_EQ(s.model.csys[2], 90);
}

TEST_F(CoordSysCmd, GlobalKeepsTheLastOriginAndAngles) {
  line("cyl,1,2,3,4,5,6", Set_Entou_2);
  line("global", Set_Tuujyou);
  EXPECT_EQ(last(), "set global coordinate");
  // Only the kind in slot 0 changes; the angles are negative because the cylinder command had
  // negated them.
  EXPECT_EQ(s.model.csys, (model::TCoordSys{0, 1, 2, 3, -4, -5, -6}));
}

TEST_F(CoordSysCmd, The3201stSystemStopsTheRun) {
  // Presetting the counter makes the next definition number 3200, the last one that fits.
  s.nodes.csys_info[0] = 3199;
  line("cyl,0,0,0,0,0,30", Set_Entou_2);
  EXPECT_FALSE(s.script.err_flag);
  EXPECT_EQ(s.nodes.csys_tab[3200][6], -30);
  // A different angle, 45, would show up in row 3200 if the refused system were stored there.
  line("cyl,7,0,0,0,0,45", Set_Entou_2);
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(last(), "Error Error Exceed Limitation.  Num. of use should be less than 3200");
  // The counters move on although the definition is refused.
  EXPECT_EQ(s.nodes.csys_info[0], 3201);
  EXPECT_EQ(s.nodes.csys_info[2], 3201);
  EXPECT_EQ(s.model.csys[1], 7);               // the system is current
  EXPECT_EQ(s.nodes.csys_tab[3200][6], -30);  // but nothing was stored
  // Row 0 is unused, so 3200 systems need 3201 rows.
  EXPECT_EQ(s.nodes.csys_tab.size(), 3201u);
}

TEST_F(CoordSysCmd, OldCommandStopsAtThe3200thAndOverwritesItsRow) {
  s.nodes.csys_info[0] = 3199;
  line("円筒座標,0,0,0,0,0,10", Set_Entou);
  // The older command already stops at number 3200, one earlier than the newer one, but it has
  // written its row by then.
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(last(), "Error EExceed Limitation.  Number of defined Cyrindrical coordinate must be less than 3200");
  EXPECT_EQ(s.nodes.csys_info[0], 3200);
  EXPECT_EQ(s.nodes.csys_tab[3200][6], 10);
}

TEST_F(CoordSysCmd, SphereReportsThenStopsPastTheLimit) {
  line("sph,1,,3,,,9", Set_kyuu);
  // Empty fields read as 0, and the angle 9 keeps its sign, unlike in the cylinder command.
  EXPECT_EQ(s.model.csys, (model::TCoordSys{12, 1, 0, 3, 0, 0, 9}));
  EXPECT_EQ(s.nodes.csys_tab[1][0], 12);
  s.nodes.csys_info[0] = 3200;
  line("sph", Set_kyuu);
  const auto msgs = messages();
  ASSERT_GE(msgs.size(), 2u);
  // The normal report comes first and the error after it, so the last two messages are checked
  // together.
  EXPECT_EQ(msgs[msgs.size() - 2].rfind("Cyrindrical coordinate", 0), 0u);
  EXPECT_EQ(msgs.back(), "Error Error Exceed Limitation.  Num. of use must be less than 3200");
}

TEST_F(CoordSysCmd, PanelShowsTheSystemsUnlessThePostPanelIsUp) {
  int relayouts = 0;
  s.nodes.relayout = [&] { ++relayouts; };
  line("cyl", Set_Entou_2);
  line("cyl", Set_Entou_2);
  EXPECT_TRUE(s.nodes.panel.shown);
  // The layout callback runs only when the panel first appears; the second system just adds an
  // item.
  EXPECT_EQ(relayouts, 1);
  EXPECT_EQ(s.nodes.panel.items, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(s.nodes.panel.first_text, "2");
  EXPECT_EQ(s.nodes.panel.count_caption, "2");

  reset_node_state_for_run(s.nodes);
  // The panel is hidden by hand so that the next definition would have to open it again.
  s.nodes.panel.shown = false;
  s.model.post_panel_shown = true;
  line("cyl", Set_Entou_2);
  EXPECT_FALSE(s.nodes.panel.shown);
}

TEST_F(CoordSysCmd, ShortWayReportsWhetherItChanged) {
  // The message names the setting before the command, so the first call reports the right-hand
  // rotation and the repeat reports no change.
  line("short_cut,1", Define_short);
  EXPECT_TRUE(s.nodes.short_fill);
  EXPECT_EQ(last(), "Node interpolation in cylindrical coordinates by the shortest way. Right-hand screw rotation (previous setting)　Changed");
  line("short_cut,1", Define_short);
  EXPECT_EQ(last(), "Node interpolation in cylindrical coordinates by the shortest way. Shortest way (previous setting)　No Change");
  s.app.eng_mode = false;
  line("最短補間,2", Define_short);
  EXPECT_FALSE(s.nodes.short_fill);
  EXPECT_EQ(last(), "円筒座標における節点補間を、（右ねじ）回転方向に、実施します最短補間（以前の設定）　変化あり");
}

TEST_F(CoordSysCmd, FillAxisOneOfThree) {
  line("補間座標系,2", Set_Hokan_Z);
  // Slot 0 is unused; choosing 2 sets the flag for y alone.
  EXPECT_EQ(s.nodes.fill_axes, (std::array<bool, 4>{false, false, true, false}));
  EXPECT_EQ(last(), "Interpolating coordinate system Ｙ，. It is cancelled once the interpolation has run.");
  line("補間座標系,4", Set_Hokan_Z);
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(last(), "Error. The 1st item must be 1 to 3.");
  // The refused value 4 leaves the earlier choice in place.
  EXPECT_EQ(s.nodes.fill_axes, (std::array<bool, 4>{false, false, true, false}));
}

}  // namespace
}  // namespace kv::commands::test
