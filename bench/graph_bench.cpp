// The graph window: one redraw of a graph among ten tables of 1,000 points
// (ranges of all ten, the curve and its labels laid out and painted), and the
// whole choice of a graph with its 1,000-row value grid.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench_support.h"
#include "common/graph_state.h"
#include "qt_app.h"
#include "results/graph.h"
#include "results/ui/graph_window.h"
#include "script/arrays.h"
#include "shell/shell_state.h"

namespace {

// table_x and table_y declared 10 x 1002, ten tables of 1,000 points.
struct TenTables : BenchSession {
  TenTables() {
    allocate(100, 300, -400);
    auto& st = s.script;
    st.arr_count = 2;
    st.arr_name[1] = "table_x";
    st.arr_name[2] = "table_y";
    st.arr_dim[1] = st.arr_dim[2] = kv::script::ArrDim{10, 1002, 0, 2};
    auto set = [&](int a, int t, int j, double v) {
      st.arr_value(a, static_cast<int>(kv::script::set_hairetu_j(st, a, 2, t, j, 0))) = v;
    };
    for (int t = 1; t <= 10; ++t) {
      set(2, t, 1, 1000);
      for (int j = 1; j <= 1000; ++j) {
        set(1, t, j + 2, j * 0.37 + t);
        set(2, t, j + 2, std::sin(j * 0.01 * t) * 100);
      }
    }
    s.model.node_count = 1;
    s.app.startup_marker = "start";
    s.graph.shown = true;
  }
};

// The window over the ten tables, laid out and scanned.
struct GraphWindow {
  struct App {
    App() { offscreen_app(); }
  } app;  // before the window
  TenTables b;
  kv::ui::TForm10 form{b.s};
  void open() {
    form.resize(900, 600);
    form.gpanel_set();
    kv::results::table_set(b.s);
  }
};

void BM_GraphRedrawTenTables(benchmark::State& state) {
  GraphWindow w;
  w.open();
  int k = 0;
  for (auto _ : state) w.form.graph_draw(k++ % 10 + 1);
  benchmark::DoNotOptimize(w.form.picture().constBits());
}
BENCHMARK(BM_GraphRedrawTenTables)->Unit(benchmark::kMillisecond);

void BM_GraphChooseWithValueGrid(benchmark::State& state) {
  GraphWindow w;
  w.open();
  int k = 0;
  for (auto _ : state) w.form.cgraph_set(k++ % 10);
  benchmark::DoNotOptimize(w.form.picture().constBits());
}
BENCHMARK(BM_GraphChooseWithValueGrid)->Unit(benchmark::kMillisecond);

}  // namespace
