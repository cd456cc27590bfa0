// Element selections over a box of 100 x 100 x 100 hexahedra (1,000,000
// elements on 1,030,301 nodes) and a plate of 1000 x 1000 quadrilaterals:
// the elements of a node selection, row and attribute ranges with 10,000
// repeats, and the outline of the plate.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "bench_support.h"
#include "commands/selection/elem_select.h"
#include "commands/selection/selection_state.h"
#include "main_window/main_window_state.h"
#include "run/run_start.h"
#include "script/tokenizer.h"
#include "session/session.h"

namespace {

using kv::model::ModelStore;

// Times the element selection command on a hexahedron box and a quadrilateral plate, and checks
// how much it selected. Mesh allocates a store and calls the given builder only if that succeeded,
// since the builder writes straight into the arrays. Each mesh is a static built on first use and
// shared by its cases, so selections left by one pass are still there in the next. run() sets the
// command text untimed, times the command and checks the result once, after the last pass.
struct Mesh : BenchSession {
  bool ok = false;

  Mesh(int nodes, int elems, const std::function<void(ModelStore&)>& build) {
    if (!allocate(std::max(nodes, elems) + 200, nodes + 200, -(std::max(nodes, elems) + 200))) return;
    s.app.eng_mode = true;
    s.win.gokan_c = 0;
    build(s.model);
    ok = true;
  }
};

std::size_t ZElemSelect(int v) { return static_cast<std::size_t>(v); }

void put_node(ModelStore& m, int k, double x, double y, double z) {
  m.node_xyz[ZElemSelect(k)] = {0, x, y, z, 0, 0, 0};
  m.node_num[ZElemSelect(k)] = k;
  kv::model::set_node_index(m, k, k);
}

// Hexahedra on a 101^3 grid; materials 1..1000 by row; the nodes with z <= 50
// selected (the lower half of the elements).
Mesh& box_elem_select() {
  // Being constexpr, n and p can be read inside the lambdas without a capture.
  constexpr int n = 100, p = n + 1;
  static Mesh mesh(p * p * p, n * n * n, [](ModelStore& m) {
    auto id = [](int a, int b, int c) { return (c * p + b) * p + a + 1; };
    for (int c = 0; c < p; ++c)
      for (int b = 0; b < p; ++b)
        for (int a = 0; a < p; ++a) {
          put_node(m, id(a, b, c), a, b, c);
          // Node layers 0 to 50 are flagged, which encloses element layers 0 to 49, or 50 x 10,000
          // = 500,000 elements. Layer 50 has only its lower nodes flagged, so the expected count
          // holds only if an element needs all its nodes selected. The flags are set here once and
          // run() does not restore them.
          m.node_flag[ZElemSelect(id(a, b, c))][2] = c <= 50;
        }
    m.node_count = p * p * p;
    int e = 0;
    for (int c = 0; c < n; ++c)
      for (int b = 0; b < n; ++b)
        for (int a = 0; a < n; ++a) {
          ++e;
          m.elem_node[ZElemSelect(e)] = {0,           id(a, b, c),         id(a + 1, b, c),         id(a + 1, b + 1, c), id(a, b + 1, c),
                               id(a, b, c + 1), id(a + 1, b, c + 1), id(a + 1, b + 1, c + 1), id(a, b + 1, c + 1), 0, 0};
          // Row 1 gets material 2, row 999 material 1000 and row 1000 material 1, so each material
          // has 1,000 elements spread through the rows.
          m.elem_attr[ZElemSelect(e)] = {8, 1, e % 1000 + 1, 1, e};
        }
    m.elem_count = e;
  });
  return mesh;
}

Mesh& plate_elem_select() {
  constexpr int n = 1000, p = n + 1;
  static Mesh mesh(p * p, n * n, [](ModelStore& m) {
    auto id = [](int a, int b) { return b * p + a + 1; };
    for (int b = 0; b < p; ++b)
      for (int a = 0; a < p; ++a) put_node(m, id(a, b), a, b, 0);
    m.node_count = p * p;
    int e = 0;
    for (int b = 0; b < n; ++b)
      for (int a = 0; a < n; ++a) {
        ++e;
        m.elem_node[ZElemSelect(e)] = {0, id(a, b), id(a + 1, b), id(a + 1, b + 1), id(a, b + 1), 0, 0, 0, 0, 0, 0};
        m.elem_attr[ZElemSelect(e)] = {4, 1, 1, 1, e};
      }
    m.elem_count = e;
  });
  return mesh;
}

void run(benchmark::State& state, Mesh& mesh, const std::string& text, int expected, bool nodes) {
  if (!mesh.ok) {
    state.SkipWithError("allocation failed");
    return;
  }
  kv::Session& s = mesh.s;
  for (auto _ : state) {
    state.PauseTiming();
    // Emptied outside the timing so that messages do not pile up over the passes.
    s.script.process_list.clear();
    kv::script::Define_buf2x(s, 3, text);
    state.ResumeTiming();
    kv::commands::Set_esel_new(s, 3);
    benchmark::DoNotOptimize(s.sel.esel_count);
  }
  // The plate outline case is judged by nodes, so there the count is taken from the node flags
  // instead of the element count.
  int got = s.sel.esel_count;
  if (nodes) {
    got = 0;
    for (int r = 1; r <= s.model.node_count; ++r) got += s.model.node_flag[ZElemSelect(r)][2] ? 1 : 0;
  }
  if (s.script.err_flag || got != expected) state.SkipWithError(("unexpected selection " + std::to_string(got)).c_str());
  state.SetItemsProcessed(state.iterations() * s.model.elem_count);
}

void BM_ElemSelectSallnAfterNodeSelection(benchmark::State& state) { run(state, box_elem_select(), "elemsel,salln", 500000, false); }
// Rows 1..50, 101..150, ... up to 1,000,000: half of them.
void BM_ElemSelectRowRepeats(benchmark::State& state) { run(state, box_elem_select(), "elemsel,n,e,1,50,1,10000,100", 500000, false); }
// Materials 1..5, 11..15, ...: half of the 1,000 materials.
void BM_ElemSelectMaterialRepeats(benchmark::State& state) {
  // The 10,000 repeats run far past material 1000. Only the first 100 can match, giving 500
  // materials of 1,000 elements each.
  run(state, box_elem_select(), "elemsel,n,mat,1,5,1,10000,10", 500000, false);
}
// The 4,000 outline nodes of the plate.
void BM_ElemSelectPlateOutline(benchmark::State& state) { run(state, plate_elem_select(), "elemsel,n,kyouyu2,0", 4000, true); }

BENCHMARK(BM_ElemSelectSallnAfterNodeSelection)->Unit(benchmark::kMillisecond);
// The last repeat starts at row 1 + 9,999 x 100 = 999,901 and ends at 999,950, so all 10,000
// repeats of 50 rows fall inside the mesh.
BENCHMARK(BM_ElemSelectRowRepeats)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElemSelectMaterialRepeats)->Unit(benchmark::kMillisecond);
// Four sides of 1,001 nodes, less the four corners counted twice, give the 4,000 expected.
BENCHMARK(BM_ElemSelectPlateOutline)->Unit(benchmark::kMillisecond);

}  // namespace
