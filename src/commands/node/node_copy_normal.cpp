/*
 * Makes the node copies that do not follow the plain layer scheme, and holds helpers shared with
 * it. Set_Node_copy_n offsets a line of nodes along its normals in layers; Set_Node_Copy_m2 and
 * Set_Node_Copy_s2 make one renumbered copy of a range or of the selected nodes. The two single
 * copies run alike: read_single_items checks the items, keep_start saves the coordinates, then
 * source_variables and place_copy run per source in that order. The saved coordinates matter
 * because a copy may land on a node that is still to be copied.
 */
#include "commands/node/node_copy_normal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "commands/node/node_copy.h"
#include "commands/node/node_define.h"
#include "commands/node/node_lines.h"
#include "commands/node/node_order.h"
#include "commands/node/node_rows.h"
#include "commands/node/node_shift.h"
#include "commands/node/node_state.h"
#include "commands/selection/selection_state.h"
#include "model/coords.h"
#include "model/plane_geometry.h"
#include "model/numbers.h"
#include "model/queries.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "script/variables.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

std::string cnt_node_copy_normal(long long v) { return std::to_string(v); }
std::string value_text(double v) { return model::henkan_xxx_keta_e2(v, 10, 2); }

void say(Session& s, int i, const std::string& en, const std::string& ja) { script::Write_Message(s, i, en, ja); }

// Column 2 of the row's flags holds the selection.
bool selected(const ModelStore& m, int row) { return m.node_flag[static_cast<std::size_t>(row)][2]; }

// A row appended for a copy: a new node is not selected.
int new_copy_row(ModelStore& m, long long number) {
  // Zero means that no row was left; the callers test for it and stop.
  const int row = append_node_row(m, static_cast<int>(number));
  if (row) m.node_flag[static_cast<std::size_t>(row)][2] = false;
  return row;
}

void number_limit_error(Session& s, int i, const std::string& en) {
  say(s, i, en + cnt_node_copy_normal(s.model.caps.node_num_max), "エラー　節点番号上限 " + cnt_node_copy_normal(s.model.caps.node_num_max) + " を超えました");
}

void number_zero_error(Session& s, int i) {
  say(s, i, "Error error node number must be greater than zer0", "エラー　節点番号は正の整数でなくてはなりません。");
}

void total_nodes_error(Session& s, int i) {
  say(s, i, "Error Error Total number of nodes exceed limitation ",
      "エラー　節点数が" + cnt_node_copy_normal(s.model.caps.ne_capacity) + "を超えています。");
}

// ---------------------------------------------------------------------------
// The X, Y, Z items of the single copies.

enum class Family { Plain, M, K, I };

struct SingleItems {
  int code = 0;              // spell_check_i of items 6..8
  bool vars = false;         // source-coordinate variables in use
  bool letter[4] = {};       // the axis carries a letter and keeps its coordinate
  // Values for axes 1..3. With variables they are evaluated anew for each source, so before the
  // first source they are still zero.
  double v[4] = {};
  Family fam = Family::Plain;
  bool duplicate = false;    // copied in place, in the global system
  std::string description;
};

