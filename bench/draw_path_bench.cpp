// A draw as a rotation in the window makes it, at 1920 x 1080: the turn of
// every node, the face list built again from the elements (the faces nobody
// sees dropped), the depth sort and the painting. The 100^3 hexahedral box
// (1,000,000 elements) flat, shaded and as contour bands, and the
// 1000 x 1000 quadrilateral plate. Every picture must hold the model: a
// picture whose model area is mostly white fails the case.
// Targets: the box within 0.25 s flat and shaded and 0.35 s as contour
// bands, the plate within 0.15 s.
#include <benchmark/benchmark.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <ctime>
#include <string>

#include "bench_support.h"
#include "commands/selection/selection_state.h"
#include "common/face_build.h"
#include "common/view_panel_state.h"
#include "common/view_rotation.h"
#include "model/index.h"
#include "model/view_transform.h"
#include "qt_app.h"
#include "results/contour_state.h"
#include "view/contour_view.h"
#include "view/element_view.h"

namespace {

using kv::z;

constexpr int kCellsDrawPath = 100;   // box cells per side
constexpr int kSide = 1000;   // plate faces per side

void show_all(kv::Session& s) {
  auto& m = s.model;
  for (int e = 1; e <= m.elem_count; ++e) {
    m.shown_flag[z(e)][2] = true;
    m.elem_flag[z(e)][1] = true;
  }
  for (int r = 1; r <= m.node_count; ++r) {
    m.shown_flag[z(r)][1] = true;
    m.node_flag[z(r)][1] = true;
  }
  s.sel.sel_rec.shown_elems = 0;  // the first build pairs the faces, as a new model does
}

bool hex_box(BenchSession& b) {
  const int points = kCellsDrawPath + 1;
  const int rows = points * points * points + 1;
  if (!b.allocate(rows, rows + 1, -4 * rows)) return false;
  fill_hex_box(b.s, kCellsDrawPath);
  show_all(b.s);
  auto& m = b.s.model;
  for (int q = 1; q <= m.node_count; ++q) {
    const auto& p = m.node_xyz[z(q)];
    m.plot_value[z(q)] = 10.0 * (p[1] * p[1] + p[2] * p[2] + p[3] * p[3]) / 3.0;
  }
  auto& v = b.s.view_panel;
  v.draw_mode = 12;
  v.geo.rec.view_set[kv::model::ViewRecord::kScale] = 560;
  v.geo.rec.view_set[kv::model::ViewRecord::kCentreX] = 0.5;
  v.geo.rec.view_set[kv::model::ViewRecord::kCentreY] = 0.5;
  return true;
}

bool quad_plate(BenchSession& b) {
  const int nodes = (kSide + 1) * (kSide + 1);
  if (!b.allocate(nodes + 1, nodes + 2, -4 * (nodes + 1))) return false;
  auto& m = b.s.model;
  int r = 0;
  for (int i = 0; i <= kSide; ++i)
    for (int j = 0; j <= kSide; ++j) {
      ++r;
      m.node_num[z(r)] = r;
      kv::model::set_node_index(m, r, r);
      m.node_xyz[z(r)] = {0, double(i), double(j), 0.001 * i * j / kSide, 0, 0, 0};
    }
  m.node_count = r;
  int e = 0;
  for (int i = 0; i < kSide; ++i)
    for (int j = 0; j < kSide; ++j) {
      const int n1 = i * (kSide + 1) + j + 1;
      ++e;
      m.elem_node[z(e)] = {4, n1, n1 + 1, n1 + kSide + 2, n1 + kSide + 1, 0, 0, 0, 0, 0, 0};
      m.elem_attr[z(e)] = {4, 1 + (i + j) % 3, 1, 1, e};
    }
  m.elem_count = e;
  show_all(b.s);
  auto& v = b.s.view_panel;
  v.draw_mode = 12;
  v.geo.rec.view_set[kv::model::ViewRecord::kScale] = 1.0;
  v.geo.rec.view_set[kv::model::ViewRecord::kCentreX] = kSide / 2.0;
  v.geo.rec.view_set[kv::model::ViewRecord::kCentreY] = kSide / 2.0;
  return true;
}

// The picture holds the model: inside the box around the turned nodes (cut
// to the picture) at least a third of the pixels are painted, the middle one
// among them.
bool holds_model(const kv::Session& s, const QImage& img) {
  const auto& m = s.model;
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
  for (int r = 1; r <= m.node_count; ++r) {
    const auto& q = m.node_xyz[z(r)];
    x0 = std::min(x0, q[4]), x1 = std::max(x1, q[4]);
    y0 = std::min(y0, q[5]), y1 = std::max(y1, q[5]);
  }
  const int l = std::max(0, static_cast<int>(x0)), r = std::min(img.width() - 1, static_cast<int>(x1));
  const int t = std::max(0, static_cast<int>(y0)), b = std::min(img.height() - 1, static_cast<int>(y1));
  if (r - l < 10 || b - t < 10) return false;
  const QRgb white = qRgb(255, 255, 255);
  long long painted = 0;
  for (int y = t; y <= b; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = l; x <= r; ++x) painted += (line[x] & 0xFFFFFF) != (white & 0xFFFFFF);
  }
  const bool middle = (img.pixel((l + r) / 2, (t + b) / 2) & 0xFFFFFF) != (white & 0xFFFFFF);
  return middle && painted * 3 >= static_cast<long long>(r - l + 1) * (b - t + 1);
}

