// Every element kind gmsh makes, read from gmsh's .msh, .vtk and .unv files
// and from meshio's VTK 4.2 and 5.1 files, compared cell by cell (kind, node
// set and handedness: gmsh's solids are all right-handed) with meshio's
// reading of gmsh's VTK file (of the .msh file for the .msh reader: gmsh
// orders its cells otherwise there).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "formats/gmsh/gmsh_reader.h"
#include "formats/unv/universal_file.h"
#include "formats/vtk/vtk_reader.h"
#include "model/element_geometry.h"
#include "session/session.h"
#include "support/peer_cells.h"
#include "support/test_support.h"

namespace kv::import {
namespace {

namespace fs = std::filesystem;

using Cell = test::PeerCell;
using test::kept;
using test::kind_of_row;

std::vector<Cell> truth(const fs::path& file) { return test::peer_truth(file); }

// The peer files are made once for the suite and shared through statics, while each test gets a
// store of its own. The one test reuses that store for file after file, so clear() must run before
// each read.
class PeerKinds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new test::TempDir;
    const auto r = test::run_program("/usr/bin/python3", {fs::path(KV_TEST_DATA) / "import" / "peer_kinds.py", dir_->path().string()},
                                     dir_->path());
    // A failure here leaves cases_ empty, which the test checks first. dir_ is already set by
    // then, so the teardown still frees it.
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::istringstream names(r.out);
    // The script prints the names of the kinds it wrote, parted by blanks or line ends; each is
    // the stem of its files.
    for (std::string n; names >> n;) cases_.push_back(n);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static inline test::TempDir* dir_ = nullptr;
  static inline std::vector<std::string> cases_;

  // ui and drive stand before s because the session is built from both and must be destroyed
  // before them.
  platform::HeadlessUiHost ui;
  test::TempDir drive;
  Session s{ui, drive.path()};
  PeerKinds() { EXPECT_TRUE(test::small_store(s, 5000, 20000)); }

  // The store's cells beside the truth, one failure per cell that differs.
  void compare(const std::string& file, const std::vector<Cell>& want, bool vtk) {
    SCOPED_TRACE(file);
    const auto& m = s.model;
    // Cells are matched by position, element e with want[e - 1], so the counts must agree first. A
    // mismatch leaves only compare(); the test goes on to the next file.
    ASSERT_EQ(m.elem_count, static_cast<int>(want.size()));
    int wrong = 0;
    for (std::size_t e = 1; e <= want.size() && wrong < 5; ++e) {
      const Cell& c = want[e - 1];
      // With the flag true a quadratic tetrahedron is compared by all ten nodes, as the VTK reader
      // keeps them.
      const auto [kind, n] = kept(c.kind, vtk);
      const std::set<int> nodes(c.nodes.begin(), c.nodes.begin() + static_cast<long>(std::min(n, c.nodes.size())));
      const auto& row = m.elem_node[e];
      const std::set<int> got(row.begin() + 1, row.end());
      std::set<int> got_nodes = got;
      // Slot 0 of the row is skipped above; a 0 in the other slots marks one without a node.
      got_nodes.erase(0);
      const std::string got_kind = kind_of_row(row, m.elem_attr[e]);
      if (got_kind != kind || got_nodes != nodes) {
        ++wrong;
        // Sets forget the order of the nodes, so a cell that passes here is still tested for
        // handedness below.
        ADD_FAILURE() << "cell " << e << " (" << c.kind << "): read as " << got_kind;
      } else if (model::is_left_handed(m, static_cast<int>(e))) {
        ++wrong;
        ADD_FAILURE() << "cell " << e << " (" << c.kind << "): read inside out";
      }
    }
  }
  void clear() {
    s.model.node_count = s.model.elem_count = 0;
    // Node numbers of the previous file would otherwise still be found in the index.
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
      // A kind may lack some of the three VTK forms.
      if (!fs::exists(f)) continue;
      clear();
      EXPECT_EQ(Read_Vtk_file(s, f.string(), true), app::ReadFault::None) << f;
      compare(f.string(), want, true);
    }
    // The pyramid, added by hand above, is compared through its VTK files only.
    if (c == "pyramid") continue;
    clear();
    const GmshRead g = Read_Gmsh(s, (dir_->path() / (c + ".msh")).string());
    EXPECT_FALSE(g.failed()) << c;
    compare(c + ".msh", truth(dir_->path() / (c + ".msh.cells")), false);
    clear();
    EXPECT_EQ(results::Read_Univ_file(s, (dir_->path() / (c + ".unv")).string()), app::ReadFault::None) << c;
    compare(c + ".unv", want, false);
  }
  // clear() leaves the messages alone, so this covers every read above.
  EXPECT_TRUE(s.script.process_list.empty()) << s.script.process_list[0];
}

}  // namespace
}  // namespace kv::import
