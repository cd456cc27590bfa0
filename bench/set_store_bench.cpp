// Named sets on a large model: storing the script's choice of 1,030,301
// nodes as a set, the element-set upkeep after 100,000 of 1,000,000 elements
// were deleted (ten element sets), and the set store's part of the run reset
// after 200 sets were filled.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_support.h"
#include "commands/selection/set_upkeep.h"
#include "common/set_array.h"
#include "platform/gcc12.h"
#include "selection/set_commands.h"
#include "selection/set_display.h"
#include "model/set_store.h"
#include "session/session.h"

namespace {

std::size_t ZSetStore(int v) { return static_cast<std::size_t>(v); }

constexpr int kNodesSetStore = 101 * 101 * 101;
constexpr int kElems = 1000000;

// Allocates with set_capacity sets; false when the memory is not there.
bool allocate_sets(BenchSession& b, int rows, int sets) {
  auto& caps = b.s.model.caps;
  caps.ne_capacity = rows;
  caps.node_num_max = rows;
  caps.data_capacity = 1000;
  caps.face_limit = -1000;
  caps.set_capacity = sets;
  caps.out_group_capacity = 2;
  if (kv::app::Set_array(b.s) != kv::app::AllocResult::Ok) return false;
  kv::script::Trace_Shokica(b.s, true);
  return true;
}

void BM_SetToAllNodes(benchmark::State& state) {
  BenchSession b;
  if (!allocate_sets(b, kNodesSetStore + 10, 2)) return state.SkipWithError("no memory");
  auto& m = b.s.model;
  for (int r = 1; r <= kNodesSetStore; ++r) {
    m.node_num[ZSetStore(r)] = r;
    m.node_flag[ZSetStore(r)][2] = true;
  }
  m.node_count = kNodesSetStore;
  auto& tok = b.s.script.line_tok;
  for (auto _ : state) {
    tok[0] = "節点選択", tok[1] = "set_to", tok[2] = "wall", tok[3] = "";
    kv::selection::Set_NEset_to(b.s, 0, 1);
    state.PauseTiming();
    b.s.script.process_list.clear();
    state.ResumeTiming();
  }
  state.counters["members"] = static_cast<double>(b.s.sets.members(1, 1, kNodesSetStore).size());
}
BENCHMARK(BM_SetToAllNodes)->Unit(benchmark::kMillisecond);

void BM_ElementUpkeepAfterDeletion(benchmark::State& state) {
  BenchSession b;
  if (!allocate_sets(b, kElems + 10, 10)) return state.SkipWithError("no memory");
  auto& st = b.s.sets;
  // Every tenth element goes; the others close up.
  std::vector<int> new_row(ZSetStore(kElems) + 1, 0);
  for (int e = 1, w = 0; e <= kElems; ++e) new_row[ZSetStore(e)] = e % 10 == 0 ? 0 : ++w;
  for (int j = 1; j <= 10; ++j) st.add("set" + std::to_string(j), 2);
  for (auto _ : state) {
    state.PauseTiming();
    // Set j holds every element whose row leaves remainder j - 1 by 10
    // (set 10 loses all of its members, the others move).
    for (int j = 1; j <= 10; ++j) {
      st.clear_members(j, 0, st.rows());
      for (int e = j; e <= kElems; e += 10) st.set_member(j, ZSetStore(e), true);
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(kv::commands::elem_sakujyo_fromset(b.s, 0, kElems, new_row, true, 1));
  }
}
BENCHMARK(BM_ElementUpkeepAfterDeletion)->Unit(benchmark::kMillisecond);

void BM_ResetAfter200Sets(benchmark::State& state) {
  BenchSession b;
  if (!allocate_sets(b, kElems + 10, 200)) return state.SkipWithError("no memory");
  auto& st = b.s.sets;
  for (auto _ : state) {
    state.PauseTiming();
    for (int j = 1; j <= 200; ++j) {
      KV_GCC12_FALSE_RESTRICT(st.add("s" + std::to_string(j), j % 2 + 1);)
      for (int r = j; r <= kElems; r += 997) st.set_member(j, ZSetStore(r), true);
    }
    state.ResumeTiming();
    st.reset();
    kv::selection::reset_set_panel(b.s);
  }
}
BENCHMARK(BM_ResetAfter200Sets)->Unit(benchmark::kMillisecond);

}  // namespace
