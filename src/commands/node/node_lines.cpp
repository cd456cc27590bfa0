/*
 * Puts selected nodes in order, finds the outermost one along an axis, and copies a line of nodes
 * onto an arc while keeping its widths. The ordering fills sort_index with rows and sort_key with
 * their keys, from slot 1 on, and other steps work on that shared list. The arc copy takes its
 * line from this ordering or from a number range, computes a target for each node, and writes the
 * rows between source and target. It then has elements and variables made from the resulting
 * numbers. Its sources are read from sort_index until the copy loop ends, so nothing in between
 * may reorder that list.
 */
#include "commands/node/node_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "commands/element/element_state.h"
#include "commands/node/node_define.h"
#include "commands/node/node_rows.h"
#include "commands/node/node_shift.h"
#include "commands/node/node_spacing.h"
#include "commands/selection/selection_state.h"
#include "model/coords.h"
#include "model/numbers.h"
#include "model/queries.h"
#include "model/sort.h"
#include "platform/english_words.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "script/variables.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

constexpr double kPi = 3.141592653589793;

std::string num_node_lines(double v) { return model::number_text(v); }

bool selected_node_lines(const ModelStore& m, int row) { return m.node_flag[static_cast<std::size_t>(row)][2]; }

// Coordinate `axis` (1..3) of a node row: global, or with cyl the local
// r, theta, z of the current system, theta near +180 taken as -180.
struct AxisValue {
  // The local system is used only if it was asked for and the current system is cylindrical;
  // otherwise the global coordinates are returned. The model is held by reference, so the object
  // must not outlive the session.
  AxisValue(const Session& s, bool cylindrical)
      : frame(s.model.csys), cyl(cylindrical && s.model.csys[0] == 11.0), tol(s.sel.sel_tol), m(s.model) {}
  double operator()(int row, int axis) const {
    const auto& p = m.node_xyz[static_cast<std::size_t>(row)];
    if (!cyl) return p[static_cast<std::size_t>(axis)];
    double c[3];
    frame.to_local(p[1], p[2], p[3], c);
    // +180 and -180 are the same direction; giving both one key keeps such nodes together instead
    // of at opposite ends of the order.
    if (axis == 2 && std::fabs(c[1] - 180.0) <= tol) return -180.0;
    return c[axis - 1];
  }
  model::CylFrame frame;
  bool cyl;
  double tol;
  const ModelStore& m;
};

// The result lies above -180 and up to 180 inclusive, so -180 comes back as 180 and 190 as -170.
double wrap180(double a) {
  while (a > 180.0) a -= 360.0;
  while (a <= -180.0) a += 360.0;
  return a;
}

}  // namespace

