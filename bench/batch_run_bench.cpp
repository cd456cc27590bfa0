// A command-line run whose script includes 20 MB of comment lines: time, and
// the peak memory the run adds over what the process held before it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>

#include "common/set_array.h"
#include "model/model_store.h"
#include "shell/batch.h"
#include "session/session.h"

namespace {
namespace fs = std::filesystem;

// Kilobytes of the "Name:" line of /proc/self/status.
long status_kb(const char* name) {
  std::ifstream f("/proc/self/status");
  std::string key;
  long kb = -1;
  while (f >> key) {
    if (key == name) {
      f >> kb;
      break;
    }
    f.ignore(1 << 12, '\n');
  }
  return kb;
}

struct NullBuf : std::streambuf {
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

void BM_BatchRunWithLargeInclude(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "kv_bench_include";
  fs::create_directories(dir);
  const std::string line = "! a comment line of the large include, number 0000000\r\n";
  const std::size_t bytes = 20u << 20;
  {
    std::ofstream f(dir / "big.kva", std::ios::binary | std::ios::trunc);
    for (std::size_t n = 0; n + line.size() < bytes; n += line.size()) f << line;
    f << "end\r\n";
    std::ofstream m(dir / "m.kva", std::ios::binary | std::ios::trunc);
    m << "ファイル入力,big\r\nend\r\n";
  }
  NullBuf null;
  std::ostream out(&null);
  long peak_kb = 0;
  for (auto _ : state) {
    kv::platform::HeadlessUiHost ui;
    kv::Session s(ui, dir);
    auto& k = s.model.caps;
    k.ne_capacity = 1000;
    k.node_num_max = 3000;
    k.data_capacity = 1000;
    k.face_limit = -4000;
    k.set_capacity = 2;
    k.out_group_capacity = 2;
    kv::app::Set_array(s);
    // Peak from here: "5" resets the high-water mark to the current size.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = status_kb("VmRSS:");
    kv::app::run_batch(s, {"m.kva"}, dir, out, out);
    peak_kb = status_kb("VmHWM:") - before;
  }
  state.counters["include_MB"] = static_cast<double>(bytes) / (1 << 20);
  state.counters["peak_added_MB"] = static_cast<double>(peak_kb) / 1024;
  fs::remove_all(dir);
}
BENCHMARK(BM_BatchRunWithLargeInclude)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