// Steps shared by both forms: the code, the letters, the values and the
// family checks. False after a stop (message written).
bool read_single_items(Session& s, int i, SingleItems& c, bool selection) {
  ModelStore& m = s.model;
  auto& tok = s.script.line_tok;
  c.code = spell_check_i(tok[6] + tok[7] + tok[8]);
  // A negative code means that the layer counter occurs in an item, and a single copy has no
  // layers to count.
  if (c.code < 0) {
    say(s, i, "ERROR ERROR X-Y-Z Additions are wrong",
        selection ? "エラー　Z増分Y増分Z増分　設定ミスがあります kais は利用できません"
                  : "エラー　Z増分Y増分Z増分　設定にミスがあります kais は利用できません");
    return false;
  }
  c.vars = c.code >= 1001;
  bool fm = false, fk = false, fi = false;
  for (int j = 1; j <= 3; ++j) {
    // Here "n" is no letter of its own; an item other than m, k or i is treated as a value.
    const std::string t = item_lower(s, 5 + j);
    if (t == "m" || t == "k" || t == "i") {
      c.letter[j] = true;
      (t == "m" ? fm : t == "k" ? fk : fi) = true;
    }
  }
  if (c.vars) {
    for (int k = 4; k <= 9; ++k) m.xyz_work[static_cast<std::size_t>(k)] = 0.0;
    s.script.func_use += 1.0;
    // Both kinds of source variables together are refused here, so source_variables can choose
    // between them by the code alone.
    if (c.code >= 3000) {
      say(s, i, "error error. Use of both xmot and xsel is not acceptable",
          selection ? "エラー　混在できません　どちらかに統一願います" : "エラー　混在はできません　どちらかに統一願います");
      return false;
    }
  } else {
    // Constant values are the same for all sources and are read once, before anything is copied.
    for (int j = 1; j <= 3; ++j) {
      if (c.letter[j]) continue;
      c.v[j] = item_real(s, i, 5 + j);
      if (s.script.err_flag) return false;
    }
  }
  // Two letter families.
  if (fm + fk + fi > 1) {
    if (selection) {
      const char* pair = fm && fk ? "k・m" : fm ? "i・m" : "i・k";
      say(s, i, "ERROR ERROR X-Y-Z Additions are wrong", std::string("エラー　Z増分Y増分Z増分 設定ミス ") + pair + " 混在利用されています");
    } else if (fm && fk) {
      say(s, i, "ERROR ERROR use of both k and m is not acceptable", "エラー　Z増分Y増分Z増分　設定にミスがあります k・m 混在利用されています");
    } else if (fm) {
      say(s, i, "ERROR ERROR use of both i and m is not acceptable", "エラー　Z増分Y増分Z増分　設定にミスがあります i・m 混在利用されています");
    } else {
      say(s, i, "ERROR ERROR use of both i and k is not acceptable", "エラー　Z増分Y増分Z増分　設定にミスがあります i・k 混在利用されています");
    }
    return false;
  }
  // At most one of the three flags is set by now, so the order of these tests does not matter.
  c.fam = fm ? Family::M : fk ? Family::K : fi ? Family::I : Family::Plain;
  // All three axes named by variables: the values are the coordinates.
  if (c.vars && c.fam == Family::Plain && c.code % 1000 == 111) c.fam = Family::M;

  // Useful without variables only, because with them the values have not been evaluated yet and
  // would look like zeros.
  const bool zero = c.v[1] == 0.0 && c.v[2] == 0.0 && c.v[3] == 0.0;
  if (!c.vars) {
    if (selection)
      c.duplicate = !fi && zero;
    else
      c.duplicate = (!fm && !fi && zero) || (fm && c.letter[1] && c.letter[2] && c.letter[3]) ||
                    (fk && c.letter[1] && c.letter[2] && c.letter[3]);
  }

  // Description (the Japanese words in both languages).
  std::string& d = c.description;
  if (c.duplicate) {
    d = s.app.eng_mode ? " set to original (X,Y,Z) " : "   X-Y-Z 座標は元の値  ";
    return true;
  }
  // With variables the value differs from source to source, so the report shows the text of the
  // item instead.
  auto shown = [&](int j) { return c.vars ? tok[static_cast<std::size_t>(5 + j)] : value_text(c.v[j]); };
  static constexpr const char* kAxis[4] = {"", "X", "Y", "Z"};
  if (c.fam == Family::Plain) {
    d = " 座標増分=(";
    for (int j = 1; j <= 3; ++j) {
      d += shown(j);
      if (j < 3 || !selection) d += ",";
    }
    d += ")";
    return true;
  }
  for (int j = 1; j <= 3; ++j) {
    const std::string a = kAxis[j];
    if (c.letter[j]) {
      d += a + "座標は元の値 ";
      continue;
    }
    switch (c.fam) {
      case Family::M: d += a + "座標は" + shown(j) + "  "; break;
      case Family::K: d += "最終" + a + "座標増分 " + shown(j) + "  "; break;
      default: d += (selection ? "最終" + a + "対称値 " : a + "対称座標値 ") + shown(j) + "  "; break;
    }
  }
  return true;
}

// Source variables: set from the source row, then the items of the axes
// that carry no letter are evaluated again.
bool source_variables(Session& s, int i, SingleItems& c, int src_row) {
  if (!c.vars) return true;
  // Codes below 2000 use the first kind of variables, the rest the second. The variables must be
  // set before the items are evaluated, or the values of the previous source would be used.
  if (c.code < 2000)
    script::Set_hensuu_zah1(s, i, src_row);
  else
    script::Set_hensuu_zah2(s, i, src_row);
  for (int j = 1; j <= 3; ++j) {
    if (c.letter[j]) continue;
    c.v[j] = item_real(s, i, 5 + j);
  }
  // False tells the caller to stop at this source; the evaluation has then raised the error flag.
  return !s.script.err_flag;
}

// The copy of a source whose coordinates before the command are
// node_xyz[src][4..6] (the start coordinates), written into row `row`.
void place_copy(ModelStore& m, const SingleItems& c, int kind, int src, int row) {
  // Reads columns 4..6 instead of the current 1..3, so an earlier copy cannot disturb a later one.
  // Copying nodes 1 and 2 to numbers 2 and 3 first overwrites node 2, yet node 3 still gets the
  // place node 2 had at the start. src and row may even be the same row.
  const auto& q = m.node_xyz[static_cast<std::size_t>(src)];
  auto& p = m.node_xyz[static_cast<std::size_t>(row)];
  const double x = q[4], y = q[5], z = q[6];
  // A copy in place skips the conversions, so the coordinates are taken over without rounding.
  if (c.duplicate) {
    p[1] = x, p[2] = y, p[3] = z;
    return;
  }
  double S[4] = {0, x, y, z};
  if (kind == 11) {
    // The result arrives in the shared work array and is copied out, because Define_xyz below
    // writes to the same slots.
    model::Define_r_the(m, x, y, z);
    for (std::size_t j = 1; j <= 3; ++j) S[j] = m.xyz_work[j];
  }
  double out[4] = {};
  for (int j = 1; j <= 3; ++j) {
    if (c.letter[j]) {
      out[j] = S[j];
      continue;
    }
    switch (c.fam) {
      case Family::M: out[j] = c.v[j]; break;
      case Family::I: out[j] = 2.0 * c.v[j] - S[j]; break;
      default: out[j] = S[j] + c.v[j]; break;
    }
  }
  if (kind == 11) {
    model::Define_xyz(m, out[1], out[2], out[3]);
    for (std::size_t j = 1; j <= 3; ++j) out[j] = m.xyz_work[j];
  }
  p[1] = out[1], p[2] = out[2], p[3] = out[3];
}

