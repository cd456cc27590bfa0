// Saving the node and element lines of a 100 x 100 x 100 box (1,030,301 nodes,
// 1,000,000 hexahedra) through the node and element output statements' plan
// entries: CalculiX lines (target 0.5 s) and NASTRAN GRID/CHEXA cards
// (target 0.6 s). bench/deck_vs_gmsh.sh times whole processes beside gmsh.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "bench_support.h"
#include "output/save.h"
#include "script/output_plan.h"

namespace {

// Measures saving a whole mesh to a temporary deck. The box is built once, together with a
// two-entry output plan and the number formats of the chosen deck type, and each iteration then
// runs the complete save. The deck's size is read after the last save, and the file is then
// removed.
constexpr int kCells = 100;
constexpr int kPoints = kCells + 1;

void build_box(kv::Session& s, bool nastran) {
  fill_hex_box(s, kCells);
  auto& m = s.model;
  auto& o = s.output;
  kv::output::ensure_statement_rows(o, m.caps.out_group_capacity);
  // Plan entries are used from index 1, so two statements need three elements.
  o.out_plan.assign(3, {});
  o.out_plan[1] = {1, 1, 1, 1};
  o.out_plan[2] = {nastran ? 19 : 55, 2, 1, 1};
  o.out_plan_count = 2;
  // The pieces go around a node's number and coordinates; the NASTRAN set supplies the card name
  // and the two zero fields before x and after z.
  o.nout_fmt[1] = nastran ? std::array<std::string, 6>{"", "GRID,", ",       0,", ",", ",", ",       0"}
                          : std::array<std::string, 6>{"", "", ",", ",", ",", ","};
  o.real_digits = nastran ? 8 : 12;
  o.exp_digits = nastran ? 0 : 2;
  o.int_digits = nastran ? 8 : -8;
  // Column 1 marks every node row and column 2 every element row, so the whole box is written.
  for (int r = 1; r <= m.node_count; ++r) m.out_elem_sel.set(static_cast<std::size_t>(r), 1, true);
  for (int r = 1; r <= m.elem_count; ++r) m.out_elem_sel.set(static_cast<std::size_t>(r), 2, true);
  o.out_range[0].first = 1;
  o.out_range[1] = {1, 2};
}

void save_box(benchmark::State& state, bool nastran) {
  BenchSession b;
  if (!b.allocate(1100000, 1100000, -4400000)) {
    state.SkipWithError("store not allocated");
    return;
  }
  build_box(b.s, nastran);
  // The process id keeps two bench programs running at once from writing to the same deck.
  const std::filesystem::path deck = std::filesystem::temp_directory_path() /
                                     ("kv_bench_lines_" + std::to_string(::getpid()) + (nastran ? ".bdf" : ".inp"));
  b.s.output.out_name[1] = deck.string();
  for (auto _ : state) {
    if (kv::output::hozon_j(b.s) != kv::output::SaveResult::Saved) state.SkipWithError("save failed");
  }
  // With an error code, a deck that is absent after a failed save does not throw here.
  std::error_code ec;
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(deck, ec)) / 1e6;
  std::filesystem::remove(deck, ec);
}

void BM_SaveBoxCalculixLines(benchmark::State& state) { save_box(state, false); }
void BM_SaveBoxNastranCards(benchmark::State& state) { save_box(state, true); }
BENCHMARK(BM_SaveBoxCalculixLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveBoxNastranCards)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
