// I-DEAS universal files: gmsh's meshes through the import menu, the
// sibling suite's result blocks, restraint sets, the quarter cut and the
// names of a step series.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "commands/selection/selection_state.h"
#include "flows/import_draw.h"
#include "import/reader_state.h"
#include "script/info_state.h"
#include "main_window/main_window_state.h"
#include "model/coords.h"
#include "common/params_state.h"
#include "results/post_panel.h"
#include "results/quarter_cut.h"
#include "results/result_files.h"
#include "formats/unv/universal_file.h"
#include "formats/unv/unv_series.h"
#include "results/value_setters.h"
#include "model/set_store.h"
#include "session/session.h"
#include "script/solver_pick.h"
#include "support/test_support.h"

namespace kv::results {
namespace {

using std::size_t;
using std::string;

string ints(std::initializer_list<long> v) {
  string t;
  char b[16];
  for (long x : v) {
    std::snprintf(b, sizeof b, "%10ld", x);
    t += b;
  }
  return t + "\n";
}
string reals(std::initializer_list<double> v, const char* format = "%25.16E") {
  string t;
  char b[40];
  for (double x : v) {
    std::snprintf(b, sizeof b, format, x);
    t += b;
  }
  return t + "\n";
}

// Nodes 1..8 of a unit cube and node 9 apart; one 8-node hexahedron.
string cube_mesh() {
  string t = "    -1\n  2411\n";
  for (int n = 1; n <= 9; ++n) t += ints({n, 0, 0, 11}) + reals({double(n % 2), double(n / 3 % 2), double(n > 4)});
  t += "    -1\n    -1\n  2412\n" + ints({1, 115, 1, 1, 7, 8}) + ints({1, 2, 3, 4, 5, 6, 7, 8}) + "    -1\n";
  return t;
}
string block_head(const string& title) {
  string t = title + "\n";
  for (int k = 0; k < 7; ++k) t += "id\n";
  return t;
}
// A stress record of element e with the given node count; value m of line l
// is 10 l + m.
string stress_record(int e, char count) {
  char b[40];
  std::snprintf(b, sizeof b, "  %8d", e);
  string t = string(b) + string(19, ' ') + count + "\n";
  for (int l = 1; l <= 8; ++l) {
    for (int m = 1; m <= 6; ++m) {
      std::snprintf(b, sizeof b, "%13.5E", 10.0 * l + m);
      t += b;
    }
    t += "\n";
  }
  return t;
}

struct Unv : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  model::ModelStore& m = s.model;
  Unv() { EXPECT_TRUE(test::small_store(s, 2000, 5000, 30)); }
  string file(const string& rel, const string& text) { return test::drive_file(drive.path(), rel, text); }
  void read(const string& path) { Read_Univ_file(s, path); }
  int row(int n) const { return m.node_index[static_cast<size_t>(n)]; }
  double layer(int n, int c, int slot) const { return m.res_layer.at(static_cast<size_t>(row(n)), c, slot); }
  bool post_checked() { return app::sw(s, app::Ctl::p_Post).checked; }
};

TEST_F(Unv, MeshWithoutResultsShowsTheModelInformation) {
  const string path = file("c.unv", cube_mesh());
  read(path);
  ASSERT_TRUE(ui.notices.empty()) << ui.notices[0];
  EXPECT_EQ(m.node_count, 9);
  ASSERT_EQ(m.elem_count, 1);
  EXPECT_EQ(m.elem_node[1][8], 8);
  EXPECT_EQ(m.elem_attr[1][3], 115);
  EXPECT_EQ(m.elem_attr[1][2], 1);
  EXPECT_DOUBLE_EQ(m.node_xyz[static_cast<size_t>(row(6))][3], 1);
  EXPECT_FALSE(post_checked());
  EXPECT_EQ(s.info.predata_deck, path);
}

TEST_F(Unv, TemperatureStressAndDisplacementBlocks) {
  string t = cube_mesh() + block_head("TEMPERATURE DATASET");
  for (int n = 1; n <= 9; ++n) t += ints({n}) + (n == 9 ? "  0.12345-102\n" : "  " + std::to_string(100 + n) + ".0\n");
  t += block_head("STRESS DATA SETS") + stress_record(1, '8');
  t += block_head("DISPLACEMENT DATASETS");
  for (int n = 1; n <= 9; ++n) t += ints({n}) + reals({0.5 * n, 0.0, -1.0}, "%13.5E");
  t += "a\nb\nc\n";
  m.node_count = 9;
  m.res_layer.at(9, 1, 1) = 5;  // a stale value of the node outside the element
  read(file("r.unv", t));
  ASSERT_TRUE(ui.notices.empty()) << ui.notices[0];
  EXPECT_DOUBLE_EQ(m.node_vec[static_cast<size_t>(row(3))][4], 103);
  EXPECT_DOUBLE_EQ(m.node_vec[static_cast<size_t>(row(9))][4], 0.12345e-102);
  // Line l of the element goes to its node l, values 1..6 to components 1, 4, 2, 6, 5, 3.
  EXPECT_DOUBLE_EQ(layer(3, 1, 1), 31);
  EXPECT_DOUBLE_EQ(layer(3, 4, 1), 32);
  EXPECT_DOUBLE_EQ(layer(3, 3, 1), 36);
  // A node in no stress element reads 0.
  EXPECT_DOUBLE_EQ(layer(9, 1, 1), 0);
  EXPECT_DOUBLE_EQ(m.node_vec[static_cast<size_t>(row(4))][1], 2);
  EXPECT_DOUBLE_EQ(m.node_vec[static_cast<size_t>(row(4))][3], -1);
  EXPECT_TRUE(post_checked());
}

// The sibling suite's results draw as node values through the item box.
TEST_F(Unv, ResultsGiveTheirItemsValues) {
  string t = cube_mesh() + block_head("TEMPERATURE DATASET");
  for (int n = 1; n <= 9; ++n) t += ints({n}) + "  " + std::to_string(100 + n) + ".0\n";
  t += block_head("STRESS DATA SETS") + stress_record(1, '8');
  t += block_head("DISPLACEMENT DATASETS");
  for (int n = 1; n <= 9; ++n) t += ints({n}) + reals({0.5 * n, 0.0, -1.0}, "%13.5E");
  t += "a\nb\nc\n";
  const string unv = file("r.unv", t);
  read(unv);
  ASSERT_TRUE(ui.notices.empty()) << ui.notices[0];
  s.solver_pick.solver_code[10] = 77;
  s.readers.result_file = unv;
  struct {
    const char* item;
    double node3;
  } cases[] = {{"SXX 1", 31}, {"SXY 4", 32}, {"UX", 1.5}, {"温度", 103}};
  for (const auto& c : cases) {
    s.sel.post.post_item = c.item;
    m.plot_value[static_cast<size_t>(row(3))] = -1;
    n_atai_set(s, 6);
    EXPECT_DOUBLE_EQ(m.plot_value[static_cast<size_t>(row(3))], c.node3) << c.item;
  }
  EXPECT_TRUE(ui.notices.empty()) << ui.notices[0];
  // The first file of a series draws only temperatures.
  s.readers.result_file = "C:\\b00.unv";
  s.sel.post.post_item = "SXX 1";
  n_atai_set(s, 6);
  EXPECT_DOUBLE_EQ(m.plot_value[static_cast<size_t>(row(3))], 0);
}

TEST_F(Unv, OnlyEightNodeStressRecords) {
  string t = cube_mesh() + block_head("STRESS DATA SETS") + stress_record(1, '4');
  read(file("r.unv", t));
  EXPECT_EQ(ui.notices, std::vector<string>{"Acceptable Element Type is 8-Node HEXA element. "});
}

// Labels the store cannot hold: a notice and the record skipped.
TEST_F(Unv, LabelsOutsideTheStore) {
  string t = cube_mesh();
  t.insert(t.find("    -1\n    -1\n  2412"), ints({7000, 0, 0, 11}) + reals({9, 9, 9}));
  t += block_head("STRESS DATA SETS") + stress_record(5, '8');
  read(file("r.unv", t));
  EXPECT_EQ(m.node_count, 9);
  ASSERT_EQ(ui.notices.size(), 2u);
  EXPECT_NE(ui.notices[0].find("7000"), string::npos);
  EXPECT_NE(ui.notices[1].find("5"), string::npos);
}

TEST_F(Unv, RestraintSetsByPattern) {
  string t = cube_mesh() + "    -1\n   791\nhead\nfixed\n";
  const int flags[][3] = {{1, 1, 1}, {0, 0, 1}, {1, 1, 1}};
  for (int n = 1; n <= 3; ++n)
    t += ints({n, 0, flags[n - 1][0], flags[n - 1][1], flags[n - 1][2]}) + "x\nx\nx\n";
  t += "    -1\n";
  for (const bool star : {true, false}) {
    s.sets.reset();
    read(file("r.unv", t).insert(0, star ? "*" : ""));
    if (star) {
      EXPECT_EQ(s.sets.set_count, 0);
      continue;
    }
    ASSERT_EQ(s.sets.set_count, 3);
    EXPECT_EQ(s.sets.name(1), "fixed");
    EXPECT_EQ(s.sets.name(2), "fixed_111");
    EXPECT_EQ(s.sets.name(3), "fixed_001");
    EXPECT_EQ(s.sets.members(2, 0, 20), (std::vector<int>{row(1), row(3)}));
    EXPECT_EQ(s.sets.members(3, 0, 20), std::vector<int>{row(2)});
  }
}

// gmsh writes a meshed box; read through the import menu's ".unv" item.
TEST(UnvPeers, GmshBoxThroughTheImportMenu) {
  if (!std::filesystem::exists("/usr/bin/gmsh")) GTEST_SKIP() << "gmsh is not installed";
  test::TempDir dir;
  test::write_all(dir / "box.geo",
                  "SetFactory(\"OpenCASCADE\");\nBox(1) = {0, 0, 0, 1, 1, 1};\nPhysical Volume(\"solid\") = {1};\n"
                  "Mesh.CharacteristicLengthMax = 0.4;\n");
  for (const char* format : {"unv", "msh2"}) {
    const auto g = test::run_program("/usr/bin/gmsh", {"-3", "box.geo", "-format", format, "-o", string("b.") + format}, dir.path());
    ASSERT_EQ(g.exit_code, 0) << g.err;
  }
  // gmsh's own counts: the nodes and the tetrahedra (type 4) of its .msh.
  std::istringstream msh(test::read_all(dir / "b.msh2"));
  string line;
  int nodes = 0, tets = 0;
  while (std::getline(msh, line)) {
    if (line == "$Nodes") msh >> nodes;
    if (line == "$Elements") {
      int n = 0;
      msh >> n;
      for (int k = 0; k < n; ++k) {
        int id = 0, type = 0;
        msh >> id >> type;
        std::getline(msh, line);
        tets += type == 4;
      }
    }
  }
  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  ASSERT_TRUE(test::small_store(s, 20000, 20000, 10));
  s.app.batch_mode = true;
  app::Read_aba_Draw(s, (dir / "b.unv").string());
  EXPECT_TRUE(ui.notices.empty()) << ui.notices[0];
  EXPECT_EQ(s.model.node_count, nodes);
  ASSERT_EQ(s.model.elem_count, tets);
  for (int e = 1; e <= tets; ++e) ASSERT_EQ(s.model.elem_attr[static_cast<size_t>(e)][1], -11) << e;
  EXPECT_EQ(s.sets.set_count, 0);  // its group dataset is not one this reader takes
  EXPECT_FALSE(app::sw(s, app::Ctl::p_Post).checked);
  // The same file cut inside its node and its element dataset: the read says
  // so, naming the file and the line, and the run stops.
  const string whole = test::read_all(dir / "b.unv");
  for (const char* dataset : {"  2411\n", "  2412\n"}) {
    const std::size_t from = whole.find(dataset);
    ASSERT_NE(from, string::npos) << dataset;
    const std::size_t cut = whole.find('\n', from + (whole.find("    -1\n", from) - from) / 2) + 1;
    test::write_all(dir / "cut.unv", whole.substr(0, cut));
    const int lines = static_cast<int>(std::count(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut), '\n'));
    ui.notices.clear();
    s.script.err_flag = false;
    s.app.eng_mode = true;
    app::Read_aba_Draw(s, (dir / "cut.unv").string());
    const string said = "ERROR The file " + (dir / "cut.unv").string() + " ends inside a dataset (line " + std::to_string(lines) +
                        "): the model read is incomplete.";
    EXPECT_NE(std::find(ui.notices.begin(), ui.notices.end(), said), ui.notices.end()) << dataset << (ui.notices.empty() ? "" : ui.notices[0]);
    EXPECT_TRUE(s.script.err_flag) << dataset;
    EXPECT_LT(s.model.elem_count, tets) << dataset;
  }
}