// Only global and cylindrical systems place the single copies; the plain
// duplicate is global in any system.
bool system_ok(Session& s, int i, const SingleItems& c, int kind) {
  if (c.duplicate || kind == 0 || kind == 11) return true;
  say(s, i, "ERROR use on golobal coordinate", "エラー　直交全体座標系　または　円筒系　のみ利用可能です");
  return false;
}


// The start coordinates: node_xyz[row][4..6] := [1..3] (all rows, or the selected).
void keep_start(ModelStore& m, bool only_selected) {
  // Must run before the first place_copy of a command, which reads these columns. Whatever they
  // held before, such as graded spacing, is lost.
  const int rows = model::node_rows_in_use(m);
  for (int r = 1; r <= rows; ++r) {
    if (only_selected && !selected(m, r)) continue;
    auto& p = m.node_xyz[static_cast<std::size_t>(r)];
    p[4] = p[1], p[5] = p[2], p[6] = p[3];
  }
}

// Items 10 and 11: the first and the last new number.
void result_variables_node_copy_normal(Session& s, int i, long long first, long long last, std::string& report) {
  auto& tok = s.script.line_tok;
  // Both names are copied first, since set_copy_variable rewrites tokens of the line for the first
  // name before the second is used.
  const std::string names[2] = {tok[10], tok[11]};
  const long long values[2] = {first, last};
  for (int k = 0; k < 2; ++k) {
    if (names[k].empty()) continue;
    set_copy_variable(s, i, names[k], values[k]);
    report += (s.app.eng_mode ? "  Temporary " : "  変数 ") + names[k] + "=" + cnt_node_copy_normal(values[k]);
  }
}

// The order codes of the selection form.
struct OrderCode {
  bool known = false;
  int axis = 0;          // 1..3 coordinate, 4 node number
  int dir = 1;
  bool chain = false;    // nearest-neighbour chain from the extreme node
  bool global = false;
  bool ring = false;     // y360: the first node once more at the end
  bool no_check = false; // xx, yy, zz
  bool ring_chain = false;  // yn360: no order of its own
};

// Takes a lower-case word with an optional sign: "-xn" gives axis 1, direction -1 and a chain. An
// empty or unknown word returns with known false, and the caller then tries the items as node
// numbers.
OrderCode order_code(std::string code) {
  OrderCode o;
  if (code.empty()) return o;
  if (code[0] == '+' || code[0] == '-') {
    o.dir = code[0] == '-' ? -1 : 1;
    // The sign is cut off first, so the comparisons below see the bare word.
    code.erase(0, 1);
  }
  auto axis_of = [](char c) { return c == 'x' ? 1 : c == 'y' ? 2 : c == 'z' ? 3 : 0; };
  // Assumed until the last branch withdraws it, so a new form needs its own branch ahead of that
  // one.
  o.known = true;
  if (code == "node") {
    o.axis = 4;
  } else if (code.size() == 1 && axis_of(code[0])) {
    o.axis = axis_of(code[0]);
  } else if (code.size() == 2 && axis_of(code[0]) && code[1] == code[0]) {
    o.axis = axis_of(code[0]);
    o.no_check = true;
  } else if (code.size() == 2 && axis_of(code[0]) && (code[1] == 'j' || code[1] == 'n')) {
    o.axis = axis_of(code[0]);
    (code[1] == 'j' ? o.global : o.chain) = true;
  } else if (code.size() == 3 && axis_of(code[0]) && (code.substr(1) == "nj" || code.substr(1) == "jn")) {
    o.axis = axis_of(code[0]);
    // Both spellings, as in "xnj" and "xjn", ask for a chain in global coordinates.
    o.chain = o.global = true;
  } else if (code == "y360" || code == "360y") {
    o.axis = 2;
    o.ring = true;
  } else if (code == "yn360" || code == "360yn") {
    // Recognised so that Set_Node_Copy_s2 can stop with its own message instead of trying the word
    // as a node number.
    o.ring_chain = true;
  } else {
    o.known = false;
  }
  return o;
}

void no_order_error(Session& s, int i) {
  script::Write_Message(
      s, i,
      platform::in_language(
          s.app.eng_mode, "エラー　コピーする座標順　±x,y,z　節点番号順　±node　のいずれか、又は　最初のコピー元節点番号を入力して下さい"));
}

// Tells which texts in items 4 and 5 are evaluated as node numbers. Empty, "1", "j" and words
// beginning with "zent" are not, so the number stays 0, which means not given.
bool node_word(const std::string& t) { return !t.empty() && t != "1" && t != "j" && t.compare(0, 4, "zent") != 0; }

}  // namespace

// ---------------------------------------------------------------------------
// Shared pieces

void copy_node_data(ModelStore& m, int from, int to) {
  const auto n = static_cast<int>(m.node_vec.size());
  // Row 0 stands for no node, and a row outside the table is ignored, so callers need no check of
  // their own.
  if (from < 1 || to < 1 || from >= n || to >= n) return;
  m.node_vec[static_cast<std::size_t>(to)] = m.node_vec[static_cast<std::size_t>(from)];
}

