#include "commands/element/cover.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "commands/element/element_state.h"
#include "commands/element/outline_geometry.h"
#include "commands/node/node_lines.h"
#include "commands/node/node_order.h"
#include "commands/node/node_rows.h"
#include "commands/selection/selection_state.h"
#include "model/coords.h"
#include "model/numbers.h"
#include "model/plane_geometry.h"
#include "model/queries.h"
#include "model/text.h"
#include "script/dispatch_state.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "script/variables.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTiny = 1e-6;

using Vec = std::array<double, 3>;

std::string num(double x) { return model::number_text(x); }
std::string its(long long n) { return std::to_string(n); }

std::string lower(std::string t) {
  model::fold_ascii_case(t);
  return t;
}
bool begins(const std::string& t, std::string_view w) { return lower(t).rfind(w, 0) == 0; }

int round_int(double x) { return static_cast<int>(model::round_half_even(x)); }

struct Cyl {
  double r, th, z;
};

Cyl cyl_of(ModelStore& m, int row) {
  const auto& p = m.node_xyz[static_cast<std::size_t>(row)];
  model::Define_r_the(m, p[1], p[2], p[3]);
  return {m.xyz_work[1], m.xyz_work[2], m.xyz_work[3]};
}
Vec pos_of(const ModelStore& m, int row) {
  const auto& p = m.node_xyz[static_cast<std::size_t>(row)];
  return {p[1], p[2], p[3]};
}
void set_pos(ModelStore& m, int row, const Vec& v) {
  auto& p = m.node_xyz[static_cast<std::size_t>(row)];
  p[1] = v[0];
  p[2] = v[1];
  p[3] = v[2];
}
Vec cyl_point(ModelStore& m, double r, double th, double z) {
  model::Define_xyz(m, r, th, z);
  return {m.xyz_work[1], m.xyz_work[2], m.xyz_work[3]};
}
void place_cyl(ModelStore& m, int row, double r, double th, double z) { set_pos(m, row, cyl_point(m, r, th, z)); }
Vec lin(const Vec& a, const Vec& b, double t) {
  return {(1 - t) * a[0] + t * b[0], (1 - t) * a[1] + t * b[1], (1 - t) * a[2] + t * b[2]};
}
double dist(const Vec& a, const Vec& b) { return model::bkyori_get(a[0], a[1], a[2], b[0], b[1], b[2]); }

// A new node row beyond `p` numbered after `last`; both move on.
void new_node(ModelStore& m, int& p, int& last, const Vec& v) {
  ++p;
  ++last;
  auto& r = m.node_xyz[static_cast<std::size_t>(p)];
  r = {0, v[0], v[1], v[2], 0, 0, 0};
  m.node_num[static_cast<std::size_t>(p)] = last;
}

// An appended 4-node shell with the current attribute numbers.
int append_quad(Session& s, int a, int b, int c, int d) {
  ModelStore& m = s.model;
  const int e = ++m.elem_count;
  auto& row = m.elem_node[static_cast<std::size_t>(e)];
  row = {};
  row[1] = a;
  row[2] = b;
  row[3] = c;
  row[4] = d;
  auto& at = m.elem_attr[static_cast<std::size_t>(e)];
  at[1] = s.elem.cur_attr[1];
  at[2] = s.elem.cur_attr[2];
  at[3] = s.elem.cur_attr[3];
  return e;
}

int list_at(const Session& s, int col, int k) {
  return s.elem.outline_list.rows[static_cast<std::size_t>(col)][static_cast<std::size_t>(k)];
}
int list_n(const Session& s) { return s.elem.outline_list.count[1]; }

void size_lists(Session& s, int n) {
  for (int c = 1; c <= OutlineList::kLists; ++c) {
    auto& v = s.elem.outline_list.rows[static_cast<std::size_t>(c)];
    if (static_cast<int>(v.size()) < n + 2) v.resize(static_cast<std::size_t>(n) + 2, 0);
  }
}

// Item 4 of the R-cover line as an integer (0 when empty).
int item4(Session& s, int i) { return s.script.line_tok[4].empty() ? 0 : script::Buf_to_Int(s, i, s.script.line_tok[4]); }

// The node order flag of the cover's elements.
bool order_flag(bool rev, double sr) { return sr >= 0 ? !rev : rev; }

// Which core builder an arc gets: 90, 180, or 0 for a span of more than 300
// degrees (the span error).
int choose_builder(Session& s, int code) {
  if (code == 187) code = 180;
  if (code >= -93 && code <= -89) return 90;
  if (code >= 89 && code <= 93) return 90;
  if ((code >= 179 && code <= 183) || code == 2) return 180;
  ModelStore& m = s.model;
  const int n = list_n(s);
  double span = 0;
  for (int k = 1; k < n; ++k) {
    const double a = cyl_of(m, list_at(s, 1, k)).th, b = cyl_of(m, list_at(s, 1, k + 1)).th;
    if (std::fabs(b - a) < 90) span += std::fabs(b - a);
    else if (a >= 180 && b >= -180 && b <= -120 && std::fabs(a - b - 360) < 30) span += std::fabs(a - b - 360);
  }
  if (span > 300) return 0;
  return span < 132 ? 90 : 180;
}

// Corner index kc, other side k2 and row count of a quarter core; false when
// the corner index leaves no cell on either side.
struct QuarterShape {
  int kc = 0, k2 = 0, rows = 0;
  bool straight = false;
};
bool quarter_shape(Session& s, int n, double sr, int d4, QuarterShape& q) {
  const auto& e = s.elem;
  const int J = e.cover_div_j;
  q = {};
  if (e.cover_corner_index >= 1) {
    q.kc = e.cover_corner_index;
    q.rows = std::abs(J) + 1 + d4;
  } else {
    q.rows = std::abs(J) + 1;
    if (sr == 0 && J == 0) {
      q.kc = define_kk12(s, 0, 1);
      if (q.kc >= 2) q.straight = true;
    }
    if (q.kc <= 1) q.kc = (n - 1) / 2 + d4;
  }
  q.k2 = n - q.kc - 1;
  // k2 >= 1 as well: a corner on the last position leaves an empty side.
  return q.k2 < n && q.kc > 0 && q.kc < n && q.k2 >= 1;
}

