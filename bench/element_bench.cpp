// Element lines over a large mesh: the 1,000,000-hexahedron box (101 x 101 x
// 101 nodes made by node copies) from one element line and three element
// copies, and 100,000 element lines one after another.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "run/dispatch.h"
#include "run/run_start.h"
#include "script/tokenizer.h"
#include "session/session.h"

namespace {

// 101 nodes per edge leave 100 elements per edge, which is why the node copies below count to 101
// and the element copies to 100.
constexpr int kSideElement = 101;  // nodes per edge of the box

struct Store : BenchSession {
  bool ok = false;

  // When allocate fails the constructor returns early and ok stays false, so a caller has to test
  // ok before it sends a line.
  explicit Store(int capacity) {
    if (!allocate(capacity, capacity + 10, -capacity)) return;
    s.app.eng_mode = true;
    ok = true;
  }
  // One script line through the dispatcher, as the run sends it.
  void line(const std::string& text) {
    // The text has to be stored under 3 before the dispatcher is called with the same 3.
    kv::script::Define_buf2x(s, 3, text);
    kv::script::Baai_wake_jap(s, 3);
  }
};

void BM_HexBoxOfOneMillionElements(benchmark::State& state) {
  Store st(1100000);
  if (!st.ok) {
    state.SkipWithError("allocation failed");
    return;
  }
  // Node numbers step by 1 along x, by row = 101 along y and by layer = 10201 along z. The node i,
  // j, k steps from the origin is therefore 1 + i + 101 j + 10201 k.
  const int row = kSideElement, layer = kSideElement * kSideElement;
  st.line("node,1,0,0,0");
  // The three copies grow node 1 into a row of 101, a sheet of 10,201 and a box of 1,030,301
  // nodes. Each copy takes everything made so far as its source, so their order matters.
  st.line("nodecopy," + std::to_string(kSideElement) + ",1,1,1,1,1,0,0");
  st.line("nodecopy," + std::to_string(kSideElement) + "," + std::to_string(row) + ",1," + std::to_string(row) + ",1,0,1,0");
  st.line("nodecopy," + std::to_string(kSideElement) + "," + std::to_string(layer) + ",1," + std::to_string(layer) + ",1,0,0,1");
  if (st.s.model.node_count != kSideElement * layer) {
    state.SkipWithError("the nodes were not made");
    return;
  }
  // The first element takes the corner cell of the box: nodes 1, 2, 103, 102 on the lower sheet
  // and 10202, 10203, 10304, 10303 on the one above.
  const std::string first = "要素,1,2," + std::to_string(row + 2) + "," + std::to_string(row + 1) + "," +
                            std::to_string(layer + 1) + "," + std::to_string(layer + 2) + "," +
                            std::to_string(layer + row + 2) + "," + std::to_string(layer + row + 1);
  // The second number of each copy is the node step along one axis: 1, 101 and 10201. The last
  // matches the elements present before that copy (1, 100, 10000), so 100 x 100 x 100 gives the
  // million.
  const std::string copies[] = {"要素コピー,100,1,-1", "要素コピー,100," + std::to_string(row) + ",-100",
                                "要素コピー,100," + std::to_string(layer) + ",-10000"};
  for (auto _ : state) {
    state.PauseTiming();
    // Each pass starts again without elements while the nodes stay. The reset is kept out of the
    // measured time.
    st.s.model.elem_count = 0;
    st.s.script.process_list.clear();
    st.s.script.err_flag = false;
    state.ResumeTiming();
    st.line(first);
    for (const std::string& c : copies) st.line(c);
    benchmark::DoNotOptimize(st.s.model.elem_count);
  }
  if (st.s.script.err_flag || st.s.model.elem_count != 1000000) state.SkipWithError("the box was not made");
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_HexBoxOfOneMillionElements)->Unit(benchmark::kMillisecond);

void BM_HundredThousandElementLines(benchmark::State& state) {
  constexpr int kLines = 100000;
  // Each line makes one element, so the store needs 100,000 places and has 1000 to spare.
  Store st(kLines + 1000);
  if (!st.ok) {
    state.SkipWithError("allocation failed");
    return;
  }
  // Nodes 1 to 8 lie on the x axis at x = 1 to 8. They only have to exist for the element lines to
  // name them.
  for (int n = 1; n <= 8; ++n) st.line("node," + std::to_string(n) + "," + std::to_string(n) + ",0,0");
  for (auto _ : state) {
    state.PauseTiming();
    st.s.model.elem_count = 0;
    st.s.script.process_list.clear();
    st.s.script.err_flag = false;
    state.ResumeTiming();
    // Even k sends a line with four nodes and odd k one with five, its last node repeated, so
    // neighbouring lines differ in both length and nodes.
    for (int k = 0; k < kLines; ++k) st.line(k % 2 ? "要素,1,2,3,4,4" : "要素,5,6,7,8");
    benchmark::DoNotOptimize(st.s.model.elem_count);
  }
  if (st.s.script.err_flag || st.s.model.elem_count != kLines) state.SkipWithError("the elements were not made");
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_HundredThousandElementLines)->Unit(benchmark::kMillisecond);

}  // namespace
