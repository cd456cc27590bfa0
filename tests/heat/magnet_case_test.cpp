// Reading a magnet drum case's settings file into the case values: keys,
// units, rounding, the part list, the magnet table and the preconditions.
#include "heat/magnet_case.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "session/session.h"
#include "support/test_support.h"

namespace kv::heat {
namespace {

namespace fs = std::filesystem;

// One MagnetCase serves all reads of a test, and the checks count on a new read clearing what the
// last one stored. Notices do pile up in ui, so loops that compare them empty the list first.
struct MagnetCaseRead : ::testing::Test {
  test::TempDir dir;
  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  MagnetCase c;

  // Writes <dir>/case/input/input.txt (and Parts) and reads it.
  bool read(const std::string& text, bool parts = true) {
    fs::create_directories(dir / "case" / "input");
    // Once made, the folder stays until the test ends, so passing false shows a missing Parts
    // folder only if no earlier call in that test created it.
    if (parts) fs::create_directories(dir / "case" / "Parts");
    test::write_all(dir / "case" / "input" / "input.txt", text);
    return read_magnet_case(s, (dir / "case" / "input" / "input.txt").string(), c);
  }
};

TEST_F(MagnetCaseRead, KeysUnitsAndRounding) {
  // Lengths are given in metres and stored in millimetres, 0.3 becoming 300. Slot 11 takes the
  // third number of fluid_path_center, which is why a line with two numbers leaves it 0.
  const struct {
    const char* text;
    int slot;
    double want;
  } cases[] = {
      {"dram_outer_diameter: 0.3 [m]\n", 7, 300},
      {"DRAM_OUTER_DIAMETER:0.3\n", 7, 300},
      {" dram_outer_diameter: 0.3\n", 7, 0},  // a key only counts from the first column
      {"dram_outer_diameter:\t0.3\t\n", 7, 300},
      {"fluid_path_center: 0.1 0.2 0.3 0.4\n", 11, 300},
      {"fluid_path_center: 0.1 0.2\n", 11, 0},  // a value not given is 0
      {"mu: 1.05\n", 15, 1.05},                 // not a length: stored as read
      {"magnet_pole_number: 2.5\n", 16, 2.5},
  };
  for (const auto& k : cases) {
    ui.notices.clear();
    ASSERT_TRUE(read(k.text)) << k.text;
    EXPECT_DOUBLE_EQ(c.slot[static_cast<std::size_t>(k.slot)], k.want) << k.text;
    EXPECT_TRUE(ui.notices.empty()) << k.text;
  }
  // The pole count is rounded with halves going to the even number, so 2.5 gives 2 but 3.5 gives
  // 4, and a negative count ends as 0. Slot 16 still holds the unrounded 2.5 in the table above.
  const struct {
    const char* value;
    int poles;
  } poles[] = {{"2.5", 2}, {"3.5", 4}, {"-1", 0}};
  for (const auto& p : poles) {
    ASSERT_TRUE(read(std::string("magnet_pole_number: ") + p.value + "\n"));
    EXPECT_EQ(c.poles, p.poles) << p.value;
  }
}

TEST_F(MagnetCaseRead, OnlyTheFirst199LinesAreExamined) {
  std::string filler;
  for (int k = 1; k <= 198; ++k) filler += "note\n";
  ASSERT_TRUE(read(filler + "dram_outer_diameter: 0.3\n"));
  EXPECT_DOUBLE_EQ(c.slot[7], 300);
  ASSERT_TRUE(read(filler + "note\ndram_outer_diameter: 0.3\n"));
  EXPECT_DOUBLE_EQ(c.slot[7], 0);
}

TEST_F(MagnetCaseRead, ABadValueIsReportedAndKeepsTheSlot) {
  ASSERT_TRUE(read("dram_outer_diameter: 0.2\ndram_outer_diameter: 0,3\n"));
  EXPECT_DOUBLE_EQ(c.slot[7], 200);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"2行目　記述不適切ですdram_outer_diameter: 0,3"});
}

