// Meshes at a realistic size (a quarter of a million tetrahedra, a plate of
// quadrilaterals beside triangles, both orders) written by gmsh and meshio,
// read by each reader and compared cell by cell (kind and node set) with
// meshio's reading of the same file. The times are printed, not held to a
// limit: the bench holds the speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "formats/calculix/abaqus_reader.h"
#include "formats/gmsh/gmsh_reader.h"
#include "formats/unv/universal_file.h"
#include "formats/vtk/vtk_reader.h"
#include "session/session.h"
#include "support/peer_cells.h"
#include "support/test_support.h"

namespace kv::import {
namespace {

namespace fs = std::filesystem;

// Each cell as "kind:n1,n2,..." with its nodes sorted, the list sorted: the
// files order their cells by kind or by entity as each writer likes.
std::vector<std::string> keys_of_truth(const std::vector<test::PeerCell>& cells, bool tet10) {
  std::vector<std::string> out;
  out.reserve(cells.size());
  for (const auto& c : cells) {
    const auto [kind, n] = test::kept(c.kind, tet10);
    std::set<int> nodes(c.nodes.begin(), c.nodes.begin() + static_cast<long>(std::min(n, c.nodes.size())));
    std::string k = kind + ":";
    for (int p : nodes) k += std::to_string(p) + ",";
    out.push_back(std::move(k));
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> keys_of_store(const model::ModelStore& m) {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(m.elem_count));
  for (int e = 1; e <= m.elem_count; ++e) {
    const auto& row = m.elem_node[static_cast<std::size_t>(e)];
    std::set<int> nodes(row.begin() + 1, row.end());
    nodes.erase(0);
    std::string k = test::kind_of_row(row, m.elem_attr[static_cast<std::size_t>(e)]) + ":";
    for (int p : nodes) k += std::to_string(p) + ",";
    out.push_back(std::move(k));
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(PeerLarge, EveryFileReadsAsMeshioReadsIt) {
  test::TempDir peer;
  const auto r = test::run_program("/usr/bin/python3", {fs::path(KV_TEST_DATA) / "import" / "peer_large.py", peer.path().string()},
                                   peer.path());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  platform::HeadlessUiHost ui;
  test::TempDir drive;
  Session s{ui, drive.path()};
  ASSERT_TRUE(test::small_store(s, 300000, 120000, 20));
  int files = 0;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream w(line);
    std::string file, truth, meshio_seconds;
    long long meshio_cells = 0;
    if (!(w >> file >> truth >> meshio_cells >> meshio_seconds)) continue;
    SCOPED_TRACE(file);
    ++files;
    s.model.node_count = s.model.elem_count = 0;
    for (auto& i : s.model.node_index) i = 0;
    s.script.process_list.clear();
    s.script.err_flag = s.app.stop_flag = false;
    const std::string path = (peer / file).string();
    const std::string ext = fs::path(file).extension().string();
    const auto start = std::chrono::steady_clock::now();
    if (ext == ".msh") {
      EXPECT_FALSE(Read_Gmsh(s, path).failed());
    } else if (ext == ".vtk") {
      EXPECT_EQ(Read_Vtk_file(s, path, true), app::ReadFault::None);
    } else if (ext == ".unv") {
      EXPECT_EQ(results::Read_Univ_file(s, path), app::ReadFault::None);
    } else {
      EXPECT_EQ(Read_aba_file(s, path, false), app::ReadFault::None);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The VTK and ABAQUS readers keep the ten nodes of a quadratic tetrahedron.
    const auto want = keys_of_truth(test::peer_truth(peer / truth), ext == ".vtk" || ext == ".inp");
    const auto got = keys_of_store(s.model);
    std::cout << file << ": " << s.model.elem_count << " elements, " << s.model.node_count << " nodes, read in " << seconds
              << " s (meshio " << meshio_seconds << " s)\n";
    EXPECT_EQ(got.size(), want.size());
    std::vector<std::string> missing, extra;
    std::set_difference(want.begin(), want.end(), got.begin(), got.end(), std::back_inserter(missing));
    std::set_difference(got.begin(), got.end(), want.begin(), want.end(), std::back_inserter(extra));
    EXPECT_TRUE(missing.empty() && extra.empty()) << missing.size() << " cells of meshio not read, first "
                                                  << (missing.empty() ? "" : missing[0]) << "; " << extra.size()
                                                  << " read that meshio has not, first " << (extra.empty() ? "" : extra[0]);
    EXPECT_TRUE(s.script.process_list.empty()) << s.script.process_list[0];
  }
  EXPECT_EQ(files, 20);
}

}  // namespace
}  // namespace kv::import
