/*
 * Finds the nodes nearest to a target point or a target coordinate, selects or moves them, and
 * interpolates coordinates between them. Both searches measure in global x, y, z, or on one axis
 * in r, theta, z when the current system is cylindrical. One marks the requested number of nodes
 * and merges them into the selection flags; the other picks one node per pass, then may move
 * nodes, and returns a node number or a coordinate. Targets read from the line are also left in
 * xyz_work 1..3, which cylindrical conversions overwrite.
 */
#include "commands/selection/nearest_node.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "commands/node/node_rows.h"
#include "commands/selection/selection_modes.h"
#include "commands/selection/selection_state.h"
#include "model/coords.h"
#include "model/numbers.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

namespace {

using Vec3 = std::array<double, 4>;  // [1..3]

// Axes a..b searched: all three, or the one axis whose target alone is given.
std::pair<int, int> axes_of(double xx, double yy, double zz) {
  const bool x = xx != kNotGiven, y = yy != kNotGiven, z = zz != kNotGiven;
  int a = 1, b = 3;
  if (!x && !y) a = b = 3;
  if (!y && !z) a = b = 1;
  if (!x && !z) a = b = 2;
  return {a, b};
}

// A node's coordinates in the search system: global x, y, z, or r, theta, z
// of the current cylindrical system.
Vec3 coords_in(model::ModelStore& m, std::size_t row, bool cyl) {
  const auto& P = m.node_xyz[row];
  if (!cyl) return {0, P[1], P[2], P[3]};
  // The conversion answers through xyz_work 1..3, so each cylindrical call destroys what those
  // slots held.
  model::Define_r_the(m, P[1], P[2], P[3]);
  return {0, m.xyz_work[1], m.xyz_work[2], m.xyz_work[3]};
}

void store_coords(model::ModelStore& m, std::size_t row, bool cyl, const Vec3& c) {
  auto& P = m.node_xyz[row];
  if (!cyl) {
    P[1] = c[1], P[2] = c[2], P[3] = c[3];
    return;
  }
  model::Define_xyz(m, c[1], c[2], c[3]);
  P[1] = m.xyz_work[1], P[2] = m.xyz_work[2], P[3] = m.xyz_work[3];
}

double angle_gap(double t, double th) {
  // Compares across the turn: 359 and 2 differ by 357 directly but by 3 once 360 is taken off. The
  // result holds for angles up to one and a half turns apart.
  return std::min({std::fabs(t - th), std::fabs(t - th - 360.0), std::fabs(t - th + 360.0)});
}

std::string num_nearest_node(double v) { return model::number_text(v); }

}  // namespace

