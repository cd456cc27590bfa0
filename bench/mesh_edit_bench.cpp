// Mesh editing on a million elements: node merge of two 50x100x100 hex
// blocks sharing a face (1,040,502 nodes, 10,201 duplicate pairs, all
// selected) and deletion of every other element; the overlapping element
// merge of a 30x30x30 hex block under a sheet of 900 shells.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "commands/element/elem_delete.h"
#include "commands/element/elem_overlap.h"
#include "commands/node/node_merge.h"
#include "common/set_array.h"
#include "run/run_start.h"
#include "script/tokenizer.h"
#include "session/session.h"

namespace {

constexpr int kNx = 50, kNy = 100, kNz = 100;
// Both blocks keep their own copy of the shared face, hence 2 x 51 x 101 x 101 = 1,040,502 nodes
// before merging.
constexpr int kNodesMeshEdit = 2 * (kNx + 1) * (kNy + 1) * (kNz + 1);
constexpr int kElems = 2 * kNx * kNy * kNz;

// A headless session whose store is allocated once by the constructor, while build() refills the
// mesh as often as needed. Check ok before calling build(), because it writes straight into the
// rows.
struct Blocks {
  kv::platform::HeadlessUiHost ui;
  kv::Session s{ui, "/tmp"};
  bool ok = false;

  Blocks() {
    auto& caps = s.model.caps;
    // Node rows set the size here: 1,040,502 plus 200 spare also covers the 1,000,000 elements.
    caps.ne_capacity = kNodesMeshEdit + 200;
    caps.node_num_max = kNodesMeshEdit + 200;
    caps.data_capacity = 1000;
    caps.face_limit = -(kNodesMeshEdit + 200);
    caps.set_capacity = 2;
    caps.out_group_capacity = 2;
    if (kv::app::Set_array(s) != kv::app::AllocResult::Ok) return;
    ok = true;
  }

  // Node number from 1, with x running fastest, then y, then z, then the block. Block 0 ends at
  // 520,251, so id(1, 0, 0, 0) is 520,252.
  int id(int b, int x, int y, int z) const { return b * (kNx + 1) * (kNy + 1) * (kNz + 1) + (z * (kNy + 1) + y) * (kNx + 1) + x + 1; }