// The size of axis picks the key (1 to 3 a coordinate, anything else the node number) and its sign
// the direction; 0 leaves the rows in model order. Mode 11 takes cylindrical keys. In mode -11 the
// caller has already filled sort_index and sort_key, and the size of axis is the number of
// entries. Returns the number of entries listed.
int line_get_all(Session& s, int i, int mode, int axis, bool check) {
  ModelStore& m = s.model;
  auto& si = m.sort_index;
  auto& key = m.sort_key;
  const long long room = static_cast<long long>(std::min(si.size(), key.size())) - 1;
  int count = 0;
  if (mode != -11) {
    // 1. The selected rows in model order with their keys.
    const int rows = model::node_rows_in_use(m);
    const AxisValue value(s, mode == 11);
    const double sign = axis > 0 ? 1.0 : -1.0;
    const int ax = std::abs(axis);
    for (int r = 1; r <= rows; ++r) {
      if (!selected_node_lines(m, r)) continue;
      // When the arrays are full the rest is dropped after the message, and the shortened list is
      // still ordered and returned.
      if (count >= room) {
        script::Write_Message(s, i, "ERROR ERROR Too many nodes to order.", "エラー　並べる節点が多すぎます。");
        break;
      }
      ++count;
      si[static_cast<std::size_t>(count)] = r;
      key[static_cast<std::size_t>(count)] =
          sign * (ax >= 1 && ax <= 3 ? value(r, ax) : static_cast<double>(m.node_num[static_cast<std::size_t>(r)]));
    }
  } else {
    count = static_cast<int>(std::clamp<long long>(std::llabs(static_cast<long long>(axis)), 0, std::max(0LL, room)));
  }
  // 2.
  if (axis != 0 && count >= 2) model::MergeSort_Perfect(m, 1, count);
  // 3. The count also goes to list 1 of the outline lists.
  auto& ol = s.elem.outline_list;
  // The list only ever grows, so count[1] and not its size tells how many entries are valid.
  if (ol.rows[1].size() < static_cast<std::size_t>(count) + 1) ol.rows[1].resize(static_cast<std::size_t>(count) + 1, 0);
  ol.count[1] = count;
  // 4. Angular start.
  const auto& tok = s.script.line_tok;
  bool rotate = false;
  double start = 0.0;
  // The start angle applies only to an order by theta; in mode -11 it comes from item 6 instead of
  // item 5.
  if (mode == 11 && std::abs(axis) == 2 && !tok[5].empty()) {
    rotate = true;
    start = item_real(s, i, 5);
  } else if (mode == -11) {
    rotate = true;
    start = item_real(s, i, 6);
  }
  if (rotate && count >= 2) {
    int at = 1;
    double best = 1e300;
    for (int e = 1; e <= count; ++e) {
      const double d = key[static_cast<std::size_t>(e)] - start;
      // The distance is measured around the circle: key -175 and start 175 are 10 degrees apart,
      // not 350.
      const double dd = std::min({std::fabs(d), std::fabs(d - 360.0), std::fabs(d + 360.0)});
      if (dd < best) {
        best = dd;
        at = e;
      }
    }
    if (at != 1) {
      // Rotating keeps the cyclic order and moves rows and keys alike. Keys -90, 0, 90 with start
      // 80 become 90, -90, 0. Slot 0 is left out.
      std::rotate(si.begin() + 1, si.begin() + at, si.begin() + count + 1);
      std::rotate(key.begin() + 1, key.begin() + at, key.begin() + count + 1);
    }
  }
  // 5.
  if (check) line_get_all_check(s, i, std::abs(mode), count);
  return count;
}

// Compares only neighbouring keys, which is enough in a sorted list. Equality means equality along
// the ordering key, not in all three coordinates. It reports and changes nothing, and the count is
// returned as it was given.
int line_get_all_check(Session& s, int i, int mode, int count) {
  const ModelStore& m = s.model;
  const auto& si = m.sort_index;
  const auto& key = m.sort_key;
  const int rows = model::node_rows_in_use(m);
  const int n = std::min<long long>(count, static_cast<long long>(std::min(si.size(), key.size())) - 1);
  const char* en_tail = mode == 11 ? " if 5th input is j node order at global cordinate" : mode == 0 ? "Global" : "";
  const char* ja_tail = mode == 11 ? " 入力⑤が j の時、並び順は、全体座標系で決定します " : mode == 0 ? " 全体系" : "";
  // A slot whose row is outside the table is shown as node 0 rather than read.
  auto number = [&](int p) {
    const int r = si[static_cast<std::size_t>(p)];
    return r >= 1 && r <= rows ? m.node_num[static_cast<std::size_t>(r)] : 0;
  };
  for (int p = 1; p < n; ++p) {
    // In this negated form a key that is not a number counts as no coincidence.
    if (!(std::fabs(key[static_cast<std::size_t>(p + 1)] - key[static_cast<std::size_t>(p)]) < s.sel.sel_tol)) continue;
    const std::string a = std::to_string(number(p)), b = std::to_string(number(p + 1));
    script::Write_Message(s, i, "ERROR Node" + a + " and Node" + b + " exists on same coordinate." + en_tail,
        "エラー、同一座標上に  節点 " + a + " 節点 " + b + " が存在します" + ja_tail);
  }
  return count;
}

