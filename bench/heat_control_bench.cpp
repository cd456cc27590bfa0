// The FrontISTR heat control file of a boiler model of 1,000,000 shell
// elements with a 10-row water-side heat table: the film conditions worked
// out and the control file written (target: both within 1 s).
#include <cstdio>
#include <filesystem>

#include "bench_support.h"
#include "common/heat_state.h"
#include "solver/heat_control.h"

namespace {

constexpr int kSide = 1000;  // kSide x kSide quadrilaterals

bool boiler_plate(BenchSession& b) {
  const int nodes = (kSide + 1) * (kSide + 1), elems = kSide * kSide;
  // The film table takes two rows of node_vec per element.
  if (!b.allocate(2 * elems + 2, nodes + 2, -1000)) return false;
  auto& m = b.s.model;
  int n = 0;
  for (int y = 0; y <= kSide; ++y)
    for (int x = 0; x <= kSide; ++x) {
      ++n;
      m.node_num[n] = n;
      m.node_xyz[n] = {0, x * 0.1, y * 0.1 - 20, 0, 0, 0, 0};
      m.node_index[n] = n;
    }
  m.node_count = n;
  int e = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      ++e;
      const int a = 1 + x + (kSide + 1) * y;
      m.elem_node[e] = {4, a, a + 1, a + kSide + 2, a + kSide + 1, 0, 0, 0, 0, 0, 0};
      m.elem_attr[e] = {4, 3 + e % 3, 10 + e % 11, 1, e};  // properties 3..5, materials 10..20
    }
  m.elem_count = e;
  auto& bo = b.s.heat.boiler;
  bo.count_a() = 10;
  for (int j = 1; j <= 10; ++j) {
    bo.heat_tab[static_cast<std::size_t>(j)][3] = 20 + 7 * j;
    bo.heat_factor[static_cast<std::size_t>(j)][3] = 1 + 0.1 * j;
  }
  auto& sc = b.s.script;
  const char* names[] = {"sjyou_q", "skabu_q", "sk_kyori", "ifmai", "q_q_rh_vetch", "f_q_rh_vetch", "iuer", "np10", "nd4", "q_t_rh_vetch"};
  if (sc.hensuu_name.size() < 20) sc.hensuu_name.resize(20), sc.hensuu_value.resize(20);
  sc.hensuu_count = 0;
  for (const char* v : names) {
    ++sc.hensuu_count;
    sc.hensuu_name[static_cast<std::size_t>(sc.hensuu_count)] = v;
    sc.hensuu_value[static_cast<std::size_t>(sc.hensuu_count)] = 2;
  }
  b.s.app.batch_mode = true;
  return true;
}

void BM_HeatControlFile(benchmark::State& state) {
  BenchSession b;
  if (!boiler_plate(b)) {
    state.SkipWithError("store not allocated");
    return;
  }
  const std::string path = "/tmp/kv_heat_control_bench.msh";
  for (auto _ : state) {
    kv::solver::Make_CNT_HEAT(b.s, 1, "**");
    kv::solver::Make_CNT_HEAT(b.s, 0, path);
  }
  if (b.s.script.err_flag || !std::filesystem::exists("/tmp/kv_heat_control_bench.cnt")) state.SkipWithError("no control file");
  std::filesystem::remove("/tmp/kv_heat_control_bench.cnt");
}
BENCHMARK(BM_HeatControlFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
