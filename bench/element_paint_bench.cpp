// The element view of a 1000 x 1000 shell plate at 1920 x 1080: a million
// faces keyed, depth-sorted and painted back to front, the sort buffers
// reused from one draw to the next; and the same plate drawn as contours
// (ten bands with black iso-lines), which is to stay within twice that.
#include <benchmark/benchmark.h>


#include "bench_support.h"
#include "qt_app.h"
#include "model/view_transform.h"
#include "view/contour_view.h"
#include "view/element_view.h"

namespace {

constexpr int kSide = 1000;  // faces per side

bool shell_plate(BenchSession& b) {
  const int nodes = (kSide + 1) * (kSide + 1);
  if (!b.allocate(nodes + 1, nodes + 2, -(kSide * kSide + 1000))) return false;
  auto& m = b.s.model;
  auto z = [](int i) { return static_cast<std::size_t>(i); };
  int r = 0;
  for (int i = 0; i <= kSide; ++i)
    for (int j = 0; j <= kSide; ++j) {
      ++r;
      m.node_num[z(r)] = r;
      kv::model::set_node_index(m, r, r);
      m.node_xyz[z(r)] = {0, double(i), double(j), 0.001 * i * j / kSide, 0, 0, 0};
    }
  m.node_count = r;
  int f = 0;
  for (int i = 0; i < kSide; ++i)
    for (int j = 0; j < kSide; ++j) {
      const int n1 = i * (kSide + 1) + j + 1;
      m.face_tab[z(++f)] = {0, 1 + (i + j) % 3, n1, n1 + 1, n1 + kSide + 2, n1 + kSide + 1};
      m.face_flag[z(f)][1] = true;
    }
  m.face_count = m.face_total = f;
  m.elem_count = f;
  auto& v = b.s.view_panel;
  v.draw_mode = 12;
  v.geo.rec.view_set[kv::model::ViewRecord::kScale] = 1.0;
  v.geo.rec.view_set[kv::model::ViewRecord::kCentreX] = kSide / 2.0;
  v.geo.rec.view_set[kv::model::ViewRecord::kCentreY] = kSide / 2.0;
  return true;
}

void paint(benchmark::State& state, bool shaded) {
  BenchSession b;
  if (!shell_plate(b)) return state.SkipWithError("allocation failed");
  kv::view::ElementView view(b.s, 1920, 1080);
  kv::view::connect_element_view(b.s, view);
  b.s.view_panel.look.shading_off = !shaded;
  double a = 0;
  for (auto _ : state) {
    a += 1.5;
    kv::model::Kaiten_no_Scale(b.s, 20 + a, 30, 10);
    b.s.model.resort_faces = true;
    view.Byouga_e();
    benchmark::DoNotOptimize(view.BakBMP.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void BM_PaintShellPlateFlat(benchmark::State& state) { paint(state, false); }
void BM_PaintShellPlateShaded(benchmark::State& state) { paint(state, true); }

void BM_ContourShellPlate(benchmark::State& state) {
  // The legend's texts need fonts.
  offscreen_app();
  BenchSession b;
  if (!shell_plate(b)) return state.SkipWithError("allocation failed");
  auto& m = b.s.model;
  for (int r = 1; r <= m.node_count; ++r) {
    const auto& q = m.node_xyz[static_cast<std::size_t>(r)];
    m.plot_value[static_cast<std::size_t>(r)] = 10.0 * (q[1] * q[1] + q[2] * q[2]) / (2.0 * kSide * kSide);
  }
  b.s.contour.cont_range = {10, 0, 0, 10, 0, 1, 10, 0, 0, 0, 10};
  kv::view::ElementView view(b.s, 1920, 1080);
  kv::view::connect_element_view(b.s, view);
  auto& rot = b.s.view_panel.geo.rec.view_rot;
  double a = 0;
  for (auto _ : state) {
    a += 1.5;
    rot[1][1] = 20 + a, rot[2][1] = 30, rot[3][1] = 10;
    kv::view::Byouga_bunpu(b.s, view);
    benchmark::DoNotOptimize(view.BakBMP.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

BENCHMARK(BM_PaintShellPlateFlat)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PaintShellPlateShaded)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ContourShellPlate)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