// A model for the quarter cut: a grid of quadrilaterals over -2..2 and
// free nodes inside the quarter; every node's results carry its number.
void quarter_model(Session& s, int free_nodes) {
  model::ModelStore& m = s.model;
  auto number = [](int i, int j) { return (i + 2) * 5 + (j + 2) + 1; };
  for (int i = -2; i <= 2; ++i)
    for (int j = -2; j <= 2; ++j) test::add_node(s, number(i, j), i, j);
  for (int k = 1; k <= free_nodes; ++k) test::add_node(s, 100 + k, -0.5, -0.1 * k);
  for (int i = -2; i < 2; ++i)
    for (int j = -2; j < 2; ++j) test::add_elem(s, 4, {number(i, j), number(i + 1, j), number(i + 1, j + 1), number(i, j + 1)});
  for (int r = 1; r <= m.node_count; ++r) {
    const double n = m.node_num[static_cast<size_t>(r)];
    m.node_vec[static_cast<size_t>(r)] = {0, n, 2 * n, 3 * n, 4 * n};
    m.res_val[static_cast<size_t>(r)][5] = n;
    m.res_layer.at(static_cast<size_t>(r), 2, 1) = n;
    m.res_layer.at(static_cast<size_t>(m.node_count + r), 1, 2) = -n;
  }
}

