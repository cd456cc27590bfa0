// The selected node list over 1,030,301 shown nodes (a 101^3 grid whose z
// values are scrambled so the sort has work): all nodes sorted by z, the
// first 10,000 lines formatted. Target: at most 0.5 s.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "model/index.h"
#include "selection/bar_state.h"
#include "selection/info_list.h"
#include "session/session.h"

namespace {

using kv::z;

struct GridInfoList : BenchSession {
  bool ok = false;
  GridInfoList() {
    constexpr int p = 101, n = p * p * p;
    if (!allocate(n + 200, n + 200, -(n + 200))) return;
    auto& m = s.model;
    for (int k = 1; k <= n; ++k) {
      const long long scrambled = (static_cast<long long>(k) * 7919) % n;
      m.node_xyz[z(k)] = {0, double(k % p), double(k / p % p), double(scrambled) / p, 0, 0, 0};
      m.node_num[z(k)] = k;
      m.node_flag[z(k)][1] = true;
    }
    m.node_count = n;
    s.bar.info.shown = true;
    s.bar.info.combo_nxyz = "Z";
    s.bar.info.edit8 = "10000";
    ok = true;
  }
};

void BM_NodeListByZ(benchmark::State& state) {
  static GridInfoList g;
  if (!g.ok) return state.SkipWithError("allocation failed");
  for (auto _ : state) kv::selection::jyouhou_list_2n(g.s);
  state.counters["lines"] = static_cast<double>(g.s.bar.info.node_lines.size());
}
BENCHMARK(BM_NodeListByZ)->Unit(benchmark::kMillisecond);

}  // namespace