// Picks the |kmax| nearest nodes from one sorted list, then applies am to the flags. On a refusal
// the flags stay as they were, because they are written only after the last check.
bool setten_sel_Near_Nsel(Session& s, int i, int am, int kmax, int idou, double xx, double yy, double zz) {
  auto& m = s.model;
  SelectionState& sel = s.sel;
  const bool en = s.app.eng_mode;
  const auto [a, b] = axes_of(xx, yy, zz);
  const int kind = model::csys_kind(m);
  // A search over several axes is always global, so the next test refuses it in any other current
  // system; a single axis takes over the current one.
  const int sys = a != b ? 0 : kind;
  if (sys != kind) {
    script::Write_Message(s, i, en ? "ERROR Must be Global coordinate" : "エラー　NEAR　全体系で利用願います　NEARY等は円筒系で可能");
    return false;
  }
  const bool among_selected = am == 1 || am == -1;
  auto allowed = [&](std::size_t r) { return !among_selected || m.node_flag[r][2]; };
  int count = 0;
  for (int r = 1; r <= m.node_count; ++r)
    if (allowed(static_cast<std::size_t>(r))) ++count;
  if (count < kmax) {
    script::Write_Message(s, i, en ? "ERROR　selected nodes are not  sufficent must be exceed " + std::to_string(kmax)
                                   : "エラー　選択節点数 " + std::to_string(kmax) + " に対し、現在の対象節点数" + std::to_string(count) + " が少な過ぎます");
    return false;
  }

  const Vec3 t{0, xx, yy, zz};
  const bool cyl = sys == 11;
  const int base = sel.sel_rec.node_base;
  // Distances once; the passes then take them in order of (distance, row),
  // which is the order the one-at-a-time choice yields.
  std::vector<std::pair<double, int>> order;
  if (sys == 0 || cyl) {
    order.reserve(static_cast<std::size_t>(m.node_count));
    for (int r = 1; r <= m.node_count; ++r) {
      const auto R = static_cast<std::size_t>(r);
      if (m.node_num[R] < base || !allowed(R)) continue;
      double d = 0.0;
      if (!cyl) {
        const auto& P = m.node_xyz[R];
        for (int k = a; k <= b; ++k) d += (t[static_cast<std::size_t>(k)] - P[static_cast<std::size_t>(k)]) *
                                          (t[static_cast<std::size_t>(k)] - P[static_cast<std::size_t>(k)]);
      } else {
        const Vec3 c = coords_in(m, R, true);
        d = a == 2 ? angle_gap(yy, c[2]) : std::fabs(t[static_cast<std::size_t>(a)] - c[static_cast<std::size_t>(a)]);
      }
      order.emplace_back(d, r);
    }
  }
  const std::size_t passes = static_cast<std::size_t>(std::abs(kmax));
  const std::size_t taken = std::min(passes, order.size());
  // Only the front that is needed gets sorted. Pairs compare the row after the distance, so of two
  // equally near nodes the lower row comes first.
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(taken), order.end());

  std::vector<char> mark(static_cast<std::size_t>(m.node_count) + 1, 0);
  for (std::size_t p = 0; p < passes; ++p) {
    if (p >= taken) {
      script::Write_Message(s, i, en ? "ERROR ERROR No Nodes selected" : "エラー　選択節点がありません。");
      return false;
    }
    const auto R = static_cast<std::size_t>(order[p].second);
    mark[R] = 1;
    if (idou == 1) {
      Vec3 c = coords_in(m, R, cyl);
      for (int k = a; k <= b; ++k) c[static_cast<std::size_t>(k)] = t[static_cast<std::size_t>(k)];
      store_coords(m, R, cyl, c);
    }
    if (idou == 10 && a != b) {
      script::Write_Message(
          s, i, platform::in_language(s.app.eng_mode, "エラー　節点移動は　XYZいずれか一つの座標についてのみ実施できます　Nearxなど"));
      return false;
    }
  }
  // kmax -1 widens the single pick to the nodes sharing its coordinate on axis a. Without a move,
  // a target x of 10 whose nearest node lies at 9.8 also takes the nodes within sel_tol of 9.8,
  // not of 10.
  if (kmax == -1 && taken == 1) {
    const auto A = static_cast<std::size_t>(a);
    const double c = coords_in(m, static_cast<std::size_t>(order[0].second), cyl)[A];
    for (int r = 1; r <= m.node_count; ++r) {
      const auto R = static_cast<std::size_t>(r);
      if (!allowed(R)) continue;
      Vec3 p = coords_in(m, R, cyl);
      const double gap = cyl && a == 2 ? angle_gap(c, p[A]) : std::fabs(c - p[A]);
      if (!(gap < sel.sel_tol)) continue;
      mark[R] = 1;
      if (idou == 1) {
        p[A] = t[A];
        store_coords(m, R, cyl, p);
      }
    }
  }

  for (int r = 1; r <= m.node_count; ++r) {
    const auto R = static_cast<std::size_t>(r);
    bool& f = m.node_flag[R][2];
    const bool hit = mark[R] != 0;
    // am 1 falls to the default: its hits came from selected nodes alone, so overwriting the flags
    // narrows the selection. 2 adds, -1 removes, -2 selects the complement.
    switch (am) {
      case 2: f = f || hit; break;
      case -1: f = f && !hit; break;
      case -2: f = !hit; break;
      default: f = hit; break;
    }
  }
  // Has to follow the merge, since the -2 case also sets the flags of nodes numbered below
  // node_base.
  unselect_below_base(s);
  sel.sel_rec.sel_count = count_selected_nodes(s, false);
  sel.buf_atai = en ? " Select number of Point =" + std::to_string(kmax) + " " : " 一番近い節点を " + std::to_string(kmax) + " 個選択";
  return true;
}