// Builds an assignment in the current line by replacing items 1 and 2 with the name and the
// number, then lets Set_hensuu carry it out. A caller must have read those two items before, as
// they are lost afterwards.
void set_copy_variable(Session& s, int i, const std::string& name, long long number) {
  auto& tok = s.script.line_tok;
  tok[1] = name;
  tok[2] = cnt_node_copy_normal(number);
  set_node_string(s, i, static_cast<int>(number), 5, name);
  script::Set_hensuu(s, -std::abs(i));
}

// Gives up the rows after old_count by clearing their index entries and lowering the count; the
// row contents stay and are simply no longer counted. A negative old_count is treated as 0.
void drop_new_rows(ModelStore& m, int old_count) {
  const int rows = model::node_rows_in_use(m);
  for (int r = std::max(old_count, 0) + 1; r <= rows; ++r) {
    const int n = m.node_num[static_cast<std::size_t>(r)];
    // The entry is cleared only while it still points to this row, so a number that belongs to
    // another row stays findable.
    if (n >= 1 && static_cast<std::size_t>(n) < m.node_index.size() && m.node_index[static_cast<std::size_t>(n)] == r)
      model::set_node_index(m, n, 0);
  }
  // The minimum keeps this from ever raising the count.
  m.node_count = std::min(m.node_count, std::max(old_count, 0));
}

// ---------------------------------------------------------------------------
// Normal-direction copy

