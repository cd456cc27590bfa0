#include "model/face_list.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "app/session.h"
#include "model/message_channel.h"
#include "model/queries.h"

namespace kv::model {
namespace {

using Face = std::array<int, 4>;

// The faces of each solid kind by corner slot, in list order.
constexpr Face kTetra0[] = {{1, 2, 3, 3}, {2, 1, 4, 4}, {3, 2, 4, 4}, {1, 3, 4, 4}};
constexpr Face kTetra1[] = {{2, 1, 4, 4}, {3, 2, 4, 4}, {1, 3, 4, 4}, {1, 2, 3, 3}};
constexpr Face kPyramid0[] = {{2, 1, 5, 5}, {3, 2, 5, 5}, {4, 3, 5, 5}, {1, 4, 5, 5}, {1, 2, 3, 4}};
constexpr Face kPyramid1[] = {{1, 2, 3, 4}, {2, 1, 5, 5}, {3, 2, 5, 5}, {4, 3, 5, 5}, {1, 4, 5, 5}};
constexpr Face kWedge0[] = {{1, 2, 3, 4}, {7, 6, 5, 5}, {5, 6, 2, 1}, {6, 7, 3, 2}, {8, 5, 1, 4}};
constexpr Face kWedge1[] = {{5, 6, 2, 1}, {6, 7, 3, 2}, {8, 5, 1, 4}, {1, 2, 3, 3}, {7, 6, 5, 5}};
constexpr Face kHexa0[] = {{1, 2, 3, 4}, {8, 7, 6, 5}, {5, 6, 2, 1}, {6, 7, 3, 2}, {7, 8, 4, 3}, {8, 5, 1, 4}};

constexpr int kLimitMargin = 400;

std::size_t z(int i) { return static_cast<std::size_t>(i); }

int abs_int(int v) { return v == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(v); }

// Element rows every per-element table holds.
int elem_rows(const ModelStore& m) {
  std::size_t cap = std::min({m.elem_node.size(), m.elem_attr.size(), m.elem_flag.size(), m.shown_flag.size()});
  return static_cast<int>(std::clamp<long long>(m.elem_count, 0, std::max<long long>(0, static_cast<long long>(cap) - 1)));
}

// Rows a build may start an element at: below |face_limit| - 400 and with
// room for six more rows in the table.
int start_limit(const ModelStore& m) {
  const long long lim = std::llabs(static_cast<long long>(m.caps.face_limit)) - kLimitMargin;
  const long long room = static_cast<long long>(std::min(m.face_tab.size(), m.face_flag.size())) - 7;
  return static_cast<int>(std::max<long long>(0, std::min(lim, room)));
}

bool is_shell(const TElemNodeRow& en, const TElemAttrRow& at) {
  return (en[0] == 4 && at[1] >= 1) || (en[0] == 8 && at[3] < 0);
}

bool is_solid(int kind) { return kind == 4 || kind == 5 || kind == 6 || kind == 8; }

// The faces of a solid under the convention in force; hexahedra under the
// Marc-style convention read the face table rows backwards.
int solid_faces(const ModelStore& m, int kind, Face* out) {
  auto copy = [&](const auto& t) {
    int n = 0;
    for (const Face& f : t) out[n++] = f;
    return n;
  };
  const bool c = m.face_conv;
  switch (kind) {
    case 4: return c ? copy(kTetra1) : copy(kTetra0);
    case 5: return c ? copy(kPyramid1) : copy(kPyramid0);
    case 6: return c ? copy(kWedge1) : copy(kWedge0);
    default:
      if (!c) return copy(kHexa0);
      for (int f = 1; f <= 6; ++f) {
        const auto& d = m.face_def[z(f)];
        out[f - 1] = {d[4], d[3], d[2], d[1]};
      }
      return 6;
  }
}

void set_corners(const ModelStore& m, TFaceRow& row, const TElemNodeRow& en, const Face& f) {
  for (int k = 0; k < 4; ++k) row[z(k + 2)] = face_corner_row(m, en[z(f[z(k)])]);
}

// The first row of an element: attribute and corners 1 .. min(kind, 4); the
// other corners hold row 0 so that nothing of an earlier build stays.
void first_row(const ModelStore& m, TFaceRow& row, const TElemNodeRow& en, int attr) {
  row[1] = attr;
  const int nk = std::min(en[0], 4);
  for (int k = 1; k <= 4; ++k) row[z(k + 1)] = k <= nk ? face_corner_row(m, en[z(k)]) : 0;
}

}  // namespace

int face_corner_row(const ModelStore& m, int n) {
  const long long a = std::llabs(static_cast<long long>(n));
  if (a < 1 || a > m.caps.node_num_max || a >= static_cast<long long>(m.node_index.size())) return 0;
  const int r = m.node_index[z(static_cast<int>(a))];
  if (r < 1 || r > m.node_count || static_cast<std::size_t>(r) >= m.node_num.size() || m.node_num[z(r)] != a) return 0;
  return r;
}

void Define_Barr(ModelStore& m, int n1, int n2) {
  const int a = face_corner_row(m, n1), b = face_corner_row(m, n2);
  if (a < 1 || b < 1 || m.face_count < 1 || static_cast<std::size_t>(m.face_count) >= m.face_tab.size()) return;
  TFaceRow& row = m.face_tab[z(m.face_count)];
  row[4] = a;
  row[5] = b;
}

void men_make_mac(Session& s, int mm) {
  ModelStore& m = s.model;
  auto& sel = s.sel;
  // 1, 2. The shell-layer row offset of an expanded shell result is 0 until
  // those results are read.
  if (mm != 0) sel.sel_rec.shown_elems = count_en_2(s);
  m.resort_faces = true;
  // 3.
  sel.esel_count = 0;
  m.face_count = 0;
  const int ne = elem_rows(m);
  if (ne > 0) {
    // 4.
    ++m.face_build_no;
    for (int e = 1; e <= ne; ++e) {
      TFlagRow& f = m.elem_flag[z(e)];
      if (mm == 2) f[1] = f[2];
      else if (mm == 4) f[1] = !f[4];
    }
    const int colour_col = mm == 1 ? std::clamp(s.view_panel.e_zokusei_mat + 1, 1, 3) : 4;
    const int limit = start_limit(m);
    const int base = sel.sel_rec.elem_base;
    // 5.
    for (int e = 1; e <= ne; ++e) {
      if (!m.shown_flag[z(e)][2]) continue;
      if (m.face_count >= limit) {
        const std::string text = "Num of surface exceed limitation " + std::to_string(std::llabs(static_cast<long long>(m.caps.face_limit)));
        script::Write_Message(s, 0, "ERROR " + text);
        if (m.face_build_no == 1 || m.face_build_no == 5) s.ui.notice(text);
        break;
      }
      const bool flag = e < base ? false : (mm == 0 ? true : m.elem_flag[z(e)][1]);
      if (flag) ++sel.esel_count;
      const TElemNodeRow& en = m.elem_node[z(e)];
      const TElemAttrRow& at = m.elem_attr[z(e)];
      const int attr = abs_int(at[z(colour_col)]);
      const int first = ++m.face_count;
      first_row(m, m.face_tab[z(first)], en, attr);
      m.face_flag[z(first)][1] = flag;
      const int kind = en[0];
      if (is_shell(en, at)) continue;
      if (kind == 2) {
        Define_Barr(m, en[1], en[2]);
        continue;
      }
      if (!is_solid(kind)) continue;
      Face faces[6];
      const int nf = solid_faces(m, kind, faces);
      for (int k = 0; k < nf; ++k) {
        const int r = k == 0 ? first : ++m.face_count;
        TFaceRow& row = m.face_tab[z(r)];
        row[1] = -attr;
        set_corners(m, row, en, faces[k]);
        m.face_flag[z(r)][1] = flag;
      }
    }
  }
  // 6, 7.
  m.face_total = m.face_count;
  if (mm != 0) mele_redu_all(s);
}

void Men_make_px2t(Session& s) {
  ModelStore& m = s.model;
  auto& sel = s.sel;
  const int ne = elem_rows(m);
  if (ne <= 0) return;
  sel.sel_rec.shown_elems = count_en_2(s);
  m.resort_faces = true;
  sel.esel_count = 0;
  m.face_count = 0;
  const int colour_col = std::clamp(s.view_panel.e_zokusei_mat + 1, 1, 3);
  const int limit = start_limit(m);
  const int highlight = m.face_sel[7];
  const int solid_attr = -abs_int(highlight);
  for (int e = 1; e <= ne; ++e) {
    if (!m.shown_flag[z(e)][2]) continue;
    if (m.face_count >= limit) {
      s.ui.notice("（PX2T）要素面数が面数上限=" + std::to_string(std::llabs(static_cast<long long>(m.caps.face_limit))) +
                  " 超えています　初期設定にて拡張 が必要です");
      return;
    }
    const TElemNodeRow& en = m.elem_node[z(e)];
    const TElemAttrRow& at = m.elem_attr[z(e)];
    const int kind = en[0];
    const bool shell = is_shell(en, at);
    if (!shell && kind != 2 && highlight == -3 && (kind == 5 || (kind == 4 && at[1] < 1))) continue;
    const bool flag = m.elem_flag[z(e)][1];
    if (flag) ++sel.esel_count;
    const int r = ++m.face_count;
    TFaceRow& row = m.face_tab[z(r)];
    m.face_flag[z(r)][1] = flag;
    if (shell) {
      first_row(m, row, en, abs_int(at[z(colour_col)]));
      continue;
    }
    first_row(m, row, en, solid_attr);
    if (kind == 2) {
      Define_Barr(m, en[1], en[2]);
    } else if (highlight == -3 && (kind == 6 || kind == 8)) {
      set_corners(m, row, en, Face{8, 7, 6, 5});
    } else {
      set_corners(m, row, en, Face{1, 2, 3, 4});
    }
  }
  m.face_total = m.face_count;
}

void mele_redu_all(Session& s) {
  ModelStore& m = s.model;
  const bool inner = std::abs(s.view_panel.draw_mode) % 10 == 2;
  const int total = std::clamp(m.face_total, 0, static_cast<int>(std::min(m.face_tab.size(), m.face_flag.size())) - 1);
  auto screen = [&](int r, int c) { return m.node_xyz[z(r)][z(c)]; };
  auto facing = [&](const TFaceRow& f) {
    const int r1 = f[2], r2 = f[3], r4 = f[5];
    const double h = (screen(r2, 4) - screen(r1, 4)) * (screen(r4, 5) - screen(r1, 5)) -
                     (screen(r2, 5) - screen(r1, 5)) * (screen(r4, 4) - screen(r1, 4));
    return h > 0;
  };
  // Every row is decided on the list as built (the facing flag holds the
  // decision until the drawing sets it), then the kept rows move up.
  const int rows = static_cast<int>(std::min(m.face_tab.size(), m.face_flag.size())) - 1;
  for (int f = 1; f <= total; ++f) {
    const TFaceRow& row = m.face_tab[z(f)];
    bool keep = true;
    if (row[1] <= -1) {
      const int t = abs_int(row[0]);
      bool candidate = t == 0;
      if (t != 0 && !inner && t <= rows) candidate = m.face_flag[z(f)][1] && !m.face_flag[z(t)][1];
      keep = candidate && facing(row);
    }
    m.face_flag[z(f)][0] = keep;
  }
  int kept = 0;
  for (int f = 1; f <= total; ++f) {
    if (!m.face_flag[z(f)][0]) continue;
    if (++kept != f) {
      TFaceRow& to = m.face_tab[z(kept)];
      const TFaceRow& from = m.face_tab[z(f)];
      for (std::size_t c = 1; c <= 5; ++c) to[c] = from[c];
      m.face_flag[z(kept)][1] = m.face_flag[z(f)][1];
    }
  }
  m.face_count = kept;
}

}  // namespace kv::model
