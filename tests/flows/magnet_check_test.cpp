// A magnet drum case chosen by its input\input.txt through the import:
// part meshes as element sets, the checks against the settings, the
// reference geometry with its sets, and the settings file in the text panel.
#include "flows/magnet_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "flows/import_draw.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "model/waits.h"
#include "selection/bar_state.h"
#include "model/set_store.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::app {
namespace {

namespace fs = std::filesystem;

using Files = std::vector<std::pair<std::string, std::string>>;

// Eight triangles fanned round (0, 0, z), their corners on a circle of radius 20.
std::string fan_stl(double z) {
  std::string t = "solid fan\n";
  // The text has six decimals, so corner(8) reads as the same point as corner(0) and the last
  // triangle closes the fan.
  auto corner = [&](int k) {
    const double a = k * 3.14159265358979323846 / 4;
    return std::to_string(20 * std::cos(a)) + " " + std::to_string(20 * std::sin(a)) + " " + std::to_string(z);
  };
  for (int k = 0; k < 8; ++k)
    t += " facet normal 0 0 1\n  outer loop\n   vertex 0 0 " + std::to_string(z) + "\n   vertex " + corner(k) +
         "\n   vertex " + corner(k + 1) + "\n  endloop\n endfacet\n";
  return t + "endsolid fan\n";
}

// One notice per line, used to show in a failure message what was actually reported.
std::string joined(const std::vector<std::string>& v) {
  std::string t;
  for (const std::string& x : v) t += x + "\n";
  return t;
}

// The tests write a case folder, hand its input.txt to the general import and then look at the
// sets, elements and nodes through the small helpers here. The store is larger than in the other
// import tests because gmsh part meshes go into it.
struct MagnetCheck : ::testing::Test {
  test::TempDir dir;
  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  MagnetCheck() { EXPECT_TRUE(test::small_store(s, 20000, 30000, 16)); }

