/*
 * Works out how each row of the face list is painted: a depth key for sorting, a front or back
 * flag, a brightness, and finally a brush, pen and shape. face_depth_keys has to run on the
 * current node coordinates first, because the walk reads its keys and flag[0]. FaceWalk::face then
 * takes flat colours for painter 0 and shaded ones otherwise, where the painter number doubles as
 * the axis of the face normal that sets the brightness. That brightness travels through the shared
 * DrawLook, so akarusa must be set before a colour function reads it.
 */
#include "model/face_paint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "model/attr_ranges.h"
#include "model/coords.h"
#include "model/element_geometry.h"
#include "model/face_list.h"
#include "model/index.h"
#include "model/numbers.h"
#include "platform/parallel.h"

namespace kv::model {
namespace {

// Red sits in the low byte, so rgb8(0, 0, 255) is 0xFF0000, which is blue.
int rgb8(int r, int g, int b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }
int round_int(double v) { return static_cast<int>(round_half_even(v)); }

bool face_number(int a) { return a >= 1 && a <= 6; }

std::size_t depth_column_face_paint(const ModelStore& m) {
  const int c = m.caps.depth_col;
  return z(c >= 4 && c <= 6 ? c : 6);
}

// Twice the signed screen area of corners 1, 2, 3.
double winding(const ModelStore& m, const TFaceRow& r) {
  const TNodeRow& p1 = m.node_xyz[z(std::abs(r[2]))];
  const TNodeRow& p2 = m.node_xyz[z(std::abs(r[3]))];
  const TNodeRow& p3 = m.node_xyz[z(std::abs(r[4]))];
  // Corners (0,0), (1,0), (1,1) in columns 4 and 5 give 1 * 1 - 0 * 1 = +1; the reverse order
  // gives -1.
  return (p2[4] - p1[4]) * (p3[5] - p1[5]) - (p2[5] - p1[5]) * (p3[4] - p1[4]);
}

}  // namespace

int face_color(const DrawLook& l, int i) {
  const auto& c = l.face_rgb[z(std::clamp(i, 1, 6))];
  return rgb8(c[0], c[1], c[2]);
}

// Ramp in three equal parts from elem_color[1] to elem_color[2]: blue to cyan, cyan to yellow,
// yellow to red, with akarusa as the full channel value. For colour indices 1 to 7 and akarusa 1,
// index 2 lies halfway through the first part and gives (0, 127, 255).
int BColor_Pro(const ModelStore& m, double akarusa, int atai) {
  const int a = round_int(akarusa * 255);
  if (m.elem_color[1] == m.elem_color[2]) return rgb8(0, 0, a);
  const double c = round_half_even(colour_index(m, atai));
  const double h = colour_index(m, m.elem_color[1]);
  const double g = colour_index(m, m.elem_color[2]);
  // The 1e-10 keeps w from being zero when both ends have the same colour index; the min and clamp
  // below then hold the huge quotients to the channel range.
  const double t1 = (2 * h + g) / 3, t2 = (h + 2 * g) / 3, w = (g - h) / 3 + 1e-10;
  if (c > t2) {
    const double v = std::min(a * (c - t2) / w, static_cast<double>(a));
    return rgb8(a, round_int(a - v), 0);
  }
  if (c > t1) {
    const double v = std::min(a * (c - t1) / w, static_cast<double>(a));
    return rgb8(round_int(v), a, round_int(a - v));
  }
  double v = g == h ? a : a * (c - h) / w;
  v = std::clamp(v, 0.0, static_cast<double>(a));
  return rgb8(0, round_int(v), a);
}

// Unlike face_color this scales by akarusa, so the result depends on the face whose brightness was
// stored last.
int Color_Men(const DrawLook& l, int i) {
  const auto& c = l.face_rgb[z(std::clamp(i, 1, 6))];
  return rgb8(round_int(l.akarusa * c[0]), round_int(l.akarusa * c[1]), round_int(l.akarusa * c[2]));
}

int Color_Solid(const ModelStore& m, const DrawLook& l) {
  return m.face_sel[8] == -1 && m.face_sel[7] >= 0 ? 0xFFFFFF : l.p_sol;
}

// The sign of ii carries the body class: a positive row is a solid face, a negative one a shell.
// For axis 3 and contrast 50, B is 1, base 0.15 and K 1.3, so a solid face whose unit normal has z
// = 0.5 gets 0.15 + 0.65 = 0.8.
double face_brightness(const ModelStore& m, const DrawLook& l, int axis, int ii) {
  const double P = l.contrast;
  double B, base;
  if (axis == 3) {
    B = (P / 50 - 1) * 0.7 + 1;
    base = 0.6 * (1 - B) + 0.15;
  } else {
    B = (P / 40 - 1) * 0.9 + 1;
    base = 0.5 * B - 0.2 * (1 - B) + 0.75;
  }
  const double K = 1.3 * B;
  const TFaceRow& r = m.face_tab[z(std::abs(ii))];
  const std::size_t dc = depth_column_face_paint(m);
  const TNodeRow& p1 = m.node_xyz[z(std::abs(r[2]))];
  const TNodeRow& p2 = m.node_xyz[z(std::abs(r[3]))];
  // The normal uses corners 1, 2 and 4; a triangle repeats corner 3 as corner 4, so this still
  // spans it.
  const TNodeRow& p4 = m.node_xyz[z(std::abs(r[5]))];
  const double d1x = p2[4] - p1[4], d1y = p2[5] - p1[5], d1z = p2[dc] - p1[dc];
  const double d2x = p4[4] - p1[4], d2y = p4[5] - p1[5], d2z = p4[dc] - p1[dc];
  const double nx = d1y * d2z - d2y * d1z, ny = d1z * d2x - d2z * d1x, nz = d1x * d2y - d1y * d2x;
  // The floor avoids a division by zero for faces without area, such as bars.
  const double L = std::max(std::sqrt(nx * nx + ny * ny + nz * nz), 1e-40);
  const double n[4] = {0, nx, ny, nz};
  double s;
  if (ii >= 0) {
    const double c = axis == 1 ? -nx : n[axis];
    s = std::max(base + K * c / L, axis == 3 ? 0.15 : 0.1);
  } else if (nz > 0) {
    s = l.brightness;
  } else {
    s = std::max(base - K * n[axis] / L, 0.24);
  }
  return std::min(s, 1.0);
}

void face_depth_keys(ModelStore& m) {
  const std::size_t dc = depth_column_face_paint(m);
  // Long lists go over the cores: every node and face row on its own.
  constexpr int kRowsForCores = 100000;
  auto parts = [](int rows) { return rows < kRowsForCores ? 1 : platform::worker_count(); };
  const int np = parts(m.node_count);
  std::vector<double> his(z(np), -1e10), los(z(np), 1e10);
  // Parts come as zero-based half-open ranges, so from 0 to 10 means rows 1 to 10. Each part
  // writes just its own slot of his and los, which needs no lock.
  platform::run_parts(np, m.node_count, [&](int p, long long from, long long to) {
    double hi = -1e10, lo = 1e10;
    for (auto i = static_cast<int>(from) + 1; i <= to; ++i) {
      hi = std::max(hi, m.node_xyz[z(i)][dc]);
      lo = std::min(lo, m.node_xyz[z(i)][dc]);
    }
    his[z(p)] = hi, los[z(p)] = lo;
  });
  const double hi = *std::max_element(his.begin(), his.end()), lo = *std::min_element(los.begin(), los.end());
  const double eps = (hi - lo) / 1000;
  const bool special = m.face_sel[7] <= -2;
  platform::run_parts(parts(m.face_count), m.face_count, [&](int, long long from, long long to) {
    for (auto f = static_cast<int>(from) + 1; f <= to; ++f) {
      const TFaceRow& r = m.face_tab[z(f)];
      auto d = [&](int k) { return m.node_xyz[z(std::abs(r[z(k + 1)]))][dc]; };
      // The factor 4/3 puts triangles on the scale of four corners: with depth 3 everywhere both
      // kinds get -12.
      double key = std::abs(r[4]) == std::abs(r[5]) ? -(d(1) + d(2) + d(3)) * 4 / 3 : -(d(1) + d(2) + d(3) + d(4));
      auto& flag = m.face_flag[z(f)];
      if (r[1] <= -1) {
        // Solid faces move down by a thousandth of the depth range, so a shell face lying on one
        // gets a different, larger key.
        key -= eps;
        flag[0] = special && winding(m, r) < 0;
      } else {
        // Zero counts as front here, so shells seen edge-on and bars, whose corner 3 repeats
        // corner 1, do not take the back colour.
        flag[0] = winding(m, r) <= 0;
      }
      m.sort_key[z(f)] = key;
    }
  });
}

// Counts in sort_tmp_index, per node row, how many element corners refer to it. The index is
// rebuilt first because face_corner_row looks every corner up through it, and rows beyond nn are
// dropped to stay inside the array.
void check_mesh_1b(ModelStore& m) {
  rebuild_node_index(m);
  const int nn = std::min(node_rows_in_use(m), static_cast<int>(m.sort_tmp_index.size()) - 1);
  for (int i = 1; i <= nn; ++i) m.sort_tmp_index[z(i)] = 0;
  // A wedge keeps its six nodes in slots 1 to 3 and 5 to 7, so a plain loop to 6 would take the
  // wrong slots.
  static constexpr int kWedge[] = {1, 2, 3, 5, 6, 7};
  for (int e = 1; e <= m.elem_count; ++e) {
    const TElemNodeRow& en = m.elem_node[z(e)];
    const int n = define_nm(m, e);
    auto raise = [&](int slot) {
      const int r = face_corner_row(m, en[z(slot)]);
      if (r >= 1 && r <= nn) ++m.sort_tmp_index[z(r)];
    };
    // Triangles (slots 3 and 4 equal) and bars count for none of their nodes.
    if (n == 6) {
      for (int k : kWedge) raise(k);
    } else if (n == 5 || n == 8 || n == 10 || (n == 4 && en[3] != en[4])) {
      for (int k = 1; k <= n; ++k) raise(k);
    }
  }
}

FaceWalk::FaceWalk(const ModelStore& m_, DrawLook& l, int painter_, int draw_mode_, bool doushoku_)
    : m(m_), look(l), painter(painter_), mode(draw_mode_), draw_mode(draw_mode_), doushoku(doushoku_) {
  if (painter == 0) {
    look.akarusa = 1.0;
    // For example 52 becomes 52 - 4 * 10 = 12 and 61 becomes 11. draw_mode keeps the original
    // number, which later selects quarters or outline.
    if (is_mesh_check_mode(draw_mode)) mode = draw_mode - (draw_mode / 10 - 1) * 10;  // to 11 or 12
  }
}

// The solid top and bottom displays: me2 for -3, else me1; with the other
// face numbering me6 and me5 where the painter reads it.
int FaceWalk::face_button(bool conv) const {
  const bool bottom = m.face_sel[7] == -3;
  if (conv && m.face_conv) return face_color(look, bottom ? 6 : 5);
  return face_color(look, bottom ? 2 : 1);
}

// i is the position in drawing order and f the face row. The comparison with the previous key
// finds repeats only when sort_key is in drawing order too, not in the row order face_depth_keys
// writes.
bool FaceWalk::skip_repeated_bar(int i, int f) const {
  const TFaceRow& r = m.face_tab[z(f)];
  return r[2] == r[4] && i > 1 && m.sort_key[z(i)] == m.sort_key[z(i - 1)];
}

FaceStyle FaceWalk::face(int i, int f) { return painter == 0 ? flat(i, f) : shaded(i, f); }

FaceStyle FaceWalk::flat(int i, int f) {
  const TFaceRow& r = m.face_tab[z(f)];
  const auto& flag = m.face_flag[z(f)];
  const int a = std::abs(r[1]);
  const int fs7 = m.face_sel[7], fs8 = m.face_sel[8];
  const bool solid = r[1] <= -1;
  FaceStyle st{FaceShape::Polygon, 0, kBlack};
  if (std::abs(mode) == 11) {
    if (!flag[1]) return {};
    drawn = true;
    if (solid) {
      st.brush = look.p_sol;
      // The rules run from general to specific and the last match wins: body colour, then number
      // colour, then face colour, then the top or bottom display.
      if (fs8 == 0 || (fs8 >= 1 && a == fs8)) st.brush = BColor_Pro(m, look.akarusa, a);
      // face_number is needed because face_color clamps: without it a number such as 9 would be
      // painted as face 6.
      if ((fs7 == 0 || (fs7 >= 1 && a == fs7)) && face_number(a)) st.brush = face_color(look, a);
      if (fs7 <= -2) st.brush = face_button(true);
    } else {
      if (!flag[0] && !doushoku) {
        st.brush = look.p_ura;
      } else {
        st.brush = look.p_omo;
        if (fs8 == 0) st.brush = BColor_Pro(m, look.akarusa, a);
      }
      if (r[2] > m.node_count) {
        if (draw_mode > 1) st.brush = kGrey;
        // The pen follows the brush so that the edges of such a face do not stand out.
        st.pen = st.brush;
      }
    }
    if (draw_mode == 51) st.shape = FaceShape::Quarters;
    else if (draw_mode >= 61) st.shape = FaceShape::Outline, st.pen = BColor_Pro(m, look.akarusa, a);
    return st;
  }
  if (std::abs(mode) != 12) return {};
  if (solid) {
    st.brush = look.p_sol;
    if (flag[1]) {
      if (fs8 == 0 || (fs8 >= 1 && a == fs8)) st.brush = BColor_Pro(m, look.akarusa, a);
      if ((fs7 == 0 || (fs7 >= 1 && a == fs7)) && face_number(a)) st.brush = face_color(look, a);
      if (fs7 <= -2) st.brush = face_button(false);
    }
  } else if (!flag[0] && !doushoku) {
    st.brush = look.p_ura;
  } else {
    st.brush = look.p_omo;
    if (fs8 == 0 && flag[1]) st.brush = BColor_Pro(m, look.akarusa, a);
  }
  // Mode 12 paints the unmarked faces as well, and marked ones turn red here unless a face display
  // recolours them. A marked bar never reaches the repeat test below while draw_mode is at least
  // 1.
  if (flag[1] && draw_mode >= 1) {
    drawn = true;
    st.brush = kRed;
    if (r[2] == r[4]) st.pen = kRed;
    if (solid) {
      if ((fs7 == 0 || a == fs7) && face_number(a)) st.brush = face_color(look, a);
      if (fs7 <= -2) {
        if (!flag[0]) st.brush = face_color(look, 1);
        else if (fs7 == -2) st.brush = rgb8(0, 110, 110);
        else if (fs7 == -3) st.brush = rgb8(0, 110, 0);
        if (fs7 == -3 && !flag[0]) st.brush = face_color(look, 2);
      }
    }
  } else if (skip_repeated_bar(i, f)) {
    return {};
  }
  // Only faces that are still red take the special shapes, so a marked face recoloured above stays
  // a filled polygon. The pen set here also replaces the red pen of a marked bar.
  if (draw_mode >= 52 && st.brush == kRed) {
    if (draw_mode == 52) st.shape = FaceShape::Quarters;
    else st.shape = FaceShape::Outline;
    if (draw_mode >= 62) st.pen = BColor_Pro(m, look.akarusa, a);
    else st.pen = kBlack;
  }
  return st;
}

FaceStyle FaceWalk::shaded(int i, int f) {
  const TFaceRow& r = m.face_tab[z(f)];
  const auto& flag = m.face_flag[z(f)];
  const int a = std::abs(r[1]);
  const int fs7 = m.face_sel[7], fs8 = m.face_sel[8];
  const bool solid = r[1] <= -1;
  const bool conv = painter == 1;
  FaceStyle st{FaceShape::Polygon, 0, kBlack};
  const bool m11 = std::abs(mode) == 11;
  if (!m11 && std::abs(mode) != 12) return {};
  if (m11 && !flag[1]) return {};
  if (m11) drawn = true;
  const bool rules = m11 || flag[1];
  if (solid) {
    // Must precede the colour calls, since BColor_Pro and Color_Men take their brightness from
    // akarusa.
    look.akarusa = face_brightness(m, look, painter, f);
    st.brush = Color_Solid(m, look);
    if (rules) {
      if (fs8 == 0 || a == fs8) st.brush = BColor_Pro(m, look.akarusa, a);
      if (fs7 <= -2) st.brush = face_button(conv);
      if ((fs7 == 0 || a == fs7) && face_number(a)) st.brush = Color_Men(look, a);
    }
  } else if (!flag[0] && !doushoku) {
    st.brush = look.p_ura;
  } else {
    // The negated row selects the shell branch of face_brightness; back faces skip this and leave
    // akarusa as the previous face set it.
    look.akarusa = face_brightness(m, look, painter, -f);
    st.brush = look.p_omo;
    if (fs8 == 0 && rules) st.brush = BColor_Pro(m, look.akarusa, a);
  }
  if (m11) return st;
  if (flag[1] && draw_mode >= 1) {
    drawn = true;
    look.akarusa = face_brightness(m, look, painter, solid ? f : -f);
    if (r[2] == r[4]) st.pen = kRed;
    else if (fs8 != 0) st.brush = kRed;
    if (solid) {
      if (fs7 <= -2) st.brush = face_button(conv);
      // face_color ignores akarusa, so a marked face shows its face colour unshaded, unlike the
      // Color_Men result it replaces.
      if ((fs7 == 0 || a == fs7) && face_number(a)) st.brush = face_color(look, a);
    }
  } else if (skip_repeated_bar(i, f)) {
    return {};
  }
  return st;
}

const char* nothing_marked_text(int painter) {
  switch (painter) {
    case 0: return " No Elements Selected.";
    case 2: return "No Elements selected. ";
    default: return "No Elements selected.";
  }
}

}  // namespace kv::model