struct HalfShape {
  int kc = 0, rows = 0;
  std::string tag;
};
bool half_shape(Session& s, int n, double sr, int d4, HalfShape& h) {
  const auto& e = s.elem;
  const int J = e.cover_div_j;
  h = {};
  h.rows = std::abs(J) + 1;
  if (sr == 0 && J == 0) {
    const int a = define_kk12(s, 1, 1), b = define_kk12(s, 2, 1);
    h.tag = a == b && a >= 3 ? "pt1) kk1=" : "pt2) kk1=";
    h.kc = round_int((n - 1) / 4.0) + d4;
  } else {
    if (e.cover_corner_index >= 1) {
      h.kc = e.cover_corner_index;
      h.rows += d4;
    } else {
      h.kc = round_int((n - 1) / 4.0) + d4;
    }
    h.tag = "pt3) kk1=";
  }
  return h.kc > 0 && h.kc < n / 2;
}

// Nodes, elements and work_single entries one make_cover call needs at most.
struct CoverSize {
  long long nodes = 0, elems = 0, work = 0;
};
CoverSize cover_size(Session& s, int i, int code, double sr) {
  const auto& e = s.elem;
  const int n = list_n(s), I = e.cover_div_i, J = e.cover_div_j;
  int nI = std::abs(I) + 1;
  int nR = (J <= -1 && J >= -4) || code == -90 || code == -91 ? 1 : std::abs(J) + 1;
  const int d4 = item4(s, i);
  if (std::fabs(sr) < kTiny) {
    if (e.cover_corner_index >= 1) nR += d4;
    nI = 1;
  }
  CoverSize c;
  c.nodes = static_cast<long long>(nI - 1 + nR) * n;
  c.elems = static_cast<long long>(std::max(0, nI + nR - 2)) * (n - 1);
  c.work = n;
  if (J < 0 && code >= 0) return c;
  const int b = choose_builder(s, code);
  long long core_n = 0, core_e = 0;
  if (b == 90) {
    QuarterShape q;
    if (quarter_shape(s, n, sr, d4, q)) core_n = static_cast<long long>(q.kc + 1) * (q.k2 + 1), core_e = static_cast<long long>(q.kc) * q.k2;
  } else if (b == 180) {
    HalfShape h;
    if (half_shape(s, n, sr, d4, h)) {
      const int mm = n - 2 * h.kc - 1;
      core_n = static_cast<long long>(h.kc + 1) * (mm + 1);
      core_e = static_cast<long long>(h.kc) * mm;
    }
  }
  c.nodes += core_n;
  c.elems += core_e;
  c.work = std::max<long long>(c.work, core_n);
  return c;
}

// What both core builders share: the outer and inner rows by position, the
// alignment angle and the nodes already turned back.
struct Core {
  Session& s;
  ModelStore& m;
  int i, n;
  bool flat, rev;
  double sr, z0, theta1;
  double tha = 0;
  bool turned = false;
  int first_core_row = 0, core_nodes = 0;
  int first_elem = 0;
  Vec O{};

  Core(Session& ss, int ii, bool f, bool r, double srr, double zz, double t1)
      : s(ss), m(ss.model), i(ii), n(list_n(ss)), flat(f), rev(r), sr(srr), z0(zz), theta1(t1) {
    first_elem = m.elem_count + 1;
  }
  int outer(int k) const { return list_at(s, 2, k); }
  int inner(int k) const { return list_at(s, 3, k); }

  // Rows of columns 2 and 3 once each.
  std::vector<int> column_rows() const {
    std::vector<int> v;
    for (int c = 2; c <= 3; ++c)
      for (int k = 1; k <= n; ++k) v.push_back(list_at(s, c, k));
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
  }
  void turn(int row, double by) {
    const Cyl c = cyl_of(m, row);
    place_cyl(m, row, c.r, c.th + by, c.z);
  }
  // C1.
  void align() {
    tha = cyl_of(m, inner(1)).th;
    turned = tha != 0 || flat;
    if (!turned) return;
    for (int r : column_rows()) turn(r, -tha);
  }
  // C2: main rows between the outer and the inner row placed again.
  void respace() {
    const int mr = std::abs(inner(1) - outer(1)) / n + 1;
    for (int k = 1; k <= n; ++k) {
      const Vec a = pos_of(m, outer(k)), b = pos_of(m, inner(k));
      for (int j = 2; j <= mr - 1; ++j) {
        double t = static_cast<double>(j - 1) / (mr - 1);
        if (flat) t = std::pow(t, 1.75);
        set_pos(m, outer(k) + (j - 1) * n, lin(a, b, t));
      }
    }
  }
  // C3.
  void centre() { O = cyl_point(m, 0, 0, z0 + sr - sr * std::sin(theta1)); }
  // A new core node (number num) with the radius the dome lifting uses.
  int core_node(int num, const Vec& v, double rr) {
    const int row = ++m.node_count;
    auto& r = m.node_xyz[static_cast<std::size_t>(row)];
    r = {0, v[0], v[1], v[2], 0, 0, 0};
    m.node_num[static_cast<std::size_t>(row)] = num;
    ++core_nodes;
    m.work_single[static_cast<std::size_t>(core_nodes)] = static_cast<float>(rr);
    s.elem.cover_last_number = num;
    return row;
  }
  void quad(int a, int b, int c, int d) {
    const int e = append_quad(s, a, b, c, d);
    if (s.dispatch.elem_reverse) elem_Rev(s, e, 4);
  }
  double lift(double r, double rr, double h) const {
    const double asr = std::fabs(sr);
    if (asr > rr) return z0 + sr * std::sqrt(std::max(1 - (r / rr) * (r / rr), 0.0));
    const double b = std::max(asr - (rr - r), 0.0);
    return h + (sr >= 0 ? 1.0 : -1.0) * std::sqrt(std::max(sr * sr - b * b, 0.0));
  }
  // C4 and C5.
  void finish(bool quarter) {
    const int last_core = first_core_row + core_nodes - 1;
    const int base = s.elem.cover_rows_base;
    std::vector<char> back(static_cast<std::size_t>(std::max(m.node_count, last_core)) + 2, 0);
    auto mark = [&](int row) { back[static_cast<std::size_t>(row)] = 1; };
    auto is_back = [&](int row) { return back[static_cast<std::size_t>(row)] != 0; };
    if (flat) {
      const int mr = std::abs(inner(1) - outer(1)) / n + 1;
      for (int k = 1; k <= n; ++k) {
        double rr = cyl_of(m, outer(k)).r;
        if (quarter) rr = std::max(rr, 1e-20);
        for (int j = 1; j <= mr; ++j) {
          const int q = outer(k) + (j - 1) * n;
          if (is_back(q)) continue;
          const Cyl c = cyl_of(m, q);
          place_cyl(m, q, c.r, c.th + tha, lift(c.r, rr, quarter ? c.z : z0));
          mark(q);
        }
      }
      for (int c = 1; c <= core_nodes; ++c) {
        const int q = first_core_row + c - 1;
        double rr = m.work_single[static_cast<std::size_t>(c)];
        if (quarter) rr = std::max(rr, 1e-20);
        const Cyl cc = cyl_of(m, q);
        place_cyl(m, q, cc.r, cc.th + tha, lift(cc.r, rr, z0));
        mark(q);
      }
    }
    if (!turned) return;
    for (int q = base + 1; q <= last_core; ++q)
      if (!is_back(q)) {
        turn(q, tha);
        mark(q);
      }
    for (int q : column_rows())
      if (!is_back(q)) {
        turn(q, tha);
        mark(q);
      }
  }
};

}  // namespace

