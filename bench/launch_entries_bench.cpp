// The start-up panel's file look-ups: the Q-Larin-Mesh finder over its eight
// installation folders and the compact layout at every resize.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "bench_support.h"
#include "main_window/launch_entries.h"
#include "main_window/launch_panel.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "platform/paths.h"
#include "shell/shell_state.h"

namespace {
namespace fs = std::filesystem;

// A drive with the program at <drive>/inst/bin and the eight folders of the
// finder, each holding 1,000 files of the four slots' folders and others.
struct QlDrive {
  fs::path root = fs::temp_directory_path() / ("kv_ql_bench_" + std::to_string(::getpid()));
  BenchSession b;
  QlDrive() {
    fs::remove_all(root);
    b.s.app.drive_root = root;
    fs::create_directories(root / "inst" / "bin");
    b.s.app.program_file = root / "inst" / "bin" / "kestrovan";
    b.s.app.temp_root = "C:\\KESTOTEMP\\";
    // Folders 7 and 8 lie on the same drive as 4 and 6, so six hold files.
    const char* folders[6] = {"inst",
                              "inst/bin",
                              "Kestrovan/KST_Ver15K",
                              "Q-Larin-Mesh/Q-Larin-Ver15K",
                              "Q-Larin-Mesh/Ver15K",
                              "Q-Larin-Mesh/QLM-Ver15K"};
    // The slots' sub-folders in their native (UTF-8) spelling.
    const fs::path subs[3] = {fs::path(), fs::path(u8"\u30ec\u30f3\u30ba\u30a2\u30ec\u30a4"), fs::path(u8"\u76f4\u65b9")};
    for (const char* f : folders)
      for (int k = 0; k < 1000; ++k) {
        const fs::path& sub = subs[k % 3];
        const fs::path dir = root / f / sub;
        fs::create_directories(dir);
        const std::string name = sub.empty() ? "other_" + std::to_string(k) + ".kva"
                                 : k % 3 == 1 ? "ARRAY_" + std::to_string(k % 20) + ".kva"
                                              : "SMRG_" + std::to_string(k) + "X.kva";
        std::ofstream(dir / name) << "end\n";
      }
  }
  ~QlDrive() { fs::remove_all(root); }
};

void BM_QLarinFourSlots(benchmark::State& state) {
  QlDrive d;
  d.b.s.app.edition = kv::Edition::QLarinMesh;
  for (int i = 1; i <= 4; ++i) kv::app::define_QL_kidou(d.b.s, i);  // the listings once
  for (auto _ : state)
    for (int i = 1; i <= 4; ++i) benchmark::DoNotOptimize(kv::app::define_QL_kidou(d.b.s, i));
  state.counters["listings"] = d.b.s.part<kv::app::LaunchFiles>().listings_read;
}
// Target: the four slots over eight folders of 1,000 files within 10 ms.
BENCHMARK(BM_QLarinFourSlots)->Unit(benchmark::kMillisecond);

void BM_CompactLayoutAtResize(benchmark::State& state) {
  BenchSession b;
  auto& scripts = b.s.app.settings.kidou_script;
  for (int n = 1; n <= 30; ++n) scripts[static_cast<std::size_t>(n)] = "C:\\w\\s" + std::to_string(n) + ".kva";
  kv::app::Macro_panel_size_set(b.s);  // the slot cache once
  int w = 900;
  for (auto _ : state) {
    w = w == 900 ? 1300 : 900;
    b.s.win.form.client_width = w;
    kv::app::Macro_panel_size_set(b.s);
  }
}
// Target: a layout makes no file-system call; microseconds a resize.
BENCHMARK(BM_CompactLayoutAtResize)->Unit(benchmark::kMicrosecond);

}  // namespace