void Set_Node_copy_n(Session& s, int i, int C, int D, int A, int B, int step, int E, double h) {
  ModelStore& m = s.model;
  const bool en = s.app.eng_mode;

  // 1. The sources, every one existing.
  std::vector<int>& src = s.nodes.work_rows;
  // The list is working storage kept in the session, so rows left from an earlier command must go
  // first.
  src.clear();
  // Other ranges leave the list empty; the loops below then do nothing.
  if (step >= -1 && A <= B) {
    const long long st = std::max(std::llabs(static_cast<long long>(step)), 1LL);
    // Counted in long long, so adding the step near the largest int cannot overflow.
    for (long long n = A; n <= B; n += st) {
      const int r = find_node_row(m, n);
      if (!r) {
        say(s, i, "ERROR Node " + cnt_node_copy_normal(n) + " Does not exist.", "エラー　コピー元節点 " + cnt_node_copy_normal(n) + " が、存在しない");
        return;
      }
      src.push_back(r);
    }
  }
  const std::size_t n = src.size();

  // 2-3. One plane perpendicular to a global axis, one local axial coordinate.
  std::vector<std::array<double, 3>> P(n);
  // The limits start the wrong way round, so the first node replaces them all.
  double zlo = 1e300, zhi = -1e300, lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
  for (std::size_t k = 0; k < n; ++k) {
    const auto& p = m.node_xyz[static_cast<std::size_t>(src[k])];
    model::Define_r_the(m, p[1], p[2], p[3]);
    zlo = std::min(zlo, m.xyz_work[3]);
    zhi = std::max(zhi, m.xyz_work[3]);
    for (int j = 0; j < 3; ++j) {
      // The source places are copied, because a layer may be written onto one of the sources while
      // later layers still need the old place.
      P[k][static_cast<std::size_t>(j)] = p[static_cast<std::size_t>(j + 1)];
      lo[j] = std::min(lo[j], p[static_cast<std::size_t>(j + 1)]);
      hi[j] = std::max(hi[j], p[static_cast<std::size_t>(j + 1)]);
    }
  }
  // All sources must lie at one height along the axis of the local system, within the selection
  // tolerance.
  if (n > 0 && zhi - zlo > s.sel.sel_tol) {
    say(s, i, "ERROR local cylindrical coordinate is not correct.", "エラー　円筒系設定に問題があります　コピー元節点群の（Z座標不一致）");
    return;
  }
  // Exactly one axis must have the same value for all sources. A line parallel to an axis has two
  // and a single node has three, so neither defines a plane; a slanted plane has none. The
  // comparison is exact, without tolerance.
  int constant = -1, constants = 0;
  for (int j = 0; j < 3; ++j)
    if (lo[j] == hi[j]) constant = j, ++constants;
  if (n > 0 && constants != 1) {
    say(s, i, "ERROR coordinate eatch nodes are not correct.", "エラー　コピー元節点座標に問題ありです）");
    return;
  }

  // 4. Unit normals of the segments, the side towards the centre, and per
  // node the mean of the normals of its segments.
  const int pa = constant == 0 ? 1 : 0, pb = constant == 2 ? 1 : 2;
  // The shift of each node at the last layer, in the two axes of the plane; other layers take a
  // fraction of it.
  std::vector<std::array<double, 2>> off(n, std::array<double, 2>{0.0, 0.0});
  if (n >= 2) {
    double sign = 0.0;
    for (std::size_t k = 1; k < n; ++k) {
      const double dp = P[k][static_cast<std::size_t>(pa)] - P[k - 1][static_cast<std::size_t>(pa)];
      const double dq = P[k][static_cast<std::size_t>(pb)] - P[k - 1][static_cast<std::size_t>(pb)];
      const double L = std::hypot(dp, dq);
      // Two neighbours at the same place have no direction, and the division by L would fail.
      if (L == 0.0) {
        const std::string a = cnt_node_copy_normal(m.node_num[static_cast<std::size_t>(src[k - 1])]);
        const std::string b = cnt_node_copy_normal(m.node_num[static_cast<std::size_t>(src[k])]);
        say(s, i, "ERROR ERROR 2 Nodes Exist on same place" + a + " Node" + b,
            platform::worded(s.app.eng_mode, "エラー　コピー元節点で、座標重複節点があります　節点:%1 節点:%2", {a, b}));
        return;
      }
      // The segment turned by a right angle and scaled to length 1: (3, 4) has L = 5 and the
      // normal (-0.8, 0.6).
      const double nx = -dq / L, ny = dp / L;
      // The side is chosen once, at the first segment, and kept for the rest; choosing anew per
      // segment could send neighbours to opposite sides.
      if (sign == 0.0) {
        const double op = m.csys[static_cast<std::size_t>(pa + 1)], oq = m.csys[static_cast<std::size_t>(pb + 1)];
        const double bp = P[k - 1][static_cast<std::size_t>(pa)] - op, bq = P[k - 1][static_cast<std::size_t>(pb)] - oq;
        // Tries both sides and takes the one that ends nearer to the centre. With the centre at 0,
        // the first node at (10, 0), normal (1, 0) and h = 2, the distances are 12 and 8, so sign
        // is -1. Because h is part of the trial, h and -h lead to the same side unless both
        // distances are equal.
        const double plus = std::hypot(bp + nx * h, bq + ny * h), minus = std::hypot(bp - nx * h, bq - ny * h);
        sign = plus < minus ? 1.0 : -1.0;
      }
      // An end node belongs to one segment and takes its normal in full; an inner node takes half
      // from each neighbour. At a right-angled corner the mean is shorter than h, about 0.71 h.
      const double w0 = k == 1 ? 1.0 : 0.5, w1 = k == n - 1 ? 1.0 : 0.5;
      off[k - 1][0] += w0 * sign * h * nx, off[k - 1][1] += w0 * sign * h * ny;
      off[k][0] += w1 * sign * h * nx, off[k][1] += w1 * sign * h * ny;
    }
  }

  // Every new number checked before anything is written.
  if (C >= 2 && n > 0) {
    long long nmin = 1LL << 62, nmax = -(1LL << 62);
    for (int r : src) {
      const long long num = m.node_num[static_cast<std::size_t>(r)];
      // Numbers change evenly with the layer, so the first and last layer hold the extremes: node
      // 5 with D = 100 and C = 4 gives 105 and 305.
      for (long long k : {1LL, static_cast<long long>(C) - 1}) {
        nmin = std::min(nmin, num + k * D);
        nmax = std::max(nmax, num + k * D);
      }
    }
    if (nmax >= m.caps.node_num_max) {
      number_limit_error(s, i, "Error Node Number Exceed limitation ");
      return;
    }
    if (nmin <= 0) {
      number_zero_error(s, i);
      return;
    }
  }
  std::vector<long long> nums(n);
  // Numbers are taken once from the sources; k * D is then added to these and not to the numbers
  // of the layer before.
  for (std::size_t k = 0; k < n; ++k) nums[k] = m.node_num[static_cast<std::size_t>(src[k])];
  const int old_count = m.node_count;
  for (long long k = 1; k <= static_cast<long long>(C) - 1; ++k) {
    // The last layer gets t = 1 and the full shift. The loop runs only when C is at least 2, so
    // the divisor is not zero.
    const double t = static_cast<double>(k) / static_cast<double>(C - 1);
    for (std::size_t q = 0; q < n; ++q) {
      const long long number = nums[q] + k * D;
      // An existing node with this number is moved; otherwise a row is appended, and if none is
      // left the rows made so far are taken back.
      int row = find_node_row(m, number);
      if (!row && !(row = new_copy_row(m, number))) {
        drop_new_rows(m, old_count);
        say(s, i, "Error Number of the Nodes Exceed limitation " + cnt_node_copy_normal(m.caps.ne_capacity),
            "エラー　節点数が上限 " + cnt_node_copy_normal(m.caps.ne_capacity) + " を超えました");
        return;
      }
      auto& p = m.node_xyz[static_cast<std::size_t>(row)];
      // Starts from the saved place P, not from the stored node, so the layers do not build on
      // each other.
      p[static_cast<std::size_t>(pa + 1)] = P[q][static_cast<std::size_t>(pa)] + off[q][0] * t;
      p[static_cast<std::size_t>(pb + 1)] = P[q][static_cast<std::size_t>(pb)] + off[q][1] * t;
      p[static_cast<std::size_t>(constant + 1)] = lo[constant];
    }
  }

  // 5.
  if (E >= 1 && E <= 4 && C > 1) elem_set_node_copy(s, i, C, D, A, B, step, E);
  // 6.
  if (en)
    script::Write_Message(s, i, "Node copy  =" + cnt_node_copy_normal(C) + "  Node Number " + cnt_node_copy_normal(A) + " to " + cnt_node_copy_normal(B) + " Step=" + cnt_node_copy_normal(step) +
                                    "　Add=" + cnt_node_copy_normal(D) + "　 Add at Normal Sence" + model::number_text(h));
  else
    script::Write_Message(s, i, "節点コピー（コピー数=" + cnt_node_copy_normal(C) + " 節点増分=" + cnt_node_copy_normal(D) + " 節点番号" + cnt_node_copy_normal(A) + "～" + cnt_node_copy_normal(B) +
                                    "　選択区切=" + cnt_node_copy_normal(step) + ")");
}

