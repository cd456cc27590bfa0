// A script of 100 parameter lines: the cost that applying a typed line and
// rebuilding the parameters and the title adds to a rebuild's script run, the
// script run itself, and one plan of the parameter box.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>

#include "common/params_state.h"
#include "common/set_array.h"
#include "model/model_store.h"
#include "params/box.h"
#include "params/grids.h"
#include "params/values.h"
#include "run/run_start.h"
#include "shell/batch.h"
#include "session/session.h"

namespace {
namespace fs = std::filesystem;

struct NullBuf : std::streambuf {
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// A session that has run the 100-line parameter script once (cells
// parameters per line), line 50 shown.
struct ParamScript {
  kv::platform::HeadlessUiHost ui;
  fs::path dir = fs::temp_directory_path() / "kv_bench_params";
  kv::Session s{ui, dir};
  explicit ParamScript(int cells = 1) {
    fs::create_directories(dir);
    {
      std::ofstream f(dir / "p.kva", std::ios::binary | std::ios::trunc);
      for (int k = 1; k <= 100 * cells; ++k) f << "p" << k << "==" << k << ".5\r\n";
      for (int k = 1; k <= 100; ++k) {
        f << "パラメータ変更,Line" << k;
        for (int c = 0; c < cells; ++c) f << ",p" << (k - 1) * cells + c + 1;
        f << "\r\n";
      }
      f << "節点,1,p1,0,0\r\nend\r\n";  // one node
    }
    auto& k = s.model.caps;
    k.ne_capacity = 1000;
    k.node_num_max = 3000;
    k.data_capacity = 1000;
    k.face_limit = -4000;
    k.set_capacity = 2;
    k.out_group_capacity = 2;
    kv::app::Set_array(s);
    NullBuf null;
    std::ostream out(&null);
    kv::app::run_batch(s, {"p.kva"}, dir, out, out);
    kv::params::Combo_set2(s, 50);
  }
  ~ParamScript() { fs::remove_all(dir); }
};

void BM_ApplyLineAndRebuildParameters(benchmark::State& state) {
  ParamScript p;
  int v = 0;
  for (auto _ : state) {
    p.s.params.row.edit_text[1] = std::to_string(++v % 7);
    kv::params::Combo_to_jyousuu(p.s);
    kv::params::Combo_jyousuu_Shoki(p.s, false);
  }
  state.counters["lines"] = p.s.script.para_line_count;
}
BENCHMARK(BM_ApplyLineAndRebuildParameters)->Unit(benchmark::kMillisecond);

void BM_ScriptRunOf100Lines(benchmark::State& state) {
  ParamScript p;
  for (auto _ : state) kv::script::Macro_jikkou(p.s);
}
BENCHMARK(BM_ScriptRunOf100Lines)->Unit(benchmark::kMillisecond);

void BM_BoxPlanOf100Lines(benchmark::State& state) {
  ParamScript p;
  for (auto _ : state) benchmark::DoNotOptimize(kv::params::Para_out_x(p.s, 9));
}
BENCHMARK(BM_BoxPlanOf100Lines)->Unit(benchmark::kMillisecond);

// The parameter window after every change: 100 lines of 10 cells with the
// four repeat grids shown (target: at most 5 ms for both steps).
void BM_ParameterGridsAndLayout(benchmark::State& state) {
  ParamScript p(10);
  p.s.params.k_set = true;
  for (int line = 1; line <= 100; ++line)
    for (int cell = 1; cell <= 10; ++cell) {
      p.s.params.renzoku_set.at(line, cell, 1, 1) = cell % 3 == 0 ? 3.1 : 2;
      p.s.params.renzoku_set.at(line, cell, 2, 1) = 0.25;
      p.s.params.renzoku_set.at(line, cell, 3, 1) = cell;
    }
  for (auto _ : state) {
    kv::params::h_set(p.s);
    kv::params::size_set(p.s);
  }
  state.counters["lines"] = p.s.script.para_line_count;
  state.counters["columns"] = p.s.params.window.value_columns;
}
BENCHMARK(BM_ParameterGridsAndLayout)->Unit(benchmark::kMillisecond);

}  // namespace
