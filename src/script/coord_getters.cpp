/*
 * Turns node and element numbers into coordinate values for script expressions: one node's
 * component, a mean over a stepped walk or a selection, or the difference of two nodes. Each
 * getter settles the component code first, then builds one Components object that decides between
 * global and cylindrical values. Nodes are added up directly or, for elements, through
 * add_element, and the sum is divided by the number added. kMissing stands for "no result", so a
 * caller has to tell it from a real coordinate.
 */
#include "script/coord_getters.h"

#include <algorithm>
#include <array>
#include <string>

#include "commands/selection/selection_state.h"
#include "model/coords.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::script {

namespace {

using model::ModelStore;

// Row of a node number given as a wider integer; 0 when there is none.
int row_of(ModelStore& m, long long n) {
  // The range is tested on the wide value before the cast, so a number too large for an int cannot
  // wrap round to the number of an existing node.
  if (n < 1 || n > m.caps.node_num_max) return 0;
  return model::node_row(m, static_cast<int>(n));
}

// Components of node rows: global, or those of the current cylindrical
// system. The frame is worked out once, and the shared work vector is left
// alone so that names such as nodex keep what the caller put there.
class Components {
 public:
  // Only a first csys entry of 11 switches to local components. Under any other system the current
  // flag has no effect and global values come out.
  Components(const ModelStore& m, bool current) : m_(m), frame_(m.csys), cyl_(current && m.csys[0] == 11.0) {}
  double of(int row, int k) const {
    const model::TNodeRow& p = m_.node_xyz[static_cast<std::size_t>(row)];
    if (!cyl_) return p[static_cast<std::size_t>(k)];
    double c[3];
    frame_.to_local(p[1], p[2], p[3], c);
    // A node row keeps its components at 1..3 while the local result is 0-based, so k has to be 1,
    // 2 or 3.
    return c[k - 1];
  }

 private:
  const ModelStore& m_;
  model::CylFrame frame_;
  bool cyl_;
};

// Node slots an element's centre is taken over: 2 (bar), 3 or 4, 6 or 8;
// a negative type number keeps only the lower face (8 -> 4, 6 -> 3).
int centre_slots(const ModelStore& m, int e, std::array<int, 8>& slots) {
  const model::TElemNodeRow& row = m.elem_node[static_cast<std::size_t>(e)];
  // A triangle holds the same node in slots 3 and 4. With six corners the upper face therefore
  // begins at slot 5, which is why kWedge takes 1, 2, 3, 5, 6, 7 and leaves out 4 and 8.
  const bool tri = row[3] == row[4];
  int c;
  if (row[3] <= 0 || row[4] <= 0) {
    c = 2;
  } else {
    c = tri ? 3 : 4;
    if (row[5] > 0 && row[8] > 0) c = tri ? 6 : 8;
  }
  if (m.elem_attr[static_cast<std::size_t>(e)][3] < 0) {
    if (c == 8) c = 4;
    else if (c == 6) c = 3;
  }
  static constexpr std::array<int, 8> kWedge{1, 2, 3, 5, 6, 7, 0, 0};
  static constexpr std::array<int, 8> kPlain{1, 2, 3, 4, 5, 6, 7, 8};
  slots = c == 6 ? kWedge : kPlain;
  return c;
}

// Highest element index that both element tables can serve: the shorter length less one, because
// entry 0 counts in the length. Empty tables give 0, so a loop from 1 does not run.
int elem_rows(const ModelStore& m) {
  long long cap = static_cast<long long>(std::min(m.elem_node.size(), m.elem_attr.size())) - 1;
  return static_cast<int>(std::clamp<long long>(m.elem_count, 0, std::max(0LL, cap)));
}

// Sum and count over the nodes of an element; false when one does not exist.
bool add_element(ModelStore& m, int e, const Components& comp, int k, double& sum, long long& count) {
  std::array<int, 8> slots{};
  const int c = centre_slots(m, e, slots);
  const model::TElemNodeRow& row = m.elem_node[static_cast<std::size_t>(e)];
  for (int j = 0; j < c; ++j) {
    int r = model::node_row(m, model::node_abs(row[static_cast<std::size_t>(slots[static_cast<std::size_t>(j)])]));
    // The sum and count may already hold earlier nodes of this element, so a caller must drop both
    // on false, as the getters do by returning kMissing.
    if (r < 1) return false;
    sum += comp.of(r, k);
    ++count;
  }
  return true;
}

// Number of walked items: |b - a| div step + 1, truncating with the step's
// sign; a step of 0 takes the two ends.
long long walk_count(long long a, long long b, int step) {
  long long d = b >= a ? b - a : a - b;
  if (a == b) return 1;
  // For 1 to 10 a step of 4 gives 9 / 4 + 1 = 3 items, and a step of 0 gives 9 / 9 + 1 = 2. A step
  // of -4 gives -2 + 1 = -1, and the callers' loops then do not run.
  long long st = step == 0 ? std::max(d, 1LL) : step;
  return d / st + 1;
}

// Distance between the items walk_count counts, without sign: 1, 5, 9 for a step of 4. A step of 0
// must be treated as it is there, so that the second item lands on the far end.
long long walk_step(long long a, long long b, int step) {
  long long d = b >= a ? b - a : a - b;
  long long st = step == 0 ? std::max(d, 1LL) : step;
  return st < 0 ? -st : st;
}

void say(Session& s, int i, const std::string& en, const std::string& ja) {
  Write_Message(s, i, s.app.eng_mode ? en : ja);
}

}  // namespace

