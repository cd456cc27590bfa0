// Parameter files of a large model: 1,030,301 nodes with three marked node
// sets (every node, every second, every tenth) written beside a deck and
// read back (parsed, checked and applied; the sets appended each time).
// Targets: written in 0.4 s, read in 0.5 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_support.h"
#include "params/param_file.h"
#include "params/param_reader.h"
#include "common/params_state.h"
#include "model/set_store.h"
#include "session/session.h"

namespace {

namespace fs = std::filesystem;
std::size_t ZParamFile(int v) { return static_cast<std::size_t>(v); }

constexpr int kNodesParamFile = 101 * 101 * 101;

// The model with its three marked sets; false when the memory is not there.
bool large_model(BenchSession& b, int sets) {
  if (!b.allocate(kNodesParamFile + 10, kNodesParamFile + 10, -1000, sets)) return false;
  auto& m = b.s.model;
  for (int r = 1; r <= kNodesParamFile; ++r) m.node_num[ZParamFile(r)] = r;
  m.node_count = kNodesParamFile;
  auto& st = b.s.sets;
  const int step[3] = {1, 2, 10};
  for (int q = 0; q < 3; ++q) {
    const int j = st.add("set" + std::to_string(q + 1), 1);
    st.set_mark[ZParamFile(j)] = 1;
    for (int r = 1; r <= kNodesParamFile; r += step[q]) st.set_member(j, ZParamFile(r), true);
  }
  return true;
}

void BM_WriteParameterFile(benchmark::State& state) {
  BenchSession b;
  if (!large_model(b, 3)) return state.SkipWithError("no memory");
  const fs::path dir = fs::temp_directory_path() / "kv_bench_param_file";
  fs::create_directories(dir);
  const std::string path = (dir / "big_Pam.txt").string();
  for (auto _ : state) benchmark::DoNotOptimize(kv::params::Write_combo_jyousuu_M(b.s, path, false));
  state.counters["bytes"] = static_cast<double>(fs::file_size(path));
  fs::remove_all(dir);
}
BENCHMARK(BM_WriteParameterFile)->Unit(benchmark::kMillisecond);

void BM_ReadParameterFile(benchmark::State& state) {
  BenchSession b;
  // Room for the file's three sets read once per iteration.
  if (!large_model(b, 3 + 3 * 64)) return state.SkipWithError("no memory");
  const fs::path dir = fs::temp_directory_path() / "kv_bench_param_read";
  fs::create_directories(dir);
  const std::string path = (dir / "big_Pam.txt").string();
  kv::params::Write_combo_jyousuu_M(b.s, path, false);
  b.s.params.reader_mode = kv::params::ReaderMode::CommandRead;
  for (auto _ : state) {
    if (b.s.sets.set_count + 3 > b.s.sets.set_capacity) {
      state.PauseTiming();
      b.s.sets.reset();
      state.ResumeTiming();
    }
    kv::params::Read_para_File(b.s, path, false);
  }
  state.counters["sets"] = b.s.sets.set_count;
  fs::remove_all(dir);
}
BENCHMARK(BM_ReadParameterFile)->Unit(benchmark::kMillisecond);

}  // namespace
