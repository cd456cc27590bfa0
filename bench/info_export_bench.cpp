// The information window's node exports over 1,030,301 listed nodes (a 101^3
// grid, no line limit): x, y, z and the result value, saved as CSV through
// the atomic writer and copied into one clipboard buffer. Target: each at
// most 1 s (the list refill included), also with the conversion to Qt's
// text that the window's clipboard needs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_support.h"
#include "commands/selection/selection_state.h"
#include "selection/bar_state.h"
#include "selection/info_export.h"
#include "selection/info_list.h"
#include "session/session.h"
#include "view/qt_text.h"

namespace {

std::size_t ZInfoExport(int v) { return static_cast<std::size_t>(v); }

struct Grid : BenchSession {
  bool ok = false;
  std::string path = (std::filesystem::temp_directory_path() / "kv_info_export_bench.csv").string();
  Grid() {
    constexpr int p = 101, n = p * p * p;
    if (!allocate(n + 200, n + 200, -(n + 200))) return;
    auto& m = s.model;
    for (int k = 1; k <= n; ++k) {
      m.node_xyz[ZInfoExport(k)] = {0, double(k % p), double(k / p % p), double(k / p / p), 0, 0, 0};
      m.node_num[ZInfoExport(k)] = k;
      m.node_flag[ZInfoExport(k)][1] = true;
      m.plot_value[ZInfoExport(k)] = 0.5 * k;
    }
    m.node_count = n;
    m.post_panel_shown = true;
    s.sel.post.result_name = "SX";
    auto& info = s.bar.info;
    info.shown = true;
    info.edit8 = "制限なし";
    kv::selection::jyouhou_list(s);
    auto& w = s.part<kv::selection::InfoWindow>();
    w.node_on = {false, true, true, true, true};
    w.clipboard = [](const std::string&) {};
    ok = true;
  }
  ~Grid() { std::filesystem::remove(path); }
};

Grid& grid() {
  static Grid g;
  return g;
}

void BM_NodeCsvSave(benchmark::State& state) {
  Grid& g = grid();
  if (!g.ok) return state.SkipWithError("allocation failed");
  auto& w = g.s.part<kv::selection::InfoWindow>();
  for (auto _ : state) {
    w.save_name = [&g, n = 0]() mutable { return n++ == 0 ? g.path : std::string(); };
    kv::selection::pcopy_ncsv(g.s);
  }
  state.counters["lines"] = static_cast<double>(w.node_pane.size());
}
BENCHMARK(BM_NodeCsvSave)->Unit(benchmark::kMillisecond);

void BM_NodeCopy(benchmark::State& state) {
  Grid& g = grid();
  if (!g.ok) return state.SkipWithError("allocation failed");
  auto& w = g.s.part<kv::selection::InfoWindow>();
  for (auto _ : state) kv::selection::pcopy_n(g.s);
  state.counters["bytes"] = static_cast<double>(w.node_pane.text().size());
}
BENCHMARK(BM_NodeCopy)->Unit(benchmark::kMillisecond);

// The copy as the window hands it to the clipboard: the whole pane converted
// to Qt's text once.
void BM_NodeCopyToQtText(benchmark::State& state) {
  Grid& g = grid();
  if (!g.ok) return state.SkipWithError("allocation failed");
  auto& w = g.s.part<kv::selection::InfoWindow>();
  qsizetype chars = 0;
  w.clipboard = [&chars](const std::string& text) { chars = kv::view::to_qstring(text).size(); };
  for (auto _ : state) kv::selection::pcopy_n(g.s);
  w.clipboard = [](const std::string&) {};
  state.counters["chars"] = static_cast<double>(chars);
}
BENCHMARK(BM_NodeCopyToQtText)->Unit(benchmark::kMillisecond);

}  // namespace
