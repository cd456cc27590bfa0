// Loading the PrePost panel after a build: fifteen PrePost scripts beside the
// main script, each with a button line and four item lines among its first
// eight lines. Target: one load at most 5 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "bench_support.h"
#include "common/prepost_state.h"
#include "shell/prepost_loader.h"
#include "session/session.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
  fs::path dir = fs::path("/tmp") / ("kv_prepost_bench_" + std::to_string(::getpid()));
  std::string main = "C:\\" + dir.filename().string() + "\\m.kva";
  Folder() {
    fs::create_directories(dir);
    std::ofstream(dir / "m.kva") << "end\n";
    for (int k = 1; k <= 15; ++k) {
      std::ofstream f(dir / ("PrePost_" + std::to_string(k) + ".kva"), std::ios::binary);
      f << "ボタン名,\"  ボタン【" << k << "】\",\r\n"
        << "アイテム,num,1,40,1\r\n"
        << "アイテム,2,\"a\",\"b\",\"c\",\"d\"\r\n"
        << "アイテム,text,\"1.5\"\r\n"
        << "アイテム,text2,num,2*3\r\n";
      for (int l = 0; l < 200; ++l) f << "節点," << l << ",0,0,0\r\n";
      f << "end\r\n";
    }
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

void BM_LoadFifteenPrePostScripts(benchmark::State& state) {
  Folder folder;
  BenchSession b;
  b.s.script.script_slot[1] = folder.main;
  for (auto _ : state) kv::app::set_post_button_form18_all(b.s, folder.main);
  if (b.s.prepost.button[15].caption.empty() || !b.s.prepost.shown) state.SkipWithError("not loaded");
}
BENCHMARK(BM_LoadFifteenPrePostScripts)->Unit(benchmark::kMillisecond);

}  // namespace
