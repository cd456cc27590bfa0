// Reading the meshes of the OpenFOAM readers (target 1 s each): the legacy
// VTK file of the 100 x 100 x 100 hexahedral box (1,030,301 points,
// 1,000,000 cells; the file meshio writes when KV_BENCH_VTK names it, else
// one written here in meshio's layout), and the ASCII polyMesh of an
// 80 x 80 x 80 box (531,441 points, 1,555,200 faces).
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "bench_support.h"
#include "formats/openfoam/polymesh_reader.h"
#include "formats/vtk/vtk_reader.h"

namespace {

namespace fs = std::filesystem;

// Appends the digits without a temporary string or any locale. A plain int would fit this overload
// and the next equally well and not compile, so callers pass a long long. The longest 64-bit
// number takes 20 characters, so b is large enough.
void put(std::string& out, long long v) {
  char b[24];
  out.append(b, static_cast<std::size_t>(std::to_chars(b, b + sizeof b, v).ptr - b));
}
// Writes the shortest text that reads back as the same double, which takes at most 24 characters.
void put(std::string& out, double v) {
  char b[32];
  out.append(b, static_cast<std::size_t>(std::to_chars(b, b + sizeof b, v).ptr - b));
}

// The process number at the end keeps two runs at the same time from using one path.
fs::path temp(const std::string& name) {
  return fs::temp_directory_path() / ("kv_bench_" + name + "_" + std::to_string(::getpid()));
}

// The box of n^3 cells in meshio's layout: the points on one line, offsets
// and connectivity one value a line.
fs::path vtk_box(int n) {
  // A file named by the variable is used as it is, and n then plays no part. An empty value counts
  // as not set.
  if (const char* given = std::getenv("KV_BENCH_VTK"); given != nullptr && *given != 0) return given;
  // Remembers the path for the life of the process, so a later call returns it without writing the
  // file again, whatever n it passes.
  static fs::path made;
  if (!made.empty()) return made;
  const int p = n + 1;
  std::string t = "# vtk DataFile Version 5.1\nbox\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS ";
  put(t, static_cast<long long>(p) * p * p);
  t += " double\n";
  for (int z = 0; z < p; ++z)
    for (int y = 0; y < p; ++y)
      for (int x = 0; x < p; ++x) {
        put(t, x * 0.01), t += ' ', put(t, y * 0.01), t += ' ', put(t, z * 0.01), t += ' ';
      }
  const long long cells = static_cast<long long>(n) * n * n;
  // The first number counts the offsets, one more than the cells, and the second the node numbers
  // that follow. For 100 cells per edge they are 1,000,001 and 8,000,000.
  t += "\nCELLS ", put(t, cells + 1), t += ' ', put(t, 8 * cells), t += "\nOFFSETS vtktypeint64\n";
  // Offset c is where the nodes of cell c begin: 0, 8, 16 and so on. The loop runs up to and
  // including cells, because the extra last offset marks the end of the last cell.
  for (long long c = 0; c <= cells; ++c) put(t, 8 * c), t += '\n';
  t += "CONNECTIVITY vtktypeint64\n";
  // VTK counts points from 0, so there is no + 1 here as in the model store. With 101 points per
  // edge, point (1, 1, 1) is 1 + 101 * (1 + 101) = 10303.
  const auto id = [p](long long x, long long y, long long z) { return x + p * (y + static_cast<long long>(p) * z); };
  for (int z = 0; z < n; ++z)
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x)
        for (const long long v : {id(x, y, z), id(x + 1, y, z), id(x + 1, y + 1, z), id(x, y + 1, z), id(x, y, z + 1),
                                  id(x + 1, y, z + 1), id(x + 1, y + 1, z + 1), id(x, y + 1, z + 1)})
          put(t, v), t += '\n';
  t += "CELL_TYPES ", put(t, cells), t += '\n';
  // 12 is VTK's type number for a hexahedron, and every cell needs its own entry.
  for (long long c = 0; c < cells; ++c) t += "12\n";
  made = temp("box.vtk");
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before its path is returned.
  std::ofstream(made, std::ios::binary) << t;
  return made;
}

