// Every element kind gmsh makes, read from gmsh's .msh, .vtk and .unv files
// and from meshio's VTK 4.2 and 5.1 files, compared cell by cell (kind and
// node set) with meshio's reading of gmsh's VTK file (of the .msh file for
// the .msh reader: gmsh orders its cells otherwise there).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "import/gmsh_reader.h"
#include "import/vtk_reader.h"
#include "results/universal_file.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::import {
namespace {

namespace fs = std::filesystem;

struct Cell {
  std::string kind;
  std::vector<int> nodes;
};

// The kind a store row holds, named as meshio names it.
std::string kind_of_row(const model::TElemNodeRow& r, const model::TElemAttrRow& a) {
  int filled = 0;
  for (std::size_t k = 1; k <= 10; ++k) filled += r[k] != 0;
  switch (filled) {
    case 2: return "line";
    case 3: return "line3";
    case 4: return r[3] == r[4] ? "triangle" : a[1] < 0 ? "tetra" : "quad";
    case 5: return "pyramid";
    case 8:
      if (r[3] == r[4] && r[7] == r[8]) return a[3] < 0 ? "triangle6" : "wedge";
      return a[3] < 0 ? "quad8" : "hexahedron";
    case 10: return "tetra10";
    default: return "slots " + std::to_string(filled);
  }
}

// What a reader keeps of a meshio kind: the kind stored and how many of the
// cell's first points. Solids of higher order keep their corners, a
// nine-node quadrilateral its eight edge nodes; the VTK reader keeps all ten
// nodes of a quadratic tetrahedron, the others its corners.
std::pair<std::string, std::size_t> kept(const std::string& kind, bool vtk) {
  static const std::map<std::string, std::pair<std::string, std::size_t>> k = {
      {"line", {"line", 2}},        {"line3", {"line3", 3}},         {"triangle", {"triangle", 3}},
      {"triangle6", {"triangle6", 6}}, {"quad", {"quad", 4}},       {"quad8", {"quad8", 8}},
      {"quad9", {"quad8", 8}},      {"tetra", {"tetra", 4}},         {"hexahedron", {"hexahedron", 8}},
      {"hexahedron20", {"hexahedron", 8}}, {"hexahedron27", {"hexahedron", 8}}, {"wedge", {"wedge", 6}},
      {"wedge15", {"wedge", 6}},    {"wedge18", {"wedge", 6}},       {"pyramid", {"pyramid", 5}},
      {"pyramid13", {"pyramid", 5}},
  };
  if (kind == "tetra10") return vtk ? std::pair<std::string, std::size_t>{"tetra10", 10} : std::pair<std::string, std::size_t>{"tetra", 4};
  const auto it = k.find(kind);
  return it == k.end() ? std::pair<std::string, std::size_t>{"? " + kind, 0} : it->second;
}

std::vector<Cell> truth(const fs::path& file) {
  std::vector<Cell> out;
  std::ifstream in(file);
  for (std::string l; std::getline(in, l);) {
    std::istringstream w(l);
    Cell c;
    w >> c.kind;
    for (int n; w >> n;) c.nodes.push_back(n);
    out.push_back(c);
  }
  return out;
}

class PeerKinds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new test::TempDir;
    const auto r = test::run_program("/usr/bin/python3", {fs::path(KV_TEST_DATA) / "import" / "peer_kinds.py", dir_->path().string()},
                                     dir_->path());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::istringstream names(r.out);
    for (std::string n; names >> n;) cases_.push_back(n);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static inline test::TempDir* dir_ = nullptr;
  static inline std::vector<std::string> cases_;

  platform::HeadlessUiHost ui;
  test::TempDir drive;
  Session s{ui, drive.path()};
  PeerKinds() { EXPECT_TRUE(test::small_store(s, 5000, 20000)); }

  // The store's cells beside the truth, one failure per cell that differs.
  void compare(const std::string& file, const std::vector<Cell>& want, bool vtk) {
    SCOPED_TRACE(file);
    const auto& m = s.model;
    ASSERT_EQ(m.elem_count, static_cast<int>(want.size()));
    int wrong = 0;
    for (std::size_t e = 1; e <= want.size() && wrong < 5; ++e) {
      const Cell& c = want[e - 1];
      const auto [kind, n] = kept(c.kind, vtk);
      const std::set<int> nodes(c.nodes.begin(), c.nodes.begin() + static_cast<long>(std::min(n, c.nodes.size())));
      const auto& row = m.elem_node[e];
      const std::set<int> got(row.begin() + 1, row.end());
      std::set<int> got_nodes = got;
      got_nodes.erase(0);
      const std::string got_kind = kind_of_row(row, m.elem_attr[e]);
      if (got_kind != kind || got_nodes != nodes) {
        ++wrong;
        ADD_FAILURE() << "cell " << e << " (" << c.kind << "): read as " << got_kind;
      }
    }
  }
  void clear() {
    s.model.node_count = s.model.elem_count = 0;
    for (auto& i : s.model.node_index) i = 0;
  }
};

TEST_F(PeerKinds, EveryKindReadsAsMeshioReadsIt) {
  ASSERT_FALSE(cases_.empty());
  std::vector<std::string> names = cases_;
  names.push_back("pyramid");
  for (const std::string& c : names) {
    const auto want = truth(dir_->path() / (c + ".cells"));
    ASSERT_FALSE(want.empty()) << c;
    for (const char* tail : {".vtk", "_42.vtk", "_51.vtk"}) {
      const fs::path f = dir_->path() / (c + tail);
      if (!fs::exists(f)) continue;
      clear();
      EXPECT_EQ(Read_Vtk_file(s, f.string(), true), app::ReadFault::None) << f;
      compare(f.string(), want, true);
    }
    if (c == "pyramid") continue;
    clear();
    const GmshRead g = Read_Gmsh(s, (dir_->path() / (c + ".msh")).string());
    EXPECT_FALSE(g.failed()) << c;
    compare(c + ".msh", truth(dir_->path() / (c + ".msh.cells")), false);
    clear();
    EXPECT_EQ(results::Read_Univ_file(s, (dir_->path() / (c + ".unv")).string()), app::ReadFault::None) << c;
    compare(c + ".unv", want, false);
  }
  EXPECT_TRUE(s.script.process_list.empty()) << s.script.process_list[0];
}

}  // namespace
}  // namespace kv::import
