// The ABAQUS/CalculiX reader on decks gmsh writes with "-format inp": a box
// of tetrahedra in the physical volume "solid", and a recombined block of
// hexahedra with its boundary lines and quadrilaterals, beside what
// /usr/bin/python3's meshio reads from the same files.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "commands/selection/set_upkeep.h"
#include "formats/calculix/abaqus_reader.h"
#include "model/set_store.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::import {
namespace {

const char* const kTetGeo =
    "SetFactory(\"OpenCASCADE\");\nBox(1) = {0, 0, 0, 1, 2, 3};\nPhysical Volume(\"solid\") = {1};\n"
    "Mesh.CharacteristicLengthMax = 0.5;\n";
const char* const kHexGeo =
    "Point(1) = {0, 0, 0};\nl[] = Extrude {2, 0, 0} { Point{1}; Layers{4}; };\n"
    "s[] = Extrude {0, 1, 0} { Line{l[1]}; Layers{3}; Recombine; };\n"
    "v[] = Extrude {0, 0, 1} { Surface{s[1]}; Layers{2}; Recombine; };\n";

// meshio's points (repr, so every digit survives) and its cells in file
// order as point indices.
const char* const kDump =
    "import sys, meshio\nm = meshio.read(sys.argv[1])\nprint(len(m.points))\n"
    "for p in m.points: print(repr(float(p[0])), repr(float(p[1])), repr(float(p[2])))\n"
    "for c in m.cells:\n  for d in c.data: print(c.type, len(d), *d)\n";

// Slots a row of each meshio type fills.
int slots_of(const std::string& type) {
  if (type == "line") return 2;
  if (type == "quad" || type == "tetra") return 4;
  if (type == "hexahedron") return 8;
  return 0;
}

TEST(AbaqusPeers, GmshDecksMatchMeshio) {
  if (!std::filesystem::exists("/usr/bin/gmsh")) GTEST_SKIP() << "gmsh is not installed";
  if (!std::filesystem::exists("/usr/bin/python3")) GTEST_SKIP() << "python3 is not installed";
  test::TempDir dir;
  test::write_all(dir / "tet.geo", kTetGeo);
  test::write_all(dir / "hex.geo", kHexGeo);
  for (const char* name : {"tet", "hex"}) {
    const auto g = test::run_program("/usr/bin/gmsh", {std::string(name) + ".geo", "-3", "-format", "inp", "-o",
                                                       std::string(name) + ".inp"},
                                      dir.path());
    ASSERT_EQ(g.exit_code, 0) << g.err;
    const auto py = test::run_program("/usr/bin/python3", {"-c", kDump, std::string(name) + ".inp"}, dir.path());
    if (py.exit_code != 0 && py.err.find("No module named") != std::string::npos) GTEST_SKIP() << "meshio is not installed";
    ASSERT_EQ(py.exit_code, 0) << py.err;

    platform::HeadlessUiHost ui;
    Session s{ui, dir.path()};
    ASSERT_TRUE(test::small_store(s, 5000, 5000, 40));
    s.app.batch_mode = true;
    Read_aba_file(s, (dir / (std::string(name) + ".inp")).string(), false);
    EXPECT_TRUE(s.script.process_list.empty()) << name;
    const auto& m = s.model;

    std::istringstream in(py.out);
    int points = 0;
    in >> points;
    ASSERT_EQ(m.node_count, points) << name;
    for (int r = 1; r <= points; ++r) {
      double x = 0, y = 0, z = 0;
      in >> x >> y >> z;
      const auto& q = m.node_xyz[static_cast<std::size_t>(r)];
      ASSERT_TRUE(q[1] == x && q[2] == y && q[3] == z) << name << " node row " << r;
    }
    // Cells in file order are element rows; point index i is node row i + 1.
    int row = 0;
    std::string type;
    int n = 0;
    while (in >> type >> n) {
      ++row;
      ASSERT_LE(row, m.elem_count) << name;
      const auto& slots = m.elem_node[static_cast<std::size_t>(row)];
      ASSERT_EQ(slots_of(type), n) << name << " " << type;
      for (int k = 1; k <= n; ++k) {
        int index = 0;
        in >> index;
        EXPECT_EQ(slots[static_cast<std::size_t>(k)], m.node_num[static_cast<std::size_t>(index) + 1])
            << name << " element row " << row << " slot " << k;
      }
      for (int k = n + 1; k <= 8; ++k) EXPECT_EQ(slots[static_cast<std::size_t>(k)], 0) << name << " row " << row;
      if (type == "tetra") {
        EXPECT_EQ(m.elem_attr[static_cast<std::size_t>(row)][1], -1) << row;
      }
    }
    EXPECT_EQ(row, m.elem_count) << name;

    if (std::string(name) == "tet") {
      const int solid = commands::Nebuf_to_J(s.sets, "solid");
      ASSERT_GE(solid, 1);
      EXPECT_EQ(s.sets.members(solid, 1, m.elem_count).size(), static_cast<std::size_t>(m.elem_count));
    }
  }
}

}  // namespace
}  // namespace kv::import