void elem_Rev(Session& s, int e, int count) {
  if (count != 4) return;
  auto& r = s.model.elem_node[static_cast<std::size_t>(e)];
  std::swap(r[1], r[2]);
  std::swap(r[3], r[4]);
}

// ---------------------------------------------------------------- division command

int Set_ec_bunkatu(Session& s, int i, int) {
  auto& e = s.elem;
  const auto& tok = s.script.line_tok;
  auto item = [&](int k, int dflt) { return tok[static_cast<std::size_t>(k)].empty() ? dflt : script::Buf_to_Int(s, i, tok[static_cast<std::size_t>(k)]); };

  // 1.
  e.cover_div_i = item(1, 2);
  e.cover_div_j = item(2, 2);
  e.cover_core_radius = 0;
  e.cover_core_angle = 0;
  // 2. The range test goes to 6.0 although the messages name 2.5.
  if (!tok[3].empty() && lower(tok[3]) != "auto") {
    const double v = script::Buf_To_Float(s, i, tok[3]);
    if (v != 0 && (v < 0.6 || v > 6.0)) {
      script::Write_Message(s, i, "ERROR ERROR 3rd item must be set at from 0.6 to 2.5  1.0 is default ",
                            "エラー　0.6～2.5の間に設定願います　デフォルトは1.1程度（ブランク）");
      return i;
    }
    e.cover_core_radius = round_int(v * 1e6);
  }
  // 3.
  if (!tok[4].empty() && lower(tok[4]) != "auto") {
    const double v = script::Buf_To_Float(s, i, tok[4]);
    if (v != 0 && (std::fabs(v) > 78 || std::fabs(v) < 12)) {
      script::Write_Message(s, i, "ERROR ERROR 4th item must be set at from 12 to 78  45 is default ",
                            "エラー　12～78 の間に設定願います　デフォルトは45 程度（ブランク）");
      return i;
    }
    e.cover_core_angle = round_int(v * 1e4);
  }
  // 4.
  if (!tok[6].empty()) {
    e.cover_corner_index = item(6, 0);
    if (e.cover_corner_index >= 1) e.cover_div_j = e.cover_corner_index;
  } else {
    e.cover_corner_index = 0;
  }
  // 5.
  if (!tok[7].empty()) {
    const int v = item(7, 0);
    if (v >= 60) e.cover_judge_angle = v;
  }
  // 6.
  const int I = e.cover_div_i, J = e.cover_div_j;
  if (I == 0) {
    script::Write_Message(s, i, "ERROR 、0 is not acceptable", "エラー、分割数は、0は指定できません");
    return i;
  }
  if (J <= -5) {
    script::Write_Message(s, i, "Error Illegular setting of number of the Mesh. ",
                          "エラー、分割数 -5 以下は指定不可です　　-1 と -2 -3 -4 は可能（円でなく、輪を作成します　その場合、輪のメッシュ数は１番目にて指定）");
    return i;
  }
  if (J > 100 || I > 100) {
    script::Write_Message(s, i, "Error exceed limitation please set less than 100",
                          J > 100 ? "エラー、軸方向分割数が多すぎます。100　以下に設定して下さい。 "
                                  : "エラー、周方向分割数が多すぎます。100　以下に設定して下さい。 ");
    return i;
  }
  // 7.
  const double f = e.cover_core_radius / 1e6;
  const std::string core_ja = f == 0 ? "中心田の字　頂点メッシュ半径自動設定" : "中心田の字　頂点メッシュ半径指定=" + num(f);
  const std::string core_en = f == 0 ? "Core Square is set to Auto" : "Core Square radius factor=" + num(f);
  const std::string base_ja = " 以前の分割数=(" + its(I) + "," + its(J) + ")　" + core_ja;
  const std::string base_en = " Formar (I,J)=(" + its(I) + "," + its(J) + ") " + core_en;
  std::string ja, en;
  const std::string ai = its(std::abs(I));
  if (J >= 1) {
    ja = "分割数　　(I,J)= ( " + ai + ", " + its(J) + " ) に設定しました。　Rカバーでは円筒ドームを作成します" + base_ja;
    en = "Number of Mesh set to (I,J)= ( " + ai + ", " + its(J) + ") Make Circle Shpere " + base_en;
  } else if (J == 0) {
    ja = "分割数　　(I,J)= ( " + ai + ", 0 ) に設定しました。　RカバーではRのみを作成します" + base_ja;
    en = "Number of Mesh set to (I,J)= ( " + ai + ", 0) Make Ring " + base_en;
  } else if (J == -1) {
    ja = "分割数　　(I,J)= ( " + ai + ", -1 ) に設定しました。　Rカバーでは輪形状を作成します" + base_ja;
    en = "Number of Mesh set to (I,J)= ( " + ai + ", -1) Make Ring " + base_en;
  } else {
    ja = base_ja;
    en = base_en;
  }
  const std::string tail = " bunc[6]=" + its(e.cover_corner_index);
  script::Write_Message(s, i, en + tail, ja + tail);
  return i;
}

// ---------------------------------------------------------------- core builders