TEST_F(MagnetCaseRead, PartListAndKindLines) {
  std::string text;
  // Part k is followed by its kind line. As p0 is put in front later, p2 lands at index 2 and is
  // the one magnet.
  for (int k = 1; k <= 9; ++k) text += "stl_file_name:  p" + std::to_string(k) + ".stl\n" + (k == 2 ? "Magnet\n" : "part\n");
  // The kind line is examined for keys; the line after a ninth part line is an ordinary line.
  text += "stl_file_name: p10.stl\ndram_outer_diameter: 0.3\n";
  // The line after p0 serves both as its kind line, making it no magnet, and as a key line that
  // sets slot 15.
  ASSERT_TRUE(read("stl_file_name: p0.stl\nmu: 2\n" + text));
  // Eleven names are given, p0 to p10, but the list stops at p7. Being past the limit, p10 claims
  // no kind line, so the diameter after it is read as a key.
  ASSERT_EQ(c.parts.size(), 8u);
  EXPECT_EQ(c.parts[0].file, "p0.stl");
  EXPECT_EQ(c.parts[1].file, "p1.stl");
  EXPECT_TRUE(c.parts[2].magnet);
  EXPECT_FALSE(c.parts[1].magnet);
  EXPECT_DOUBLE_EQ(c.slot[15], 2);
  EXPECT_DOUBLE_EQ(c.slot[7], 300);
  EXPECT_EQ(c.parts_folder, (dir / "case").string() + "/Parts\\");
}

TEST_F(MagnetCaseRead, PowderRegionOrientation) {
  // A centre read in the XY orientation does not fill the YZ centre.
  ASSERT_TRUE(read("powder_region_xy_center: 0.1 0.2\npowder_region_x_position: 0.3\n"));
  EXPECT_TRUE(c.yz);
  EXPECT_DOUBLE_EQ(c.yz_x, 300);
  EXPECT_DOUBLE_EQ(c.yz_cy, 0);
  // The zy centre lists z first: 0.1 goes to yz_cz and 0.2 to yz_cy. The z position shares yz_x
  // with the x position.
  ASSERT_TRUE(read("powder_region_zy_center: 0.1 0.2\npowder_region_z_position: 0.4\n"));
  EXPECT_TRUE(c.yz);
  EXPECT_DOUBLE_EQ(c.yz_cy, 200);
  EXPECT_DOUBLE_EQ(c.yz_cz, 100);
  EXPECT_DOUBLE_EQ(c.yz_x, 400);
  // Where lxly puts its numbers depends on the lines before it: alone it fills yz_lz then yz_ly,
  // after a lylz line yz_ly then yz_lz.
  ASSERT_TRUE(read("powder_region_box_lxly: 0.01 0.02\n"));
  EXPECT_FALSE(c.yz);
  EXPECT_DOUBLE_EQ(c.yz_lz, 10);
  EXPECT_DOUBLE_EQ(c.yz_ly, 20);
  ASSERT_TRUE(read("powder_region_box_lylz: 0.05 0.06\npowder_region_box_lxly: 0.01 0.02\n"));
  EXPECT_DOUBLE_EQ(c.yz_ly, 10);
  EXPECT_DOUBLE_EQ(c.yz_lz, 20);
  ASSERT_TRUE(read("powder_region_box_lylz: 0.05 0.06\npowder_region_box_lzly: 0.01 0.02\n"));
  EXPECT_DOUBLE_EQ(c.yz_lz, 10);
}

