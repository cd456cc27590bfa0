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

#include "formats/frontistr/avs_ucd.h"
#include "formats/frontistr/frontistr_reader.h"
#include "import/reader_state.h"
#include "results/listing_lines.h"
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
  // and their values: the header counts ten.
  for (int n = 6; n <= 10; ++n) t += id(n) + num(10 * n + 1) + "\n";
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

// A read that cannot finish leaves the model as it was, and a line whose
// numbers do not end where the first line of its block has them is refused
// with the line (its fields would be cut at the wrong places).
TEST_F(Front, AFileThatCannotBeReadLeavesTheModelAsItWas) {
  Avs free_nodes;
  free_nodes.header = id(12) + id(1) + id(1) + id(0) + id(0);
  string nodes;
  for (int n = 1; n <= 12; ++n) nodes += std::to_string(n) + " " + std::to_string(n) + ".0 0.0 0.0\n";
  const struct {
    const char* what;
    string text;
    string said;  // what the notice holds
  } cases[] = {
      {"a node line with a field that is no number",
       [] {
         string t = Avs().text();
         const string x = num(3);
         string bad = x;
         bad[bad.find('E') - 2] = 'x';
         return t.replace(t.find(id(3) + x), 8 + x.size(), id(3) + bad);
       }(),
       "3.00000x0E+00"},
      {"free-format node lines from node 10 on",
       [&] {
         string t = free_nodes.header + "\n" + nodes + free_nodes.cells[0] + "\n";
         return t;
       }(),
       "10 10.0 0.0 0.0"},
      {"a data line in other columns",
       [] {
         string t = Avs().text();
         const size_t last = t.rfind(id(5));
         return t.substr(0, last) + "5 51.0\n";
       }(),
       "5 51.0"},
      {"a file that ends among its node lines",
       [] {
         const string t = Avs().text();
         return t.substr(0, t.find(id(3)));
       }(),
       "行目で終わっています"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui.notices.clear();
    // The model of an earlier read.
    ASSERT_TRUE(read(file("w/old.vis_psf.0001.inp", Avs().text())));
    m.node_xyz[2][1] = 7.5;
    EXPECT_FALSE(read(file("w/m.vis_psf.0001.inp", c.text)));
    ASSERT_EQ(ui.notices.size(), 1u);
    EXPECT_NE(ui.notices[0].find(c.said), string::npos) << ui.notices[0];
    EXPECT_EQ(m.node_count, 5);
    EXPECT_EQ(m.elem_count, 2);
    EXPECT_DOUBLE_EQ(m.node_xyz[2][1], 7.5);
    EXPECT_EQ(m.elem_node[2][2], 3);
    for (int n = 1; n <= 5; ++n) EXPECT_DOUBLE_EQ(vec(n, 4), 10 * n + 1) << n;
    EXPECT_EQ(node_row_of(m, 4), 4);
  }
}

// Beside the run's mesh, a result file that cannot be read leaves the mesh unread.
TEST_F(Front, TheRunsMeshIsNotReadForAFileThatCannotBeRead) {
  s.app.batch_mode = true;
  file("w/m.msh", "!NODE\n5,0,0,0\n4,1,0,0\n3,0,1,0\n2,0,0,1\n1,1,1,1\n!ELEMENT, TYPE=341, EGRP=Tet\n7, 5,4,3,2\n");
  string t = Avs().text();
  t = t.substr(0, t.rfind(id(5))) + "5 51.0\n";
  EXPECT_FALSE(read(file("w/m.vis_psf.0002.inp", t)));
  EXPECT_EQ(m.node_count, 0);
  EXPECT_EQ(m.elem_count, 0);
}

// meshio reads the same file: counts, cell nodes and the temperatures.
// How many displacement components differ from meshio's, read node by node
// from its printout.
template <class Model>
int displacements_differing(const Model& m, std::istream& out) {
  int differ = 0;
  for (int r = 1; r <= m.node_count; ++r)
    for (size_t c = 1; c <= 3; ++c) {
      double v = 0;
      out >> v;
      differ += m.node_vec[static_cast<size_t>(r)][c] != v;
    }
  return differ;
}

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

// A box of 20 x 20 x 20 cubes of six tetrahedra each (9,261 nodes, 48,000
// cells) with a displacement per node, in FrontISTR's fixed columns; every
// node, cell and value beside meshio's reading of the same file.
TEST(FrontPeers, MeshioReadsARealisticBoxAlike) {
  if (!std::filesystem::exists("/usr/bin/python3")) GTEST_SKIP() << "python3 is not installed";
  constexpr int n = 20, p = n + 1;
  auto at = [](int i, int j, int k) { return 1 + i + p * (j + p * k); };
  string t = id(p * p * p) + id(6 * n * n * n) + id(3) + id(0) + id(0) + "\n";
  for (int k = 0; k <= n; ++k)
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) t += id(at(i, j, k)) + num(0.1 * i) + num(-0.1 * j) + num(0.05 * k * k) + "\n";
  int cell = 0;
  constexpr int kTets[6][4] = {{0, 1, 3, 7}, {0, 1, 7, 5}, {0, 5, 7, 4}, {0, 3, 2, 7}, {0, 2, 6, 7}, {0, 6, 4, 7}};
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i)
        for (const auto& tet : kTets) {
          ++cell;
          t += id(cell) + " " + std::to_string(1 + cell % 3) + " tet ";
          for (int c : tet) t += " " + id(at(i + (c & 1), j + (c >> 1 & 1), k + (c >> 2 & 1)));
          t += "\n";
        }
  t += "1 3\nDISPLACEMENT, unknown\n";
  for (int r = 1; r <= p * p * p; ++r) t += id(r) + num(1e-3 * r) + num(-2.5e-4 * (r % 97)) + num(r % 13 - 6.0) + "\n";
  test::TempDir dir;
  test::write_all(dir / "box.avs", t);
  const char* dump =
      "import sys, meshio\nm = meshio.read(sys.argv[1], file_format='avsucd')\n"
      "for x in m.points: print(*[repr(float(v)) for v in x])\n"
      "for c in m.cells:\n  for d in c.data: print(*d)\n"
      "for v in m.point_data['DISPLACEMENT']: print(*[repr(float(a)) for a in v])\n";
  const auto py = test::run_program("/usr/bin/python3", {"-c", dump, "box.avs"}, dir.path());
  if (py.exit_code != 0 && py.err.find("No module named") != string::npos) GTEST_SKIP() << "meshio is not installed";
  ASSERT_EQ(py.exit_code, 0) << py.err;

  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  ASSERT_TRUE(test::small_store(s, 60000, 20000));
  test::write_all(dir / "box.vis_psf.0000.inp", t);
  ASSERT_TRUE(Read_Front_Datafile_a(s, (dir / "box.vis_psf.0000.inp").string(), nullptr));
  ASSERT_TRUE(ui.notices.empty()) << ui.notices[0];
  const model::ModelStore& m = s.model;
  ASSERT_EQ(m.node_count, p * p * p);
  ASSERT_EQ(m.elem_count, 6 * n * n * n);
  std::istringstream out(py.out);
  int differ = 0;
  for (int r = 1; r <= m.node_count; ++r)
    for (size_t c = 1; c <= 3; ++c) {
      double v = 0;
      out >> v;
      differ += m.node_xyz[static_cast<size_t>(r)][c] != v;
    }
  EXPECT_EQ(differ, 0) << "coordinates";
  for (int e = 1; e <= m.elem_count; ++e) {
    std::vector<int> ours, theirs;
    for (size_t k = 1; k <= 4; ++k) {
      int index = 0;
      out >> index;
      theirs.push_back(m.node_num[static_cast<size_t>(index + 1)]);
      ours.push_back(m.elem_node[static_cast<size_t>(e)][k]);
    }
    std::sort(ours.begin(), ours.end());
    std::sort(theirs.begin(), theirs.end());
    differ += ours != theirs;
  }
  EXPECT_EQ(differ, 0) << "cells";
  EXPECT_EQ(differ + displacements_differing(m, out), 0) << "displacements";
  EXPECT_TRUE(out) << "meshio gave fewer values";
}