void Cover_make_90(Session& s, int i, int nstart, bool flat, bool rev, double sr, double z0, double theta1) {
  Core c(s, i, flat, rev, sr, z0, theta1);
  ModelStore& m = s.model;
  const int n = c.n, J = s.elem.cover_div_j;
  const int d4 = item4(s, i);
  // 1-2.
  QuarterShape q;
  if (!quarter_shape(s, n, sr, d4, q)) {
    script::Write_Message(s, i, "ERROR ERROR 4th item at Rcover is ordinary 0",
                          "エラー、(90) Rカバー中間点位置に問題があります。Rカバー4番目は通常0を指定願います。k1=" + its(q.kc) +
                              " k2=" + its(q.k2) + " ir[1]=" + its(n));
    return;
  }
  const int kc = q.kc, k2 = q.k2;
  // 3.
  c.align();
  // 4.
  const double f = s.elem.cover_core_radius / 1e6, v = s.elem.cover_core_angle / 1e4;
  if (q.rows >= 2) {
    const int nr = q.rows;
    const Cyl o1 = cyl_of(m, c.outer(1)), oc = cyl_of(m, c.outer(kc + 1)), on = cyl_of(m, c.outer(n));
    place_cyl(m, c.inner(1), o1.r * k2 / (nr + k2 - 1), o1.th, o1.z);
    const double rc = s.elem.cover_core_radius < 600000 ? oc.r * (n - 1) * 0.75 / ((nr - 1) + (n - 1) * 0.75)
                                                         : oc.r * (n - 1) * 0.5 / ((nr - 1) + (n - 1) * 0.5) * f;
    place_cyl(m, c.inner(kc + 1), rc, std::fabs(v) >= 10 ? o1.th + v : oc.th, oc.z);
    place_cyl(m, c.inner(n), on.r * kc / (nr + kc - 1), on.th, on.z);
    const Vec i1 = pos_of(m, c.inner(1)), ic = pos_of(m, c.inner(kc + 1)), in = pos_of(m, c.inner(n));
    for (int k = 2; k <= kc; ++k) set_pos(m, c.inner(k), lin(i1, ic, static_cast<double>(k - 1) / kc));
    for (int k = kc + 2; k <= n - 1; ++k) set_pos(m, c.inner(k), lin(ic, in, static_cast<double>(k - kc - 1) / k2));
    c.respace();
  }
  const Vec I1 = pos_of(m, c.inner(1)), Ic = pos_of(m, c.inner(kc + 1)), In = pos_of(m, c.inner(n));
  // 5.
  bool rect = false;
  if (sr == 0 && q.rows == 1) {
    const Vec P{m.csys[1], m.csys[2], m.csys[3]};
    rect = std::fabs(dist(I1, Ic) - dist(In, P)) < s.sel.sel_tol && std::fabs(dist(Ic, In) - dist(I1, P)) < s.sel.sel_tol;
  }
  // 6.
  c.centre();
  // 7.
  const bool flag = order_flag(rev, sr);
  const int mm = k2 + 1;
  c.first_core_row = m.node_count + 1;
  auto row_of = [&](int ii, int cc) { return c.first_core_row + (ii - 1) * mm + cc; };
  for (int ii = 1; ii <= kc + 1; ++ii) {
    const Vec A = pos_of(m, c.inner(ii));
    double si = 1.0 - static_cast<double>(ii - 1) / kc;
    if (rect) si = dist(A, Ic) / (dist(A, I1) + dist(A, Ic));
    const Vec Q = lin(In, c.O, si);
    for (int cc = 0; cc <= k2; ++cc) {
      const Vec B = pos_of(m, c.inner(kc + 1 + cc));
      double w = 1.0 - static_cast<double>(cc) / k2;
      if (rect) w = dist(B, In) / (dist(B, Ic) + dist(B, In));
      Vec p;
      if (ii == 1) p = lin(c.O, I1, w);
      else if (ii == kc + 1) p = B;
      else if (cc == 0) p = A;
      else {
        const Vec a = lin(Q, A, w), b = lin(B, pos_of(m, row_of(1, cc)), si);
        p = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
      }
      double rr = cyl_of(m, c.outer(kc + 1 + cc)).r;
      if (flat && ii + cc <= kc + 1) rr = cyl_of(m, c.outer(ii)).r;
      const int num = nstart - 1 + (ii - 1) * mm + cc + 1;
      c.core_node(num, p, rr);
      if (ii <= kc && cc <= k2 - 1) {
        if (!flag) c.quad(num, num + 1, num + mm + 1, num + mm);
        else c.quad(num + mm + 1, num + 1, num, num + mm);
      }
    }
  }
  // 8.
  if (q.straight) {
    for (int ii = 1; ii <= kc; ++ii)
      for (int cc = 1; cc <= k2; ++cc) {
        const int r = row_of(ii, cc);
        const double x = model::kouten_xy(s.model, script::message_channel(s), i, row_of(1, cc), row_of(kc + 1, cc), row_of(ii, 0), row_of(ii, k2), 1);
        const double y = model::kouten_xy(s.model, script::message_channel(s), i, row_of(1, cc), row_of(kc + 1, cc), row_of(ii, 0), row_of(ii, k2), 2);
        if (x == model::kMissing || y == model::kMissing) continue;
        auto& p = m.node_xyz[static_cast<std::size_t>(r)];
        p[1] = x;
        p[2] = y;
      }
  }
  const int last_number = s.elem.cover_last_number;
  // 9. The single main row only repeats the contour.
  if (q.straight || (sr == 0 && J == 0)) {
    const int from = s.elem.cover_rows_base + 1;
    for (int r = from + n; r <= m.node_count; ++r) {
      m.node_xyz[static_cast<std::size_t>(r - n)] = m.node_xyz[static_cast<std::size_t>(r)];
      m.node_num[static_cast<std::size_t>(r - n)] = m.node_num[static_cast<std::size_t>(r)] - n;
      model::set_node_index(m, m.node_num[static_cast<std::size_t>(r - n)], r - n);
    }
    m.node_count -= n;
    c.first_core_row -= n;
    for (int e = c.first_elem; e <= m.elem_count; ++e)
      for (int k = 1; k <= 4; ++k) m.elem_node[static_cast<std::size_t>(e)][static_cast<std::size_t>(k)] -= n;
  }
  // 10.
  s.elem.cover_last_number = last_number;
  c.finish(true);
}

