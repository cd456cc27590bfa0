// Reading gmsh's files of the 100 x 100 x 100 hexahedral box (1,030,301
// nodes, 1,000,000 hexahedra and the boundary quadrilaterals, lines and
// points gmsh saves with them): Read_Gmsh on the msh2 file (target 1 s), and
// the NASTRAN card parsers fed the lines of the .bdf in small and in free
// fields as a deck reader feeds them (target 0.6 s). KV_BENCH_GMSH,
// KV_BENCH_BDF and KV_BENCH_BDF_FREE name gmsh's files of the box; without
// them the cases are skipped.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench_support.h"
#include "formats/gmsh/gmsh_reader.h"
#include "import/deck_state.h"
#include "import/line_file.h"
#include "formats/nastran/nastran_cards.h"

namespace {

constexpr int kNodes = 101 * 101 * 101;
constexpr int kHexes = 100 * 100 * 100;

const char* file_of(const char* env) {
  const char* p = std::getenv(env);
  return p != nullptr && *p != '\0' ? p : nullptr;
}

void BM_ReadGmshBox(benchmark::State& state) {
  const char* path = file_of("KV_BENCH_GMSH");
  BenchSession b;
  if (path == nullptr || !b.allocate(1100000, 1100000, -4400000)) {
    state.SkipWithError("KV_BENCH_GMSH not set or store not allocated");
    return;
  }
  kv::import::GmshRead got;
  time_fresh_reads(state, b, [&] { got = kv::import::Read_Gmsh(b.s, path); });
  // The counts to set beside meshio's reading of the same file (points are no elements).
  state.counters["nodes"] = b.s.model.node_count;
  state.counters["elements"] = b.s.model.elem_count;
  if (b.s.model.node_count != kNodes || b.s.model.elem_count < kHexes || got.fault != kv::import::GmshFault::None)
    state.SkipWithError("counts differ");
}
BENCHMARK(BM_ReadGmshBox)->Unit(benchmark::kMillisecond)->Iterations(3);

// GRID, CHEXA (with its continuation line), CQUAD4 and CBAR cards, the
// fixed or free decision taken on the first card of each name.
int feed_cards(kv::Session& s, const char* path) {
  kv::import::LineFile f;
  if (!f.open(s, path)) return -1;
  auto& m = s.model;
  std::string line, next;
  int fixed_grid = -1, fixed_hexa = -1, fixed_quad = -1, fixed_bar = -1, refused = 0;
  while (f.next(line)) {
    for (char& c : line) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (line.empty() || line[0] == '$') continue;
    if (line.compare(0, 4, "grid") == 0) {
      ++m.node_count;
      if (fixed_grid < 0) fixed_grid = kv::import::node_fixcheck_nas(line);
      const auto r = fixed_grid ? kv::import::set_node_grid_Fix(s, line) : kv::import::set_node_grid_comma(s, line);
      refused += r != kv::import::CardRead::Ok;
    } else if (line.compare(0, 5, "chexa") == 0) {
      ++m.elem_count;
      if (fixed_hexa < 0) fixed_hexa = kv::import::elem_fixcheck_nas(6, line) == 6;
      if (!f.next(next)) return -1;
      for (char& c : next) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
      refused += fixed_hexa ? kv::import::set_elem_Fix(s, 8, line, next) != kv::import::CardRead::Ok
                            : kv::import::set_elem_comma_2(s, line, next) != 6;
    } else if (line.compare(0, 6, "cquad4") == 0 || line.compare(0, 4, "cbar") == 0) {
      const bool quad = line[1] == 'q';
      int& fixed = quad ? fixed_quad : fixed_bar;
      const int nee = quad ? 4 : 2;
      ++m.elem_count;
      if (fixed < 0) fixed = kv::import::elem_fixcheck_nas(nee, line) == nee;
      refused += fixed ? kv::import::set_elem_Fix(s, nee, line, "") != kv::import::CardRead::Ok
                       : kv::import::set_elem_comma_1(s, line) < nee;
    }
  }
  return refused;
}

void cards(benchmark::State& state, const char* env) {
  const char* path = file_of(env);
  BenchSession b;
  if (path == nullptr || !b.allocate(1100000, 1100000, -4400000)) {
    state.SkipWithError("bdf file not given or store not allocated");
    return;
  }
  int refused = 0;
  for (auto _ : state) {
    state.PauseTiming();
    kv::script::Trace_Shokica(b.s, false);
    kv::import::clear_nastran_cards(b.s.deck.nastran);
    state.ResumeTiming();
    refused = feed_cards(b.s, path);
  }
  if (refused != 0 || b.s.model.node_count != kNodes || b.s.model.elem_count < kHexes) state.SkipWithError("cards refused");
}
void BM_NastranCardsBoxSmall(benchmark::State& state) { cards(state, "KV_BENCH_BDF"); }
void BM_NastranCardsBoxFree(benchmark::State& state) { cards(state, "KV_BENCH_BDF_FREE"); }
BENCHMARK(BM_NastranCardsBoxSmall)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NastranCardsBoxFree)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