double zahyou_getn(Session& s, int i, int i1, int i2, int i3, int kx) {
  ModelStore& m = s.model;
  const bool exists_only = kx == 4;
  // Codes outside -3..4 become 0 and are turned away below. Code 4 becomes 3 only to pass that
  // test, since no component is read for it.
  const int k = kx >= -3 && kx <= 4 ? std::min(kx < 0 ? -kx : kx, 3) : 0;
  if (k < 1) return kMissing;
  const int base = s.sel.sel_rec.node_base;
  const Components comp(m, kx > 0);

  if (i1 == i2) {
    const int n = model::node_abs(i1);
    if (n < base || !node_exist(s, i, n)) return exists_only ? 0.0 : kMissing;
    return exists_only ? 1.0 : comp.of(row_of(m, n), k);
  }

  const long long a = i1, b = i2;
  const long long count = walk_count(a, b, i3);
  const long long step = walk_step(a, b, i3);
  const long long start = std::min(a, b);
  double sum = 0.0;
  long long counted = 0;
  // With system kind 12 and a positive code the walk is skipped, so counted stays 0 and the result
  // is that of an empty walk.
  if (!(kx > 0 && model::csys_kind(m) == 12)) {
    for (long long j = 0; j < count; ++j) {
      const long long n = start + j * step;
      const int r = row_of(m, n);
      if (r == 0) return kMissing;
      // Numbers rise from the lower end, so if the first one is not below the base, no later one
      // is.
      if (n < base) break;
      if (!exists_only) sum += comp.of(r, k);
      ++counted;
    }
  }
  if (exists_only) return counted > 0 ? 1.0 : 0.0;
  return counted > 0 ? sum / static_cast<double>(counted) : kMissing;
}

double zahyou_gete(Session& s, int i, int i1, int i2, int i3, int kx) {
  (void)i;
  ModelStore& m = s.model;
  if (kx < -3 || kx > 3 || kx == 0) return kMissing;
  const int k = kx < 0 ? -kx : kx;
  // Widened before the sign change, because the negative of the smallest int does not fit an int.
  const long long a = i1 < 0 ? -static_cast<long long>(i1) : i1;
  const long long b = i2 < 0 ? -static_cast<long long>(i2) : i2;
  const long long count = walk_count(a, b, i3);
  const long long step = walk_step(a, b, i3);
  const long long start = std::min(a, b);
  const int ebase = s.sel.sel_rec.elem_base;
  const int last = elem_rows(m);
  // A spherical system has no element components of its own: global ones.
  const Components comp(m, kx > 0);
  double sum = 0.0;
  long long counted = 0;
  for (long long j = 0; j < count; ++j) {
    const long long e = start + j * step;
    if (e < ebase || e < 1 || e > last) return kMissing;
    if (!add_element(m, static_cast<int>(e), comp, k, sum, counted)) return kMissing;
  }
  return counted > 0 ? sum / static_cast<double>(counted) : kMissing;
}

