/*
 * Puts selected nodes into a running order and leaves it as node rows in sort_index, counted from
 * position 1. One route steps from node to node by the shortest distance; the other sweeps by the
 * smallest angle step and then judges whether the result forms one arc. The start search feeds
 * candidate start nodes to that sweep until one is accepted, first using the angle windows of
 * Define_r_the_180 and then turning csys. A refused sweep can leave its figures in xyz_work and in
 * the sort_index places after the list, where the search picks them up for its message.
 */
#include "commands/node/node_order.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "commands/element/element_state.h"
#include "commands/node/node_rows.h"
#include "commands/node/node_state.h"
#include "commands/selection/selection_state.h"
#include "model/coords.h"
#include "model/numbers.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kFar = 1e20;

std::string num(double v) { return model::number_text(v); }

double dist2(const ModelStore& m, int a, int b) {
  const auto& p = m.node_xyz[static_cast<std::size_t>(a)];
  const auto& q = m.node_xyz[static_cast<std::size_t>(b)];
  const double dx = p[1] - q[1], dy = p[2] - q[2], dz = p[3] - q[3];
  return dx * dx + dy * dy + dz * dz;
}

int number_of(const ModelStore& m, int row) {
  return row >= 1 && row <= model::node_rows_in_use(m) ? m.node_num[static_cast<std::size_t>(row)] : 0;
}

void missing_node(Session& s, int i, long long number, int pos) {
  const std::string n = std::to_string(number);
  script::Write_Message(s, i, "ERROR NO existtence of node " + n, "エラー　節点" + n + "が存在しません  k=" + std::to_string(pos));
}

void not_selected(Session& s, int i, long long number, int pos) {
  script::Write_Message(s, i, "ERROR NO NODE has selected",
      "エラー　節点" + std::to_string(number) + "が選択されていません k=" + std::to_string(pos));
}

// Row of a given node that exists and is selected by the script; 0 after the message.
int given_row(Session& s, int i, long long number, int pos) {
  ModelStore& m = s.model;
  const int r = find_node_row(m, number);
  if (!r) {
    missing_node(s, i, number, pos);
    return 0;
  }
  if (!m.node_flag[static_cast<std::size_t>(r)][2]) {
    not_selected(s, i, number, pos);
    return 0;
  }
  return r;
}

// Room in sort_index for positions 1..last.
bool sort_room(Session& s, int i, long long last) {
  const ModelStore& m = s.model;
  if (last < static_cast<long long>(m.sort_index.size())) return true;
  script::Write_Message(s, i, "ERROR ERROR Too many nodes to order.", "エラー　並べる節点が多すぎます。");
  return false;
}

// Angle of a node row as Define_r_the gives it (its y when not cylindrical).
struct ThetaOf {
  // Build this object after any change to csys, because the kind and the axis frame are set up
  // here. The store is held by reference and must outlive it.
  explicit ThetaOf(const ModelStore& m) : frame(m.csys), cyl(m.csys[0] == 11.0), store(m) {}
  double operator()(int row) const {
    const auto& p = store.node_xyz[static_cast<std::size_t>(row)];
    if (!cyl) return p[2];
    double out[3];
    frame.to_local(p[1], p[2], p[3], out);
    return out[1];
  }
  model::CylFrame frame;
  bool cyl;
  const ModelStore& store;
};

double reduce360(double h) {
  while (h >= 360.0) h -= 360.0;
  return h;
}

// List 1 of the outline lists: its filled positions.
int list1_count(const Session& s) {
  const auto& ol = s.elem.outline_list;
  const int have = static_cast<int>(ol.rows[1].size()) - 1;
  // Entry 0 of the list is unused. The inner max keeps the upper bound from falling below 0 on an
  // empty list, which std::clamp does not allow.
  return std::clamp(ol.count[1], 0, std::max(0, have));
}

}  // namespace

