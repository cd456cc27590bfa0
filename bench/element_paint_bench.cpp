// The element view at 1920 x 1080 repainted after a rotation (the turn of
// every node, the depth keys, the sort and the painting back to front):
// a 1000 x 1000 shell plate (a million faces) flat, shaded and as contours
// (ten bands with black iso-lines), and the outer faces of hexahedral boxes
// of 100^3 (60,000 faces) and 200^3 (240,000 faces on 8.1 million nodes).
// Targets: the plate and the 100^3 box within 0.15 s flat and shaded and
// 0.25 s as contours, the 200^3 box within 0.5 s.
#include <benchmark/benchmark.h>


#include "bench_support.h"
#include "common/view_panel_state.h"
#include "common/view_rotation.h"
#include "model/view_transform.h"
#include "qt_app.h"
#include "results/contour_state.h"
#include "view/contour_view.h"
#include "view/element_view.h"

namespace {

// The plate's nodes are one unit apart, so this is also its width in model units. A side has one
// node more, 1001.
constexpr int kSideElementPaint = 1000;  // faces per side

// Writes the nodes and the face table straight into the store, without script lines. On a failed
// allocation it returns false before it touches the model, and the callers then skip the
// benchmark.
bool shell_plate(BenchSession& b) {
  const int nodes = (kSideElementPaint + 1) * (kSideElementPaint + 1);
  if (!b.allocate(nodes + 1, nodes + 2, -(kSideElementPaint * kSideElementPaint + 1000))) return false;
  auto& m = b.s.model;
  auto z = [](int i) { return static_cast<std::size_t>(i); };
  // r is raised before it is used, so numbering starts at 1 and row 0 stays unused. With j running
  // fastest, node (i, j) gets the number 1001 i + j + 1, which the face loop below relies on.
  int r = 0;
  for (int i = 0; i <= kSideElementPaint; ++i)
    for (int j = 0; j <= kSideElementPaint; ++j) {
      ++r;
      m.node_num[z(r)] = r;
      kv::model::set_node_index(m, r, r);
      // Entries 1 to 3 are x, y and z. The height rises from 0 along two edges to 0.001 * 1000 *
      // 1000 / 1000 = 1 at the far corner, so the plate is slightly twisted and not plane.
      m.node_xyz[z(r)] = {0, double(i), double(j), 0.001 * i * j / kSideElementPaint, 0, 0, 0};
    }
  m.node_count = r;
  int f = 0;
  for (int i = 0; i < kSideElementPaint; ++i)
    for (int j = 0; j < kSideElementPaint; ++j) {
      // For i = 2, j = 3 this is 2 * 1001 + 3 + 1 = 2006, and the face goes round 2006, 2007,
      // 3008, 3007.
      const int n1 = i * (kSideElementPaint + 1) + j + 1;
      // The second entry runs through 1, 2, 3 along i + j, so two faces that share an edge never
      // have the same value.
      m.face_tab[z(++f)] = {0, 1 + (i + j) % 3, n1, n1 + 1, n1 + kSideElementPaint + 2, n1 + kSideElementPaint + 1};
      m.face_flag[z(f)][1] = true;
    }
  m.face_count = m.face_total = f;
  // Only the number of elements is set here; their node rows are not filled, because the faces are
  // given directly.
  m.elem_count = f;
  auto& v = b.s.view_panel;
  v.draw_mode = 12;
  v.geo.rec.view_set[kv::model::ViewRecord::kScale] = 1.0;
  // The view is centred on (500, 500), the middle of the plate.
  v.geo.rec.view_set[kv::model::ViewRecord::kCentreX] = kSideElementPaint / 2.0;
  v.geo.rec.view_set[kv::model::ViewRecord::kCentreY] = kSideElementPaint / 2.0;
  return true;
}

// Shared body of the flat and the shaded plate runs. The model is filled before the view is made
// and connected, and the shading choice is set once before the measured loop.
void paint(benchmark::State& state, bool shaded) {
  BenchSession b;
  if (!shell_plate(b)) return state.SkipWithError("allocation failed");
  kv::view::ElementView view(b.s, 1920, 1080);
  kv::view::connect_element_view(b.s, view);
  b.s.view_panel.look.shading_off = !shaded;
  double a = 0;
  for (auto _ : state) {
    // The angle moves on by 1.5 in every pass, so no pass repeats the view of the one before.
    a += 1.5;
    kv::app::Kaiten_no_Scale(b.s, 20 + a, 30, 10);
    // Asks for the depth order to be made anew after the turn. Without it the sort might not be
    // part of what is timed.
    b.s.model.resort_faces = true;
    view.Byouga_e();
    // Handing the picture's bits to the benchmark library keeps the painting from being dropped as
    // unused work.
    benchmark::DoNotOptimize(view.BakBMP.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kSideElementPaint * kSideElementPaint);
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
    // The values run from 0 at the origin to 10 at the far corner, with 2.5 in the middle: 10 *
    // (500² + 500²) / (2 * 1000²).
    m.plot_value[static_cast<std::size_t>(r)] = 10.0 * (q[1] * q[1] + q[2] * q[2]) / (2.0 * kSideElementPaint * kSideElementPaint);
  }
  b.s.contour.cont_range = {10, 0, 0, 10, 0, 1, 10, 0, 0, 0, 10};
  kv::view::ElementView view(b.s, 1920, 1080);
  kv::view::connect_element_view(b.s, view);
  auto& rot = b.s.view_panel.geo.rec.view_rot;
  double a = 0;
  for (auto _ : state) {
    a += 1.5;
    // The same angles as in paint(), but written straight into the session's rotation table before
    // Byouga_bunpu is called.
    rot[1][1] = 20 + a, rot[2][1] = 30, rot[3][1] = 10;
    kv::view::Byouga_bunpu(b.s, view);
    benchmark::DoNotOptimize(view.BakBMP.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kSideElementPaint * kSideElementPaint);
}

// The outer faces of a box of cells^3 hexahedra (each side's faces as the
// hexahedron's face table lays them), on every node of the box; no
// elements are needed beyond their count.
bool hex_box_faces(BenchSession& b, int cells) {
  const int points = cells + 1;
  // For 200 cells per edge this is 201³ = 8,120,601 nodes, against 6 * 200² = 240,000 faces. The
  // nodes, not the faces, take up most of the store.
  const int nodes = points * points * points;
  const int faces = 6 * cells * cells;
  if (!b.allocate(nodes + 1, nodes + 2, -(faces + 1000))) return false;
  auto& m = b.s.model;
  auto z = [](int i) { return static_cast<std::size_t>(i); };
  // The box has edge length 1 whatever the cell count, so the scale and centre set below fit both
  // the 100 and the 200 box.
  const double h = 1.0 / cells;
  int r = 0;
  for (int k = 0; k < points; ++k)
    for (int j = 0; j < points; ++j)
      for (int i = 0; i < points; ++i) {
        ++r;
        m.node_num[z(r)] = r;
        kv::model::set_node_index(m, r, r);
        m.node_xyz[z(r)] = {0, i * h, j * h, k * h, 0, 0, 0};
      }
  m.node_count = r;
  // Gives the number that the node loop above handed out, with x fastest and w slowest. The two
  // must change together. For 101 points per edge, id(1, 2, 3) = 2 + 101 * (2 + 303) = 30807.
  auto id = [points](int x, int y, int w) { return 1 + x + points * (y + points * w); };
  // Corner numbers 1 to 8 of a cell, one row per side. The rows must stay in the order of side[]
  // below: low w, high w, low y, high x, high y, low x.
  static constexpr int kFaces[6][4] = {{1, 2, 3, 4}, {8, 7, 6, 5}, {5, 6, 2, 1}, {6, 7, 3, 2}, {7, 8, 4, 3}, {8, 5, 1, 4}};
  int f = 0;
  for (int w = 0; w < cells; ++w)
    for (int y = 0; y < cells; ++y)
      for (int x = 0; x < cells; ++x) {
        // Tells which sides of the cell lie on the surface of the box. An inner cell has none, and
        // a corner cell has three.
        const bool side[6] = {w == 0, w == cells - 1, y == 0, x == cells - 1, y == cells - 1, x == 0};
        // Entry 0 is padding, so that the corner numbers of kFaces can be used as indexes
        // directly.
        const int c[9] = {0, id(x, y, w), id(x + 1, y, w), id(x + 1, y + 1, w), id(x, y + 1, w),
                          id(x, y, w + 1), id(x + 1, y, w + 1), id(x + 1, y + 1, w + 1), id(x, y + 1, w + 1)};
        for (int s = 0; s < 6; ++s) {
          if (!side[s]) continue;
          // f is raised before use, so the face rows start at 1 as the node rows do. After the
          // last cell f has reached 6 * cells², the number the allocation was based on.
          m.face_tab[z(++f)] = {0, -1, c[kFaces[s][0]], c[kFaces[s][1]], c[kFaces[s][2]], c[kFaces[s][3]]};
          m.face_flag[z(f)][1] = true;
        }
      }
  m.face_count = m.face_total = f;
  m.elem_count = cells * cells * cells;
  auto& v = b.s.view_panel;
  v.draw_mode = 12;
  v.geo.rec.view_set[kv::model::ViewRecord::kScale] = 560;
  v.geo.rec.view_set[kv::model::ViewRecord::kCentreX] = 0.5;
  v.geo.rec.view_set[kv::model::ViewRecord::kCentreY] = 0.5;
  for (int q = 1; q <= m.node_count; ++q) {
    const auto& p = m.node_xyz[z(q)];
    // The values grow from 0 at the origin to 10 at the corner (1, 1, 1), so they cover the same
    // span as those of the plate.
    m.plot_value[z(q)] = 10.0 * (p[1] * p[1] + p[2] * p[2] + p[3] * p[3]) / 3.0;
  }
  b.s.contour.cont_range = {10, 0, 0, 10, 0, 1, 10, 0, 0, 0, 10};
  return true;
}

// Shared body of the box runs: look 0 paints flat, 1 shaded and 2 as contours. The contour run
// needs the offscreen application in place before the session and the view are made.
void paint_box(benchmark::State& state, int cells, int look) {
  if (look == 2) offscreen_app();
  BenchSession b;
  if (!hex_box_faces(b, cells)) return state.SkipWithError("allocation failed");
  kv::view::ElementView view(b.s, 1920, 1080);
  kv::view::connect_element_view(b.s, view);
  // Only look 0 switches shading off; the contour run leaves it on.
  b.s.view_panel.look.shading_off = look == 0;
  // A reference into the session, so the angles written in the loop take effect on the view record
  // itself.
  auto& rot = b.s.view_panel.geo.rec.view_rot;
  double a = 0;
  for (auto _ : state) {
    a += 1.5;
    if (look == 2) {
      rot[1][1] = 20 + a, rot[2][1] = 30, rot[3][1] = 10;
      kv::view::Byouga_bunpu(b.s, view);
    } else {
      kv::app::Kaiten_no_Scale(b.s, 20 + a, 30, 10);
      b.s.model.resort_faces = true;
      view.Byouga_e();
    }
    benchmark::DoNotOptimize(view.BakBMP.constBits());
  }
  state.counters["faces"] = b.s.model.face_count;
  // Counts the faces found by the loop over the cells, 60,000 or 240,000 per pass, so the rate can
  // be compared with that of the plate.
  state.SetItemsProcessed(state.iterations() * b.s.model.face_count);
}

void BM_PaintHexBox100Flat(benchmark::State& state) { paint_box(state, 100, 0); }
void BM_PaintHexBox100Shaded(benchmark::State& state) { paint_box(state, 100, 1); }
void BM_ContourHexBox100(benchmark::State& state) { paint_box(state, 100, 2); }
void BM_PaintHexBox200Flat(benchmark::State& state) { paint_box(state, 200, 0); }
void BM_PaintHexBox200Shaded(benchmark::State& state) { paint_box(state, 200, 1); }

// A fixed count makes the library run exactly five passes, here with the first angle going from
// 21.5 to 27.5. Runs of different builds therefore paint the same views.
BENCHMARK(BM_PaintShellPlateFlat)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PaintShellPlateShaded)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ContourShellPlate)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK(BM_PaintHexBox100Flat)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PaintHexBox100Shaded)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ContourHexBox100)->Unit(benchmark::kMillisecond)->Iterations(5);
// Three passes are enough for the box with eight times the nodes.
BENCHMARK(BM_PaintHexBox200Flat)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PaintHexBox200Shaded)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