// Reads the script line and passes the numbers to the form above, which does the checks on places
// and numbers.
void Set_Node_copy_n(Session& s, int i) {
  const bool& err = s.script.err_flag;
  const auto& tok = s.script.line_tok;
  int C = item_int(s, i, 1);
  const int A = item_int(s, i, 3);
  const int B = tok[4].empty() ? A : item_int(s, i, 4);
  int st = item_int(s, i, 5);
  // Also keeps the division in the next step from dividing by zero.
  if (st == 0) st = 1;
  if (err) return;
  const long long R = std::llabs(static_cast<long long>(B) - A) / std::llabs(static_cast<long long>(st)) + 1;
  const bool autonum = item_lower(s, 2).compare(0, 4, "auto") == 0;
  // Here automatic means an increment equal to the number of positions: sources 1..5 give 6..10 in
  // the first layer. It does not look for the largest number in use. The count is cut to the range
  // of int before the cast.
  const int D = autonum ? static_cast<int>(std::min<long long>(R, 2147483647LL)) : item_int(s, i, 2);
  if (D == 0 && C == 1) C = 2;
  const int E = tok[12].empty() ? 0 : item_int(s, i, 12);
  const double h = item_real(s, i, 6);
  if (err) return;
  Set_Node_copy_n(s, i, C, D, A, B, st, E, h);
}

// ---------------------------------------------------------------------------
// Renumbered single copy of a range

void Set_Node_Copy_m2(Session& s, int i) {
  ModelStore& m = s.model;
  auto& tok = s.script.line_tok;
  const bool en = s.app.eng_mode;
  const bool& err = s.script.err_flag;
  const int kind = model::csys_kind(m);

  // 1.
  const bool follow = node_data_follow(s);
  // Without item 2 the copies start after the largest number, which has to be read before the
  // first row is appended.
  const long long F = tok[2].empty() ? static_cast<long long>(model::Nodemax(m)) + 1 : item_int(s, i, 2);
  if (err) return;
  const long long A = item_int(s, i, 3);
  if (err) return;
  const long long B = tok[4].empty() ? A : item_int(s, i, 4);
  if (err) return;
  long long st = item_int(s, i, 5);
  if (err) return;
  // A zero step becomes 1 before it is used as a divisor below.
  if (st == 0) st = 1;
  // 2-5.
  SingleItems c;
  if (!read_single_items(s, i, c, false)) return;
  // 6.
  const long long P = tok[9].empty() ? 1 : item_int(s, i, 9);
  if (err) return;
  if (std::llabs(B - A) % std::llabs(st) != 0) {
    say(s, i, "Error Error 5th input is wrong.  cannot be step", "エラー　５番目の値に問題があります。割り切れません");
    return;
  }
  const long long R = std::llabs(B - A) / std::llabs(st) + 1;
  // 7.
  model::rebuild_node_index(m);
  // All rows are saved, as any of them may be a source that an earlier copy overwrites.
  keep_start(m, false);
  // 8.
  if (st >= 1 && A > B) {
    say(s, i, "Error Error value of the 3rd input must be smaller than 4th input. because step(5th input) is plus",
        "エラー　ステップ値が正(" + cnt_node_copy_normal(st) + ") のため、入力３番目＜＝入力４番目　でないといけません。");
    return;
  }
  if (st <= -1 && A < B) {
    say(s, i, "Error Error value of the 4th input must be smaller than 3rd input. because step(5th input) is minus",
        "エラー　ステップ値が負(" + cnt_node_copy_normal(st) + ") のため、入力４番目＜＝入力３番目　でないといけません。");
    return;
  }
  if (!system_ok(s, i, c, kind)) return;
  // 9.
  if (kind == 11 && !c.duplicate) c.description += "(Cylinder)";

  // 10-12. Sources that existed before the command, in range order.
  const int old_count = m.node_count;
  long long next = F, last = F;
  int prev_row = 0;
  bool first = true;
  const long long lo = 1, hi = static_cast<long long>(m.caps.node_num_max) - 1;
  for (long long j = 1; j <= R; ++j) {
    const long long number = A + (j - 1) * st;
    // Past the numbers a node can have, nothing more exists.
    if ((st > 0 && number > hi) || (st < 0 && number < lo)) break;
    const int src = find_node_row(m, number);
    // With nodes 1..3, range 1..6 and first new number 4, the copies themselves turn up as numbers
    // 4..6; skipping rows after old_count keeps them from being copied again.
    if (!src || src > old_count) continue;
    // The number moves on only for a source that exists, so gaps in the range leave none in the
    // result: sources 1, 2, 4 become F, F + P, F + 2P.
    if (!first) next += P;
    first = false;
    if (next >= m.caps.node_num_max) {
      number_limit_error(s, i, "Error Error Exceed Limitation ");
      return;
    }
    if (next <= 0) {
      number_zero_error(s, i);
      return;
    }
    // A node that already has the number is moved, and its saved place still serves if it is a
    // source later in the range.
    int row = find_node_row(m, next);
    if (!row && !(row = new_copy_row(m, next))) {
      total_nodes_error(s, i);
      return;
    }
    if (follow) copy_node_data(m, src, row);
    // Must come before place_copy, which uses the values it fills in.
    if (!source_variables(s, i, c, src)) return;
    place_copy(m, c, c.duplicate ? 0 : kind, src, row);
    last = next;
    // Compares a copy with the one just before it and no other, so equal places further apart in
    // the range are not noticed here.
    if (prev_row && model::kyori_k(m, row, prev_row) < s.sel.sel_tol) {
      const std::string a = cnt_node_copy_normal(next), b = cnt_node_copy_normal(m.node_num[static_cast<std::size_t>(prev_row)]);
      say(s, i, "ERROR ERROR 2 Nodes Exist on same place" + a + " Node" + b,
          platform::worded(
              s.app.eng_mode,
              "エラー　コピー元節点で、座標重複節点があります　節点:%1 節点:%2　節点マージ等で重複を省くか、入力8番目に10を入力願います%3",
              {a, b, model::number_text(model::kyori_k(m, row, prev_row))}));
      return;
    }
    prev_row = row;
  }
  // 13.
  result_variables_node_copy_normal(s, i, F, last, c.description);
  // 15.
  const std::string main_text =
      en ? "Node copy     Node Number " + cnt_node_copy_normal(A) + " to " + cnt_node_copy_normal(B) + " Step=" + cnt_node_copy_normal(st) + "　　StartNumber = " + cnt_node_copy_normal(F) + "　Add=" + cnt_node_copy_normal(P)
         : "節点コピー    節点番号" + cnt_node_copy_normal(A) + "～" + cnt_node_copy_normal(B) + "　節点区切" + cnt_node_copy_normal(st) + "　最初の節点番号=" + cnt_node_copy_normal(F) + " 節点番号増分=" + cnt_node_copy_normal(P);
  script::Write_Message(s, i, main_text + " " + c.description);
}