int narabi_node_kyori(Session& s, int i, int kk1, int kk2, int kk3, int m_col) {
  ModelStore& m = s.model;
  const int rows = model::node_rows_in_use(m);
  const double tol2 = s.sel.sel_tol * s.sel.sel_tol;
  const bool col_ok = m_col >= 1 && m_col < static_cast<int>(model::TFlagRow{}.size());

  // 1. Candidates: flagged rows with a number, in row order.
  std::vector<int>& cand = s.nodes.work_rows;
  cand.clear();
  // count also takes in flagged rows without a number, so it can exceed the candidates; the chain
  // loop therefore stops when cand runs empty as well.
  long long count = 0;
  for (int r = 1; r <= rows && col_ok; ++r) {
    if (!m.node_flag[static_cast<std::size_t>(r)][static_cast<std::size_t>(m_col)]) continue;
    ++count;
    if (m.node_num[static_cast<std::size_t>(r)] > 0) cand.push_back(r);
  }
  // Three given nodes may be stored even if fewer rows are flagged, and one more place is needed
  // for the closing copy of the start.
  if (!sort_room(s, i, std::max(count, 3LL) + 1)) return 1;

  // 2. Given nodes.
  const long long start = std::llabs(static_cast<long long>(kk1));
  // The third node counts only along with a second one, so the positions filled below have no gap.
  // A negative kk2 gives no second node here and serves as the end mark in the chain loop.
  const long long given[4] = {0, start, kk2 > 0 ? kk2 : 0, kk2 > 0 && kk3 > 0 ? kk3 : 0};
  int len = 0, cur = 0;
  if (start == 0) {
    missing_node(s, i, 0, 1);
    return 1;
  }
  for (int p = 1; p <= 3; ++p) {
    if (given[p] <= 0) continue;
    const int r = given_row(s, i, given[p], p);
    if (!r) return std::max(len, 1);
    m.sort_index[static_cast<std::size_t>(p)] = r;
    len = p;
    cur = r;
    cand.erase(std::remove(cand.begin(), cand.end(), r), cand.end());
  }

  // 3. Nearest remaining candidate, one at a time; of equal distances the lower row.
  for (long long rep = count - len; rep > 0 && !cand.empty(); --rep) {
    // Example: from x = 0 with candidates at x = 3 and x = 1 the squared distances are 9 and 1, so
    // the node at 1 comes first and the next search measures from there.
    double best = kFar;
    std::size_t bi = cand.size();
    for (std::size_t k = 0; k < cand.size(); ++k) {
      const double d = dist2(m, cur, cand[k]);
      if (d < best) {
        best = d;
        bi = k;
      }
    }
    if (bi == cand.size() || best >= 1e19) break;
    const int r = cand[bi];
    cand.erase(cand.begin() + static_cast<std::ptrdiff_t>(bi));
    m.sort_index[static_cast<std::size_t>(++len)] = r;
    // The end node is stored before the loop stops, so it closes the chain and the candidates
    // still left stay out.
    if (kk2 < 0 && m.node_num[static_cast<std::size_t>(r)] == -static_cast<long long>(kk2)) break;
    cur = r;
  }

  // 4-5. Closed back to the start; coincident neighbours reported.
  auto& si = m.sort_index;
  si[static_cast<std::size_t>(len + 1)] = si[1];
  for (int p = 1; p <= len; ++p) {
    const int a = si[static_cast<std::size_t>(p)], b = si[static_cast<std::size_t>(p + 1)];
    if (dist2(m, a, b) <= tol2)
      script::Write_Message(s, i, "ERROR ERROR Try  doing node merge before selecting Nodes ",
          "エラー　選択節点に対し、節点マージを行って下さい (2)  同一節点（ " + std::to_string(number_of(m, a)) + " , " +
              std::to_string(number_of(m, b)) + " )");
  }
  return len;
}