// Runs `order` passes, each taking the closest node not yet taken, then acts on the picks by idou.
// Returns the number of a node, or a coordinate when idou is 100001 to 100003; a failure writes a
// message and returns 0.0. `chosen` receives the picks as they are made, so after a late refusal
// it can hold some.
double setten_sel_near(Session& s, int i, int amb, int idou, int jun_ban, double xx, double yy, double zz, std::vector<int>* chosen) {
  auto& m = s.model;
  const bool en = s.app.eng_mode;
  const SelectionState& sel = s.sel;
  // amb packs two codes: 2113 splits into kind 113, z among the selected nodes, and bound 2, an
  // upper limit on z.
  const int kind = amb % 1000, bound = amb / 1000;
  const Vec3 t{0, xx, yy, zz};
  const double tol = sel.sel_tol;
  if (chosen) chosen->clear();

  int a = 1, b = 3;
  bool selected_only = false, known = true;
  double lo = -1e100, hi = 1e100;
  switch (kind) {
    case 101: case 102: case 103: a = b = kind - 100; break;
    case 104: std::tie(a, b) = axes_of(xx, yy, zz); break;
    case 111: case 112: case 113: a = b = kind - 110, selected_only = true; break;
    case 114: std::tie(a, b) = axes_of(xx, yy, zz), selected_only = true; break;
    case 118: a = b = 2, selected_only = true, lo = 0.0, hi = 120.0; break;
    default: known = false; break;
  }
  const auto A = static_cast<std::size_t>(a);
  // Bounds 1 and 2 keep nodes at the target itself, 3 and 4 cut them off: with target 10 and
  // sel_tol 0.01, bound 1 starts at 9.99 and bound 3 at 10.01.
  switch (bound) {
    case 1: lo = t[A] - tol; break;
    case 2: hi = t[A] + tol; break;
    case 3: lo = t[A] + tol; break;
    case 4: hi = t[A] - tol; break;
    default: break;
  }
  const int csys = model::csys_kind(m);
  const int sys = a != b ? 0 : csys;
  const bool cyl = sys == 11;

  int order = jun_ban, s_axis = 0;
  if (idou == 7) order = 2;
  if (idou >= 100001 && idou <= 100003) {
    s_axis = idou - 100000;
    // A coordinate on another axis than the searched one comes from interpolation, which takes two
    // nodes whatever jun_ban says.
    if (s_axis != a) order = 2;
  }
  // Only the interpolating forms need the second node on a straight axis;
  // the cover kind asks for the second node by angle itself.
  const bool interpolates = idou == 7 || (s_axis != 0 && order == 2);
  if (cyl && interpolates && (s_axis == 2 || a == 2 || b == 2)) {
    script::Write_Message(s, i, en ? "ERROR cylindrical cooridinate is not acceptable." : "エラー　円筒座標系では利用できません");
    return 0.0;
  }

  const int base = sel.sel_rec.node_base;
  auto candidate = [&](std::size_t r) { return m.node_num[r] >= base && (!selected_only || m.node_flag[r][2]); };
  std::vector<char> mark(static_cast<std::size_t>(m.node_count) + 1, 0);
  std::vector<int> rows;  // chosen row of each pass
  double prev_theta = 0.0;
  const bool searched = known && order >= 1 && (sys == 0 || cyl);
  if (searched) {
    for (int j = 1; j <= order; ++j) {
      double best = 1e30, best_theta = 0.0;
      int best_row = 0, k = 0;
      for (int r = 1; r <= m.node_count; ++r) {
        const auto R = static_cast<std::size_t>(r);
        if (mark[R] || !candidate(R)) continue;
        double d = 0.0;
        if (!cyl) {
          const auto& P = m.node_xyz[R];
          if (!(lo <= P[A] && P[A] <= hi)) continue;
          ++k;
          for (int q = a; q <= b; ++q) {
            const double g = t[static_cast<std::size_t>(q)] - P[static_cast<std::size_t>(q)];
            d += g * g;
          }
        } else {
          ++k;
          Vec3 c = coords_in(m, R, true);
          const double th = c[2];
          double thp = th;
          // Moves the node's angle to the turn nearest the target: with yy 5, a node at 350
          // becomes -10; with yy 355, a node at 10 becomes 370. The distance then needs no wrap of
          // its own.
          if (std::fabs(yy - th) > std::fabs(yy - th + 360.0)) thp = th - 360.0;
          if (std::fabs(yy - th) > std::fabs(yy - th - 360.0)) thp = th + 360.0;
          c[2] = thp;
          if (!(lo <= c[A] && c[A] <= hi)) continue;
          if (a == 2) {
            // Angles are ranked by arc length, so the radius counts: 90 degrees at radius 2 gives
            // 90 / 360 * 6.283 * 2, about 3.14. From the second pass on, kind 118 ranks by the
            // angle itself and puts those not strictly between 0 and 180 at 360.
            double arc = std::fabs(yy - thp) / 360.0 * 6.283 * c[1];
            if (kind == 118 && j >= 2) arc = thp > 0.0 && thp < 180.0 ? thp : 360.0;
            d = arc * arc;
          } else {
            d = (t[A] - c[A]) * (t[A] - c[A]);
          }
          if (d < best) best_theta = thp;
        }
        if (d < best) best = d, best_row = r;
      }
      // Later passes skip marked nodes and count fewer, so the total is judged on the first pass
      // alone.
      if (j == 1 && order >= 2 && k < order) {
        script::Write_Message(s, i, "Error selected nodes " + std::to_string(k) +
                                        " are not sufficient.   Number of the sellcted nodes must be gretaer than " + std::to_string(order));
        return 0.0;
      }
      if (best_row == 0) {
        script::Write_Message(s, i, (en ? "ERROR Canot Select Nodes. Maybe number of Selected Nodes " + std::to_string(k) + " not sufficient."
                                        : cyl ? "エラー　(円筒系) 節点が選択できません　選択節点数不足　が考えらます。"
                                              : "エラー　節点が選択できません　選択節点数不足　が考えらます。") +
                                        " am=" + std::to_string(kind) + " jj=" + std::to_string(j) + " th_min[1]=" + num_nearest_node(prev_theta) +
                                        " jun_ban=" + std::to_string(order));
        return 0.0;
      }
      const auto B = static_cast<std::size_t>(best_row);
      mark[B] = 1;
      rows.push_back(best_row);
      if (chosen) chosen->push_back(m.node_num[B]);
      // Two successive picks in one place are refused, compared in global coordinates even in a
      // cylindrical search; the forms returning a coordinate accept them.
      if (j >= 2 && s_axis == 0) {
        const auto& P = m.node_xyz[B];
        const auto& Q = m.node_xyz[static_cast<std::size_t>(rows[rows.size() - 2])];
        if (std::fabs(P[1] - Q[1]) < tol && std::fabs(P[2] - Q[2]) < tol && std::fabs(P[3] - Q[3]) < tol) {
          const std::string c = num_nearest_node(P[A]);
          const std::string now = std::to_string(m.node_num[B]), before = std::to_string(m.node_num[static_cast<std::size_t>(rows[rows.size() - 2])]);
          script::Write_Message(s, i, en ? "ERROR 2 Nodes Exists at same Position   Node=" + now + " " + c + " Node=" + before + " " + c
                                         : std::string(cyl ? "エラー　(円筒系)同じ座標に点が存在しています 節点=" : "エラー　(全体系)同じ座標に点が存在しています 節点=") +
                                               now + " " + c + "   節点=" + before + " " + c);
          return 0.0;
        }
      }
      prev_theta = best_theta;
    }
  }

  // A search that ran has either filled rows or returned, so this is reached when none ran: an
  // unknown kind, an order below 1, or a system other than global and 11.
  if (rows.empty()) {
    const std::string letter = a == b ? std::string(1, "XYZ"[a - 1]) : std::string();
    std::string note = letter;
    const std::string k8 = model::lower_copy(s.script.line_tok[8]);
    if (k8 == "p" || k8 == "pp")
      note = en ? " Please note 8th input " + s.script.line_tok[8] + " No Node Exist at location of larger value of " + letter + "cordinate " + num_nearest_node(lo) + "."
                : " 入力⑧番目注意願います " + s.script.line_tok[8] + " 設定範囲より大きい" + letter + "座標" + num_nearest_node(lo) + "の節点が存在しない可能性があります";
    else if (k8 == "m" || k8 == "mm")
      note = en ? " Please note 8th input " + s.script.line_tok[8] + " No Node Exist at location of smaller value of " + letter + "cordinate " + num_nearest_node(hi) + "."
                : " 入力⑧番目注意願います " + s.script.line_tok[8] + " 設定範囲より小さい" + letter + "座標" + num_nearest_node(hi) + "の節点が存在しない可能性があります";
    script::Write_Message(s, i, (en ? "ERROR ERROR No Nodes selected. " : "エラー　選択節点がありません。") + note);
    return 0.0;
  }

  const bool nearest_wanted = idou == 7 || s_axis != 0;
  // Interpolation starts from the nearest node; the other forms use the last pick, which is the
  // jun_ban-th nearest.
  const auto P = static_cast<std::size_t>(nearest_wanted ? rows.front() : rows.back());
  if (idou == 10 || idou == -10 || idou == -1) {
    if (a != b) {
      script::Write_Message(s, i, en ? "ERROR ERROR No Nodes selected" : "エラー　入力６番目の指定ミス　nearx や　snearx　などにてのみ利用可能です");
      return 0.0;
    }
    // Read once before the loop, which moves this node too; reading it again later would shift the
    // reference to the target.
    const double c = coords_in(m, P, cyl)[A];
    int moved = 0;
    for (int r = 1; r <= m.node_count; ++r) {
      const auto R = static_cast<std::size_t>(r);
      if (!candidate(R)) continue;
      Vec3 p = coords_in(m, R, cyl);
      const double gap = cyl && a == 2 ? angle_gap(c, p[A]) : std::fabs(c - p[A]);
      if (gap > tol) continue;
      p[A] = t[A];
      store_coords(m, R, cyl, p);
      ++moved;
    }
    s.sel.sel_rec.moved_nodes = moved;
  } else if (idou == 1) {
    Vec3 p = coords_in(m, P, cyl);
    for (int q = a; q <= b; ++q) p[static_cast<std::size_t>(q)] = t[static_cast<std::size_t>(q)];
    store_coords(m, P, cyl, p);
  } else if (idou == 7 && rows.size() >= 2) {
    Vec3 p = coords_in(m, P, cyl);
    const Vec3 q = coords_in(m, static_cast<std::size_t>(rows[1]), cyl);
    // d is fixed before the loop because p[A] changes inside it. With p at (1,10), q at (3,20) and
    // target x 2, the factor is 0.5 and the node lands at (2,15). Equal coordinates leave the node
    // where it is.
    const double d = p[A] - q[A];
    if (d != 0.0) {
      for (std::size_t c = 1; c <= 3; ++c) p[c] = q[c] + (p[c] - q[c]) * (t[A] - q[A]) / d;
      store_coords(m, P, cyl, p);
    }
  }
  if (s_axis == 0) return m.node_num[P];

  const auto S = static_cast<std::size_t>(s_axis);
  const Vec3 p = coords_in(m, P, cyl);
  if (order == 2 && rows.size() >= 2) {
    const Vec3 q = coords_in(m, static_cast<std::size_t>(rows[1]), cyl);
    // The line through both nodes is read at the target, and extended when the target lies outside
    // them: values 10 at 1 and 20 at 3 give 15 at 2.
    if (p[A] != q[A]) return q[S] + (p[S] - q[S]) * (t[A] - q[A]) / (p[A] - q[A]);
    return p[S];
  }
  return order == 1 ? p[A] : p[S];
}

NearPoint near_point_items(Session& s, int i, const std::string& w2) {
  // Matching the end lets prefixed words such as "snearx" through. Each axis keeps its own item,
  // so a word ending in "nearz" reads item 5 and leaves x and y at their defaults.
  auto ends = [&](std::string_view p) { return w2.size() >= p.size() && w2.compare(w2.size() - p.size(), p.size(), p) == 0; };
  NearPoint p;
  if (ends("near")) {
    p.x = item_real(s, i, 3), p.y = item_real(s, i, 4), p.z = item_real(s, i, 5);
  } else if (ends("nearx")) {
    p.x = item_real(s, i, 3);
  } else if (ends("neary")) {
    p.y = item_real(s, i, 4);
  } else if (ends("nearz")) {
    p.z = item_real(s, i, 5);
  }
  auto& work = s.model.xyz_work;
  work[1] = p.x, work[2] = p.y, work[3] = p.z;
  return p;
}

}  // namespace kv::commands
