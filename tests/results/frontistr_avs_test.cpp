// FrontISTR's AVS UCD results: the step from the name, the run's mesh when
// it exists, the header layouts, temperatures and displacements into the
// node rows and their step copies; beside what /usr/bin/python3's meshio
// reads from the same file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "import/frontistr_reader.h"
#include "import/reader_state.h"
#include "results/avs_ucd.h"
#include "session/session.h"
#include "solver/solver_state.h"
#include "support/test_support.h"

namespace kv::results {
namespace {

using std::size_t;
using std::string;

string num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%15.7E", v);
  return b;
}
string id(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "%8d", n);
  return b;
}

// Five nodes, two tetrahedra; one component per node after the header.
struct Avs {
  string header = id(5) + id(2) + id(1) + id(0) + id(0);
  std::vector<string> cells = {id(1) + " 1 tet " + id(1) + " " + id(2) + " " + id(3) + " " + id(4),
                               id(2) + " 1 tet " + id(2) + " " + id(3) + " " + id(4) + " " + id(5)};
  string label = "TEMPERATURE, unknown";
  int values = 1;
  string text() const {
    string t = header + "\n";
    for (int n = 1; n <= 5; ++n) t += id(n) + num(n) + num(2 * n) + num(0) + "\n";
    for (const string& c : cells) t += c + "\n";
    t += std::to_string(values) + " " + std::to_string(values) + "\n" + label + "\n";
    for (int n = 1; n <= 5; ++n) {
      t += id(n);
      for (int v = 1; v <= values; ++v) t += num(10 * n + v);
      t += "\n";
    }
    return t;
  }
};

struct Front : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  model::ModelStore& m = s.model;
  Front() { EXPECT_TRUE(test::small_store(s, 100, 1000)); }
  string file(const string& rel, const string& text) { return test::drive_file(drive.path(), rel, text); }
  bool read(const string& path) { return Read_Front_Datafile_a(s, path, import::Read_frontistr_inFile); }
  double vec(int row, size_t c) const { return m.node_vec[static_cast<size_t>(row)][c]; }
};

TEST_F(Front, StepFromTheName) {
  const std::pair<const char*, int> names[] = {{"C:\\w\\m.vis_psf.0003.inp", 3}, {"m.vis_psf.0012.inp", 12}, {"m.inp", 0}, {"a.b", 0}};
  for (const auto& [name, step] : names) EXPECT_EQ(define_iter_front(name), step) << name;
}

TEST_F(Front, HeaderLines) {
  EXPECT_EQ(define_hiteijyou(id(5) + id(2) + id(1) + id(0) + id(0)), 100);
  EXPECT_EQ(define_hiteijyou("nn" + id(5) + id(2) + id(1) + id(0) + id(0)), 5);
  EXPECT_EQ(define_hiteijyou("ee" + id(5) + id(2) + id(1) + id(0) + id(0)), 2);
  EXPECT_EQ(define_hiteijyou("1"), 1);
  EXPECT_EQ(define_hiteijyou("ee" + id(5) + id(2)), 2);
  EXPECT_EQ(define_hiteijyou("data"), -1);
}

// Without the mesh the file's nodes and cells are the model; the last value
// of each data line counts although nothing follows it.
TEST_F(Front, TemperaturesIntoColumnFourAndTheStepRows) {
  ASSERT_TRUE(read(file("w/m.vis_psf.0003.inp", Avs().text())));
  ASSERT_TRUE(ui.notices.empty()) << ui.notices[0];
  ASSERT_EQ(m.node_count, 5);
  ASSERT_EQ(m.elem_count, 2);
  EXPECT_DOUBLE_EQ(m.node_xyz[4][2], 8);
  EXPECT_EQ(m.elem_node[2][4], 5);
  EXPECT_EQ(m.elem_attr[2][4], 2);
  EXPECT_EQ(m.elem_attr[2][1], -1);
  for (int n = 1; n <= 5; ++n) {
    EXPECT_DOUBLE_EQ(vec(n, 4), 10 * n + 1) << n;
    EXPECT_DOUBLE_EQ(vec(5 * 3 + n, 4), 10 * n + 1) << n;
    EXPECT_DOUBLE_EQ(vec(n, 1), 0);
  }
}

// The thermal-stress chain's heat read, as the program installs it: the
// FrontISTR result set replaces whatever model the store held.
TEST_F(Front, TheStressChainReadsAFrontistrHeatResult) {
  const string path = file("w/h.vis_psf.0001.inp", Avs().text());
  for (int code : {56, 57, 58}) {
    m.node_count = 9;
    m.node_vec[4][4] = 999;
    ASSERT_TRUE(s.solver.stress.read_heat_result);
    s.solver.stress.read_heat_result(s, "C:\\w\\h.vis_psf.0001.inp", code);
    ASSERT_EQ(m.node_count, 5) << code;
    EXPECT_EQ(m.elem_count, 2) << code;
    EXPECT_DOUBLE_EQ(vec(4, 4), 41) << code;
    EXPECT_EQ(s.readers.result_file, "C:\\w\\h.vis_psf.0001.inp");
  }
  // Other codes read nothing here.
  m.node_count = 9;
  s.solver.stress.read_heat_result(s, path, 40);
  EXPECT_EQ(m.node_count, 9);
}