TEST_F(Unv, QuarterCutMovesTheResultsWithTheirNodes) {
  s.info.script_path_e = "*marked";
  for (const int free_nodes : {15, 16}) {
    m.node_count = m.elem_count = 0;
    quarter_model(s, free_nodes);
    const int before = m.node_count;
    Delete_Quarter(s);
    if (free_nodes == 15) {  // 19 nodes inside the quarter
      EXPECT_EQ(m.node_count, before);
      EXPECT_EQ(m.elem_count, 16);
      continue;
    }
    EXPECT_EQ(m.elem_count, 12);
    EXPECT_EQ(m.node_count, 21);
    EXPECT_EQ(m.elem_attr[12][4], 12);
    for (int r = 1; r <= m.node_count; ++r) {
      const auto R = static_cast<size_t>(r);
      const double n = m.node_num[R];
      EXPECT_DOUBLE_EQ(m.node_vec[R][1], n);
      EXPECT_DOUBLE_EQ(m.node_vec[R][4], 4 * n);
      EXPECT_DOUBLE_EQ(m.res_val[R][5], n);
      EXPECT_DOUBLE_EQ(m.res_layer.at(R, 2, 1), n);
      EXPECT_DOUBLE_EQ(m.res_layer.at(static_cast<size_t>(m.node_count + r), 1, 2), -n);
      EXPECT_EQ(m.node_index[static_cast<size_t>(m.node_num[R])], r);
    }
  }
}