void cover_make_180(Session& s, int i, int nstart, bool flat, bool rev, double sr, double z0, double theta1) {
  Core c(s, i, flat, rev, sr, z0, theta1);
  ModelStore& m = s.model;
  const int n = c.n, J = s.elem.cover_div_j;
  const int d4 = item4(s, i);
  // 1-3.
  c.align();
  HalfShape h;
  if (!half_shape(s, n, sr, d4, h)) {
    script::Write_Message(s, i, "ERROR ERROR 4th item at Rcover is ordinary 0",
                          "エラー、(180) Rカバー中間点位置に問題があります。Rカバー4番目は通常0を指定願います。k1=" + its(h.kc) +
                              " KPP=" + its(d4) + "  " + h.tag + its(h.kc));
    return;
  }
  const int kc = h.kc, nr = h.rows;
  // 4.
  const int mm = n - 2 * kc - 1;
  const double D = mm * 0.5 + nr - 1;
  const Cyl o1 = cyl_of(m, c.outer(1)), oa = cyl_of(m, c.outer(kc + 1)), ob = cyl_of(m, c.outer(n - kc)), on = cyl_of(m, c.outer(n));
  const double r1 = o1.r * mm * 0.5 / D, rn = on.r * mm * 0.5 / D;
  double bend = (r1 + rn) * std::sin(std::fabs(on.th - o1.th - 180) * kPi / 180);
  const std::string& t5 = s.script.line_tok[5];
  if (!t5.empty() && model::Intcheck_s(t5) && std::atoi(t5.c_str()) == 362) bend = 0;
  // 5.
  const double f = s.elem.cover_core_radius / 1e6, v = s.elem.cover_core_angle / 1e4;
  if (nr >= 2) {
    const bool auto_r = s.elem.cover_core_radius < 600000;
    const double ra = auto_r ? oa.r * kc * 1.5 / ((nr - 1) + 1.5 * kc) : f * r1;
    const double rb = auto_r ? ob.r * kc * 1.5 / ((nr - 1) + 1.5 * kc) : f * rn;
    double tha = oa.th, thb = ob.th;
    if (std::fabs(v) >= 10) {
      tha = oa.th < o1.th && o1.th - oa.th < 120 ? o1.th - v : o1.th + v;
      thb = on.th < ob.th && ob.th - on.th < 120 ? on.th + v : on.th - v;
    }
    place_cyl(m, c.inner(1), r1, o1.th, o1.z);
    place_cyl(m, c.inner(kc + 1), ra, tha, oa.z);
    place_cyl(m, c.inner(n - kc), rb, thb, ob.z);
    place_cyl(m, c.inner(n), rn, on.th, on.z);
    const Vec i1 = pos_of(m, c.inner(1)), ia = pos_of(m, c.inner(kc + 1)), ib = pos_of(m, c.inner(n - kc)), in = pos_of(m, c.inner(n));
    for (int k = 2; k <= kc; ++k) set_pos(m, c.inner(k), lin(i1, ia, static_cast<double>(k - 1) / kc));
    for (int k = kc + 2; k <= n - kc - 1; ++k) set_pos(m, c.inner(k), lin(ia, ib, static_cast<double>(k - kc - 1) / mm));
    for (int k = n - kc + 1; k <= n - 1; ++k) set_pos(m, c.inner(k), lin(ib, in, static_cast<double>(k - n + kc) / kc));
    c.respace();
  }
  // 6.
  c.centre();
  // 7.
  const Vec I1 = pos_of(m, c.inner(1)), In = pos_of(m, c.inner(n));
  const int ra_ = c.inner(kc + 1), rb_ = c.inner(n - kc);
  const int M = round_int((c.inner(1) + c.inner(n)) / 2.0);
  const bool flag = order_flag(rev, sr);
  const int p = kc + 1;
  bool divisor_reported = false;
  auto divisor = [&](int d) {
    if (d != 0) return d;
    if (!divisor_reported) script::Write_Message(s, i, "Error Error " + its(mm));
    divisor_reported = true;
    return 1;
  };
  c.first_core_row = m.node_count + 1;
  for (int j = kc + 1; j <= n - kc; ++j) {
    const double w = mm == 0 ? 1.0 : 1.0 - static_cast<double>(j - kc - 1) / mm;
    const int col_first = m.node_count + 1;
    for (int ii = 1; ii <= kc + 1; ++ii) {
      Vec pt = lin(pos_of(m, c.inner(n - ii + 1)), pos_of(m, c.inner(ii)), w);
      if (ii == 1 && std::fabs(bend) > s.sel.sel_tol) {
        const int jr = c.inner(j);
        if (jr <= M) pt = lin(I1, c.O, static_cast<double>(jr - ra_) / divisor(M - ra_));
        else pt = lin(In, c.O, static_cast<double>(rb_ - jr) / divisor(rb_ - M));
      }
      if (J == 0 && j == kc + 1) pt = pos_of(m, c.outer(ii));
      if (J == 0 && j == n - kc) pt = pos_of(m, c.outer(n - ii + 1));
      if (ii == kc + 1) pt = pos_of(m, c.inner(j));
      double rr = cyl_of(m, c.outer(j)).r;
      if (j == kc + 1) rr = cyl_of(m, c.outer(ii)).r;
      if (j == n - kc) rr = cyl_of(m, c.outer(n - ii + 1)).r;
      const int num = nstart - 1 + (j - kc - 1) * p + ii;
      c.core_node(num, pt, rr);
      if (ii <= kc && j <= n - kc - 1) {
        if (!flag) c.quad(num, num + p, num + p + 1, num + 1);
        else c.quad(num + p, num, num + 1, num + p + 1);
      }
    }
    if (J >= 1 && kc >= 2) {
      const Vec a = pos_of(m, col_first), b = pos_of(m, col_first + kc);
      for (int ii = 2; ii <= kc; ++ii) set_pos(m, col_first + ii - 1, lin(a, b, static_cast<double>(ii - 1) / kc));
    }
  }
  // 8.
  c.finish(false);
}

// ---------------------------------------------------------------- row generator

