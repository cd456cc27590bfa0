// Turning a million-node model: the full transform (project, centre, turn)
// and the no-scale pass of the end of a mouse drag; the face list of a
// hexahedron block with its reduction.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "commands/selection/selection_state.h"
#include "common/face_build.h"
#include "common/view_panel_state.h"
#include "common/view_rotation.h"
#include "view_control/view_steps.h"
#include "model/face_list.h"
#include "model/view_transform.h"

namespace {

// Times view operations on a block of nodes with unit spacing. Each case fills a fresh session
// through node_block outside the timed loop, and then repeats a rotation, the tolerance pass or
// the face build. The face case also lays hexahedra over the nodes, relying on the row order
// node_block produces.
constexpr int kSideView = 100;  // 100^3 nodes

// Fills rows 1 to 1,000,000 with k varying fastest, then i slowest, and returns false if the store
// cannot be allocated. The id function in BM_FaceListHexaBlock repeats this numbering, so the loop
// order here and that formula must change together.
bool node_block(BenchSession& b) {
  if (!b.allocate(kSideView * kSideView * kSideView + 1, 2 * kSideView * kSideView * kSideView, -4 * (kSideView * kSideView * kSideView + 1))) return false;
  auto& m = b.s.model;
  int r = 0;
  for (int i = 0; i < kSideView; ++i)
    for (int j = 0; j < kSideView; ++j)
      for (int k = 0; k < kSideView; ++k) {
        ++r;
        m.node_num[static_cast<std::size_t>(r)] = r;
        kv::model::set_node_index(m, r, r);
        m.node_xyz[static_cast<std::size_t>(r)] = {0, double(i), double(j), double(k), 0, 0, 0};
      }
  m.node_count = r;
  b.s.view_panel.draw_mode = 1;
  return true;
}

void BM_KaitenMillionNodes(benchmark::State& state) {
  BenchSession b;
  if (!node_block(b)) return state.SkipWithError("allocation failed");
  double a = 0;
  for (auto _ : state) {
    // The angle grows by 1.5 each pass, so every call gets a new orientation; ten iterations end
    // at 15.
    a += 1.5;
    kv::app::Kaiten(b.s, a, 30, 10);
    benchmark::DoNotOptimize(b.s.model.node_xyz.data());
  }
  state.SetItemsProcessed(state.iterations() * kSideView * kSideView * kSideView);
}

void BM_KaitenNoScaleMillionNodes(benchmark::State& state) {
  BenchSession b;
  if (!node_block(b)) return state.SkipWithError("allocation failed");
  // One full transform runs untimed, so the loop starts from a block that has already been
  // projected and centred.
  kv::app::Kaiten(b.s, 0, 30, 10);
  double a = 0;
  for (auto _ : state) {
    a += 1.5;
    kv::app::Kaiten_no_Scale(b.s, a, 30, 10);
    benchmark::DoNotOptimize(b.s.model.node_xyz.data());
  }
  state.SetItemsProcessed(state.iterations() * kSideView * kSideView * kSideView);
}

// The selection tolerance and move step after an import: one pass over the nodes.
void BM_ToleranceMillionNodes(benchmark::State& state) {
  BenchSession b;
  if (!node_block(b)) return state.SkipWithError("allocation failed");
  for (auto _ : state) {
    kv::app::define_Tolerance_idou_post(b.s);
    benchmark::DoNotOptimize(b.s.sel.sel_tol);
  }
  state.SetItemsProcessed(state.iterations() * kSideView * kSideView * kSideView);
}

// 80^3 = 512,000 hexahedra (six rows each fit the four rows per element of
// a million-row capacity), all shown and chosen.
void BM_FaceListHexaBlock(benchmark::State& state) {
  BenchSession b;
  if (!node_block(b)) return state.SkipWithError("allocation failed");
  auto& m = b.s.model;
  // Gives the row of a grid point in node_block's order: (1, 2, 3) becomes (1 * 100 + 2) * 100 + 3
  // + 1 = 10204.
  auto id = [](int i, int j, int k) { return (i * kSideView + j) * kSideView + k + 1; };
  int e = 0;
  // 80 cells a side need 81 of the 100 nodes, so i + 1 stays inside the grid. Their 3,072,000 face
  // rows fit the 4,000,004 allocated; 99 cells a side would need 5,821,794.
  constexpr int kCells = 80;
  for (int i = 0; i < kCells; ++i)
    for (int j = 0; j < kCells; ++j)
      for (int k = 0; k < kCells; ++k) {
        auto& en = m.elem_node[static_cast<std::size_t>(++e)];
        // Slot 0 holds the corner count; then come the four corners at k and, in the same circuit,
        // the four at k + 1. The last two slots are unused by a hexahedron.
        en = {8, id(i, j, k), id(i + 1, j, k), id(i + 1, j + 1, k), id(i, j + 1, k),
              id(i, j, k + 1), id(i + 1, j, k + 1), id(i + 1, j + 1, k + 1), id(i, j + 1, k + 1), 0, 0};
        m.elem_attr[static_cast<std::size_t>(e)] = {8, -1, 1, 1, e};
        m.elem_flag[static_cast<std::size_t>(e)][1] = true;
        m.shown_flag[static_cast<std::size_t>(e)][2] = true;
      }
  m.elem_count = e;
  b.s.sel.sel_rec.shown_elems = -1;
  // The block is turned once before timing, so each pass builds the list for the same orientation.
  kv::app::Kaiten(b.s, 30, 30, 0);
  for (auto _ : state) {
    kv::app::men_make_mac(b.s, 1);
    benchmark::DoNotOptimize(m.face_count);
  }
  // Both counters are read after the loop and describe the last build.
  state.counters["faces_made"] = m.face_total;
  state.counters["faces_kept"] = m.face_count;
  state.SetItemsProcessed(state.iterations() * e);
}

BENCHMARK(BM_KaitenMillionNodes)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_KaitenNoScaleMillionNodes)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ToleranceMillionNodes)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FaceListHexaBlock)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