  // Writes a case folder (input\input.txt and the Parts files) and returns the path of input.txt.
  std::string make_case(const std::string& name, const std::string& input, const Files& parts) {
    // Both folders are made even when there are no part files, so an empty list means an existing
    // but empty Parts folder. File names are joined to Parts as they stand: "../x.stl" ends up in
    // the case folder itself, beside Parts.
    const fs::path c = dir / name;
    fs::create_directories(c / "input");
    fs::create_directories(c / "Parts");
    test::write_all(c / "input" / "input.txt", input);
    for (const auto& [file, text] : parts) test::write_all(c / "Parts" / file, text);
    return (c / "input" / "input.txt").string();
  }
  // Elements are numbered from 1, so the range searched is 1 to the element count.
  std::vector<int> members(int j) { return s.sets.members(j, 1, s.model.elem_count); }
  int attr(int e, int k) { return s.model.elem_attr[static_cast<std::size_t>(e)][static_cast<std::size_t>(k)]; }
  // Goes from an element's slot to its node and on to that node's row, where x, y and z are at 1,
  // 2 and 3.
  const model::TNodeRow& xyz(int e, int slot) {
    return s.model.node_xyz[static_cast<std::size_t>(s.model.elem_node[static_cast<std::size_t>(e)][static_cast<std::size_t>(slot)])];
  }
};

// Counts the closing words of a text STL, one per triangle. The step of 8 is the length of
// "endfacet" and moves the search past the word just found. A binary file would hardly hold them,
// which the lower limits in the test below would catch.
int facets(const std::string& stl) {
  int n = 0;
  for (std::size_t p = 0; (p = stl.find("endfacet", p)) != std::string::npos; p += 8) ++n;
  return n;
}

TEST_F(MagnetCheck, GmshPartsAndReferenceGeometry) {
  if (!fs::exists("/usr/bin/gmsh")) GTEST_SKIP() << "gmsh is not installed";
  const fs::path parts = dir / "drum" / "Parts";
  fs::create_directories(parts);
  // The cylinder stands on z = 0 with radius 20, so it is 40 mm across, wider than the 30 mm
  // powder region set below.
  test::write_all(parts / "cylinder.geo",
                  "SetFactory(\"OpenCASCADE\");\nCylinder(1) = {0, 0, 0, 0, 0, 50, 20};\nMesh.CharacteristicLengthMax = 4;\n");
  // The box runs in x from 10 to 50. The settings below give two magnets of 15 mm and one gap of
  // 10 mm, together 40 mm, which is the same length.
  test::write_all(parts / "box.geo",
                  "SetFactory(\"OpenCASCADE\");\nBox(1) = {10, -5, 100, 40, 10, 10};\nMesh.CharacteristicLengthMax = 5;\n");
  for (const char* p : {"cylinder", "box"}) {
    const auto g = test::run_program("/usr/bin/gmsh", {std::string(p) + ".geo", "-2", "-format", "stl", "-o", std::string(p) + ".stl"},
                                     parts);
    ASSERT_EQ(g.exit_code, 0) << g.out << g.err;
  }
  // The number of triangles depends on the mesher, so the expected set sizes are taken from the
  // files and not written down.
  const int cylinder = facets(test::read_all(parts / "cylinder.stl"));
  const int box = facets(test::read_all(parts / "box.stl"));
  ASSERT_GT(cylinder, 60);
  // A box with two triangles on each of its six faces has 12; more than that shows the size limit
  // took effect.
  ASSERT_GT(box, 12);
  // Lengths are given in metres, with or without "[m]", and appear in the set names in
  // millimetres: 0.03 becomes 30mm and 0.3 becomes 300mm.
  const std::string input =
      "stl_file_name: cylinder.stl\nregion\nstl_file_name: box.stl\nMagnet part\n"
      "powder_region_xy_center: 0 0\npowder_region_z_position: 0\npowder_region_cylinder_diameter: 0.03 [m]\n"
      "powder_region_box_lxly: 0.02 0.02\ndram_outer_diameter: 0.3 [m]\nfluid_path_diameter: 0.05\n"
      "fluid_path_center: 0.1 0 0.2\nwidth_between_magnet_in_axis_direction: 0.01\n"
      "width_magnet_in_axis_direction: 0.015\npitch_magnet: 2\nmu: 1.05\nbr: 1.2\n"
      "powder_region_cylinder_y-offset_rate: 0.5\nmagnet_pole_number: 2\n"
      "0.0 30.0 1 1 \n30.0 60.0 1 -1 \n";
  // No part files are passed because gmsh has already put them into this case's Parts folder.
  const std::string path = make_case("drum", input, {});

  Read_aba_Draw(s, path);

  // The settings agree with the meshes, so every comparison stays silent.
  EXPECT_TRUE(ui.notices.empty()) << joined(ui.notices);
  // The order is fixed: the listed parts, the reference geometry, then one set for each row of the
  // magnet table. A row's name carries its sign, its number and its two angles.
  const std::vector<std::string> names{"cylinder",
                                       "box",
                                       "Pitch_Width_Width_Between_Magnet",
                                       "Powder_Region_Cylinder_Diameter=30mm",
                                       "Powder_Region_box_LxLy",
                                       "Powder_Region_xyz_center",
                                       "Dram_Outer_Diameter=300mm",
                                       "Fluid_Path_Center",
                                       "Fluid_Path_Diameter=50mm",
                                       "+1(5)_1_0_30",
                                       "-1(5)_2_30_60"};
  ASSERT_EQ(s.bar.set_panel.items, names);
  // The type is looked up in attribute column 3. Part elements carry their part's number there, 1
  // and 2, while the reference shapes use values from 100 up.
  const struct {
    int set, count, type;
  } sizes[] = {{1, cylinder, 1}, {2, box, 2}, {3, 2, 105}, {4, 60, 102}, {5, 1, 101}, {6, 2, 100},
               {7, 60, 103},     {8, 2, 100}, {9, 60, 104}, {10, 14, 201}, {11, 14, 202}};
  // Sets count from 1 and the names vector from 0, hence the minus one when a name is printed.
  for (const auto& z : sizes) {
    const std::vector<int> m = members(z.set);
    ASSERT_EQ(static_cast<int>(m.size()), z.count) << names[static_cast<std::size_t>(z.set - 1)];
    for (int e : m) ASSERT_EQ(attr(e, 3), z.type) << names[static_cast<std::size_t>(z.set - 1)];
    EXPECT_EQ(s.sets.kind(z.set), 2);
  }
  // The drum circle lies in the plane x = 0 with its centre on the x axis; a diameter of 300 mm
  // puts both ends of each line at distance 150.
  for (int e : members(7))
    for (int slot : {1, 2}) {
      EXPECT_EQ(xyz(e, slot)[1], 0);
      EXPECT_NEAR(std::hypot(xyz(e, slot)[2], xyz(e, slot)[3]), 150, 1e-9);
    }
  // Attribute column 2 tells the two table rows apart.
  for (int e : members(10)) EXPECT_EQ(attr(e, 2), 11);
  for (int e : members(11)) EXPECT_EQ(attr(e, 2), 12);
  // The magnet row starts at the box's least x and ends at its greatest.
  EXPECT_DOUBLE_EQ(s.model.xyz_work[1], 10);
  EXPECT_DOUBLE_EQ(s.model.xyz_work[2], 50);
  const std::vector<int> row = members(3);
  // The second of the two lines ends where the box does: from 10, adding 15, 10 and 15 gives 50.
  EXPECT_DOUBLE_EQ(xyz(row[1], 2)[1], 50);

  EXPECT_TRUE(place(s, Ctl::e_panel).visible);
  EXPECT_FALSE(place(s, Ctl::BitBtn8).visible);
  EXPECT_FALSE(place(s, Ctl::Edit44).visible);
  EXPECT_EQ(s.script.display.front(), "stl_file_name: cylinder.stl");
  // The settings file is shown whole: 18 lines of settings and the 2 rows of the table.
  EXPECT_EQ(s.script.display.size(), 20u);
  EXPECT_EQ(s.status.status_bar4_panel0, path);
  EXPECT_TRUE(sw(s, Ctl::read_rensei).checked);
  EXPECT_EQ(s.win.memo_colour, model::RColor(255, 255, 255));
}

TEST_F(MagnetCheck, ReportsAndEarlyEnds) {
  // The fan is 40 mm across, so a powder region of 0.05 m, that is 50 mm, is too wide for it.
  const std::string fan = fan_stl(0);
  // The memo's background sums up the result: cyan goes with missing files, pink with a region
  // wider than the inlet, white with the remaining cases, some of which still give a notice.
  const int cyan = model::RColor(215, 255, 255), pink = model::RColor(255, 220, 220), white = model::RColor(255, 255, 255);
  const std::string table = "magnet_pole_number: 2\n0.0 30.0 1 1 \n30.0 60.0 1 -1 \n";
  const struct {
    const char* what;
    std::string input;
    Files parts;
    std::vector<std::string> notices;  // a notice ending in "*" is matched as a prefix
    // False marks the three cases that end before the text panel is shown: no listed part found, a
    // wrong table, and a model too large for the store.
    bool panel;
    int colour;
    // Seven sets are made when no part is named, and one part that is found brings them to 8. The
    // count is 0 when no listed part exists or the store would overflow.
    int sets;
  } cases[] = {
      {"one missing file", "stl_file_name: p.stl\n\nstl_file_name: a.stl\n\n", {{"p.stl", fan}},
       {"1 file does not exist.  a.stl"}, true, cyan, 8},
      {"a missing magnet part", "stl_file_name: a.stl\n\nstl_file_name: p.stl\n\nstl_file_name: m.stl\nmagnet\n" + table,
       {{"p.stl", fan}}, {"2 files does not exist.  (including magnet files)    a.stl m.stl"}, true, cyan, 7},
      {"no listed part found", "stl_file_name: a.stl\n\n", {}, {"1 file does not exist.  a.stl"}, false, cyan, 0},
      {"a name that leaves Parts", "stl_file_name: ../x.stl\n\nstl_file_name: p.stl\n\n", {{"p.stl", fan}, {"../x.stl", fan}},
       {"1 file does not exist.  ../x.stl"}, true, cyan, 8},
      {"no part named", "", {}, {}, true, white, 7},
      {"a part name in another case", "stl_file_name: p.stl\n\n", {{"P.STL", fan}}, {}, true, white, 8},
      {"table sums wrong", "magnet_pole_number: 2\n0.0 30.0 2 2 \n30.0 60.0 2 2 \n", {},
       {"magnet 記述に問題があります"}, false, white, 7},
      {"round face narrower than the region", "stl_file_name: p.stl\n\npowder_region_cylinder_diameter: 0.05\n",
       {{"p.stl", fan}}, {"STLメッシュ流入径=*"}, true, pink, 8},
      {"region in the YZ plane", "stl_file_name: p.stl\n\npowder_region_x_position: 0\npowder_region_cylinder_diameter: 0.05\n",
       {{"p.stl", fan}}, {"流入幅_ZY=0,0  粒子投入域径=50  粒子投入域が、流入幅超過です。"}, true, pink, 8},
      {"magnets without magnet parts", "pitch_magnet: 2.5\n", {},
       {" 設定値と実寸差あり、磁石並び数(pitch_magnet) =2.5 磁石幅=0 磁石隙間=0 総磁石幅STL実寸=-200 設定幅=0"}, true, white, 7},
      {"more than the store holds", "pitch_magnet: 100000\n", {},
       {"エラー　モデル容量（節点・要素・セット）を超えます"}, false, white, 0},
  };
  // The wide check's message would join every XY case; it never comes in the YZ plane.
  s.script.macro_h = false;
  int k = 0;
  for (const auto& c : cases) {
    ui.notices.clear();
    // All cases share one session, so the panel is hidden again first; otherwise an early end
    // would still see it shown by the case before.
    place(s, Ctl::e_panel).visible = false;
    // Only the input that gives an x position is run in the YZ plane; the others get the flag
    // cleared.
    s.script.macro_h = c.input.find("x_position") != std::string::npos;
    // Each case has a numbered folder of its own, so a part written for one cannot satisfy the
    // missing file of another.
    Read_aba_Draw(s, make_case("c" + std::to_string(++k), c.input, c.parts));
    // Stops the test on a different count, because the loop below indexes both lists together.
    ASSERT_EQ(ui.notices.size(), c.notices.size()) << c.what << "\n" << joined(ui.notices);
    for (std::size_t i = 0; i < c.notices.size(); ++i) {
      const std::string& want = c.notices[i];
      // The star is cut off and the rest compared as a prefix, which leaves the measured values
      // after it open.
      if (want.ends_with("*"))
        EXPECT_TRUE(ui.notices[i].starts_with(want.substr(0, want.size() - 1))) << c.what << ": " << ui.notices[i];
      else
        EXPECT_EQ(ui.notices[i], want) << c.what;
    }
    EXPECT_EQ(place(s, Ctl::e_panel).visible, c.panel) << c.what;
    EXPECT_EQ(s.win.memo_colour, c.colour) << c.what;
    EXPECT_EQ(s.sets.set_count, c.sets) << c.what;
  }
}

TEST_F(MagnetCheck, MagnetRowBelowOneAndHalvesToEven) {
  // A pitch of 0.4 rounds to 0 lines. 2.5 lies exactly between 2 and 3 and goes to the even 2,
  // where rounding halves up would give 3.
  for (const auto& [pitch, lines] : std::vector<std::pair<std::string, int>>{{"0.4", 0}, {"2.5", 2}}) {
    ui.notices.clear();
    Read_aba_Draw(s, make_case("p" + pitch, "pitch_magnet: " + pitch + "\n", {}));
    // No part is named, so the magnet row is the first set. It exists even when it holds no lines.
    ASSERT_EQ(s.sets.name(1), "Pitch_Width_Width_Between_Magnet");
    EXPECT_EQ(static_cast<int>(members(1).size()), lines) << pitch;
    // Without a magnet there is no row end to compare.
    EXPECT_EQ(ui.notices.size(), lines ? 1u : 0u) << pitch;
  }
}

TEST_F(MagnetCheck, PathPreconditionsThroughTheImport) {
  test::write_all(dir / "input" / "input.txt", "mu: 1\n");
  fs::create_directories(dir / "Parts");
  for (const bool eng : {false, true}) {
    s.app.eng_mode = eng;
    ui.notices.clear();
    // Nothing stands before the input folder in this path, so it is turned down with the first
    // notice, which asks for input.txt to be selected.
    Read_aba_Draw(s, "\\input\\input.txt");  // 16 bytes, an existing file on the drive
    fs::create_directories(dir / "np" / "input");
    test::write_all(dir / "np" / "input" / "input.txt", "mu: 1\n");
    // This case has its input folder but no Parts beside it, which gives the second notice.
    Read_aba_Draw(s, (dir / "np" / "input" / "input.txt").string());
    // Comparing the whole list also fixes the order and shows that each of the two reads gives
    // exactly one notice.
    EXPECT_EQ(ui.notices,
              (std::vector<std::string>{eng ? "Please select input.txt at input flora." : "フォルダ　input内　input.txt　選択願います",
                                        eng ? "Folder parts does not exist.　Please select input.txt at input folder."
                                            : "フォルダ　Parts 存在しません。　input内　input.txt　選択願います"}));
    // A refused path leaves the box unticked, whereas the full case above ends with it ticked.
    EXPECT_FALSE(sw(s, Ctl::read_rensei).checked);
  }
}

}  // namespace
}  // namespace kv::app