using Series = Unv;

TEST_F(Series, StructuralNameWithItsModelFile) {
  file("s/B.unv", "x\n");
  file("s/B_therm_07.unv", "x\n");
  const string b7 = file("s/B7.unv", "x\n");
  EXPECT_EQ(Read_Univ_file_A(s, b7), 2);
  EXPECT_EQ(s.post.buf_moto_unv, "C:\\s\\B");
  EXPECT_EQ(s.readers.result_file, b7);
  EXPECT_EQ(s.post.iter_text, "7");
  EXPECT_EQ(s.post.e_step, "1");
}

TEST_F(Series, StructuralNameWithoutItsModelFile) {
  EXPECT_EQ(Read_Univ_file_A(s, file("s/B7.unv", "x\n")), 0);
  EXPECT_EQ(ui.notices, std::vector<string>{"(Integer+.unv) File name not acceptable."});
}

TEST_F(Series, ThermalOnlyStepPointsToTheStepBefore) {
  s.app.eng_mode = true;
  file("s/B4.unv", "x\n");
  const string t5 = file("s/B_therm_05.unv", "x\n");
  EXPECT_EQ(Read_Univ_file_A(s, t5), 4);
  ASSERT_FALSE(ui.notices.empty());
  EXPECT_EQ(ui.notices[0], "No Stress Data. Please Refer 4");
  EXPECT_EQ(s.readers.result_file, t5);
}