bool narabi_node_theat(Session& s, int i, int kk1, int kk2, bool rev) {
  ModelStore& m = s.model;
  const int rows = model::node_rows_in_use(m);
  const std::vector<int>& list = s.elem.outline_list.rows[1];
  const int count = list1_count(s);
  const double tol2 = s.sel.sel_tol * s.sel.sel_tol;
  const double judge = s.elem.cover_judge_angle;

  // 1.
  bool retry = true;
  int second = kk2;
  // Equal numbers mean a start node alone: no second node and no retry in reverse.
  // search_Node_thmin calls it this way.
  if (kk1 == kk2) {
    second = 0;
    retry = false;
  }
  if (!sort_room(s, i, static_cast<long long>(count) + 4)) return false;

  // Angles of the list rows, once (the system does not change during the call).
  const ThetaOf theta_of(m);
  auto& th = s.nodes.work_theta;
  auto& used = s.nodes.work_used;
  th.assign(static_cast<std::size_t>(count) + 1, 0.0);
  // Each position starts as used, and only rows in range with a positive node number are opened,
  // so the loops below need no further check on the row.
  used.assign(static_cast<std::size_t>(count) + 1, 1);
  for (int e = 1; e <= count; ++e) {
    const int r = list[static_cast<std::size_t>(e)];
    if (r < 1 || r > rows || m.node_num[static_cast<std::size_t>(r)] <= 0) continue;
    used[static_cast<std::size_t>(e)] = 0;
    th[static_cast<std::size_t>(e)] = theta_of(r);
  }

  // 2. Given nodes.
  int len = 0, cur = 0;
  double th1 = 0.0, thcur = 0.0;
  if (kk1 < 1) {
    missing_node(s, i, kk1, 1);
    return false;
  }
  const int given[3] = {0, kk1, second};
  for (int p = 1; p <= 2; ++p) {
    if (given[p] <= 0) continue;
    const int r = given_row(s, i, given[p], p);
    if (!r) return false;
    m.sort_index[static_cast<std::size_t>(p)] = r;
    len = p;
    cur = r;
    thcur = theta_of(r);
    if (p == 1) th1 = thcur;
    for (int e = 1; e <= count; ++e)
      if (list[static_cast<std::size_t>(e)] == r) used[static_cast<std::size_t>(e)] = 1;
  }
  const int g = len;

  // 3. The list row nearest to the last given node.
  int nearest = 0;
  {
    // Taken before the sweep uses up any rows; after the sweep the first swept node must be this
    // same one for the arc to be accepted.
    double best = kFar;
    for (int e = 1; e <= count; ++e) {
      if (used[static_cast<std::size_t>(e)]) continue;
      const int r = list[static_cast<std::size_t>(e)];
      const double d = dist2(m, cur, r);
      if (d < best) {
        best = d;
        nearest = r;
      }
    }
  }

  // 4. Sweep by the smallest angle step.
  double maxstep = 0.0;
  int big = 0, pair_a = 0, pair_b = 0;
  for (int rep = count - g; rep > 0; --rep) {
    double besth = kFar;
    int be = 0;
    for (int e = 1; e <= count; ++e) {
      if (used[static_cast<std::size_t>(e)]) continue;
      const double t = th[static_cast<std::size_t>(e)];
      // Adding 720 carries the step over the 0/360 seam. Example: from 350 to 10 gives 10 - 350 +
      // 720 = 380, reduced to 20; in reverse it is 1060, reduced to 340.
      const double h = reduce360(rev ? thcur - t + 720.0 : t - thcur + 720.0);
      if (h < besth) {
        besth = h;
        be = e;
      }
    }
    if (!be) break;
    const int r = list[static_cast<std::size_t>(be)];
    // len is still the position of the node before the step, so the wide step lies between
    // positions big and big + 1. A later wide step replaces an earlier one.
    if (besth > judge) big = len;
    const double tf = th[static_cast<std::size_t>(be)];
    if (std::fabs(tf - thcur) <= tol2) pair_a = cur, pair_b = r;
    used[static_cast<std::size_t>(be)] = 1;
    m.sort_index[static_cast<std::size_t>(++len)] = r;
    cur = r;
    thcur = tf;
    maxstep = std::max(maxstep, besth);
  }

  // 5-7.
  const double span = reduce360(rev ? th1 - thcur + 720.0 : thcur - th1 + 720.0);
  const int first_after = len > g ? m.sort_index[static_cast<std::size_t>(g + 1)] : 0;
  const bool nearest_first = first_after == nearest;
  // Refuses a start in the middle of an arc. Example: nodes at 0 to 90 every 10, started at 40:
  // the sweep reaches 90, needs a step of 270 to get to 0 and ends at 30, so span is 30 - 40 + 720
  // = 710, reduced to 350. Started at 0, span is 90 and the largest step 10.
  const bool ok = !(span >= 300.0 || maxstep >= span || !nearest_first || big >= 1);
  // 8. What the start search reports when it gives up.
  if (big >= 1 && nearest_first) {
    // The four places after count, reserved by sort_room above, receive node numbers and not rows:
    // the start, the last node and the two ends of the wide step.
    auto& si = m.sort_index;
    m.xyz_work[5] = maxstep;
    m.xyz_work[4] = span;
    const auto c = static_cast<std::size_t>(count);
    si[c + 1] = number_of(m, si[1]);
    si[c + 2] = number_of(m, cur);
    si[c + 3] = number_of(m, si[static_cast<std::size_t>(big)]);
    si[c + 4] = number_of(m, si[static_cast<std::size_t>(big + 1)]);
  }
  // 9-10.
  if (pair_a) {
    const std::string a = std::to_string(number_of(m, pair_a)), b = std::to_string(number_of(m, pair_b));
    script::Write_Message(s, i, "ERROR ERROR Try  Node " + a + "," + b + " Located on same Place.",
        "エラー　同一θ座標に、節点（ " + a + "," + b + " ) が存在。  円弧を形成できません。");
  }
  // The forward run keeps silent, because the reverse run or another start from search_Node_thmin
  // may still succeed.
  if (!nearest_first && rev)
    script::Write_Message(s, i, "ERROR ERROR cannot order propery from node " + std::to_string(kk1),
        "エラー　円弧状点群において、" + std::to_string(kk1) + " から、座標系のθ方向逆向きの、円形成が困難です。(Rev.)");
  // 11.
  if (!rev && retry && !ok) return narabi_node_theat(s, i, kk1, kk2, true);
  return ok;
}

