// Ordering the contour of a cover: a 9,999-node arc of 90 degrees without a
// given start node (the start is searched).
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench_support.h"
#include "commands/element/element_state.h"
#include "commands/node/node_order.h"
#include "run/run_start.h"
#include "session/session.h"

namespace {

// Times the search for the start node of a contour laid on a 90 degree arc of radius 100. Arc
// fills the node rows and the outline list once, and the benchmark then repeats the search on that
// same store. A failed allocation or a result below 1 is reported through SkipWithError.
constexpr int kArc = 9999;

struct Arc : BenchSession {
  bool ok = false;

  Arc() {
    if (!allocate(kArc + 200, kArc + 200, -(kArc + 200))) return;
    s.app.eng_mode = true;
    auto& m = s.model;
    m.csys = {11, 0, 0, 0, 0, 0, 0};
    auto& list = s.elem.outline_list;
    list.rows[1].assign(kArc + 2, 0);
    // Rows in a scrambled order, so that the sweep really searches.
    for (int k = 1; k <= kArc; ++k) {
      // 7919 shares no factor with 9999, so each position from 1 to 9999 comes up once and no two
      // nodes coincide. Row 1 gets position 7920, about 71.3 degrees, and row 9999 gets position
      // 1, at 0 degrees.
      const int pos = static_cast<int>((static_cast<long long>(k) * 7919) % kArc) + 1;
      const double a = 90.0 * (pos - 1) / (kArc - 1) * 3.14159265358979323846 / 180;
      m.node_xyz[static_cast<std::size_t>(k)] = {0, 100 * std::cos(a), 100 * std::sin(a), 0, 0, 0, 0};
      m.node_num[static_cast<std::size_t>(k)] = k;
      kv::model::set_node_index(m, k, k);
      m.node_flag[static_cast<std::size_t>(k)][2] = true;
      list.rows[1][static_cast<std::size_t>(k)] = k;
    }
    m.node_count = kArc;
    list.count[1] = kArc;
    ok = true;
  }
};

void BM_CoverContourOrder(benchmark::State& state) {
  static Arc arc;
  if (!arc.ok) {
    state.SkipWithError("allocation failed");
    return;
  }
  for (auto _ : state) {
    // Cleared on each pass so that an error from one search does not carry into the next.
    arc.s.script.err_flag = false;
    const int start = kv::commands::search_Node_thmin(arc.s, 3);
    if (start < 1) {
      const auto& l = arc.s.script.process_list;
      state.SkipWithError(l.empty() ? "no start node" : l[l.size() - 1].c_str());
    }
    benchmark::DoNotOptimize(start);
  }
}
BENCHMARK(BM_CoverContourOrder)->Unit(benchmark::kMillisecond);

}  // namespace