TEST_F(Series, MovieIncrementOfALongSeries) {
  for (int i = 0; i < 250; ++i) file("s/B_therm_" + string(i <= 9 ? "0" : "") + std::to_string(i) + ".unv", "x\n");
  EXPECT_EQ(Read_Univ_file_A(s, "C:\\s\\B_therm_05.unv"), 4);
  EXPECT_TRUE(ui.notices.empty()) << ui.notices[0];
  EXPECT_EQ(s.post.e_step, "20");
  EXPECT_EQ(s.post.e_ends, "249");
  EXPECT_EQ(s.post.iter_items.size(), 250u);
  EXPECT_EQ(s.post.iter_text, "5");
}

// A series folder: thermal and structural steps with a gap, names in other
// letter case, both cases of one name, a folder, links, digits that name no
// step. Sizes differ where a wrong match would show.
struct SeriesFolder : Unv {
  void put(const std::filesystem::path& rel, size_t bytes) {
    std::filesystem::create_directories((drive.path() / rel).parent_path());
    test::write_all(drive.path() / rel, string(bytes, 'x'));
  }
  SeriesFolder() {
    namespace fs = std::filesystem;
    for (const char* rel : {"s/B.unv", "s/B_therm_00.unv", "s/B_therm_01.unv", "s/b_THERM_03.UNV", "s/B_therm_999.unv", "s/B1.unv",
                            "s/b2.unv", "s/B3.unv", "s/B999.unv", "s/_therm_04.unv", "s/40.unv"})
      put(rel, 10 + string(rel).size());
    put("s/b3.unv", 1);
    for (const char* rel : {"s/B_therm_007.unv", "s/B_therm_7.unv", "s/B_therm_1000.unv", "s/B04.unv", "s/B3.unv.bak"})
      put(rel, 2);
    fs::create_directory(drive.path() / "s/B5.unv");
    fs::create_symlink("B1.unv", drive.path() / "s/B6.unv");
    fs::create_symlink("gone.unv", drive.path() / "s/B7.unv");
    fs::create_symlink("s", drive.path() / "t");
    put(u8"表/B_therm_02.unv", 3);
    put(u8"表/B2.unv", 4);
    put(u8"s/表_therm_05.unv", 5);
    put(u8"s/表5.unv", 6);
  }
};

// The sizes from one listing of the folder are those the lookup gives name
// by name, however the series is written.
TEST_F(SeriesFolder, OneListingAnswersAsTheLookupDoes) {
  const std::vector<string> bases = {"C:\\s\\B", "C:\\S\\b", "C:\\t\\B", "C:\\s\\", "C:\\s\\表", "C:\\表\\B",
                                     "C:\\s\\B\x95", "C:\\none\\B", "C:\\s\\B1.unv\\B", "C:\\s\\B\x01"};
  for (const string& base : bases) {
    const auto sizes = numbered_sizes(s, {{base + "_therm_", 120, 2}, {base, 120, 1}}, ".unv");
    ASSERT_EQ(sizes.size(), 2u);
    std::vector<long long> thermal, structural;
    for (int i = 0; i <= 120; ++i) {
      thermal.push_back(result_size(s, base + (i <= 9 ? "_therm_0" : "_therm_") + std::to_string(i) + ".unv"));
      structural.push_back(result_size(s, base + std::to_string(i) + ".unv"));
    }
    EXPECT_EQ(sizes[0], thermal) << base;
    EXPECT_EQ(sizes[1], structural) << base;
  }
  const auto sizes = numbered_sizes(s, {{"C:\\s\\B_therm_", 999, 2}, {"C:\\s\\B", 999, 1}}, ".unv");
  const auto& t = sizes[0];
  const auto& st = sizes[1];
  EXPECT_EQ((std::vector<long long>{t[0], t[1], t[2], t[3], t[7], t[999]}), (std::vector<long long>{26, 26, -1, 26, -1, 27}));
  EXPECT_EQ((std::vector<long long>{st[1], st[2], st[3], st[4], st[5], st[6], st[7], st[999]}),
            (std::vector<long long>{18, 18, 18, -1, -1, 18, -1, 20}));
}