// The polyMesh of n^3 cells: points, every face of the grid (internal ones
// first) and the owner note.
fs::path polymesh_box(int n, long long& faces) {
  static fs::path made;
  static long long made_faces = 0;
  // Gives the caller the face count of an earlier call along with its path. On the first call this
  // is still 0, and the real count is set at the end.
  faces = made_faces;
  if (!made.empty()) return made;
  const int p = n + 1;
  const fs::path dir = temp("polyMesh");
  fs::create_directories(dir);
  // The common head stops right after the word class, so each of the three files adds its own
  // class and object name.
  const std::string head = "FoamFile\n{\n    version     2.0;\n    format      ascii;\n    class       ";
  std::string t = head + "vectorField;\n    object      points;\n}\n\n";
  put(t, static_cast<long long>(p) * p * p), t += "\n(\n";
  for (int z = 0; z < p; ++z)
    for (int y = 0; y < p; ++y)
      for (int x = 0; x < p; ++x) {
        t += '(', put(t, x * 0.0125), t += ' ', put(t, y * 0.0125), t += ' ', put(t, z * 0.0125), t += ")\n";
      }
  std::ofstream(dir / "points", std::ios::binary) << t << ")\n";
  // Points are numbered from 0 with x fastest, in the order in which the loop above wrote them.
  const auto id = [p](long long x, long long y, long long z) { return x + p * (y + static_cast<long long>(p) * z); };
  // Inner and outer faces are collected apart in a single pass, because OpenFOAM wants all
  // internal faces ahead of the boundary ones. The file is then put together in that order.
  std::string internal, boundary;
  long long ni = 0, nb = 0;
  // The faces normal to x at i (0..n), then y, then z.
  for (int axis = 0; axis < 3; ++axis)
    for (int i = 0; i <= n; ++i)
      for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) {
          long long c[4];
          // The corners go round so that the right-hand normal points along the positive axis in
          // all three cases. For axis 1 that means stepping along z first and then along x.
          if (axis == 0) c[0] = id(i, a, b), c[1] = id(i, a + 1, b), c[2] = id(i, a + 1, b + 1), c[3] = id(i, a, b + 1);
          else if (axis == 1) c[0] = id(a, i, b), c[1] = id(a, i, b + 1), c[2] = id(a + 1, i, b + 1), c[3] = id(a + 1, i, b);
          else c[0] = id(a, b, i), c[1] = id(a + 1, b, i), c[2] = id(a + 1, b + 1, i), c[3] = id(a, b + 1, i);
          // The planes at both ends of an axis are boundary. For n = 80 that makes 6 * 6400 =
          // 38,400 boundary and 3 * 79 * 6400 = 1,516,800 internal faces, 1,555,200 in all.
          std::string& out = (i == 0 || i == n) ? boundary : internal;
          ++((i == 0 || i == n) ? nb : ni);
          out += "4(", put(out, c[0]), out += ' ', put(out, c[1]), out += ' ', put(out, c[2]), out += ' ', put(out, c[3]),
              out += ")\n";
        }
  std::string f = head + "faceList;\n    object      faces;\n}\n\n";
  put(f, ni + nb), f += "\n(\n";
  std::ofstream(dir / "faces", std::ios::binary) << f << internal << boundary << ")\n";
  // The owner file gets only its head; the counts of points, cells and faces stand in the note.
  std::string o = head + "labelList;\n    note        \"nPoints:" + std::to_string(static_cast<long long>(p) * p * p) +
                  "  nCells:" + std::to_string(static_cast<long long>(n) * n * n) + "  nFaces:" + std::to_string(ni + nb) +
                  "  nInternalFaces:" + std::to_string(ni) + "\";\n    object      owner;\n}\n\n";
  std::ofstream(dir / "owner", std::ios::binary) << o;
  made = dir;
  // Kept together with the path, so that a later call can report the count without building the
  // mesh again.
  made_faces = faces = ni + nb;
  return made;
}

void BM_ReadVtkBox(benchmark::State& state) {
  const fs::path file = vtk_box(100);
  BenchSession b;
  if (!b.allocate(1100000, 1100000, -4400000)) {
    state.SkipWithError("store not allocated");
    return;
  }
  time_fresh_reads(state, b, [&] { kv::import::Read_Vtk_file(b.s, file.string(), true); });
  // A file of our own holds the box alone; a peer's may add its boundary cells.
  const bool own = std::getenv("KV_BENCH_VTK") == nullptr;
  // A file written here must give exactly the million cells. One named from outside may hold more
  // elements, but not fewer, and has to have the same number of nodes.
  if (b.s.model.node_count != 101 * 101 * 101 || (own ? b.s.model.elem_count != 1000000 : b.s.model.elem_count < 1000000))
    state.SkipWithError("counts differ");
  state.counters["cells"] = b.s.model.elem_count;
  std::error_code ec;
  state.counters["MB"] = static_cast<double>(fs::file_size(file, ec)) / 1e6;
  // Only a file made here is deleted; one named by the variable stays.
  if (std::getenv("KV_BENCH_VTK") == nullptr) fs::remove(file, ec);
}
BENCHMARK(BM_ReadVtkBox)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadPolyMeshBox(benchmark::State& state) {
  long long faces = 0;
  const fs::path dir = polymesh_box(80, faces);
  BenchSession b;
  // The reader is expected to make one element per face and not per cell, so there must be room
  // for 1,555,200 elements although the box has only 512,000 cells.
  if (!b.allocate(1600000, 1600000, -6400000)) {
    state.SkipWithError("store not allocated");
    return;
  }
  time_fresh_reads(state, b, [&] { kv::import::Read_Foam_file(b.s, dir.string() + "/"); });
  // Compares the elements with the face count handed back by polymesh_box, so the check follows
  // the mesh that was really written.
  if (b.s.model.node_count != 81 * 81 * 81 || b.s.model.elem_count != faces) {
    const std::string why = "counts differ: nodes " + std::to_string(b.s.model.node_count) + ", faces " +
                            std::to_string(b.s.model.elem_count) + " of " + std::to_string(faces);
    state.SkipWithError(why.c_str());
  }
  std::error_code ec;
  // Adds up the two large files; the owner file holds only a head and is left out.
  state.counters["MB"] = static_cast<double>(fs::file_size(dir / "faces", ec) + fs::file_size(dir / "points", ec)) / 1e6;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_ReadPolyMeshBox)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