// A positive axis looks for the smallest coordinate and a negative one for the largest: with x at
// 3, 1 and 2, axis 1 returns the node at 1 and axis -1 the node at 3. Ties keep the earlier row.
// An axis outside 1 to 3 or an empty selection gives 0.
int define_ntarget(Session& s, int, int mode, int axis) {
  const ModelStore& m = s.model;
  const int ax = std::abs(axis);
  if (ax < 1 || ax > 3) return 0;
  const AxisValue value(s, mode == 11);
  const int rows = model::node_rows_in_use(m);
  double best = axis > 0 ? 1e20 : -1e20;
  int found = 0;
  for (int r = 1; r <= rows; ++r) {
    if (!selected_node_lines(m, r)) continue;
    const double v = value(r, ax);
    if (axis > 0 ? v < best : v > best) {
      best = v;
      found = m.node_num[static_cast<std::size_t>(r)];
    }
  }
  return found;
}

// Takes the nodes' widths across a centre direction, seen in the current cylindrical system, and
// finds the angles that give the same widths at radius R. Row 1 is the source line and row N the
// arc; the rows between are interpolated. All items except the variable names are read before the
// first node is written, while a number or capacity refusal inside the copy loop leaves the nodes
// made so far.
void Set_Node_copy_r(Session& s, int i) {
  ModelStore& m = s.model;
  auto& tok = s.script.line_tok;
  auto& si = m.sort_index;
  const bool en = s.app.eng_mode;
  // A reference, so each later test sees an error raised by the call just before it.
  const bool& err = s.script.err_flag;

  // 1.
  if (err || s.status.error_box_shown) return;
  if (model::csys_kind(m) != 11) {
    script::Write_Message(s, i, "ERROR ERROR please set to  cylind coordinate.  ", "エラー　円筒系に設定されていません");
    return;
  }
  const int N = item_int(s, i, 1);
  if (err) return;
  const double R = item_real(s, i, 6);
  if (err) return;
  // R is a divisor in the angle calculation, so a value near zero is refused. Its sign is kept
  // there, which mirrors the angles for a negative R.
  if (std::fabs(R) < s.sel.sel_tol) {
    script::Write_Message(s, i, "ERROR ERROR R is not deined. ", "エラー　半径Ｒを設定願います");
    return;
  }
  const bool sel_form = item_lower(s, 3) == "sall";
  const std::string t2 = item_lower(s, 2);
  const bool autonum = t2.compare(0, 4, "auto") == 0;

  // 2. The node line in sort_index[1..count].
  int count = 0, dir = 1, first = 0, last = 0, step = 1;
  if (sel_form) {
    std::string code = item_lower(s, 4);
    if (!code.empty() && (code[0] == '+' || code[0] == '-')) {
      dir = code[0] == '-' ? -1 : 1;
      code.erase(0, 1);
    }
    // "node" becomes 4, outside the coordinate range, and line_get_all then orders by node number.
    const int axis = code == "x" ? 1 : code == "y" ? 2 : code == "z" ? 3 : code == "node" ? 4 : 0;
    if (!axis) {
      script::Write_Message(s, i, "ERROR ERROR selected Nodes numbers are not good for constructing elements",
          "エラー　選択点の、節点番号並びが不規則で、要素を作成できません　　入力④を設定するか、他の方法で作成願います");
      return;
    }
    count = line_get_all(s, i, 0, axis * dir, true);
    if (err) return;
  } else {
    first = item_int(s, i, 3);
    last = tok[4].empty() ? first : item_int(s, i, 4);
    step = item_int(s, i, 5);
    if (step == 0) step = 1;
    if (err) return;
    // The range 10 to 20 with step 3 gives 10 / 3 + 1 = 4 numbers: 10, 13, 16 and 19. Numbers
    // without a node are skipped below, so count can be smaller.
    const long long n = std::llabs(static_cast<long long>(last) - first) / std::llabs(static_cast<long long>(step)) + 1;
    const long long room = static_cast<long long>(si.size()) - 1;
    for (long long p = 1; p <= n; ++p) {
      const long long number = first + step * (p - 1);
      if ((step > 0 && number > m.caps.node_num_max) || (step < 0 && number < 1)) break;  // no node further on
      const int r = find_node_row(m, number);
      if (!r) continue;
      if (count >= room) {
        node_capacity_error(s, i);
        return;
      }
      si[static_cast<std::size_t>(++count)] = r;
    }
  }
  if (count < 1) return;  // no node to copy

  // 3. Numbering.
  const long long base = autonum ? model::Nodemax(m) : 0;
  // Automatic numbering gives each row of copies a block of count numbers. With base 100, three
  // nodes and N = 3 the rows are 101 to 103, 104 to 106 and 107 to 109.
  const int d = autonum ? count : item_int(s, i, 2);
  if (err) return;
  // Row 1 is written anew under automatic numbering. In the selection form with given numbers it
  // lands on the source nodes themselves and leaves them where they are.
  const int c_from = autonum || sel_form ? 1 : 2;
  std::vector<long long> src_num(static_cast<std::size_t>(count) + 1);
  for (int p = 1; p <= count; ++p)
    src_num[static_cast<std::size_t>(p)] = autonum ? base + p : m.node_num[static_cast<std::size_t>(si[static_cast<std::size_t>(p)])];

  // 4. Angles: the line does not break at +-180 when measured after a half turn.
  const model::CylFrame frame(m.csys);
  // Local coordinates are taken for the whole line before any node is written, so the angles do
  // not depend on the copies.
  std::vector<std::array<double, 3>> loc(static_cast<std::size_t>(count) + 1);
  bool half = false;
  for (int p = 1; p <= count; ++p) {
    const auto& q = m.node_xyz[static_cast<std::size_t>(si[static_cast<std::size_t>(p)])];
    frame.to_local(q[1], q[2], q[3], loc[static_cast<std::size_t>(p)].data());
    if (loc[static_cast<std::size_t>(p)][1] <= -135.0) half = true;
  }
  // With a node at or below -135 the angles are shifted into the range from -360 to 0: 170 becomes
  // -190 while -170 stays, and their mean is -180 instead of 0.
  auto measured = [&](int p) {
    const double t = loc[static_cast<std::size_t>(p)][1];
    return half ? wrap180(t + 180.0) - 180.0 : t;
  };
  double centre;
  const std::string after_auto = tok[2].size() > 4 ? tok[2].substr(4) : std::string();
  if (sel_form && !tok[5].empty()) {
    centre = item_real(s, i, 5);
  } else if (!sel_form && autonum && !after_auto.empty()) {
    centre = script::Buf_To_Float(s, i, after_auto);
  } else {
    double a = measured(1), b = measured(count);
    // Ends more than 240 apart are taken as lying across the break. For 170 and -100 the larger
    // becomes -190, which puts the centre at -145.
    if (std::fabs(a - b) > 240.0) (a > b ? a : b) -= 360.0;
    centre = (a + b) / 2.0;
  }
  if (err) return;
  const double th1 = loc[1][1], th2 = loc[static_cast<std::size_t>(count)][1];
  // The centre as a position in the line, 2.5 for four nodes. If the centre angle meets an end
  // node, it snaps to that node and the position becomes 1 or count.
  double c0 = (count + 1) / 2.0;
  const double tol = s.sel.sel_tol / 10.0;
  auto near = [&](double a, double b) {
    return std::fabs(a - b) <= tol || std::fabs(a - b - 360.0) <= tol || std::fabs(a - b + 360.0) <= tol;
  };
  if (near(centre, th1)) {
    centre = th1;
    c0 = 1;
  } else if (near(centre, th2)) {
    centre = th2;
    c0 = count;
  }

  // 5. Direction and the extra opening angle.
  int sdir = 1;
  // The shorter way round decides: from 170 to -170 the difference of 340 exceeds 180, so the line
  // runs towards growing angles and sdir is 1.
  if (th2 > th1) sdir = th2 - th1 > 180.0 ? -1 : 1;
  else if (th1 > th2) sdir = th1 - th2 > 180.0 ? 1 : -1;
  const std::string t8 = item_lower(s, 8);
  const double E = t8 == "j" ? item_real(s, i, 7) : 0.0;
  const int nw = t8 == "jw" ? item_int(s, i, 7) : 0;
  if (err) return;
  // The opening angle follows the sign of the ordering in the selection form; the two tests below
  // then override its sign by where the first node lies and which way the line runs.
  double Ep = E * (sel_form ? dir : 1);
  if (th2 > th1 && sdir == 1 && th1 > -90.0 && th1 < 0.0) Ep = -Ep;
  if (th1 > th2 && sdir == -1 && th1 > 0.0 && th1 < 90.0) Ep = E;

  double ratio = 1.0;
  // Grading needs at least one row between source and arc, hence N above 2. A ratio of 0 counts as
  // 1, which means equal steps.
  if (!tok[9].empty() && N > 2) {
    ratio = item_real(s, i, 9);
    if (ratio == 0.0) ratio = 1.0;
  }
  const int code = item_int(s, i, 12);
  if (err) return;
  const bool graded = ratio != 1.0;
  // Graded steps are worked out in columns 4 to 6 of node rows 1 to N - 1, so their room is tested
  // before anything is written.
  if (graded && !spacing_fits(m, 1, static_cast<long long>(N) - 1)) {
    node_capacity_error(s, i);
    return;
  }

  // 6-7. Targets and copies.
  const std::string_view full_en =
      sel_form ? "Error Error Total number of nodes Exceed Limitation " : "Error Error Total number of nodes exceed Limitation ";
  long long first_entry_last = 0, last_made = 0;
  double first_angle = 0.0;
  for (int p = 1; p <= count; ++p) {
    const int src_row = si[static_cast<std::size_t>(p)];
    // A copy, so the source position stays fixed while rows are written below.
    const auto sp = m.node_xyz[static_cast<std::size_t>(src_row)];
    const auto& l = loc[static_cast<std::size_t>(p)];
    double phi;
    // A division count replaces the width rule by equal angles: 36 with four nodes gives steps of
    // 10 degrees, at -15, -5, 5 and 15 from the centre.
    if (std::abs(nw) > 1) {
      phi = (p - c0) * 360.0 / nw * sdir;
    } else {
      // A width beyond the new radius cannot keep: the node goes to the arc's side.
      const double q = std::clamp(l[0] * model::sin_deg(l[1] - centre) / R, -1.0, 1.0);
      // At radius 10 and 30 degrees off the centre the width is 5; on R = 20 this gives
      // asin(0.25), about 14.5 degrees.
      phi = std::asin(q) / kPi * 180.0;
      // The extra angle is spread linearly about c0: for three nodes with c0 = 2 it adds Ep, 0 and
      // -Ep.
      if (count > 1) phi += Ep * 2.0 * (c0 - p) / (count - 1);
    }
    if (p == 1) first_angle = centre + phi;
    model::Define_xyz(m, std::fabs(R), centre + phi, l[2]);
    // The result arrives in the shared xyz_work and is copied out before the next node overwrites
    // it.
    const double T[4] = {0, m.xyz_work[1], m.xyz_work[2], m.xyz_work[3]};
    if (graded)
      for (int ax = 1; ax <= 3; ++ax) Fill_Node_Fill_KX(m, ax, N - 2, sp[static_cast<std::size_t>(ax)], T[ax], ratio);

    for (long long c = c_from; c <= N; ++c) {
      const long long number = autonum ? base + p + (c - 1) * count : src_num[static_cast<std::size_t>(p)] + (c - 1) * d;
      if (number >= m.caps.node_num_max) {
        const std::string mx = std::to_string(m.caps.node_num_max);
        script::Write_Message(s, i, "ERROR ERROR Exceed Limitation node number " + mx, "エラー　節点番号上限 " + mx + " 超過です。");
        return;
      }
      if (!node_number_ok(m, number)) {
        node_number_error(s, i);
        return;
      }
      // A number already in use means that node is moved to the new position; only a free number
      // gets a new row, which starts unselected.
      int row = find_node_row(m, number);
      if (!row) {
        row = append_node_row(m, static_cast<int>(number));
        if (!row) {
          node_capacity_error(s, i, full_en);
          return;
        }
        m.node_flag[static_cast<std::size_t>(row)][2] = false;
      }
      auto& out = m.node_xyz[static_cast<std::size_t>(row)];
      for (std::size_t ax = 1; ax <= 3; ++ax) {
        if (c == 1)
          out[ax] = sp[ax];
        else if (graded)
          out[ax] = m.node_xyz[static_cast<std::size_t>(c - 1)][ax + 3];
        else {
          // Row 1 was handled above, so N is at least 2 here and the divisor is not zero. The last
          // row has t = 1 and lies exactly on the target; the others lie on the straight line to
          // it.
          const double t = static_cast<double>(c - 1) / static_cast<double>(N - 1);
          out[ax] = (1.0 - t) * sp[ax] + t * T[ax];
        }
      }
      // From here the list points at the new first row instead of the source nodes.
      if (c == 1 && autonum && sel_form) si[static_cast<std::size_t>(p)] = row;
      last_made = number;
    }
    if (p == 1) first_entry_last = autonum ? base + static_cast<long long>(N - 1) * count + 1 : src_num[1] + static_cast<long long>(N - 1) * d;
  }

  // 8. Elements between the copies.
  if (code >= 1 && code <= 4) {
    // The selection form passes its first row as a list of node numbers in sort_tmp_index, since
    // these need not be evenly spaced; the range form passes first, last and step.
    if (sel_form) {
      for (int p = 1; p <= count && p < static_cast<int>(m.sort_tmp_index.size()); ++p)
        m.sort_tmp_index[static_cast<std::size_t>(p)] = static_cast<int>(src_num[static_cast<std::size_t>(p)]);
      elem_set_node_copy_s(s, i, N, d, code, count);
    } else if (N >= 2) {
      if (autonum)
        elem_set_node_copy(s, i, std::abs(N), d, static_cast<int>(base + 1), static_cast<int>(base + count), 1, code);
      else
        elem_set_node_copy(s, i, R <= 0 ? -N : N, d, first, last, step, code);
    }
    if (err) return;
  }

  // 9. Variables for the numbers made.
  std::string vars;
  const int var_items[3] = {0, 10, 11};
  for (int q = 1; q <= 2; ++q) {
    const std::string name = tok[static_cast<std::size_t>(var_items[q])];
    if (name.empty()) continue;
    const long long value = q == 1 ? first_entry_last : last_made;
    // Items 1 and 2 are overwritten to set the variable, so nothing after this may read N or the
    // number step from the line again.
    tok[1] = name;
    tok[2] = std::to_string(value);
    set_node_string(s, i, static_cast<int>(value), 5, name);
    script::Set_hensuu(s, -i);
    vars += (en ? "  Temporary-" : "  変数-") + std::to_string(q) + " " + name + "=" + std::to_string(value);
  }

  // 10. Report.
  std::string r;
  // TH1 and TH2 are the end angles as measured, while the centre and its position are shown after
  // any snapping to an end node.
  const std::string angles = num_node_lines(std::fabs(R)) + " TH1=" + num_node_lines(th1) + " TH2=" + num_node_lines(th2) + " TH3=" + num_node_lines(centre) + " naka=" + num_node_lines(c0);
  if (sel_form)
    r = platform::in_language(s.app.eng_mode, "選択点の幅そのまま、円弧コピー　　コピー先のＲ=") + angles;
  else
    r = platform::in_language(s.app.eng_mode, "節点") + std::to_string(first) + platform::in_language(s.app.eng_mode, "～") +
        std::to_string(last) + platform::in_language(s.app.eng_mode, "を、幅そのままで、円弧コピー　　コピー先のＲ=") + angles +
        " dami=" + std::to_string(sdir) + " kizami=" + std::to_string(nw) + " kakud=" + num_node_lines(first_angle);
  r += platform::in_language(s.app.eng_mode, " 追加開き角度=") + num_node_lines(Ep) + " " + vars;
  script::Write_Message(s, i, r);
}

}  // namespace kv::commands
