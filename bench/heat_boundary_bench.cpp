// The NEi Nastran heat boundary section of a generated boiler: 200 fins of a
// 2998-quad section with 20 pipes and one element row per gap, every fin in
// the combustion region (target 1.5 s).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "common/heat_state.h"
#include "heat/fin_commands.h"
#include "heat/heat_boundary.h"
#include "script/output_plan.h"
#include "script/variables.h"

namespace {

// Fills the boiler tables by hand, without reading a design file. Rows are used from 1, and row
// 3000 of the point and quad tables holds totals (2999 points, 2998 quads) that must match the
// loop bounds.
void design(kv::BoilerData& b) {
  b.count_a() = 10, b.count_b() = 10;
  for (int i = 1; i <= 10; ++i) b.order[static_cast<std::size_t>(i)][3] = {3, i}, b.order[static_cast<std::size_t>(i)][4] = {4, i};
  // Points lie on a grid 97 wide: j = 100 gives 3 and 1.
  for (int j = 1; j <= 2999; ++j) b.fin_tab[static_cast<std::size_t>(j)] = {0, static_cast<float>(j % 97), static_cast<float>(j / 97), 0};
  b.fin_tab[3000][1] = 2999;
  b.fin_tab[3000][3] = 10;
  for (int q = 1; q <= 2998; ++q) {
    // Corners run round the quad: q = 1 gives 1, 2, 99, 98. The modulus keeps late quads inside
    // 1..2999, so q = 2998 wraps to 97 and 96.
    b.fin_int[static_cast<std::size_t>(q)] = {0, q, q + 1, 1 + (q + 97) % 2999, 1 + (q + 96) % 2999};
    b.rows[static_cast<std::size_t>(q)] = {1, 1, 300};
  }
  b.fin_int[3000][4] = 2998;
  b.para_at(1, 1) = 400;
  b.para_at(25, 2) = 200;
}

void BM_HeatBoundaryNei200(benchmark::State& state) {
  BenchSession b;
  // 200 fins of 2998 quads make 599,600 elements, which 700,000 rows can hold.
  if (!b.allocate(700000, 700000, -2000000)) return state.SkipWithError("no store");
  kv::Session& s = b.s;
  design(s.heat.boiler);
  s.heat.boiler_loaded = true;
  s.app.batch_mode = true;
  kv::script::add_variable(s, 1, "ifmai", 200);
  auto& tok = s.script.line_tok;
  // Clears all tokens first, so none beyond the ten items keeps old text.
  tok.fill("");
  const char* items[] = {"フィン作成", "", "1", "", "1000", "5", "10", "5", "3", "1"};
  for (std::size_t k = 0; k < std::size(items); ++k) tok[k] = items[k];
  kv::heat::Set_fin(s, 1);
  for (const char* v : {"nd4", "np10", "iuer", "sjyou_q", "skabu_q", "sk_kyori", "q_t_rh_vetch", "q_q_rh_vetch", "f_q_rh_vetch",
                        "f_t_rh_vetch"})
    kv::script::add_variable(s, 1, v, 5);
  kv::script::add_variable(s, 1, "ess", 1000000);
  // Every fin's first element selected in output statement 1.
  s.output.out_count = 1;
  for (int i = 1; i <= s.model.node_count; ++i) s.model.out_elem_sel.set(static_cast<std::size_t>(i), 1, true);
  std::size_t bytes = 0;
  // Only counts: each line adds its length plus two, the text is dropped, and true is returned
  // every time.
  const kv::app::DeckLine sink = [&bytes](std::string& t) {
    bytes += t.size() + 2;
    return true;
  };
  for (auto _ : state) {
    // Restarted per pass, so the MB counter shows one section and not the sum of all passes.
    bytes = 0;
    kv::heat::Save_Dennetu_NEi(s, sink);
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_HeatBoundaryNei200)->Unit(benchmark::kMillisecond);

}  // namespace
