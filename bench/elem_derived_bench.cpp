// Derived elements on a million elements: shells on the exposed faces of a
// 100x100x100 hexahedron box (6,000,000 faces, 60,000 exposed) and bars on
// the edges of a 1000x1000 quadrilateral plate (2,002,000 edges).
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "commands/element/elem_quad.h"
#include "commands/element/elem_skin.h"
#include "model/index.h"
#include "script/tokenizer.h"

namespace {

using kv::z;

// Times two commands that add elements to a mesh: shells on the outside of a hexahedron box and
// bars along the edges of a flat plate. Each mesh has its own store, allocated once per process.
// Before each pass, untimed, grid() writes the mesh again and the command text is put in place;
// after it, the element count is compared with the exact number expected.
constexpr int kBox = 100;
constexpr int kBoxNodes = (kBox + 1) * (kBox + 1) * (kBox + 1);
constexpr int kBoxElems = kBox * kBox * kBox;
constexpr int kPlate = 1000;
constexpr int kPlateNodes = (kPlate + 1) * (kPlate + 1);
constexpr int kPlateElems = kPlate * kPlate;
// Each direction has 1,001 grid lines of 1,000 edges, so an edge shared by two quadrilaterals
// counts once.
constexpr int kPlateEdges = 2 * kPlate * (kPlate + 1);

// Nodes numbered by row on an (nx+1) x (ny+1) x (nz+1) grid, every element selected.
void grid(kv::Session& s, int nx, int ny, int nz) {
  auto& m = s.model;
  int r = 0;
  for (int k = 0; k <= nz; ++k)
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i) {
        ++r;
        m.node_xyz[z(r)] = {0, double(i), double(j), double(k), 0, 0, 0};
        m.node_num[z(r)] = r;
        kv::model::set_node_index(m, r, r);
      }
  m.node_count = r;
  const auto id = [&](int i, int j, int k) { return (k * (ny + 1) + j) * (nx + 1) + i + 1; };
  int e = 0;
  // A plate comes with nz = 0 and still needs one layer of cells.
  for (int k = 0; k < std::max(nz, 1); ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        auto& row = m.elem_node[z(++e)];
        row = {0, id(i, j, k), id(i + 1, j, k), id(i + 1, j + 1, k), id(i, j + 1, k), 0, 0, 0, 0, 0, 0};
        // The upper corners lie one node layer further on. In the box a layer is 101 x 101 =
        // 10,201 nodes, so element 1 has 1, 2, 103, 102 below and 10202, 10203, 10304, 10303
        // above.
        if (nz > 0)
          for (int c = 1; c <= 4; ++c) row[z(c + 4)] = row[z(c)] + (nx + 1) * (ny + 1);
        m.elem_attr[z(e)] = {0, 1, 1, 1, e};
        m.elem_flag[z(e)] = {false, false, true, false, false};
      }
  // This also takes back the elements a previous pass added, which would otherwise spoil the count
  // check.
  m.elem_count = e;
}

BenchSession* box() {
  static BenchSession b;
  // 1,100,000 rows hold the 1,030,301 nodes as well as the 1,000,000 hexahedra with their 60,000
  // shells.
  static const bool ok = b.allocate(kBoxElems + 100000, kBoxElems + 100000, -(6 * kBoxElems + 1000));
  return ok ? &b : nullptr;
}

BenchSession* plate() {
  static BenchSession b;
  // Element rows must leave room for the bars: 1,000,000 quadrilaterals and 2,002,000 bars need
  // 3,002,000 of the 3,003,000 rows.
  static const bool ok = b.allocate(kPlateElems + kPlateEdges + 1000, kPlateNodes + 1000, -4000000);
  return ok ? &b : nullptr;
}

void BM_HexaQuadMillionBox(benchmark::State& state) {
  BenchSession* b = box();
  if (!b) return state.SkipWithError("store too small");
  for (auto _ : state) {
    state.PauseTiming();
    grid(b->s, kBox, kBox, kBox);
    kv::script::Define_buf2x(b->s, 3, "elemcopy,hexaquad,,sall");
    state.ResumeTiming();
    kv::commands::elem_copy_hexa_quad(b->s, 3, 0);
    if (b->s.model.elem_count != kBoxElems + 6 * kBox * kBox) state.SkipWithError("wrong shell count");
  }
}
BENCHMARK(BM_HexaQuadMillionBox)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_QuadBarMillionPlate(benchmark::State& state) {
  BenchSession* b = plate();
  if (!b) return state.SkipWithError("store too small");
  for (auto _ : state) {
    state.PauseTiming();
    grid(b->s, kPlate, kPlate, 0);
    kv::script::Define_buf2x(b->s, 3, "elemcopy,quadbar,,sall");
    state.ResumeTiming();
    kv::commands::elem_copy_quad_bar(b->s, 3);
    if (b->s.model.elem_count != kPlateElems + kPlateEdges) state.SkipWithError("wrong bar count");
  }
}
BENCHMARK(BM_QuadBarMillionPlate)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