TEST_F(MagnetCaseRead, MagnetTable) {
  const std::string head = "magnet_pole_number: 2\n";
  // Table rows and columns count from 1. Each row needs its trailing blank, the fourth, to be
  // accepted.
  ASSERT_TRUE(read(head + "0.0 30.0 1 1 \n30.0 60.0 1 -1 \n"));
  EXPECT_EQ(c.poles, 2);
  EXPECT_DOUBLE_EQ(c.table[1][2], 30);
  EXPECT_DOUBLE_EQ(c.table[2][4], -1);
  EXPECT_TRUE(ui.notices.empty());

  const struct {
    const char* rows;
    const char* notice;
  } bad[] = {
      // Three blanks: the first line does not begin the table, the second
      // does and the line after it is taken as its second row.
      {"0.0 30.0 1 1\n30.0 60.0 1 -1 \n", "4行目　Magnet記述部は、空白行なしで、記述願います mu: 3"},
      {"0.0 30.0 1 1 \n30.0 60.0 1 -1\n", "3行目　Magnet記述部は、空白行なしで、記述願います 30.0 60.0 1 -1"},
      {"0.0 30.0 1 1 \n30.0 60.0 1 : -1 \n", "3行目　Magnet記述部は、空白行なしで、記述願います 30.0 60.0 1 : -1 "},
  };
  // A malformed row is not a failed read: the result stays true, but the poles drop to 0 and the
  // mu line never reaches slot 15.
  for (const auto& b : bad) {
    ui.notices.clear();
    ASSERT_TRUE(read(head + b.rows + "mu: 3\n"));
    EXPECT_EQ(c.poles, 0) << b.rows;
    EXPECT_EQ(ui.notices, std::vector<std::string>{b.notice}) << b.rows;
    EXPECT_DOUBLE_EQ(c.slot[15], 0) << "reading stops at the row";
  }
  ui.notices.clear();
  // This row has its four blanks and passes as a table row, so the failure comes from converting x
  // to a number, and here the read returns false.
  EXPECT_FALSE(read(head + "0.0 30.0 x 1 \n30.0 60.0 1 -1 \n"));
  EXPECT_EQ(ui.notices, std::vector<std::string>{"'x' is not a valid floating point value"});
}

TEST_F(MagnetCaseRead, MorePolesThanTheTableHolds) {
  std::string rows;
  // All 31 rows are well formed, leaving the pole count as the sole cause of the notice.
  for (int k = 0; k < 31; ++k) rows += "0.0 1.0 1 1 \n";
  ASSERT_TRUE(read("magnet_pole_number: 31\n" + rows));
  EXPECT_EQ(c.poles, 0);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"magnet 記述に問題があります"});
}

TEST_F(MagnetCaseRead, ThePartsFolderInAnyCase) {
  fs::create_directories(dir / "c2" / "INPUT");
  fs::create_directories(dir / "c2" / "parts");
  test::write_all(dir / "c2" / "INPUT" / "Input.txt", "mu: 1\n");
  // The drive path is looked up under the session's folder without regard to case, yet
  // parts_folder is built from the path as passed plus a fixed Parts, not from the names on disk.
  EXPECT_TRUE(read_magnet_case(s, "C:\\c2\\input\\input.txt", c));
  EXPECT_EQ(c.parts_folder, "C:\\c2\\Parts\\");
  EXPECT_DOUBLE_EQ(c.slot[15], 1);
}

TEST_F(MagnetCaseRead, Preconditions) {
  test::write_all(dir / "input.txt", "mu: 1\n");
  const std::string shortest = "C:\\input.txt";  // 12 bytes, an existing file
  for (const bool eng : {false, true}) {
    s.app.eng_mode = eng;
    ui.notices.clear();
    // The short path is refused although the file exists, with the same notice as a file that is
    // missing; only the absent Parts folder has its own text.
    EXPECT_FALSE(read_magnet_case(s, shortest, c));
    EXPECT_FALSE(read_magnet_case(s, (dir / "case" / "input" / "none.txt").string(), c));
    EXPECT_FALSE(read("mu: 1\n", false));
    const std::string a = eng ? "Please select input.txt at input flora." : "フォルダ　input内　input.txt　選択願います";
    const std::string b = eng ? "Folder parts does not exist.　Please select input.txt at input folder."
                              : "フォルダ　Parts 存在しません。　input内　input.txt　選択願います";
    EXPECT_EQ(ui.notices, (std::vector<std::string>{a, a, b}));
  }
}

}  // namespace
}  // namespace kv::heat