int search_Node_thmin(Session& s, int i) {
  ModelStore& m = s.model;
  const std::vector<int>& list = s.elem.outline_list.rows[1];
  const int count = list1_count(s);
  const int rows = model::node_rows_in_use(m);
  auto& si = m.sort_index;
  if (!sort_room(s, i, static_cast<long long>(count) + 4)) return 0;
  const auto c = static_cast<std::size_t>(count);

  // The number of the list row with the smallest angle (the first of equal ones).
  auto smallest = [&](auto&& angle) {
    double best = kFar;
    int start = 0;
    for (int e = 1; e <= count; ++e) {
      const int r = list[static_cast<std::size_t>(e)];
      if (r < 1 || r > rows) continue;
      const double a = angle(r);
      if (a < best) {
        best = a;
        start = m.node_num[static_cast<std::size_t>(r)];
      }
    }
    return start;
  };

  // 1. The six angle windows.
  for (int kijun : {180, -90, 0, 90, -270, -360}) {
    // Each window cuts the circle elsewhere, and a cut in the gap of the arc makes the smallest
    // angle its end. Example: for nodes at 170, 180 and -170, window 180 picks -170, while window
    // -90 turns that into 190 and picks 170.
    const int start = smallest([&](int r) {
      const auto& p = m.node_xyz[static_cast<std::size_t>(r)];
      Define_r_the_180(m, p[1], p[2], p[3], kijun);
      return m.xyz_work[2];
    });
    if (start >= 1 && narabi_node_theat(s, i, start, start, false)) return start;
  }
  // 2-3. The system turned about its axis in steps of 45 degrees.
  const double a3 = m.csys[6];
  // Cleared so that a value of 1 or more afterwards proves that a turned attempt recorded a wide
  // step.
  si[c + 1] = 0;
  m.csys[6] = a3 - 120.0;
  int start = 0;
  for (int attempt = 1; attempt <= 9; ++attempt) {
    // The nine attempts run from a3 - 75 to a3 + 285. narabi_node_theat reads csys itself and so
    // sweeps in the same turned system; both ways out of the search put a3 back.
    m.csys[6] += 45.0;
    const ThetaOf theta_of(m);
    start = smallest(theta_of);
    if (start >= 1 && narabi_node_theat(s, i, start, start, false)) {
      m.csys[6] = a3;
      return start;
    }
  }
  // 4. Only a too-large step recorded by these attempts counts: older
  // entries of sort_index name no pair of this search.
  m.csys[6] = a3;
  const int a = si[c + 3], b = si[c + 4];
  if (si[c + 1] >= 1) {
    const int ra = find_node_row(m, a), rb = find_node_row(m, b);
    if (ra && rb) {
      const ThetaOf theta_of(m);
      const double ta = theta_of(ra), tb = theta_of(rb);
      if (std::max(ta, tb) - std::min(ta, tb) <= s.elem.cover_judge_angle) return start;
    }
  }
  // 5.
  const std::string A = std::to_string(a), B = std::to_string(b), judge = std::to_string(s.elem.cover_judge_angle);
  const std::string step = num(m.xyz_work[5]);
  if (si[c + 1] >= 1)
    script::Write_Message(s, i, "ERROR.  Angle between node" + A + " and " + B + " is " + step + " degree. too large. 　Rcover_ij item 7th　Now=" + judge,
        "エラー 二点 " + A + "～" + B + " が作る角 " + step + " が大き過ぎます。　(Rカバー分割数 入力⑦)　現判定角設定=" + judge +
            " (Rカバー分割数⑦) 判定角UPで解消かも知れません");
  else
    script::Write_Message(s, i,
        "ERROR loation of points are not suitable.  Angle between " + A + " to " + B + " is " + step +
            " degtree.　rcover_ij item 7th　Now=" + judge,
        "エラー　選択(円弧)点群不適切。　開始～終了点を検知不可。 円弧開始～終了=" + A + "～" + B +
            " Rカバー⑥で円弧端を設定で解消かも知れません。 点群扇角=" + num(m.xyz_work[4]) + "  二点が作る最大角=" + step +
            "　(Rカバー分割数　入力⑦)　現判定角度設定=" + judge);
  s.script.err_flag = true;
  return 0;
}

