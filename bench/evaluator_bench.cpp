// Expression evaluation as the deck writers use it: once per node or element.
#include <benchmark/benchmark.h>

#include "platform/gcc12.h"
#include "script/evaluator.h"
#include "script/script_state.h"
#include "script/variables.h"
#include "session/session.h"

namespace {

// ui must stay declared above s: members are made in the order of declaration, and the session is
// given ui when it is built.
struct Fixture {
  kv::platform::HeadlessUiHost ui;
  kv::Session s{ui, "/tmp"};
  Fixture() {
    kv::script::reset_for_run(s);
    // Fills the variable table with v0 to v199, each holding its own number, and adds width last,
    // so that looking up a name has a table of 201 entries to deal with.
    KV_GCC12_FALSE_RESTRICT(for (int k = 0; k < 200; ++k) kv::script::add_variable(s, 1, "v" + std::to_string(k), k);)
    kv::script::add_variable(s, 1, "width", 2.5);
  }
};

void BM_Literal(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) benchmark::DoNotOptimize(kv::script::Buf_To_Float(f.s, 1, "123.456"));
}
BENCHMARK(BM_Literal);

void BM_Expression(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) benchmark::DoNotOptimize(kv::script::Buf_To_Float(f.s, 1, "width*2+sin(30)*(v10-1)"));
}
BENCHMARK(BM_Expression);

void BM_NodeCoordinateCard(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    // The coordinate changes before each evaluation, so the same text has a new value to read
    // every time.
    f.s.model.xyz_work[1] += 1.0;
    benchmark::DoNotOptimize(kv::script::Buf_To_Float(f.s, 1, "nodex*1000"));
  }
}
BENCHMARK(BM_NodeCoordinateCard);

}  // namespace