  // Writes all nodes and elements again, since merging and deleting change the mesh they work on.
  void build() {
    kv::script::Trace_Shokica(s, true);
    s.app.eng_mode = true;
    auto& m = s.model;
    for (int b = 0; b < 2; ++b)
      for (int z = 0; z <= kNz; ++z)
        for (int y = 0; y <= kNy; ++y)
          for (int x = 0; x <= kNx; ++x) {
            const int n = id(b, x, y, z);
            // Block 1 is shifted by 50, so its x = 0 layer falls on the x = 50 layer of block 0:
            // nodes 51 and 520,252 share one position.
            m.node_xyz[static_cast<std::size_t>(n)] = {0, double(x + b * kNx), double(y), double(z), 0, 0, 0};
            m.node_num[static_cast<std::size_t>(n)] = n;
            m.node_flag[static_cast<std::size_t>(n)] = {false, false, true, false, false};
            kv::model::set_node_index(m, n, n);
          }
    m.node_count = kNodesMeshEdit;
    int e = 0;
    for (int b = 0; b < 2; ++b)
      for (int z = 0; z < kNz; ++z)
        for (int y = 0; y < kNy; ++y)
          for (int x = 0; x < kNx; ++x) {
            ++e;
            // The lower face goes round first, then the upper one in the same order. Element 1 is
            // 1, 2, 53, 52, 5152, 5153, 5204, 5203.
            m.elem_node[static_cast<std::size_t>(e)] = {0,
                                                        id(b, x, y, z), id(b, x + 1, y, z), id(b, x + 1, y + 1, z), id(b, x, y + 1, z),
                                                        id(b, x, y, z + 1), id(b, x + 1, y, z + 1), id(b, x + 1, y + 1, z + 1), id(b, x, y + 1, z + 1),
                                                        0, 0};
            m.elem_attr[static_cast<std::size_t>(e)] = {8, 1, 1, 1, e};
            // Even elements get the flag, exactly half of them, which is the number the deletion
            // check relies on.
            m.elem_flag[static_cast<std::size_t>(e)] = {false, false, e % 2 == 0, false, false};
          }
    m.elem_count = kElems;
  }
};

// Both benchmarks on the large mesh share this one store, allocated at the first call.
Blocks& blocks() {
  static Blocks b;
  return b;
}

void BM_NodeMerge(benchmark::State& state) {
  Blocks& b = blocks();
  if (!b.ok) {
    state.SkipWithError("store too small");
    return;
  }
  for (auto _ : state) {
    // Rebuilding and tokenizing stay off the clock. The command goes into buffer 3, the number
    // then passed to Set_Node_Merge.
    state.PauseTiming();
    b.build();
    kv::script::Define_buf2x(b.s, 3, "node_merge,0.01");
    state.ResumeTiming();
    const int removed = kv::commands::Set_Node_Merge(b.s, 3, 0);
    // The shared face has 101 x 101 = 10,201 node pairs. Other nodes are at least 1 apart, far
    // above 0.01.
    if (removed != 10201) state.SkipWithError("wrong merge count");
  }
}
BENCHMARK(BM_NodeMerge)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ElemDeleteHalf(benchmark::State& state) {
  Blocks& b = blocks();
  if (!b.ok) {
    state.SkipWithError("store too small");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    b.build();
    kv::script::Define_buf2x(b.s, 3, "edel,sall");
    state.ResumeTiming();
    kv::commands::set_elem_del(b.s, 3, 0);
    // The 500,000 odd elements must remain.
    if (b.s.model.elem_count != kElems / 2) state.SkipWithError("wrong element count");
  }
}
BENCHMARK(BM_ElemDeleteHalf)->Unit(benchmark::kMillisecond)->Iterations(2);

// Hexahedra of region 1 with a shell of region 2 on each top face: every
// hexahedron of the top layer overlaps.
void BM_OverlapMerge(benchmark::State& state) {
  constexpr int n = 30;
  static BenchSession b;
  // Static, so the allocation happens once even if the function is entered again. The box needs 31
  // x 31 x 31 = 29,791 nodes and 27,000 + 900 elements, all below 40,000.
  static const bool ok = b.allocate(40000, 40000, -40000);
  if (!ok) {
    state.SkipWithError("store too small");
    return;
  }
  auto id = [](int x, int y, int z) { return (z * (n + 1) + y) * (n + 1) + x + 1; };
  auto& m = b.s.model;
  for (auto _ : state) {
    state.PauseTiming();
    m.node_count = 0;
    for (int z = 0; z <= n; ++z)
      for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x) {
          const int k = id(x, y, z);
          m.node_xyz[static_cast<std::size_t>(k)] = {0, double(x), double(y), double(z), 0, 0, 0};
          m.node_num[static_cast<std::size_t>(k)] = k;
          kv::model::set_node_index(m, k, k);
          // The loops visit k in rising order, so the last value stored is the full count, 29,791.
          m.node_count = k;
        }
    int e = 0;
    // Appends one element: e is captured by reference and grows with each call, so the order of
    // calls decides the numbering. Hexahedra take 1..27,000 and shells 27,001..27,900.
    auto put = [&](kv::model::TElemNodeRow row, int prop) {
      ++e;
      m.elem_node[static_cast<std::size_t>(e)] = row;
      m.elem_attr[static_cast<std::size_t>(e)] = {0, prop, 1, 1, e};
      m.elem_flag[static_cast<std::size_t>(e)] = {false, false, true, false, false};
    };
    for (int z = 0; z < n; ++z)
      for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
          put({0, id(x, y, z), id(x + 1, y, z), id(x + 1, y + 1, z), id(x, y + 1, z), id(x, y, z + 1), id(x + 1, y, z + 1),
               id(x + 1, y + 1, z + 1), id(x, y + 1, z + 1), 0, 0},
              1);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) put({0, id(x, y, n), id(x + 1, y, n), id(x + 1, y + 1, n), id(x, y + 1, n), 0, 0, 0, 0, 0, 0}, 2);
    m.elem_count = e;
    // Cleared on every pass, so an error left by an earlier one does not carry over.
    b.s.script.err_flag = false;
    kv::script::Define_buf2x(b.s, 3, "elem_merge,0,5,,1");
    state.ResumeTiming();
    kv::commands::Set_Elem_Shell_Merge(b.s, 3, 0);
    int marked = 0;
    // put() hands out only properties 1 and 2, so a 5 can only come from the merge. The scan
    // covers all e rows that were built, whatever elem_count is by then, and expects 30 x 30 =
    // 900. It runs with the timer on.
    for (int k = 1; k <= e; ++k) marked += m.elem_attr[static_cast<std::size_t>(k)][1] == 5;
    if (marked != n * n) state.SkipWithError("wrong overlap count");
  }
}
BENCHMARK(BM_OverlapMerge)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