// FrontISTR's fixed columns with the numbers of a file meshio wrote, kept
// as it wrote them: number 8 wide, reals 26; a cell's number 7, its material
// 3, its kind at columns 12 to 14, its nodes 8 wide.
string fixed_columns(const string& written) {
  std::istringstream in(written);
  string line, out;
  std::getline(in, line);
  if (line.starts_with("#")) std::getline(in, line);
  out = line + "\n";
  int nn = 0, ne = 0;
  std::istringstream(line) >> nn >> ne;
  auto padded = [](const string& t, size_t w) { return string(t.size() < w ? w - t.size() : 0, ' ') + t; };
  auto numbers = [&](const string& l) {
    std::istringstream f(l);
    string w, r;
    for (size_t k = 0; f >> w; ++k) r += padded(w, k == 0 ? 8 : 26);
    return r + "\n";
  };
  for (int i = 0; i < nn && std::getline(in, line); ++i) out += numbers(line);
  for (int i = 0; i < ne && std::getline(in, line); ++i) {
    std::istringstream f(line);
    string number, material, kind, node;
    f >> number >> material >> kind;
    out += padded(number, 7) + padded(material, 3) + " " + kind;
    while (f >> node) out += padded(node, 8);
    out += "\n";
  }
  for (int i = 0; i < 2 && std::getline(in, line); ++i) out += line + "\n";
  while (std::getline(in, line)) out += numbers(line);
  return out;
}