// The step list, its sizes and its notices from the folder.
TEST_F(SeriesFolder, StepListOfAFolderWithAGapAndOtherCase) {
  EXPECT_EQ(Read_Univ_file_A(s, "C:\\s\\B1.unv"), 2);
  EXPECT_EQ(s.post.iter_items, (std::vector<string>{"0", "1", "3", "999"}));
  EXPECT_EQ(s.post.iter_text, "1");
  EXPECT_EQ(s.post.e_ends, "999");
  EXPECT_EQ(s.post.e_step, "50");
  const auto has = [&](const string& n) { return std::find(ui.notices.begin(), ui.notices.end(), n) != ui.notices.end(); };
  EXPECT_TRUE(has("Temperature    Result Data no Good. DataSize_Min_Max=26_27"));
  EXPECT_TRUE(has("Stress & Displacement Data no Good. DataSize Min_Max=18_20"));
}

TEST_F(Series, AStepWithoutGroupsReadsTheSeriesParameterFile) {
  file("s/B.unv", "x\n");
  file("s/B3.unv", "x\n");
  EXPECT_EQ(Read_Univ_file_A(s, file("s/B2.unv", "x\n")), 3);
  std::vector<string> read;
  s.params.seams.read_para_file = [&](Session&, const string& path, bool with_source) {
    EXPECT_FALSE(with_source);
    read.push_back(path);
  };
  data_set_iter_UNV(s, 3);
  EXPECT_EQ(s.readers.result_file, "C:\\s\\B3.unv");
  EXPECT_EQ(read, std::vector<string>{"C:\\s\\B_Pam.txt"});
}

}  // namespace
}  // namespace kv::results

namespace kv::results {
namespace {

// Element records are as long as their node count says: gmsh's nine-node
// quadrilateral (FE 94, its ninth node on a line of its own) is one
// quadratic shell and the records after it stay elements; a descriptor the
// store has no row for is passed over and said; blanks after the last field
// change nothing; a dataset cut short is refused.
TEST_F(Unv, ElementRecordsFollowTheirNodeCounts) {
  auto nodes = [] {
    string t = "    -1\n  2411\n";
    for (int n = 1; n <= 9; ++n) t += ints({n, 0, 0, 11}) + reals({double(n % 3), double(n / 3), 0});
    return t + "    -1\n";
  };
  const string quad9 = ints({1, 94, 1, 1, 7, 9}) + ints({1, 3, 9, 7, 2, 6, 8, 4}) + ints({5});
  const string tri = ints({2, 91, 1, 1, 7, 3}) + ints({1, 2, 5});
  const string rigid = ints({3, 122, 1, 1, 7, 2}) + ints({1, 2});
  const string beam = ints({4, 21, 1, 1, 7, 2}) + ints({0, 1, 1}) + ints({4, 5});
  const string els = "    -1\n  2412\n" + quad9 + tri + rigid + beam + "    -1\n";
  s.app.eng_mode = true;
  read(file("a.unv", nodes() + els));
  ASSERT_EQ(m.elem_count, 3);
  EXPECT_EQ(m.elem_node[1], (model::TElemNodeRow{0, 1, 3, 9, 7, 2, 6, 8, 4, 0, 0}));
  EXPECT_LT(m.elem_attr[1][3], 0);
  EXPECT_EQ(m.elem_node[2], (model::TElemNodeRow{0, 1, 2, 5, 5, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(m.elem_node[3], (model::TElemNodeRow{0, 4, 5, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(m.elem_attr[3][4], 4);
  const std::vector<std::string> said(s.script.process_list.begin(), s.script.process_list.end());
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), "WARNING 1 elements of kinds this reader does not read are passed over (1 FE descriptor 122 of 2 nodes; the first in C:\\a.unv line 29).");

  // Trailing blanks on every line read the same.
  string padded;
  std::istringstream in(nodes() + els);
  for (string l; std::getline(in, l);) padded += l + "   \n";
  read(file("b.unv", padded));
  EXPECT_EQ(m.elem_count, 3);
  EXPECT_EQ(m.node_count, 9);

  // Cut inside the element dataset, even with a short last line: refused.
  for (std::size_t cut : {els.size() - 8, els.find(ints({1, 3, 9, 7, 2, 6, 8, 4}))}) {
    ui.notices.clear();
    EXPECT_EQ(Read_Univ_file(s, file("c.unv", nodes() + els.substr(0, cut))), app::ReadFault::Cut) << cut;
    ASSERT_FALSE(ui.notices.empty()) << cut;
    EXPECT_NE(ui.notices.back().find("ends inside a dataset"), std::string::npos) << ui.notices.back();
  }
}

}  // namespace
}  // namespace kv::results