// With KV_DRAW_PICTURES=<folder>, every draw's picture bytes as one hash line
// in <folder>/<case>.txt, so that two builds can be shown to paint alike.
std::uint64_t picture_hash(const QImage& img) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (int y = 0; y < img.height(); ++y) {
    const auto* line = img.constScanLine(y);
    for (qsizetype k = 0; k < img.bytesPerLine(); ++k) h = (h ^ line[k]) * 0x100000001B3ull;
  }
  return h;
}

// look 0 flat, 1 shaded, 2 contour bands.
void draw(benchmark::State& state, bool box, int look) {
  offscreen_app();
  BenchSession b;
  if (!(box ? hex_box(b) : quad_plate(b))) return state.SkipWithError("allocation failed");
  kv::Session& s = b.s;
  kv::view::ElementView view(s, 1920, 1080);
  kv::view::connect_element_view(s, view);
  s.view_panel.look.shading_off = look == 0;
  if (look == 2) s.contour.cont_range = {10, 0, 0, 10, 0, 1, 10, 0, 0, 0, 10};
  auto& rot = s.view_panel.geo.rec.view_rot;
  double a = 0;
  auto once = [&] {
    a += 1.5;
    rot[1][1] = 20 + a, rot[2][1] = 30, rot[3][1] = 10;
    kv::app::Kaiten_no_Scale(s, rot[1][1], rot[2][1], rot[3][1]);
    kv::app::men_make_mac(s, 1);
    if (look == 2) kv::view::Byouga_bunpu(s, view);
    else view.Byouga_e();
  };
  const char* folder = std::getenv("KV_DRAW_PICTURES");
  std::ofstream hashes;
  if (folder && *folder) {
    const char* looks[] = {"flat", "shaded", "contour"};
    hashes.open(std::string(folder) + "/" + (box ? "box_" : "plate_") + looks[look] + ".txt");
  }
  once();  // the model's first draw pairs its faces; a rotation does not
  if (hashes) hashes << std::hex << picture_hash(view.BakBMP) << "\n";
  // Processor time of every thread, the cores' share of a draw included.
  auto process_cpu = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
  };
  const double cpu0 = process_cpu();
  for (auto _ : state) {
    once();
    benchmark::DoNotOptimize(view.BakBMP.constBits());
    if (hashes) hashes << std::hex << picture_hash(view.BakBMP) << "\n";
  }
  state.counters["all_threads_cpu_ms"] = 1e3 * (process_cpu() - cpu0) / static_cast<double>(state.iterations());
  if (!holds_model(s, view.BakBMP)) return state.SkipWithError("the picture does not hold the model");
  state.counters["faces_made"] = s.model.face_total;
  state.counters["faces_kept"] = s.model.face_count;
  state.SetItemsProcessed(state.iterations() * s.model.elem_count);
}

void BM_DrawHexBoxFlat(benchmark::State& state) { draw(state, true, 0); }
void BM_DrawHexBoxShaded(benchmark::State& state) { draw(state, true, 1); }
void BM_DrawHexBoxContour(benchmark::State& state) { draw(state, true, 2); }
void BM_DrawQuadPlateFlat(benchmark::State& state) { draw(state, false, 0); }
void BM_DrawQuadPlateShaded(benchmark::State& state) { draw(state, false, 1); }

BENCHMARK(BM_DrawHexBoxFlat)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DrawHexBoxShaded)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DrawHexBoxContour)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DrawQuadPlateFlat)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DrawQuadPlateShaded)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
