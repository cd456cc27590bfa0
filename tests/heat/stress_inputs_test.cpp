// Thermal-stress deck inputs: material constants from deck header lines,
// the casing reference nodes and the stainless build test.
#include "heat/stress_inputs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/deck_header_hook.h"
#include "common/heat_state.h"
#include "common/params_state.h"
#include "formats/frontistr/frontistr_reader.h"
#include "import/deck_state.h"
#include "script/info_state.h"
#include "session/session.h"
#include "support/script_run.h"

namespace kv::heat {
namespace {

// Decks are written to the temporary drive and passed on by path. A column is one key's modulus,
// Poisson's ratio and expansion, in that order whatever the order in the file.
struct StressHeader : test::ScriptRun {
  StressInputs& si = s.part<StressInputs>();
  std::string deck(const std::string& text, const std::string& name = "boiler.msh") {
    return test::drive_file(drive.path(), name, text);
  }
  std::array<double, 3> column(int k) const { return {si.E(k), si.nu(k), si.alpha(k)}; }
};

// Pins down where the text changes form: 0.0001 stays decimal, while 0.00001 becomes 1E-5, with no
// padding in the exponent. These texts go into the material slots, for example 205000_0.3_1.2E-5_.
TEST(StressShortRealText, SlotForms) {
  const struct {
    double x;
    const char* text;
  } cases[] = {{205000, "205000"}, {0.3, "0.3"}, {0.000012, "1.2E-5"}, {0.0000123, "1.23E-5"},
               {0.0001, "0.0001"}, {0.00001, "1E-5"}, {-0.000012, "-1.2E-5"}, {0, "0"}, {1.5, "1.5"}};
  for (const auto& c : cases) EXPECT_EQ(short_real_text(c.x), c.text) << c.x;
}

TEST_F(StressHeader, MaterialLineFillsColumnAndSlotInEitherItemOrder) {
  for (const char* line : {"$$$_1 E=205000_nu=0.3_al=0.000012_", "$$$_1 E=205000_al=0.000012_nu=0.3_"}) {
    ASSERT_TRUE(read_young(s, deck(std::string(line) + "\r\nGRID,1\r\n")));
    EXPECT_EQ(column(1), (std::array<double, 3>{205000, 0.3, 0.000012})) << line;
    EXPECT_EQ(s.script.moji_123[1], "205000_0.3_1.2E-5_") << line;
    // Slot 0 carries the key of the last accepted line and the file name without its folder.
    EXPECT_EQ(s.script.moji_123[0], "1-boiler.msh");
  }
}

TEST_F(StressHeader, KeysTwoAndFiveOnlyLeaveTheListUncoloured) {
  // A marker in slot 1 shows whether the incomplete key 1 line writes anything there.
  s.script.moji_123[1] = "*";
  ASSERT_TRUE(read_young(s, deck("***_2 E=1000_nu=0.3_al=1E-5_\n***_5 E=2000_nu=0.25_al=2E-5_\n***_1 E=7_nu=0.3_\n")));
  // The key 1 line comes last in the file but has only two items, so it is passed over entirely
  // and the title stays at key 5.
  EXPECT_EQ(s.script.moji_123[0], "5-boiler.msh");
  EXPECT_EQ(column(5), (std::array<double, 3>{2000, 0.25, 0.00002}));
  EXPECT_EQ(column(1), (std::array<double, 3>{0, 0, 0}));  // two items only
  EXPECT_EQ(s.script.moji_123[1], "*");
  EXPECT_FALSE(si.list_yellow);
  EXPECT_FALSE(s.script.moji_123_enabled);
}

TEST_F(StressHeader, TagsKeysAndTheTwentiethLine) {
  // Two marks instead of three and a lower-case key are both refused; a blank in place of the
  // underscore is accepted. Key 3 therefore ends as 300 from the third line, not 1 from the first.
  std::string text = "##_3 E=1_nu=0.3_al=0.1_\n$$$_a E=1_nu=0.3_al=0.1_\n### 3 E=300_nu=0.3_al=0.1_\n";
  // Three lines plus 17 fillers make 20, the last line that is scanned, so the valid key 4 line
  // after them must have no effect.
  for (int i = 4; i <= 20; ++i) text += "# filler line\n";
  text += "$$$_4 E=400_nu=0.3_al=0.1_\n";  // line 21
  ASSERT_TRUE(read_young(s, deck(text)));
  EXPECT_EQ(si.E(3), 300);
  EXPECT_EQ(si.E(4), 0);
  EXPECT_EQ(si.E(10), 0);
  EXPECT_EQ(s.script.moji_123[0], "3-boiler.msh");
}

TEST_F(StressHeader, KeysAAndBFillColumnsTenAndElevenOnly) {
  ASSERT_TRUE(read_young(s, deck("$$$_A E=10_nu=0.3_al=0.1_\n$$$_B E=11_nu=0.3_al=0.1_\n")));
  EXPECT_EQ(si.E(10), 10);
  EXPECT_EQ(si.E(11), 11);
  EXPECT_EQ(s.script.moji_123[0], "11-boiler.msh");
}

TEST_F(StressHeader, FourKeysColourTheListAndNamedItemsSetModelValues) {
  std::string text;
  for (int k = 1; k <= 4; ++k) text += "$$$_" + std::to_string(k) + " E=1000_nu=0.3_al=0.1_\n";
  text += "$$$_6 sho=20_p=1.5_q=0.5_\n$$$_7 Pip=12_n=5_pch=30_\n";
  ASSERT_TRUE(read_young(s, deck(text)));
  EXPECT_TRUE(si.list_yellow);
  EXPECT_TRUE(s.script.moji_123_enabled);
  EXPECT_EQ(s.params.heat.par_shoki_ondo_rv, 20);
  EXPECT_EQ(s.params.heat.par_sui_atu_qrv, 1.5);
  EXPECT_EQ(s.heat.boiler.para_at(2, 3), 12);
  EXPECT_EQ(s.heat.boiler.para_at(2, 1), 5);
  EXPECT_EQ(s.heat.boiler.para_at(2, 2), 30);
}

TEST_F(StressHeader, MissingFileClearsTheTableSilently) {
  // Fills the table first, so that the zero below proves it was cleared.
  ASSERT_TRUE(read_young(s, deck("$$$_1 E=205000_nu=0.3_al=0.1_\n")));
  s.script.moji_123[0] = "*";
  // A missing file counts as success: the constants go to zero, but the title and the script's
  // error flag are left alone.
  EXPECT_TRUE(read_young(s, "C:\\none.msh"));
  EXPECT_EQ(si.E(1), 0);
  EXPECT_EQ(s.script.moji_123[0], "*");
  EXPECT_FALSE(s.script.err_flag);
}

TEST_F(StressHeader, ValueThatIsNoNumberStopsTheScanAndTheRead) {
  const std::string path = deck("!HEADER\n$$$_1 E=7_nu=0.3_al=0.1_\n###_2 E=2e5_nu=x3_al=0.1_\n!NODE\n1,0,0,0\n");
  EXPECT_FALSE(read_young(s, path));
  EXPECT_EQ(si.E(1), 7);
  // Items are stored as they are read, so a line that fails midway leaves the values before the
  // bad one in the table, and the lines before it stay complete.
  EXPECT_EQ(si.E(2), 200000);  // stored before the bad text
  // The message has to name the bad text, the file and the line, counted from 1 with the !HEADER
  // line included.
  ASSERT_FALSE(messages().empty());
  const std::string said = messages().back();
  EXPECT_NE(said.find("'x3'"), std::string::npos) << said;
  EXPECT_NE(said.find(path), std::string::npos) << said;
  EXPECT_NE(said.find("line 3"), std::string::npos) << said;

  // Through a reader of the model-generator edition: nothing is read.
  s.script.err_flag = false;
  // The error flag of the first read is cleared so that the second starts fresh. The deck does
  // hold a node, so a count of 0 shows that the reader gave up when the hook returned false.
  s.app.edition = Edition::RNVetch;
  s.part<app::DeckHeaderHook>().read_young = [](Session& t, const std::string& d) { return read_young(t, d); };
  import::Read_frontistr_inFile(s, path, false);
  EXPECT_EQ(s.model.node_count, 0);
}

TEST_F(StressHeader, FrontistrMeshLeavesItsSectionsAsThePropertyList) {
  auto& props = s.part<app::StressProperties>();
  // A wrong count left in place beforehand, to show that the reader replaces the list instead of
  // adding to it.
  props.count = 7;
  import::Read_frontistr_inFile(s,
                                deck("!HEADER\n title\n\n# ITERATIVE CHOLESKY\n#_nodes_nodemax_elem       8       8       0\n"
                                     "!SECTION, TYPE=SHELL, EGRP=shell_105\n2.5, 5\n!SECTION, TYPE=SOLID, EGRP=solid_6\n!END\n"),
                                false);
  ASSERT_EQ(props.count, 2);
  const auto& sec = s.deck.section_tab;
  EXPECT_EQ(props.rows[1], (std::array<int, 2>{sec[1].group, sec[1].group}));
  EXPECT_FLOAT_EQ(props.thickness[1], 2.5f);
  // A solid has thickness 0 and is told from a shell by the positive value in slot 1000 + row,
  // here 1002.
  EXPECT_EQ(props.rows[2], (std::array<int, 2>{sec[2].group, sec[2].group}));
  EXPECT_EQ(props.thickness[2], 0.0f);
  EXPECT_GT(props.thickness[1002], 0.0f);
}

// A FrontISTR mesh read from a script lists what the thermal-stress decks
// will take, while the script or the information window shows; with both
// hidden it writes nothing.
TEST_F(StressHeader, FrontistrReadWritesTheDiagnosticList) {
  deck("!HEADER\n title\n!NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n!ELEMENT, TYPE=741, EGRP=shell_105\n1,1,2,3,4\n"
       "!SECTION, TYPE=SHELL, EGRP=shell_105\n2.5, 5\n!SECTION, TYPE=SOLID, EGRP=solid_6\n!END\n",
       "m.msh");
  // The work folder is the root of the temporary drive, which is where the list is looked for
  // below.
  s.app.work_folder = "C:\\";
  si.you_poa_bou[1][1] = 205000, si.you_poa_bou[2][1] = 0.3, si.you_poa_bou[3][1] = 0.000012;
  s.params.heat.par_sui_atu_qrv = 1.5;
  s.params.heat.par_shoki_ondo_rv = 20;
  s.params.heat.par_heat_s = 4;
  s.heat.boiler.para[12] = 3, s.heat.boiler.para[13] = 2.5, s.heat.boiler.para[14] = 25.4;
  const auto list = drive.path() / "temp_line_1.txt";
  // The hidden run has to come first, because a list left by the shown run would still exist and
  // fail the check.
  for (const bool shown : {false, true}) {
    s.script.script_window_shown = shown;
    ASSERT_EQ(run_window("ファイル入力,m,.msh,frontistr\nend\n"), 0) << out.str();
    EXPECT_EQ(std::filesystem::exists(list), shown);
  }
  const std::string text = test::read_all(list);
  std::vector<std::string> l;
  // Splits at CRLF and demands one after every line, so a last line without its line end stops the
  // test.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << text;
    l.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  // One heading, eleven material keys, the numbered values, the design values, the counts and two
  // sections make 17.
  ASSERT_EQ(l.size(), 17u) << text;
  EXPECT_EQ(l[0], "HELP_表示時のみ表示  " + s.info.edit_save);
  EXPECT_TRUE(s.info.edit_save.ends_with("m.msh")) << s.info.edit_save;
  EXPECT_EQ(l[1], "00001_205000_0.3_1.2E-5");
  EXPECT_EQ(l[11], "00011_0_0_0");
  // Item 1 is the pressure, item 3 the initial temperature and item 4 par_heat_s; values that were
  // not set are listed as 0.
  EXPECT_EQ(l[12], "1_1.5 2_0 3_20 4_4 5_0 6_0 7_0 8_0 ");
  // Elements 12, 13 and 14 of para are listed as 2_1, 2_2 and 2_3, with 2_3 first.
  EXPECT_TRUE(l[13].starts_with("2_3=25.4  2_1=3  2_2=2.5 keisan_s[10]=")) << l[13];
  EXPECT_EQ(l[14], "kosu=00002_" + std::string(5 - std::to_string(s.deck.real_group_used).size(), '0') +
                       std::to_string(s.deck.real_group_used));
  const auto& sec = s.deck.section_tab;
  // Pads to five digits, as in 00002 for 2. The number must not have more than five, since the
  // count of zeros is an unsigned difference.
  auto w5 = [](int n) {
    std::string t = std::to_string(n);
    return std::string(5 - t.size(), '0') + t;
  };
  // A group beyond the end of the table is listed with material 0.
  auto material = [&](int g) { return g < static_cast<int>(s.deck.real_group_tab.size()) ? s.deck.real_group_tab[static_cast<std::size_t>(g)] : 0; };
  // The last two values are the thickness and the solid mark: 2.5 and 0 for the shell, 0 and 1 for
  // the solid.
  EXPECT_EQ(l[15], w5(sec[1].group) + " " + w5(sec[1].kind) + " " + w5(material(sec[1].group)) + " 2.5 0");
  EXPECT_EQ(l[16], w5(sec[2].group) + " " + w5(sec[2].kind) + " " + w5(material(sec[2].group)) + " 0 1");
}

// A casing box of property 100: bottom plane y = 0 with x 0..100, z 0..60,
// nodes every 50 in x and 30 in z, and a top row at y = 10.
struct StressCasing : test::ScriptRun {
  int next = 0;
  int node(double x, double y, double z) { return test::add_node(s, ++next, x, y, z); }
  // Nodes 1 to 9 run along x first, then z, so the bottom corners are 1, 3, 7 and 9. The second
  // element repeats node 10 to make a triangle and brings the higher node into property 100, so
  // the bottom has to be found by its y.
  void casing() {
    for (double z : {0.0, 30.0, 60.0})
      for (double x : {0.0, 50.0, 100.0}) node(x, 0, z);
    test::add_elem(s, 0, {1, 3, 9, 7}, 100);
    node(0, 10, 0);
    test::add_elem(s, 0, {1, 3, 10, 10}, 100);
  }
  // Entries 1 to 9 of the work array, moved to start at 0; entry 0 is not compared.
  std::array<double, 9> work() const {
    std::array<double, 9> r{};
    for (std::size_t k = 0; k < 9; ++k) r[k] = s.model.xyz_work[k + 1];
    return r;
  }
};

TEST_F(StressCasing, BottomCornersAndMiddles) {
  casing();
  s.model.xyz_work[8] = -1;
  define_case_kado(s);
  // Four corners, then the middles of the x = 0 and x = 100 sides and the centre. Nodes 4, 5 and 6
  // belong to no element, so they can only be found by position. Entry 8 keeps its marker because
  // the function does not write it.
  EXPECT_EQ(work(), (std::array<double, 9>{1, 3, 7, 9, 4, 6, 5, -1, 0}));
}

TEST_F(StressCasing, NoCasingKeepsTheEntries) {
  node(0, 0, 0);
  test::add_elem(s, 0, {1, 1, 1, 1}, 5);
  // No element has property 100, so these values must come back unchanged; the entries not listed
  // here start at 0.
  s.model.xyz_work = {0, 11, 12, 13, 14, 15, 16, 17};
  define_case_kado(s);
  EXPECT_EQ(work(), (std::array<double, 9>{11, 12, 13, 14, 15, 16, 17, 0, 0}));
}

TEST_F(StressCasing, StainlessTestByWallWidthsAndNodeOne) {
  // Wall 3: x -50..50, wall 4: x -50..50 (or -80..80), top y = 15, z 0..40.
  auto wall = [&](int p, double half) {
    const int a = node(-half, 15, 0), b = node(half, 15, 0), c = node(half, 15, 40), d = node(-half, 15, 40);
    test::add_elem(s, 0, {a, b, c, d}, p);
  };
  // Both walls have corners at the same places, nodes 1 to 4 and 5 to 8, which creates the ties.
  wall(3, 50);
  wall(4, 50);
  EXPECT_FALSE(sus_kantai_check(s));
  // Wall 4's corners and mid-sides; wall 3's middle is 50 away (none); ties keep the first.
  EXPECT_EQ(work(), (std::array<double, 9>{1, 2, 4, 3, 0, 0, 1, 2, 0}));
  // Adds a wider element to property 4, which now spans 160 against 100 for wall 3. Node 1 has not
  // moved, so the width alone turns the result.
  wall(4, 80);
  EXPECT_TRUE(sus_kantai_check(s));
}

TEST_F(StressCasing, NoWallsLeaveNodeOneToDecide) {
  node(0, 30, 0);
  EXPECT_TRUE(sus_kantai_check(s));
  // Index 2 is y. Without walls the height of node 1 decides, with the limit somewhere between 20
  // and 30.
  s.model.node_xyz[1][2] = 20;
  EXPECT_FALSE(sus_kantai_check(s));
}

}  // namespace
}  // namespace kv::heat