// ---------------------------------------------------------------------------
// Renumbered single copy of the selected nodes

void Set_Node_Copy_s2(Session& s, int i, int) {
  ModelStore& m = s.model;
  auto& tok = s.script.line_tok;
  // The ordering leaves node rows here, counted from 1; the copy loop below takes its sources from
  // this list.
  auto& si = m.sort_index;
  const bool en = s.app.eng_mode;
  const bool& err = s.script.err_flag;

  // 1.
  const int kind = model::csys_kind(m);
  const bool follow = node_data_follow(s);
  model::rebuild_node_index(m);
  if (model::Nsel_s(m) == 0) {
    say(s, i, "Error 　Selected node does not exist", "エラー　(sall) コピー元、節点が存在しません");
    return;
  }
  // 2.
  const std::string t2 = item_lower(s, 2);
  // As in the range form the default starts after the largest number; the word "auto" means the
  // same as an empty item.
  const long long F = (t2.empty() || t2.compare(0, 4, "auto") == 0) ? static_cast<long long>(model::Nodemax(m)) + 1 : item_int(s, i, 2);
  if (err) return;
  const long long P = tok[9].empty() ? 1 : item_int(s, i, 9);
  if (err) return;

  // 3. Order code, or the start and second node of a chain.
  const std::string t4 = item_lower(s, 4), t5 = item_lower(s, 5);
  // With item 4 empty the order code is looked for in item 5.
  const bool code_in_5 = t4.empty();
  const OrderCode o = order_code(code_in_5 ? t5 : t4);
  // The ring orders by the second coordinate, which is an angle only in the cylindrical system.
  if ((o.ring || o.ring_chain) && kind != 11) {
    say(s, i, "ERROR ERROR use only on Circular coordinate", "エラー　円筒系のみ利用可能です");
    return;
  }
  if (o.ring_chain) {  // an angle chain that was never given an order of its own
    no_order_error(s, i);
    return;
  }
  long long start = 0, second = 0;
  // With no known code, items 4 and 5 are tried as the first and second node of a chain. The first
  // is required; a second of 0 means not given.
  if (!o.known) {
    if (node_word(t4)) start = item_int(s, i, 4);
    if (err) return;
    if (node_word(t5)) second = item_int(s, i, 5);
    if (err) return;
    if (start < 1) {
      no_order_error(s, i);
      return;
    }
    if (second == start) {
      script::Write_Message(s, i,
                            platform::in_language(s.app.eng_mode, "エラー 　入力④と⑤　最初のコピー元節点番号　2番目の節点番号が重複です"));
      return;
    }
  }
  // 4.
  const bool global = t5.compare(0, 4, "zent") == 0 || o.global || t5 == "j";
  static constexpr const char* kAxis[5] = {"", "X", "Y", "Z", "Node"};
  std::string label;
  if (o.known) {
    label = (global || kind != 11 ? " Global " : " Circle ") + std::string(kAxis[o.axis]);
    label += o.dir > 0 ? (en ? "Order" : "座標が小さい順") : (en ? "Reverse_Order" : "座標が大きい順");
  }
  // The system in which the nodes are ordered; it does not change the system in which the copies
  // are placed.
  const int mode = global ? 1 : kind;
  // 5.
  if (o.chain) {
    // The sign carries the direction: "-xn" passes -1, "+yn" passes 2. With a start node found,
    // the ordering below goes by distance from it; otherwise it goes by axis.
    start = define_ntarget(s, i, mode, o.dir * o.axis);
    label += " (" + platform::worded(en, o.dir > 0 ? "最小 %1 座標の節点が開始点)" : "最大 %1 座標の節点が開始点)", {kAxis[o.axis]});
  }
  // 6.
  SingleItems c;
  if (!read_single_items(s, i, c, true)) return;
  if (!system_ok(s, i, c, kind)) return;
  if (kind == 11 && !c.duplicate) c.description += "(Cylinder)";

  // 7. The order of the copies.
  int count = 0;
  if (start < 1) {
    // A code read from item 5 is no angle for the ordering to start at.
    std::string keep5;
    // Swapped out for the one call and back right after it, so the line is whole again for later
    // use.
    if (code_in_5) std::swap(keep5, tok[5]);
    count = line_get_all(s, i, mode, o.dir * o.axis, !o.no_check);
    if (code_in_5) std::swap(keep5, tok[5]);
    label += "**";
  } else {
    label += platform::worded(en, " コピー元の開始節点=%1", {cnt_node_copy_normal(start)});
    if (second >= 1) label += platform::worded(en, " コピー元２番目の節点=%1", {cnt_node_copy_normal(second)});
    count = narabi_node_kyori(s, i, static_cast<int>(start), static_cast<int>(second), 0, 2);
  }
  if (err) return;
  // Leaves one element free after the last entry, which the ring needs for the repeated first
  // node.
  count = std::clamp(count, 0, static_cast<int>(si.size()) - 2);
  if (o.ring && count >= 1) {
    // Rows a, b, c become a, b, c, a: four copies, the last in the same place as the first but
    // with a number of its own.
    si[static_cast<std::size_t>(count + 1)] = si[1];
    ++count;
  }
  // The sources are the selected nodes, so saving their rows is enough. It has to happen before
  // the first copy is written.
  keep_start(m, true);

  // 8-9.
  const int old_count = m.node_count;
  // Starts one step early because the loop adds P before use, which makes the first number F.
  long long next = F - P, last = F;
  int prev_row = 0, overlaps = 0;
  std::string overlap_list;
  for (int p = 1; p <= count; ++p) {
    const int src = si[static_cast<std::size_t>(p)];
    // Entries that are no row from before the command are passed over without using up a number.
    if (src < 1 || src > old_count) continue;
    next += P;
    if (next >= m.caps.node_num_max) {
      number_limit_error(s, i, "Error Error Exceed Limitation ");
      return;
    }
    if (next <= 0) {
      number_zero_error(s, i);
      return;
    }
    int row = find_node_row(m, next);
    if (row) {
      // The number belongs to a selected node, which is moved now; its own copy is unaffected
      // because place_copy reads the saved place. Such cases are counted for the report.
      if (selected(m, row)) {
        ++overlaps;
        overlap_list += " " + cnt_node_copy_normal(next);
      }
    } else if (!(row = new_copy_row(m, next))) {
      total_nodes_error(s, i);
      return;
    }
    if (follow) copy_node_data(m, src, row);
    // Evaluates the items for this source; place_copy below relies on the result.
    if (!source_variables(s, i, c, src)) return;
    place_copy(m, c, c.duplicate ? 0 : kind, src, row);
    last = next;
    // The codes xx, yy and zz switch this test off, for selections where neighbours in the order
    // may share a place. Otherwise it covers neighbours only, so the closing node of a ring passes
    // although it lies on the first.
    if (!o.no_check && prev_row && model::kyori_k(m, row, prev_row) < s.sel.sel_tol) {
      const std::string a = cnt_node_copy_normal(m.node_num[static_cast<std::size_t>(prev_row)]), b = cnt_node_copy_normal(next);
      say(s, i, "ERROR ERROR 2 Nodes Exist on same place" + a + " Node" + b,
          platform::worded(s.app.eng_mode,
                           "エラー　コピー元節点で、座標重複節点があります　節点=%1 節点=%2　節点マージ等で重複を省くか、入力5番目を "
                           "xx,yy,zz とします %3 nn=%4",
                           {a, b, cnt_node_copy_normal(start), cnt_node_copy_normal(p)}));
      return;
    }
    prev_row = row;
  }
  // 10.
  result_variables_node_copy_normal(s, i, F, last, c.description);
  // 11.
  if (overlaps >= 1)
    c.description = (en ? "  selected " + cnt_node_copy_normal(overlaps) + " nodes has arranged."
                        : "  選択点と生成点が重複。 選択" + cnt_node_copy_normal(overlaps) + "点の番号と座標変更 以下生成点は選択点に元々存在" + overlap_list) +
                    c.description;
  std::string main_text = en ? "copy Selected nodes  Node Number from " + cnt_node_copy_normal(F) + " to " + cnt_node_copy_normal(last) + " Node Add=" + cnt_node_copy_normal(P)
                             : "節点コピー(選択節点より)  作成節点番号" + cnt_node_copy_normal(F) + "～" + cnt_node_copy_normal(last) + "　節点増分=" + cnt_node_copy_normal(P);
  if (o.ring) main_text += en ? "　First Node has copied duplicatedly for Making Circle " : "　 円生成のため　最初の点から重複点を作成";
  script::Write_Message(s, i, main_text + label + " " + c.description);
  s.ui.progress(0, 0, "");
}

}  // namespace kv::commands
