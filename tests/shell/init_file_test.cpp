/*
 * Checks how the lines of the init file become InitFileValues. Single lines and table rows go to
 * the line parser, directly or through a short wrapper, and the fields of the result are compared,
 * so a refused key shows up as its default value. The last test takes the default text that the
 * program generates, splits it into lines and parses it back.
 */
#include "shell/init_file.h"

#include <gtest/gtest.h>

#include "platform/files.h"

namespace kv::app {
namespace {

InitFileValues parse(std::initializer_list<std::string_view> lines, bool rn_vetch = false) {
  return parse_init_lines(std::vector<std::string_view>(lines), rn_vetch);
}

// A column stands for one capacity key, such as 1 for node_ele_max and 5 for node_ele_set. The
// first accepted value of a key goes to presets[0] and the second to presets[1]. A third changes
// neither but is still counted, so 200000, 300000 and 400000 leave the first two and a count of 3.
TEST(InitFile, CapacityLines) {
  struct {
    const char* what;
    std::vector<std::string_view> lines;
    int column, preset2, preset3, accepted;
  } cases[] = {
      {"below the smallest value", {"node_ele_max=99999"}, 1, 0, 0, 0},
      {"the smallest set count", {"node_ele_set=10"}, 5, 10, 0, 1},
      {"three values: presets 2 and 3, the third dropped",
       {"node_ele_max=200000", "node_ele_max=300000", "node_ele_max=400000"}, 1, 200000, 300000, 3},
      {"case, blanks and thousands separators", {" Node_Ele_Max = 2,000,000"}, 1, 2000000, 0, 1},
      {"eleven digits do not fit an Integer", {"node_num_max=99999999999"}, 2, 0, 0, 0},
      {"the largest Integer fits", {"node_num_max=2147483647"}, 2, 2147483647, 0, 1},
      {"not digits", {"node_ele_dat=12345x7"}, 3, 0, 0, 0},
      {"a comment after the value", {"node_ele_out=50 ! groups"}, 6, 50, 0, 1},
      {"keys counted apart", {"node_ele_set=20", "node_ele_out=30", "node_ele_set=40"}, 5, 20, 40, 2},
  };
  for (const auto& c : cases) {
    const InitFileValues v = parse_init_lines(c.lines, false);
    EXPECT_EQ(v.presets[0][static_cast<std::size_t>(c.column)], c.preset2) << c.what;
    EXPECT_EQ(v.presets[1][static_cast<std::size_t>(c.column)], c.preset3) << c.what;
    EXPECT_EQ(v.accepted[static_cast<std::size_t>(c.column)], c.accepted) << c.what;
  }
}

TEST(InitFile, OtherKeys) {
  EXPECT_FALSE(parse({"task_num_max=3"}).second_copy_allowed);
  EXPECT_TRUE(parse({"task_num_max=2"}).second_copy_allowed);
  for (const char* w : {"gwidth=099", "gwidth=501", "fwidth=99"}) {
    const auto v = parse({w});
    EXPECT_EQ(v.gwidth + v.fwidth, 0) << w;
  }
  EXPECT_EQ(parse({"gwidth=300"}).gwidth, 300);
  // A line that begins with "end" stops the reading, even when the word goes on, so the language
  // line after it has no effect. Of two language lines that are both read, the later one wins.
  EXPECT_EQ(parse({"endless", "English"}).eng_mode, std::nullopt);
  EXPECT_EQ(parse({"! 起動", "English"}).eng_mode, true);
  EXPECT_EQ(parse({"English", "! 起動"}).eng_mode, false);
  EXPECT_EQ(parse({"English"}, true).eng_mode, std::nullopt);  // never in the RN-Vetch edition
  EXPECT_EQ(parse({"Shoki=2"}).start_preset, 2);
  EXPECT_EQ(parse({"Size = 3"}).start_preset, 3);
  EXPECT_EQ(parse({"Shoki_men=2"}).start_preset, 2);
  EXPECT_EQ(parse({"Shoki=x"}).start_preset, 1);
  EXPECT_EQ(parse({"user=Ann Lee"}).user_text, "AnnLee");
  EXPECT_EQ(parse({"vuser=Bo"}).user_text, "Bo");
  EXPECT_EQ(parse({"Rireki=7"}).history_count, 7);
  EXPECT_EQ(parse({"Rireki=2000"}).history_count, 2000);
  // 11 is refused, so the count stays at its default of 5.
  EXPECT_EQ(parse({"Rireki=11"}).history_count, 5);
  // The path is put in lower case and cut after the kestotemp name, which drops the 2 and the
  // subfolder.
  EXPECT_EQ(parse({"D:\\KestoTemp2\\x"}).work_folder, "d:\\kestotemp\\");
  EXPECT_EQ(parse({"/:\\kestotemp"}).work_folder, "");  // only a drive letter
  EXPECT_TRUE(parse({"Fluid=on"}).fluid_output_on);
  EXPECT_TRUE(parse({"Parametric_Start"}).panel_requested);
  EXPECT_TRUE(parse({"Parametric_Siz"}).panel_requested);
  EXPECT_FALSE(parse({"Parametric_Si"}).panel_requested);
}

TEST(InitFile, TheDefaultFileReadsBack) {
  const std::string text = default_init_file(InitFlavour::Main64);
  const auto lines = platform::split_lines(text);
  ASSERT_EQ(lines.size(), 30u);  // the file's lines are checked where the program writes it
  const InitFileValues v = parse_init_lines(lines, false);
  EXPECT_EQ(v.eng_mode, false);
  EXPECT_TRUE(v.panel_requested);
  EXPECT_EQ(v.offered_rows(), 2);
  // Index 1 is the second preset and column 2 is node_num_max, as in the table above.
  EXPECT_EQ(v.presets[1][2], 6000000);
  EXPECT_EQ(v.start_preset, 1);
  EXPECT_EQ(v.history_count, 5);
  EXPECT_EQ(parse_init_lines(platform::split_lines(default_init_file(InitFlavour::RNVetch32)), true).start_preset, 2);
}

}  // namespace
}  // namespace kv::app