double zahyou_getes(Session& s, int i, int kx) {
  (void)i;
  ModelStore& m = s.model;
  if (kx < -3 || kx > 3 || kx == 0) return kMissing;
  const int k = kx < 0 ? -kx : kx;
  const Components comp(m, kx > 0);
  // The selection flags have a length of their own, so the loop also stops at their last row.
  const int last = std::min<int>(elem_rows(m), static_cast<int>(m.elem_flag.size()) - 1);
  double sum = 0.0;
  long long counted = 0;
  for (int e = std::max(1, s.sel.sel_rec.elem_base); e <= last; ++e) {
    if (!m.elem_flag[static_cast<std::size_t>(e)][2]) continue;
    if (!add_element(m, e, comp, k, sum, counted)) return kMissing;
  }
  return counted > 0 ? sum / static_cast<double>(counted) : kMissing;
}

double zahyou_gets(Session& s, int i, int kx) {
  (void)i;
  ModelStore& m = s.model;
  if (kx < -3 || kx > 3 || kx == 0) return kMissing;
  if (kx > 0 && model::csys_kind(m) == 12) return kMissing;
  const int k = kx < 0 ? -kx : kx;
  const Components comp(m, kx > 0);
  const int base = s.sel.sel_rec.node_base;
  const int rows = std::min<int>(model::node_rows_in_use(m), static_cast<int>(m.node_flag.size()) - 1);
  double sum = 0.0;
  long long counted = 0;
  for (int r = 1; r <= rows; ++r) {
    if (!m.node_flag[static_cast<std::size_t>(r)][2] || m.node_num[static_cast<std::size_t>(r)] < base) continue;
    sum += comp.of(r, k);
    ++counted;
  }
  return counted > 0 ? sum / static_cast<double>(counted) : kMissing;
}

double skyori_get_2(Session& s, int i, int n1, int n2, int ii) {
  ModelStore& m = s.model;
  // An n1 below 1 gives kind 0, which selects global components even while a cylindrical system is
  // active.
  const int kind = n1 < 1 ? 0 : model::csys_kind(m);
  const long long a = n1 < 0 ? -static_cast<long long>(n1) : n1;
  const long long b = n2 < 0 ? -static_cast<long long>(n2) : n2;
  const std::string ta = std::to_string(a), tb = std::to_string(n2);
  if (ii < 1 || ii > 3) {
    say(s, i, "Error coordinate xyz is acceptable", "エラー　xyz成分　いずれか指定願います");
    return kMissing;
  }
  if (a == 0 || b == 0) {
    say(s, i, "Error　Node number 0 is not acceptable", "エラー　節点番号設定が誤りです");
    return kMissing;
  }
  // The zero and limit tests come before the row lookup, which gives 0 for those numbers too and
  // would report them as not defined.
  if (std::max(a, b) > m.caps.node_num_max) {
    say(s, i, "Error  Node " + ta + " or " + tb + " exceed Limitation of Max node Number", "エラー　節点番号が大き過ぎます");
    return kMissing;
  }
  const int ra = row_of(m, a), rb = row_of(m, b);
  if (ra == 0 || rb == 0) {
    say(s, i, "Error  Node " + ta + " or " + tb + " is not defined", "エラー　節点 " + ta + " 又は " + tb + " 未設定です。");
    return kMissing;
  }
  if (kind != 0 && kind != 11) return kMissing;
  const Components comp(m, kind == 11);
  // Plain subtraction, also for an angle: 350 minus 10 degrees gives 340, not -20.
  return comp.of(ra, ii) - comp.of(rb, ii);
}

bool node_exist(Session& s, int i, int nn) {
  if (row_of(s.model, model::node_abs(nn)) > 0) return true;
  if (nn < -1) say(s, i, "ERROR ERROR Node" + std::to_string(nn) + " does not exist", "エラー 節点 " + std::to_string(nn) + " が存在しません");
  return false;
}

}  // namespace kv::script
