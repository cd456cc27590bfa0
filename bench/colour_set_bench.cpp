// Applying the colours to every window, as each scroll of a colour bar does:
// the theme column stored, the shell back derived, every target pushed.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

#include "bench_support.h"
#include "editor/ui/script_window.h"
#include "view_control/colour_settings.h"
#include "qt_app.h"
#include "selection/ui/filter_bar.h"
#include "shell/ui/startup_windows.h"

namespace {

void BM_ColourBarScroll(benchmark::State& state) {
  offscreen_app();
  BenchSession b;
  kv::ui::StartupWindows w(b.s, false);
  // The windows that are built stand in for their placeholders.
  kv::ui::TForm2 form2(b.s);
  kv::ui::TForm4 form4(b.s);
  w.colour_painter().add_window(&form2);
  w.colour_painter().add_window(&form4);
  w.window("Form3").show();
  kv::app::select_swatch(b.s, 12);
  int v = 0;
  for (auto _ : state) {
    v = (v + 37) % 256;
    kv::app::rgb_bar_scroll(b.s, 1, v);
    QApplication::processEvents();
  }
  state.counters["recoloured"] = w.colour_painter().last_changed();
}
// Target: under 20 ms a scroll, so dragging a bar stays smooth.
BENCHMARK(BM_ColourBarScroll)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