void make_cover(Session& s, int i, int istart, int code, double sr, double theta1, bool rev) {
  ModelStore& m = s.model;
  auto& e = s.elem;
  const int n = list_n(s), I = e.cover_div_i, J = e.cover_div_j;
  const double asr = std::fabs(sr);
  const double t1 = theta1 * kPi / 180;
  // 1.
  int nI = std::abs(I) + 1;
  int nR = (J <= -1 && J >= -4) || code == -90 || code == -91 ? 1 : std::abs(J) + 1;
  int last = istart - 1, p = m.node_count;
  const int p_entry = m.node_count;
  e.cover_rows_base = m.node_count;
  auto contour = [&](int k) { return cyl_of(m, list_at(s, 1, k)); };
  auto add = [&](double r, double th, double z) { new_node(m, p, last, cyl_point(m, r, th, z)); };

  // Reference angles of the contour's ends and middle.
  const double thF = contour(1).th;
  auto near_to = [](double a, double ref) {
    if (std::fabs(ref - a + 360) < std::fabs(ref - a)) return a - 360;
    if (std::fabs(ref - a - 360) < std::fabs(ref - a)) return a + 360;
    return a;
  };
  const double thM = near_to(contour(std::max(1, n / 2)).th, thF);
  double thL = near_to(contour(n).th, thM);
  if (J == -4 && code == 187) thL = thL > thF ? thF + 180 : thF - 180;

  if (asr < kTiny) {
    // 2.
    if (e.cover_corner_index >= 1) nR += item4(s, i);
    nI = 1;
  } else {
    // 3.
    for (int l = 1; l <= nI - 1; ++l)
      for (int k = 1; k <= n; ++k) {
        const Cyl c = contour(k);
        if (l == 1) m.work_single[static_cast<std::size_t>(k)] = static_cast<float>(c.r);
        const double t = static_cast<double>(l - 1) / (nI - 1);
        if (J >= 0) {
          const double phi = t1 + t * (kPi / 2 - t1);
          add(c.r - asr + std::fabs(sr / std::cos(t1)) * std::cos(phi), c.th, c.z + sr * std::sin(phi) - sr * std::sin(t1));
        } else {
          add(J == -3 || J == -4 ? c.r - t * (c.r - asr) : c.r - t * asr, c.th, c.z);
        }
      }
    e.cover_rows_base = p;
  }
  // 4.
  if (code == 187) code = 180;
  const double z0 = contour(1).z;
  // 5.
  int builder = 0;
  if (!(J < 0 && code >= 0)) {
    builder = choose_builder(s, code);
    if (builder == 0) {
      script::Write_Message(s, i, "ERROR Angle must be less than 300",
                            "エラー、コピー元角度を300度以下に指定するか。円作成の場合、入力5番目を　360として下さい");
      return;
    }
  }
  // 6.
  auto& ol = e.outline_list;
  const int h = n / 2;
  for (int l = 1; l <= nR; ++l)
    for (int k = 1; k <= n; ++k) {
      const Cyl c = contour(k);
      const double t = nR == 1 ? 1.0 : static_cast<double>(nR - l) / (nR - 1);
      double r = (c.r - asr) * (t + 0.7 * (1 - t));
      double th = c.th, z;
      if (asr <= kTiny && (k == 1 || k == n)) {
        if (code < 0) r = c.r;
        else if (nR + h != 1) r = c.r * (nR + h - l) / (nR + h - 1);
      }
      if (J >= 0) {
        z = c.z + sr - sr * std::sin(t1);
      } else {
        z = c.z;
        r = J == -3 || J == -4 ? asr : c.r - sr;
        if (J == -2 || J == -4) th = n > 1 ? (thF * (n - k) + thL * (k - 1)) / (n - 1) : thF;
      }
      add(r, th, z);
      if (l == 1) ol.rows[2][static_cast<std::size_t>(k)] = p;
      if (l == nR) ol.rows[3][static_cast<std::size_t>(k)] = p;
    }
  ol.count[2] = ol.count[3] = n;
  // 7.
  if ((J == -4 || J == -2) && nI >= 2) {
    for (int l = 2; l <= nI - 1; ++l)
      for (int k = 1; k <= n; ++k) {
        const Vec p1 = pos_of(m, p_entry + k), pc = pos_of(m, ol.rows[3][static_cast<std::size_t>(k)]);
        set_pos(m, p_entry + (l - 1) * n + k, lin(p1, pc, static_cast<double>(l - 1) / (nI - 1)));
      }
  }
  if (J < 0 && code >= 0) {
    // 8.
    m.node_count = p;
    e.cover_last_number = last;
  } else {
    // 9.
    const double rB = contour(1).r, mm = std::fabs(sr * std::cos(t1));
    bool flat = rB - mm < 0.4 * rB;
    if (rB - mm > 0.1 * rB && I < 0) flat = false;
    if (flat) {
      last = istart - 1;
      p = p_entry;
      const int rows = nR + nI - 1;
      for (int l = 1; l <= rows; ++l) {
        const double sv = rows > 1 ? 1.0 - static_cast<double>(l - 1) / (rows - 1) : 1.0;
        for (int k = 1; k <= n; ++k) {
          const Cyl c = contour(k);
          const double w = m.work_single[static_cast<std::size_t>(k)];
          add(w * sv + w * 0.6 * (1 - sv), c.th, c.z);
          if (l == 1) ol.rows[2][static_cast<std::size_t>(k)] = p;
          if (l == rows) ol.rows[3][static_cast<std::size_t>(k)] = p;
        }
      }
    }
    // 10. A builder that refuses its corner leaves the rows' last number.
    m.node_count = p;
    e.cover_last_number = last;
    if (builder == 90) Cover_make_90(s, i, last + 1, flat, rev, sr, z0, t1);
    else cover_make_180(s, i, last + 1, flat, rev, sr, z0, t1);
  }
  // 11.
  const bool flag = order_flag(rev, sr);
  s.dispatch.elem_reverse = false;
  last = istart - 1;
  for (int l = 1; l <= nI + nR - 2; ++l)
    for (int k = 1; k <= n; ++k) {
      const int a = ++last;
      if (k > n - 1) continue;
      if (!flag) append_quad(s, a + n, a + n + 1, a + 1, a);
      else append_quad(s, a + n + 1, a + n, a, a + 1);
    }
}

// ---------------------------------------------------------------- R-cover command

