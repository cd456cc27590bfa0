// Mesh editing on a million elements: node merge of two 50x100x100 hex
// blocks sharing a face (1,040,502 nodes, 10,201 duplicate pairs, all
// selected) and deletion of every other element.
#include <benchmark/benchmark.h>

#include "app/session.h"
#include "commands/element/elem_delete.h"
#include "commands/node/node_merge.h"
#include "run/run_start.h"
#include "script/tokenizer.h"

namespace {

constexpr int kNx = 50, kNy = 100, kNz = 100;
constexpr int kNodes = 2 * (kNx + 1) * (kNy + 1) * (kNz + 1);
constexpr int kElems = 2 * kNx * kNy * kNz;

struct Blocks {
  kv::platform::HeadlessUiHost ui;
  kv::Session s{ui, "/tmp"};
  bool ok = false;

  Blocks() {
    auto& caps = s.model.caps;
    caps.ne_capacity = kNodes + 200;
    caps.node_num_max = kNodes + 200;
    caps.data_capacity = 1000;
    caps.face_limit = -(kNodes + 200);
    caps.set_capacity = 2;
    caps.out_group_capacity = 2;
    if (kv::model::Set_array(s) != kv::model::AllocResult::Ok) return;
    ok = true;
  }

  int id(int b, int x, int y, int z) const { return b * (kNx + 1) * (kNy + 1) * (kNz + 1) + (z * (kNy + 1) + y) * (kNx + 1) + x + 1; }

  void build() {
    kv::script::Trace_Shokica(s, true);
    s.app.eng_mode = true;
    auto& m = s.model;
    for (int b = 0; b < 2; ++b)
      for (int z = 0; z <= kNz; ++z)
        for (int y = 0; y <= kNy; ++y)
          for (int x = 0; x <= kNx; ++x) {
            const int n = id(b, x, y, z);
            m.node_xyz[static_cast<std::size_t>(n)] = {0, double(x + b * kNx), double(y), double(z), 0, 0, 0};
            m.node_num[static_cast<std::size_t>(n)] = n;
            m.node_flag[static_cast<std::size_t>(n)] = {false, false, true, false, false};
            kv::model::set_node_index(m, n, n);
          }
    m.node_count = kNodes;
    int e = 0;
    for (int b = 0; b < 2; ++b)
      for (int z = 0; z < kNz; ++z)
        for (int y = 0; y < kNy; ++y)
          for (int x = 0; x < kNx; ++x) {
            ++e;
            m.elem_node[static_cast<std::size_t>(e)] = {0,
                                                        id(b, x, y, z), id(b, x + 1, y, z), id(b, x + 1, y + 1, z), id(b, x, y + 1, z),
                                                        id(b, x, y, z + 1), id(b, x + 1, y, z + 1), id(b, x + 1, y + 1, z + 1), id(b, x, y + 1, z + 1),
                                                        0, 0};
            m.elem_attr[static_cast<std::size_t>(e)] = {8, 1, 1, 1, e};
            m.elem_flag[static_cast<std::size_t>(e)] = {false, false, e % 2 == 0, false, false};
          }
    m.elem_count = kElems;
  }
};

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
    state.PauseTiming();
    b.build();
    kv::script::Define_buf2x(b.s, 3, "node_merge,0.01");
    state.ResumeTiming();
    const int removed = kv::commands::Set_Node_Merge(b.s, 3, 0);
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
    if (b.s.model.elem_count != kElems / 2) state.SkipWithError("wrong element count");
  }
}
BENCHMARK(BM_ElemDeleteHalf)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