TEST_F(Front, DisplacementsIntoColumnsOneToThree) {
  Avs a;
  a.label = "DISPLACEMENT, unknown";
  a.values = 3;
  ASSERT_TRUE(read(file("m.vis_psf.0001.inp", a.text())));
  for (size_t c = 1; c <= 3; ++c) EXPECT_DOUBLE_EQ(vec(4, c), 40 + static_cast<double>(c));
  EXPECT_DOUBLE_EQ(vec(4, 4), 0);
}

TEST_F(Front, MultiStepLayoutTakesItsCountsFromLineFour) {
  Avs a;
  a.header = "1\ndata\nstep1\n" + id(5) + id(2);
  ASSERT_TRUE(read(file("m.vis_psf.0001.inp", a.text())));
  EXPECT_EQ(m.node_count, 5);
  EXPECT_EQ(m.elem_count, 2);
  EXPECT_DOUBLE_EQ(vec(5, 4), 51);
}

TEST_F(Front, TenNodeTetrahedronKeepsItsSlots) {
  Avs a;
  a.header = id(10) + id(1) + id(1) + id(0) + id(0);
  string cell = id(1) + " 1 tet2";
  for (int n = 1; n <= 10; ++n) cell += " " + id(n);
  a.cells = {cell};
  string t = a.text();
  // Five more nodes than the fixture writes.
  string more;
  for (int n = 6; n <= 10; ++n) more += id(n) + num(n) + num(0) + num(1) + "\n";
  t.insert(t.find(cell), more);
  ASSERT_TRUE(read(file("m.vis_psf.0001.inp", t)));
  EXPECT_EQ(m.elem_count, 1);
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(m.elem_node[1][static_cast<size_t>(k)], k);
  EXPECT_EQ(m.elem_node[1][0], 4);
  EXPECT_EQ(m.elem_attr[1][0], 10);
}

// The run's mesh gives the model; the file's own nodes and cells are passed over.
TEST_F(Front, TheRunsMeshWhenItExists) {
  s.app.batch_mode = true;
  file("w/m.msh", "!NODE\n5,0,0,0\n4,1,0,0\n3,0,1,0\n2,0,0,1\n1,1,1,1\n!ELEMENT, TYPE=341, EGRP=Tet\n7, 5,4,3,2\n");
  ASSERT_TRUE(read(file("w/m.vis_psf.0002.inp", Avs().text())));
  EXPECT_EQ(m.elem_count, 1);
  EXPECT_EQ(m.elem_attr[1][4], 7);
  // Node 1 is the mesh's fifth row.
  EXPECT_DOUBLE_EQ(vec(5, 4), 11);
  EXPECT_DOUBLE_EQ(vec(5 * 2 + 5, 4), 11);
}

// A step whose copy rows pass the result rows keeps the current rows only.
TEST_F(Front, StepRowsBeyondTheResultRows) {
  ASSERT_TRUE(read(file("m.vis_psf.0100.inp", Avs().text())));
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_NE(ui.notices[0].find("100"), string::npos);
  EXPECT_DOUBLE_EQ(vec(3, 4), 31);
}

TEST_F(Front, AFileWithoutVisIsRefused) {
  EXPECT_FALSE(read(file("m.inp", Avs().text())));
  EXPECT_EQ(ui.notices, std::vector<string>{"ファイル名が　AVS UCD ファイルの名称で　ありません"});
  EXPECT_EQ(m.node_count, 0);
}

// meshio reads the same file: counts, cell nodes and the temperatures.
TEST(FrontPeers, MeshioReadsOurFixture) {
  if (!std::filesystem::exists("/usr/bin/python3")) GTEST_SKIP() << "python3 is not installed";
  test::TempDir dir;
  test::write_all(dir / "m.avs", Avs().text());
  const char* dump =
      "import sys, meshio\nm = meshio.read(sys.argv[1], file_format='avsucd')\nprint(len(m.points))\n"
      "for c in m.cells:\n  for d in c.data: print(c.type, *d)\n"
      "for v in m.point_data['TEMPERATURE']: print(repr(float(v)))\n";
  const auto py = test::run_program("/usr/bin/python3", {"-c", dump, "m.avs"}, dir.path());
  if (py.exit_code != 0 && py.err.find("No module named") != string::npos) GTEST_SKIP() << "meshio is not installed";
  ASSERT_EQ(py.exit_code, 0) << py.err;

  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  ASSERT_TRUE(test::small_store(s, 100, 1000));
  test::write_all(dir / "m.vis_psf.0001.inp", Avs().text());
  ASSERT_TRUE(Read_Front_Datafile_a(s, (dir / "m.vis_psf.0001.inp").string(), nullptr));
  std::istringstream out(py.out);
  int points = 0;
  out >> points;
  EXPECT_EQ(s.model.node_count, points);
  for (int e = 1; e <= s.model.elem_count; ++e) {
    string type;
    out >> type;
    EXPECT_EQ(type, "tetra");
    // meshio turns the corners into its own order: compared as sets.
    std::vector<int> ours, theirs;
    for (size_t k = 1; k <= 4; ++k) {
      int index = 0;
      out >> index;
      theirs.push_back(s.model.node_num[static_cast<size_t>(index + 1)]);
      ours.push_back(s.model.elem_node[static_cast<size_t>(e)][k]);
    }
    std::sort(ours.begin(), ours.end());
    std::sort(theirs.begin(), theirs.end());
    EXPECT_EQ(ours, theirs);
  }
  for (int n = 1; n <= points; ++n) {
    double v = 0;
    out >> v;
    EXPECT_DOUBLE_EQ(s.model.node_vec[static_cast<size_t>(n)][4], v) << n;
  }
}

}  // namespace
}  // namespace kv::results