bool Define_r_the_180(ModelStore& m, double x, double y, double z, int kijun) {
  const auto& c = m.csys;
  auto rad = [](double a) { return a / 180.0 * kPi; };
  // csys[1] to [3] is the origin and [4] to [6] are angles in degrees, applied in the order 6, 5,
  // 4. The local z is not worked out, as only X and Y enter the angle.
  const double ca = std::cos(rad(-c[4])), sa = std::sin(rad(-c[4]));
  const double cb = std::cos(rad(-c[5])), sb = std::sin(rad(-c[5]));
  const double cg = std::cos(rad(-c[6])), sg = std::sin(rad(-c[6]));
  const double dx = x - c[1], dy = y - c[2], dz = z - c[3];
  const double x1 = dx * cg + dy * sg, y1 = -dx * sg + dy * cg, z1 = dz;
  const double X = x1 * cb + z1 * sb, z2 = -x1 * sb + z1 * cb;
  const double Y = y1 * ca + z2 * sa;
  // The tiny term avoids 0/0 on the axis, where q is 0 and the angle comes out as 90. The clamp
  // keeps rounding from pushing q past 1, where acos gives NaN.
  const double q = std::clamp(X / (std::sqrt(X * X + Y * Y) + 1e-20), -1.0, 1.0);
  double th = std::acos(q) / kPi * 180.0;
  // The margin keeps a Y just below 0 from flipping the sign, so such a point opposite the X axis
  // gives 180 and not -180.
  if (Y < -0.00001) th = -th;
  // Resulting ranges: 180 leaves -180 to 180; -90 gives above -90 up to 270; 0 above 0 up to 360;
  // 90 above 90 up to 450; -270 from -270 to below 90; -360 from -360 to below 0.
  switch (kijun) {
    case -90: if (th >= -180.0 && th <= -90.0) th += 360.0; break;
    case 0: if (th >= -180.0 && th <= 0.0) th += 360.0; break;
    case 90: if (th >= -180.0 && th <= 90.0) th += 360.0; break;
    case -270: if (th >= 90.0 && th <= 180.0) th -= 360.0; break;
    case -360: if (th >= 0.0 && th <= 180.0) th -= 360.0; break;
    default: break;
  }
  m.xyz_work[2] = th;
  return true;
}

}  // namespace kv::commands