// A file meshio wrote (a box of 21 x 21 x 21 nodes, 4,000 hexahedra and
// 24,000 tetrahedra, three displacements a node): its short free-form lines
// are refused and leave the model as it was; laid in FrontISTR's columns,
// every node, cell (in the file's order of corners) and value is what meshio
// reads from the file it wrote.
TEST(FrontPeers, AFileMeshioWroteReadsAsMeshioReadsIt) {
  if (!std::filesystem::exists("/usr/bin/python3")) GTEST_SKIP() << "python3 is not installed";
  const char* write_and_dump = R"(import sys, numpy as np, meshio
from meshio.avsucd._avsucd import meshio_to_avsucd_order as order
c = 20
p = c + 1
at = lambda i, j, k: i + p * (j + p * k)
pts = np.array([[0.1 * i + 0.01 * np.sin(j + k), -0.1 * j, k * k / 30] for k in range(p) for j in range(p) for i in range(p)])
hexa, tets = [], []
T = [(0, 1, 3, 7), (0, 1, 7, 5), (0, 5, 7, 4), (0, 3, 2, 7), (0, 2, 6, 7), (0, 6, 4, 7)]
for k in range(c):
    for j in range(c):
        for i in range(c):
            q = [at(i + (b & 1), j + (b >> 1 & 1), k + (b >> 2 & 1)) for b in range(8)]
            if i < c // 2:
                hexa.append([q[b] for b in (0, 1, 3, 2, 4, 5, 7, 6)])
            else:
                tets += [[q[b] for b in t] for t in T]
r = np.arange(1, p ** 3 + 1)
u = np.column_stack([1e-3 * np.sin(r), -2e-4 * np.cos(r), 0.5 * (r % 13 - 6)])
m = meshio.Mesh(pts, [("hexahedron", np.array(hexa)), ("tetra", np.array(tets))], point_data={"DISPLACEMENT": u})
meshio.write(sys.argv[1], m, file_format="avsucd")
m = meshio.read(sys.argv[1], file_format="avsucd")
print(len(m.points), sum(len(b.data) for b in m.cells))
for x in m.points: print(*[repr(float(v)) for v in x])
for b in m.cells:
    for d in b.data[:, order[b.type]]: print(b.type, len(d), *d)
for v in m.point_data["DISPLACEMENT"]: print(*[repr(float(a)) for a in v])
)";
  test::TempDir dir;
  const auto py = test::run_program("/usr/bin/python3", {"-c", write_and_dump, "box.vis_psf.0000.inp"}, dir.path());
  if (py.exit_code != 0 && py.err.find("No module named") != string::npos) GTEST_SKIP() << "meshio is not installed";
  ASSERT_EQ(py.exit_code, 0) << py.err;
  const string written = test::read_all(dir / "box.vis_psf.0000.inp");

  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  ASSERT_TRUE(test::small_store(s, 60000, 20000));
  const string path = (dir / "box.vis_psf.0000.inp").string();
  EXPECT_FALSE(Read_Front_Datafile_a(s, path, nullptr));
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_NE(ui.notices[0].find("# Written by meshio"), string::npos) << ui.notices[0];
  EXPECT_EQ(s.model.node_count, 0);
  EXPECT_EQ(s.model.elem_count, 0);

  ui.notices.clear();
  test::write_all(dir / "box.vis_psf.0000.inp", fixed_columns(written));
  ASSERT_TRUE(Read_Front_Datafile_a(s, path, nullptr));
  ASSERT_TRUE(ui.notices.empty()) << ui.notices[0];
  const model::ModelStore& m = s.model;
  std::istringstream out(py.out);
  int points = 0, cells = 0;
  out >> points >> cells;
  ASSERT_EQ(m.node_count, points);
  ASSERT_EQ(m.elem_count, cells);
  int differ = 0;
  for (int r = 1; r <= m.node_count; ++r) {
    differ += m.node_num[static_cast<size_t>(r)] != r;
    for (size_t c = 1; c <= 3; ++c) {
      double v = 0;
      out >> v;
      differ += m.node_xyz[static_cast<size_t>(r)][c] != v;
    }
  }
  EXPECT_EQ(differ, 0) << "node numbers or coordinates";
  for (int e = 1; e <= m.elem_count; ++e) {
    const auto& row = m.elem_node[static_cast<size_t>(e)];
    const auto& attr = m.elem_attr[static_cast<size_t>(e)];
    string type;
    int corners = 0;
    out >> type >> corners;
    differ += row[0] != corners || attr[0] != corners || (type == "tetra") != (attr[1] < 0);
    for (int k = 1; k <= corners; ++k) {
      int index = 0;
      out >> index;
      differ += row[static_cast<size_t>(k)] != m.node_num[static_cast<size_t>(index + 1)];
    }
  }
  EXPECT_EQ(differ, 0) << "cells";
  EXPECT_EQ(differ + displacements_differing(m, out), 0) << "displacements";
  EXPECT_TRUE(out) << "meshio gave fewer values";
}

}  // namespace
}  // namespace kv::results
