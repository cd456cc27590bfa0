// Node copies over a large mesh: 100,000 nodes copied (once, or twice with
// graded spacing) as a number range, as the selected nodes in model order
// and ordered by x; and a fill of 100,000 nodes between two nodes.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "commands/node/node_copy.h"
#include "commands/node/node_copy_normal.h"
#include "commands/node/node_copy_selected.h"
#include "commands/node/node_fill.h"
#include "run/run_start.h"
#include "script/tokenizer.h"
#include "session/session.h"

namespace {

// Times node commands on a prepared mesh. The copy cases share one runner, which builds the mesh,
// then for each iteration restores the starting rows and tokenizes the command text with the timer
// stopped, so that just the handler is measured. The fill case follows the same pattern but cuts
// the model down to two end nodes first. The error flag and the final row count are tested once,
// after the loop.
constexpr int kNodesNodeCopy = 100000;

struct Mesh : BenchSession {
  bool ok = false;

  Mesh() {
    // Room for 400,000 rows; the largest case ends with 300,000, the originals plus two copied
    // layers.
    if (!allocate(4 * kNodesNodeCopy, 4 * kNodesNodeCopy, -4 * kNodesNodeCopy)) return;
    s.app.eng_mode = true;
    auto& m = s.model;
    for (int k = 1; k <= kNodesNodeCopy; ++k) {
      // The k % 7 term makes x jump from row to row (k = 6 gives -5997.78, k = 7 gives 2.59), so
      // ordering by x really has to rearrange the rows.
      m.node_xyz[static_cast<std::size_t>(k)] = {0, k * 0.37 - 1000.0 * (k % 7), k * 0.01, (k % 13) * 1.0, 0, 0, 0};
      m.node_num[static_cast<std::size_t>(k)] = k;
      m.node_flag[static_cast<std::size_t>(k)][2] = true;
      kv::model::set_node_index(m, k, k);
    }
    m.node_count = kNodesNodeCopy;
    ok = true;
  }
};

// layers counts the originals too: 2 means one copy and 100,000 new nodes per iteration, 3 means
// two copies and 200,000.
void run(benchmark::State& state, const std::string& text, void (*handler)(kv::Session&, int), int layers = 2) {
  Mesh mesh;
  if (!mesh.ok) {
    state.SkipWithError("allocation failed");
    return;
  }
  kv::Session& s = mesh.s;
  for (auto _ : state) {
    state.PauseTiming();
    // Without this the copies would pile up from one iteration to the next, and the count test
    // after the loop would fail.
    kv::commands::drop_new_rows(s.model, kNodesNodeCopy);
    s.script.process_list.clear();
    kv::script::Define_buf2x(s, 3, text);
    state.ResumeTiming();
    handler(s, 3);
    benchmark::DoNotOptimize(s.model.node_count);
  }
  if (s.script.err_flag || s.model.node_count != layers * kNodesNodeCopy) state.SkipWithError("the copy did not complete");
  state.SetItemsProcessed(state.iterations() * (layers - 1) * kNodesNodeCopy);
}

void BM_NodeCopyRange(benchmark::State& state) { run(state, "nodecopy,2,100000,1,100000,1,1,0,0", kv::commands::Set_Node_Copy); }
void BM_NodeCopyRangeGraded(benchmark::State& state) {
  run(state, "nodecopy,3,100000,1,100000,1,k,k,5,2", kv::commands::Set_Node_Copy, 3);
}
void BM_NodeCopySelected(benchmark::State& state) { run(state, "nodecopy,2,100000,sall,,,1,0,0", kv::commands::Set_Node_Copy_s); }
void BM_NodeCopySelectedOrdered(benchmark::State& state) {
  run(state, "nodecopy,2,100000,sall,xx,,1,0,0", kv::commands::Set_Node_Copy_s);
}
// A fill of 99,999 nodes between node 1 and node 100,001: the same number of new rows.
void BM_NodeFill(benchmark::State& state) {
  Mesh mesh;
  if (!mesh.ok) {
    state.SkipWithError("allocation failed");
    return;
  }
  kv::Session& s = mesh.s;
  auto& m = s.model;
  for (auto _ : state) {
    state.PauseTiming();
    // The drop must come before row 2 is written, as it keeps row 1 alone.
    kv::commands::drop_new_rows(m, 1);
    s.script.process_list.clear();
    m.node_xyz[2] = {0, 10, 10, 10, 0, 0, 0};
    m.node_num[2] = 100001;
    m.node_count = 2;
    kv::model::set_node_index(m, 100001, 2);
    kv::script::Define_buf2x(s, 3, "nodefill,1,100001,,,,-3");
    state.ResumeTiming();
    kv::commands::Set_Node_Fill(s, 3);
    benchmark::DoNotOptimize(m.node_count);
  }
  // Two end nodes and 99,999 filled ones make 100,001.
  if (s.script.err_flag || m.node_count != kNodesNodeCopy + 1) state.SkipWithError("the fill did not complete");
  state.SetItemsProcessed(state.iterations() * kNodesNodeCopy);
}

BENCHMARK(BM_NodeCopyRange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NodeCopyRangeGraded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NodeCopySelected)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NodeCopySelectedOrdered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NodeFill)->Unit(benchmark::kMillisecond);

}  // namespace
