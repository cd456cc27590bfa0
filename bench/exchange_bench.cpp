// The exchange formats: the 100 x 100 x 100 hexahedral box saved as a
// universal file (2411 and 2412 records; target 1 s), the faces of an
// 80 x 80 x 80 box (3,072,000 face rows) as Fluent face sections (target
// 1.5 s), and 300,000 STL facets written and read (0.5 s each).
// With KV_BENCH_OUT set to a folder the files stay there.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "bench_support.h"
#include "formats/stl/stl_reader.h"
#include "main_window/main_window_state.h"
#include "output/save.h"
#include "script/output_plan.h"

namespace {

namespace fs = std::filesystem;

// An empty KV_BENCH_OUT counts as not set. In the temporary folder the process number goes in
// front of the name, so two runs at the same time do not write to one file.
fs::path out_file(const char* name) {
  const char* keep = std::getenv("KV_BENCH_OUT");
  if (keep != nullptr && *keep != '\0') return fs::path(keep) / name;
  return fs::temp_directory_path() / (std::to_string(::getpid()) + "_" + name);
}

// Repeats the test of out_file, so only files in the temporary folder are deleted. The error code
// form of remove keeps a failed deletion from throwing.
void done_with(const fs::path& p) {
  const char* keep = std::getenv("KV_BENCH_OUT");
  std::error_code ec;
  if (keep == nullptr || *keep == '\0') fs::remove(p, ec);
}

// An n^3 box of hexahedra, every node and element selected for statements 1 and 2.
void build_box(kv::Session& s, int cells) {
  fill_hex_box(s, cells);
  auto& m = s.model;
  // Nodes and elements share the rows of out_elem_sel, which are indexed by number alone. With 100
  // cells per edge, column 1 ends up set for 1 to 1,030,301 and column 2 for 1 to 1,000,000.
  for (int n = 1; n <= m.node_count; ++n) m.out_elem_sel.set(static_cast<std::size_t>(n), 1, true);
  for (int e = 1; e <= m.elem_count; ++e) {
    m.shown_flag[e][2] = true;
    m.out_elem_sel.set(static_cast<std::size_t>(e), 2, true);
    m.out_elem_sel.set(static_cast<std::size_t>(e), 1, true);
  }
  kv::output::ensure_statement_rows(s.output, m.caps.out_group_capacity);
}

// Makes an output plan with one row per code, numbered from 1, and replaces the plan that was
// there. For {20, 70} the rows are {20, 1, 1, 1} and {70, 2, 1, 1}, row 0 stays empty and the
// count is 2.
void plan(kv::Session& s, std::initializer_list<int> codes) {
  auto& o = s.output;
  o.out_plan.assign(codes.size() + 1, {});
  int k = 0;
  for (int c : codes) o.out_plan[static_cast<std::size_t>(++k)] = {c, k, 1, 1};
  o.out_plan_count = k;
  o.out_range[0].first = 1;
  // The range covers the whole plan, from row 1 to the last row.
  o.out_range[1] = {1, k};
}

void BM_SaveBoxUnv(benchmark::State& state) {
  BenchSession b;
  if (!b.allocate(1100000, 1100000, -4400000)) {
    state.SkipWithError("store not allocated");
    return;
  }
  build_box(b.s, 100);
  plan(b.s, {20, 70});
  b.s.output.int_digits = -10;
  b.s.output.eout_opt[2] = {0, -555555, 1, 1, 7};
  const fs::path deck = out_file("box.unv");
  b.s.output.out_name[1] = deck.string();
  // Every pass saves to the same path, so the size read after the loop is that of one file and not
  // a sum.
  for (auto _ : state)
    if (kv::output::hozon_j(b.s) != kv::output::SaveResult::Saved) state.SkipWithError("save failed");
  std::error_code ec;
  state.counters["MB"] = static_cast<double>(fs::file_size(deck, ec)) / 1e6;
  done_with(deck);
}

void BM_SaveBoxFluentFaces(benchmark::State& state) {
  BenchSession b;
  b.s.win.fluid_output_on = true;
  // Room for the ordering: twice the face rows below the face limit.
  if (!b.allocate(600000, 600000, -6200000)) {
    state.SkipWithError("store not allocated");
    return;
  }
  build_box(b.s, 80);
  b.s.model.face_conv = true;
  // A whole mesh file: dimension and node sections around the node lines, then the faces.
  plan(b.s, {0, 0, 0, 1, 0, 72});
  auto& o = b.s.output;
  // Hexadecimal 81bf1 is 531,441 = 81³, the node count of the box. It is written out by hand, so
  // it must be changed along with the 80 cells above.
  o.out_text = {"", "(2 3)", "(10 (0 1 81bf1 0 3))", "(10 (1 1 81bf1 1 3)(", "))"};
  o.nout_fmt[1] = {"", "----", "   ", "   ", "   ", ""};
  o.real_digits = 16;
  o.exp_digits = 3;
  o.eout_opt[2][1] = 2;
  const fs::path deck = out_file("box_faces.msh");
  b.s.output.out_name[1] = deck.string();
  for (auto _ : state)
    if (kv::output::hozon_j(b.s) != kv::output::SaveResult::Saved) state.SkipWithError("save failed");
  state.counters["faces"] = b.s.model.face_count;
  done_with(deck);
}

constexpr int kStlSide = 388;  // 2 * 387 * 387 = 299,538 facets

// Builds a sheet of 388 x 388 nodes, splits each of its squares into two triangles and plans a
// single output statement for them. The writing and the reading run both start from it.
void stl_grid(kv::Session& s) {
  auto& m = s.model;
  int n = 0;
  for (int y = 0; y < kStlSide; ++y)
    for (int x = 0; x < kStlSide; ++x) {
      ++n;
      m.node_num[n] = n;
      m.node_index[n] = n;
      // The exclusive or of x and y makes the height jump from node to node, so the facets do not
      // all lie in one plane. At x = 5, y = 3 it is 6 * 0.001 = 0.006.
      m.node_xyz[n] = {0, x * 0.5, y * 0.25, (x ^ y) * 0.001, 0, 0, 0};
    }
  m.node_count = n;
  int e = 0;
  for (int y = 0; y + 1 < kStlSide; ++y)
    for (int x = 0; x + 1 < kStlSide; ++x) {
      // Corners of one square in order round it. The first square has a = 1, b = 2, c = 390, d =
      // 389 and gives the triangles 1, 2, 390 and 1, 390, 389, which share the diagonal from a to
      // c.
      const int a = 1 + x + kStlSide * y, b = a + 1, c = a + kStlSide + 1, d = a + kStlSide;
      for (const auto& t : {std::array<int, 3>{a, b, c}, std::array<int, 3>{a, c, d}}) {
        ++e;
        // A triangle is stored as a row of four nodes with the third one repeated.
        m.elem_node[e] = {4, t[0], t[1], t[2], t[2], 0, 0, 0, 0, 0, 0};
        m.elem_attr[e] = {4, 1, 1, 1, e};
        m.out_elem_sel.set(static_cast<std::size_t>(e), 1, true);
      }
    }
  m.elem_count = e;
  kv::output::ensure_statement_rows(s.output, m.caps.out_group_capacity);
  plan(s, {51});
}

void BM_StlWrite300k(benchmark::State& state) {
  BenchSession b;
  if (!b.allocate(1000000, 1000000, -4000000)) {
    state.SkipWithError("store not allocated");
    return;
  }
  stl_grid(b.s);
  const fs::path deck = out_file("grid.stl");
  b.s.output.out_name[1] = deck.string();
  for (auto _ : state)
    if (kv::output::hozon_j(b.s) != kv::output::SaveResult::Saved) state.SkipWithError("save failed");
  state.counters["facets"] = b.s.model.elem_count;
  done_with(deck);
}

void BM_StlRead300k(benchmark::State& state) {
  BenchSession b;
  if (!b.allocate(1000000, 1000000, -4000000)) {
    state.SkipWithError("store not allocated");
    return;
  }
  stl_grid(b.s);
  const fs::path deck = out_file("grid_read.stl");
  b.s.output.out_name[1] = deck.string();
  // The file to be read is written once, before the loop, so the saving is not part of the
  // measured time. If it fails there is nothing to read and the run ends here.
  if (kv::output::hozon_j(b.s) != kv::output::SaveResult::Saved) {
    state.SkipWithError("save failed");
    return;
  }
  for (auto _ : state) kv::import::read_STL(b.s, deck.string());
  // Taken after the loop, so it shows what the store holds after the last read.
  state.counters["facets"] = b.s.model.elem_count;
  done_with(deck);
}

}  // namespace

// Each pass handles a file of a whole mesh, so the number of passes is fixed at three and not left
// to the library.
BENCHMARK(BM_SaveBoxUnv)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveBoxFluentFaces)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StlWrite300k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StlRead300k)->Unit(benchmark::kMillisecond)->Iterations(3);