int Set_R_Cover(Session& s, int i, int) {
  ModelStore& m = s.model;
  auto& e = s.elem;
  const auto tok = s.script.line_tok;  // the result variables overwrite items 1 and 2
  const int I = e.cover_div_i, J = e.cover_div_j;

  // 1.
  int istart = tok[2].empty() ? 0 : script::Buf_to_Int(s, i, tok[2]);
  if (s.script.err_flag) return i;
  if (istart < 0) {
    // A negative start would number the fillet and ring rows below 1, which
    // no node lookup holds, and its grading ratios reuse the radius and the
    // start number; it is refused before anything is made.
    script::Write_Message(s, i, "ERROR ERROR " + tok[0] + " 2nd item (start node number) must not be negative.",
                          "エラー　" + tok[0] + " の2番目（開始節点番号）に負の値は指定できません。");
    return i;
  }
  if (istart == 0) istart = model::Nodemax(m) + 1;
  const double sr = tok[1].empty() ? 0.0 : script::Buf_To_Float(s, i, tok[1]);
  if (s.script.err_flag) return i;
  int code = 0;
  const std::string t5 = lower(tok[5]);
  if (t5 == "y360" || t5 == "360y") code = 360;
  else if (begins(t5, "rev")) code = t5.size() > 3 ? script::Buf_to_Int(s, i, t5.substr(3)) : 0;
  else if (!t5.empty()) code = script::Buf_to_Int(s, i, tok[5]);
  if (s.script.err_flag) return i;

  // 2.
  auto& ol = e.outline_list;
  const int rows = model::node_rows_in_use(m);
  int n = 0;
  double zmin = 0, zmax = 0;
  constexpr int kListMax = 9999;
  std::vector<int> picked;
  for (int j = 1; j <= rows; ++j) {
    if (!m.node_flag[static_cast<std::size_t>(j)][2]) continue;
    const auto& pt = m.node_xyz[static_cast<std::size_t>(j)];
    model::set_node_index(m, m.node_num[static_cast<std::size_t>(j)], j);
    model::Define_r_the(m, pt[1], pt[2], pt[3]);
    const double th = m.xyz_work[2], z = m.xyz_work[3];
    zmin = n == 0 ? z : std::min(zmin, z);
    zmax = n == 0 ? z : std::max(zmax, z);
    ++n;
    if (n <= kListMax) {
      picked.push_back(j);
      if (code >= 360) {
        m.sort_index[static_cast<std::size_t>(n)] = j;
        m.sort_key[static_cast<std::size_t>(n)] = std::fabs(th - 180) < s.sel.sel_tol ? -180.0 : th;
      }
    }
  }
  size_lists(s, std::min(n, kListMax));
  for (std::size_t k = 0; k < picked.size(); ++k) ol.rows[1][k + 1] = picked[k];

  // 3.
  std::string en, ja;
  if (model::csys_kind(m) != 11) en = "ERROR coordinate must be cylindrical", ja = "エラー　円筒座標系に指定されていません";
  if (n < 3)
    en = "ERROR Number of selected nodes are not sufficient. Num. of Nodes= " + its(n), ja = "エラー　選択節点が不足です。　選択点数= " + its(n);
  if (n > kListMax) en = "ERROR number  selected points ecdeed limitation", ja = "エラー　節点数が多すぎます。";
  if (n >= 1 && zmax - zmin >= s.sel.sel_tol)
    en = "ERROR selected Nodes must be locate at same z coordinate", ja = "エラー　選択節点が面上にありません。";
  if (std::fabs(sr) > 0 && J == 0)
    en = "ERROR Both SR greater than 0 and Dvision Input 2nd Item 0 are not acceptable", ja = "エラー　SRに対し　分割数②=0 が不適切です。";
  if (n % 2 == 1 && code >= 360)
    en = "ERROR ERROR Nubmer of nodes are not good " + its(n),
    ja = "エラー　360度の円作成時　輪郭の節点数は、２で割切れる事が必要です 　選択節点数=" + its(n);
  if (s.script.script_window_shown && n > 999) en = ja = "ERROR number  selected points ecdeed limitation";
  if (!en.empty()) {
    script::Write_Message(s, i, en, ja);
    return i;
  }

  // 4.
  const std::string t3 = lower(tok[3]);
  bool rev = tok[1] == "-0" || begins(t3, "rev") || begins(t5, "rev");
  if (sr == 0 && !tok[1].empty() && tok[1][0] == '-') rev = true;

  // 5. The origin is given back on every way out from here.
  const model::TCoordSys saved = m.csys;
  auto restore = [&] { m.csys = saved; };
  ol.count[1] = n;
  ol.count[2] = 0;
  const int base_count = m.node_count;

  int kk1 = 0;
  double theta1 = 0;
  if (code < 360) {
    // 6.
    kk1 = tok[6].empty() ? 0 : script::Buf_to_Int(s, i, tok[6]);
    const std::string t7 = lower(tok[7]);
    const bool rev7 = t7 == "rev";
    const int kk2 = tok[7].empty() || rev7 ? 0 : script::Buf_to_Int(s, i, tok[7]);
    if (s.script.err_flag) return restore(), i;
    if (s.app.edition == Edition::RNVetch && !tok[3].empty() && !begins(t3, "rev")) {
      theta1 = script::Buf_To_Float(s, i, tok[3]);
      if (s.script.err_flag) return restore(), i;
    }
    if (sr == 0 && J == 0 && (code == 0 || code == 90)) code = -91;
    if (kk1 < 1) kk1 = search_Node_thmin(s, i);
    else if (rev7) narabi_node_theat(s, i, kk1, 0, true);
    else narabi_node_theat(s, i, kk1, kk2, false);
    if (s.script.err_flag) return restore(), i;
    if (code <= 183 && code % 10 == 2) {
      const Vec a = pos_of(m, m.sort_index[1]), b = pos_of(m, m.sort_index[static_cast<std::size_t>(n)]);
      m.csys[1] = (a[0] + b[0]) / 2;
      m.csys[2] = (a[1] + b[1]) / 2;
      m.csys[3] = (a[2] + b[2]) / 2;
    }
  } else {
    // 7.
    line_get_all(s, i, -11, n, true);
  }
  // 8.
  for (int k = 1; k <= n; ++k) ol.rows[1][static_cast<std::size_t>(k)] = m.sort_index[static_cast<std::size_t>(k)];
  ol.count[1] = n;
  const int first_elem = m.elem_count + 1;

  // 9.
  if (J < 0 && sr == 0) {
    script::Write_Message(s, i,
                          "ERROR ERROR SR 0 is not acceptable. Minus setting of 2nd item at Rcover Bunkatu  (" + its(I) + "," + its(J) + ")",
                          "エラー　SR=0　にて指定不可です。Rカバー分割数　 (" + its(I) + "," + its(J) + ")  ②番目 負に注意");
    restore();
    return i;
  }
  // Everything the cover makes is counted before anything is made.
  {
    CoverSize need;
    auto count_arc = [&](int cnt, int c) {
      ol.count[1] = cnt;
      const CoverSize one = cover_size(s, i, c, sr);
      need.nodes += one.nodes;
      need.elems += one.elems;
      need.work = std::max(need.work, one.work);
    };
    if (code < 360) {
      count_arc(n, code);
    } else {
      count_arc(n / 2 + 1, 187);
      count_arc(n / 2 + 1, 187);
    }
    ol.count[1] = n;
    if (s.script.err_flag ||
        m.node_count + need.nodes > node_row_limit(m) || m.elem_count + need.elems > elem_row_limit(m) ||
        istart + need.nodes > m.caps.node_num_max || need.work > ModelStore::kWorkSingle) {
      if (!s.script.err_flag)
        script::Write_Message(s, i, "ERROR ERROR Rcover exceeds the model capacity.", "エラー　Rカバーの節点数又は要素数が上限を超えます");
      restore();
      return i;
    }
  }
  if (code < 360) {
    make_cover(s, i, istart, code, sr, theta1, rev);
  } else {
    const int half = n / 2;
    std::vector<int> order(ol.rows[1].begin() + 1, ol.rows[1].begin() + 1 + n);
    const bool reverse_flag = s.dispatch.elem_reverse;
    ol.count[1] = half + 1;
    make_cover(s, i, istart, 187, sr, theta1, rev);
    ol.rows[1][1] = order[0];
    for (int k = 2; k <= half + 1; ++k) ol.rows[1][static_cast<std::size_t>(k)] = order[static_cast<std::size_t>(n - k + 1)];
    ol.count[1] = half + 1;
    // Both halves' core elements follow the element-reverse flag.
    s.dispatch.elem_reverse = reverse_flag;
    make_cover(s, i, e.cover_last_number + 1, 187, sr, theta1, !rev);
  }

  // 10.
  int replaced = 0;
  {
    const int count = m.node_count;
    int lo = INT32_MAX, hi = 0;
    for (int r = base_count + 1; r <= count; ++r) {
      lo = std::min(lo, m.node_num[static_cast<std::size_t>(r)]);
      hi = std::max(hi, m.node_num[static_cast<std::size_t>(r)]);
    }
    std::vector<char> is_new(hi >= lo ? static_cast<std::size_t>(hi - lo) + 1 : 0, 0);
    for (int r = base_count + 1; r <= count; ++r) is_new[static_cast<std::size_t>(m.node_num[static_cast<std::size_t>(r)] - lo)] = 1;
    int start = base_count + 1;
    for (int r = 1; r <= base_count; ++r)
      if (m.node_num[static_cast<std::size_t>(r)] >= istart) {
        start = r;
        break;
      }
    int kept = start - 1;
    for (int k = start; k <= count; ++k) {
      const int nm = m.node_num[static_cast<std::size_t>(k)];
      if (k <= base_count && nm >= lo && nm <= hi && is_new[static_cast<std::size_t>(nm - lo)]) {
        ++replaced;
        continue;
      }
      ++kept;
      if (kept != k) {
        m.node_num[static_cast<std::size_t>(kept)] = nm;
        auto& d = m.node_xyz[static_cast<std::size_t>(kept)];
        const auto& src = m.node_xyz[static_cast<std::size_t>(k)];
        d[1] = src[1];
        d[2] = src[2];
        d[3] = src[3];
      }
    }
    m.node_count = kept;
    for (int r = 1; r <= kept; ++r) model::set_node_index(m, m.node_num[static_cast<std::size_t>(r)], r);
  }

  // 11.
  const int last_row_number = m.node_count >= 1 ? m.node_num[static_cast<std::size_t>(m.node_count)] : 0;
  std::string vars = " ";
  const bool jp = !s.app.eng_mode;
  struct Out {
    int item;
    long long value;
    const char* en;
    const char* ja;
  };
  const Out outs[] = {{8, istart, " start node Num.", " 開始節点番号  "},
                      {9, last_row_number, " end node Num.  ", " 終了節点番号  "},
                      {10, first_elem, " start elem Num.", " 開始要素番号  "},
                      {11, m.elem_count, " end elem Num.  ", " 終了要素番号  "},
                      {12, static_cast<long long>(istart) + n - 1, " end_r node Num.", " Ｒ終了節点番号"}};
  for (const Out& o : outs) {
    const std::string& name = tok[static_cast<std::size_t>(o.item)];
    if (name.empty()) continue;
    if (o.item == 12 && J == 0) {
      vars += " " + name + (jp ? " 指定不可" : " cannot set");
      continue;
    }
    s.script.line_tok[1] = name;
    s.script.line_tok[2] = its(o.value);
    script::Set_hensuu(s, -i);
    vars += std::string(jp ? o.ja : o.en) + " " + name + "=" + its(o.value);
  }
  // 12.
  restore();
  // 13.
  std::string text_ja = "円筒カバー　 Ｚ座標＝" + num(zmin) + "を作成しました。" + "　R=" + num(std::fabs(sr)) + "　　 節点番号は " + its(istart) +
                    "～" + its(last_row_number) + "　選択部における開始点=" + its(kk1);
  std::string text_en = "Rcover location Z=" + num(zmin) + "has generated " + "  R=" + num(std::fabs(sr)) + " Node Number=" + its(istart) +
                    " to " + its(last_row_number);
  if (rev) text_ja += "　【反転】", text_en += "  Reverse";
  // 14.
  for (int el = first_elem; el <= m.elem_count; ++el)
    for (int k = 5; k <= m.node_slots && k <= 10; ++k) m.elem_node[static_cast<std::size_t>(el)][static_cast<std::size_t>(k)] = 0;
  if (!t3.empty() && t3.back() == 'x') {
    for (int el = first_elem; el <= m.elem_count; ++el) m.elem_node[static_cast<std::size_t>(el)] = {};
    m.elem_count = first_elem - 1;
    text_ja += " 要素作成なし";
    text_en += " Compose Node Only";
  }
  // 15.
  if (J == -4 || J == -2) {
    text_ja += " 作成円弧（輪）の端部外周は等間隔となります";
    text_en += " Length of the mesh at Arc Line are equal.";
  }
  // 16.
  script::Write_Message(s, i, text_en + vars, text_ja + vars);
  if (replaced > 0)
    script::Write_Message(s, i, "Warning: " + its(replaced) + " old nodes whose numbers the cover uses were replaced.",
                          "注意　カバーと同じ番号の既存節点 " + its(replaced) + " 個を置き換えました");
  return i;
}

}  // namespace kv::commands
