// Deck number fields: a node line of a million-node model is a number and three reals.
#include <benchmark/benchmark.h>

#include <string>

#include "model/numbers.h"

namespace {

// Times number formatting into a reused string: whole node lines in one case, a single real in the
// other.
void BM_NodeLines(benchmark::State& state) {
  const auto rows = static_cast<int>(state.range(0));
  std::string deck;
  deck.reserve(static_cast<std::size_t>(rows) * 48);
  for (auto _ : state) {
    deck.clear();
    for (int i = 1; i <= rows; ++i) {
      kv::model::append_Num_keta(deck, i, -8);
      // The three reals cover different magnitudes: row 8 gives 1, -0.008 and 0.125, while row
      // 1,048,576 gives 131072, -1048.576 and about 9.5e-7.
      kv::model::append_henkan_xxx_keta_e2(deck, i * 0.125, -12, 2);
      kv::model::append_henkan_xxx_keta_e2(deck, -i * 1.0e-3, -12, 2);
      kv::model::append_henkan_xxx_keta_e2(deck, 1.0 / i, -12, 2);
      deck += '\n';
    }
    benchmark::DoNotOptimize(deck.data());
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_NodeLines)->Arg(1 << 20);

void BM_NumberText(benchmark::State& state) {
  std::string out;
  out.reserve(64);
  double x = 0.1;
  for (auto _ : state) {
    out.clear();
    kv::model::append_number_text(out, x);
    // A new value each time: 0.1, 1.35, 2.6 and so on.
    x += 1.25;
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_NumberText);

}  // namespace
