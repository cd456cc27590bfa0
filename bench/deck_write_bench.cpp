// Saving a deck of card groups: 1,030,301 nodes (n_num+","+n_xyz) and
// 1,000,000 hexahedra (e_num+","+elemn) of a 100 x 100 x 100 box, through the
// plan run and the atomic writer. Target: 0.5 s per save.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "bench_support.h"
#include "output/save.h"
#include "script/output_plan.h"

namespace {

constexpr int kCellsDeckWrite = 100;
constexpr int kPointsDeckWrite = kCellsDeckWrite + 1;

void build_box(kv::Session& s) {
  fill_hex_box(s, kCellsDeckWrite);
  auto& m = s.model;
  for (int n = 1; n <= m.node_count; ++n) m.node_flag[n][2] = true;
  // The plan of a script: a node card group and an element card group.
  auto& o = s.output;
  o.out_plan.assign(3, {});
  o.out_plan[1] = {2, 1, 1, 1};
  o.out_plan[2] = {12, 2, 1, 1};
  o.out_plan_count = 2;
  o.card_tpl = {"", "n_num+\",\"+n_xyz", "e_num+\",\"+elemn"};
  o.card_line_set.assign(3, {});
  o.card_line_set[1][1] = o.card_line_set[2][1] = true;
  for (int r = 1; r <= m.node_count; ++r) m.out_elem_sel.set(static_cast<std::size_t>(r), 1, true);
  for (int r = 1; r <= m.elem_count; ++r) m.out_elem_sel.set(static_cast<std::size_t>(r), 2, true);
  o.out_range[0].first = 1;
  o.out_range[1] = {1, 2};
}

void BM_SaveBoxDeck(benchmark::State& state) {
  BenchSession b;
  if (!b.allocate(1100000, 1100000, -4400000)) {
    state.SkipWithError("store not allocated");
    return;
  }
  build_box(b.s);
  const std::filesystem::path deck = std::filesystem::temp_directory_path() / ("kv_bench_deck_" + std::to_string(::getpid()) + ".inp");
  b.s.output.out_name[1] = deck.string();
  for (auto _ : state) {
    if (kv::output::hozon_j(b.s) != kv::output::SaveResult::Saved) state.SkipWithError("save failed");
  }
  std::error_code ec;
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(deck, ec)) / 1e6;
  std::filesystem::remove(deck, ec);
}
BENCHMARK(BM_SaveBoxDeck)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
