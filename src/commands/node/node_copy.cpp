/*
 * Copies a stepped range of node numbers in layers, as new nodes or onto existing ones.
 * Set_Node_Copy reads one script line, hands special forms to other handlers and refuses bad
 * combinations before it writes coordinates. For a simple global copy copy_on_cores then tries to
 * make the rows in parallel; when it declines, a loop over sources and layers does the work,
 * converting to and from the active coordinate system. Both paths must number and place nodes
 * alike. New rows count at once, so a stop has to remove them through drop_new_rows. Result
 * variables and the element copy come last.
 */
#include "commands/node/node_copy.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "commands/element/elem_rows.h"
#include "commands/node/node_copy_normal.h"
#include "commands/node/node_define.h"
#include "commands/node/node_grading.h"
#include "commands/node/node_lines.h"
#include "commands/node/node_rows.h"
#include "commands/node/node_shift.h"
#include "commands/node/node_spacing.h"
#include "commands/selection/selection_state.h"
#include "model/coords.h"
#include "model/numbers.h"
#include "model/queries.h"
#include "platform/parallel.h"
#include "platform/english_words.h"
#include "script/evaluator.h"
#include "script/handlers.h"
#include "script/messages.h"
#include "script/variables.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

// When the count, the first, last or step number equals this value, Set_Node_Copy returns without
// a message of its own.
constexpr int kMissing = -123456789;

std::string cnt_node_copy(long long v) { return std::to_string(v); }
std::string val10(double v) { return model::henkan_xxx_keta_e2(v, 10, 2); }

// Integer division in C++ cuts towards zero, so 1 is taken off when there is a remainder and the
// signs differ: -7 / 2 gives -3, floor_div gives -4. b must not be zero.
long long floor_div(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
// Rounds up by negating twice: for 7 and 2, floor_div(-7, 2) is -4, so the result is 4.
long long ceil_div(long long a, long long b) { return -floor_div(-a, b); }

// Positions j (1..R) of the range A, A + st, ... whose numbers a node can
// have (1..node_num_max - 1); the others are skipped without a lookup.
struct Span {
  // Both ends are included; lo greater than hi means that no position has a usable number, and
  // loops over the span then do nothing.
  long long lo, hi;
};
// Solves 1 <= A + (j - 1) * st <= top for j. With A = -5, st = 3, top = 99 and R = 10, lo is 6 / 3
// + 1 = 3 (number 1), and hi is 35, cut to 10. st must not be zero.
Span numbered_span(const ModelStore& m, long long A, long long st, long long R) {
  const long long top = m.caps.node_num_max - 1;
  long long lo, hi;
  if (st > 0) {
    lo = ceil_div(1 - A, st) + 1;
    hi = floor_div(top - A, st) + 1;
  } else {
    // Dividing by a negative step turns the inequality round, so the upper limit gives lo and the
    // lower one gives hi. With A = 10 and st = -3, hi is 3 + 1 = 4, which is number 1.
    lo = ceil_div(top - A, st) + 1;
    hi = floor_div(1 - A, st) + 1;
  }
  return {std::max(lo, 1LL), std::min(hi, R)};
}

// Columns 4..6 hold temporary values for axes 1..3. During a graded copy the row is a layer index,
// not the row of the node concerned, and the values are overwritten for the next source.
double& scratch(ModelStore& m, long long row, int axis) { return m.node_xyz[static_cast<std::size_t>(row)][static_cast<std::size_t>(axis + 3)]; }

// Coordinate arrays here count axes from 1; element 0 is unused and not tested.
bool finite3(const double c[4]) { return std::isfinite(c[1]) && std::isfinite(c[2]) && std::isfinite(c[3]); }

// Coordinate of layer c (at t from 0 to 1) of a source coordinate S for a
// copy that reads no variable per layer and is not graded; fam is the
// letter family (0: v is the increment per layer), kept an axis that keeps
// the source's value.
double layer_coord(char fam, bool kept, long long c, double t, double S, double v) {
  // Without a family v is added once per layer and t is ignored: S = 10, v = 2, c = 3 gives 14.
  if (!fam) return S + static_cast<double>(c - 1) * v;
  // The first layer returns S itself rather than a formula at t = 0, so it matches the source
  // exactly.
  if (kept || c == 1) return S;
  // Here v is the whole shift reached at the last layer: S = 10, v = 6 and four layers give 10,
  // 12, 14, 16.
  if (fam == 'k') return S + t * v;
  if (fam == 'm') return (1.0 - t) * S + t * v;
  // The last layer is the mirror image 2v - S, and those between lie on the straight way to it: S
  // = 3, v = 5 ends at 7 and passes 5 at t = 0.5.
  return (1.0 - t) * S + t * (2.0 * v - S);
}

// The layers first..C of the sources at positions lo..hi of a copy in the
// global system that reads no variable, is not graded and carries no node
// data: when every source exists and every number made is new and made
// once, row q after the last is layer first + q % layers of source
// lo + q / layers, as the walk over the sources makes them, and the rows
// are written on every core. Nothing is done (NotPlain) for any other copy,
// or one the walk must refuse.
struct PlainCopy {
  // lo and hi are positions in the range, not node numbers; first is 1 when the layer in place is
  // made too, else 2.
  long long lo, hi, first, C;
  bool autonum;
  long long A, st, D, base, R;
  char fam;
  std::array<char, 4> letter;
  double v[4];

  // Automatic numbering gives each layer a block of R numbers after base: base = 100, R = 5, j =
  // 2, c = 3 gives 112. Otherwise the source number is shifted by D per layer: A = 1, st = 2, D =
  // 100, j = 3, c = 2 gives 105.
  long long number(long long j, long long c) const { return autonum ? base + j + (c - 1) * R : A + (j - 1) * st + (c - 1) * D; }
};
// NotPlain is returned before a row is written, so the caller can still take the ordinary loop.
// After NotANumber the new rows have already been dropped.
enum class PlainResult { NotPlain, Made, NotANumber };

// Does every check first, then writes: row and number follow from q alone, so the parts need no
// shared counter.
PlainResult copy_on_cores(ModelStore& m, const PlainCopy& p) {
  const long long layers = p.C - p.first + 1, sources = p.hi - p.lo + 1;
  if (layers < 1 || sources < 1 || m.node_count < 0) return PlainResult::NotPlain;
  const long long total = sources * layers;
  const int parts = platform::parts_for_rows(total);
  // The parallel loop has no test for a full table, so the complete total must fit in the free
  // rows beforehand.
  if (parts < 2 || total > static_cast<long long>(node_row_limit(m)) - m.node_count) return PlainResult::NotPlain;
  // Numbers within the limits at the corners are within them everywhere;
  // layers further apart than the sources span never share a number.
  long long lo_n = LLONG_MAX, hi_n = LLONG_MIN;
  for (long long j : {p.lo, p.hi})
    for (long long c : {p.first, p.C}) lo_n = std::min(lo_n, p.number(j, c)), hi_n = std::max(hi_n, p.number(j, c));
  if (!node_number_ok(m, lo_n) || !node_number_ok(m, hi_n)) return PlainResult::NotPlain;
  // Ensures that two layers cannot make the same number. Five sources with step 2 span five steps:
  // D = 10 gives 10 / 2 = 5 and passes, D = 9 gives 4 and goes to the ordinary loop. Automatic
  // blocks do not overlap by construction.
  if (!p.autonum && (p.D == 0 || std::llabs(p.D) / std::llabs(p.st) < sources)) return PlainResult::NotPlain;
  std::vector<int> src(static_cast<std::size_t>(sources));
  // One missing source ends the attempt, because the row formula below leaves no room for skipped
  // sources.
  for (long long j = p.lo; j <= p.hi; ++j)
    if (!(src[static_cast<std::size_t>(j - p.lo)] = find_node_row(m, p.A + (j - 1) * p.st))) return PlainResult::NotPlain;
  // A number already in use would need its existing row moved, which the ordinary loop does. The
  // relaxed read merely ends the search early; the decision is taken after run_parts.
  std::atomic<bool> taken{false};
  platform::run_parts(parts, total, [&](int, long long b, long long e) {
    for (long long q = b; q < e && !taken.load(std::memory_order_relaxed); ++q)
      if (m.node_index[static_cast<std::size_t>(p.number(p.lo + q / layers, p.first + q % layers))] != 0) taken = true;
  });
  if (taken) return PlainResult::NotPlain;
  const int old_count = m.node_count;
  std::atomic<bool> bad{false};
  // Each q owns one new row and one new number, and the sources are old rows that are read but not
  // written here, so the parts do not touch each other's elements.
  platform::run_parts(parts, total, [&](int, long long b, long long e) {
    for (long long q = b; q < e; ++q) {
      // With three layers, first = 2 and q = 4, this is the second source (4 / 3 = 1) at layer 2 +
      // 1 = 3.
      const long long j = p.lo + q / layers, c = p.first + q % layers, number = p.number(j, c);
      const auto& from = m.node_xyz[static_cast<std::size_t>(src[static_cast<std::size_t>(j - p.lo)])];
      // The caller has stopped on a count of 1 or less, so C - 1 is at least 1.
      const double t = static_cast<double>(c - 1) / static_cast<double>(p.C - 1);
      double out[4] = {};
      for (int k = 1; k <= 3; ++k) out[k] = layer_coord(p.fam, p.letter[static_cast<std::size_t>(k)] != 0, c, t, from[static_cast<std::size_t>(k)], p.v[k]);
      // The loop goes on after a bad value; cleaning up has to wait until no part is writing any
      // more.
      if (!finite3(out)) bad = true;
      const auto row = static_cast<std::size_t>(old_count + q + 1);
      auto& to = m.node_xyz[row];
      to[0] = 0.0, to[1] = out[1], to[2] = out[2], to[3] = out[3];
      m.node_num[row] = static_cast<int>(number);
      m.node_index[static_cast<std::size_t>(number)] = static_cast<int>(row);
    }
  });
  // The count is raised before the test of bad, so that the rows to be dropped are among those in
  // use.
  m.node_count = old_count + static_cast<int>(total);
  // The index was written directly, so its upper mark is raised here to hi_n, the largest number
  // found at the corners.
  m.node_index_hw = std::max(m.node_index_hw, static_cast<int>(hi_n));
  if (bad) {
    drop_new_rows(m, old_count);
    return PlainResult::NotANumber;
  }
  return PlainResult::Made;
}

}  // namespace

// Codes and letters are read separately: the code from the three items joined as typed, the
// letters from each item in lower case.
CopyItems read_copy_items(const Session& s) {
  const auto& tok = s.script.line_tok;
  CopyItems c;
  c.code = spell_check_i(tok[6] + tok[7] + tok[8]);
  for (int j = 1; j <= 3; ++j) {
    const std::string t = item_lower(s, 5 + j);
    // The item must be exactly one letter; anything longer is left as a value for the evaluator.
    if (t != "m" && t != "k" && t != "i" && t != "n") continue;
    c.letter[static_cast<std::size_t>(j)] = t[0];
    (t[0] == 'm' ? c.m : t[0] == 'k' ? c.k : t[0] == 'i' ? c.i : c.n) = true;
  }
  return c;
}

bool node_data_follow(const Session& s) { return s.sel.result_carry; }

void Set_Node_Copy(Session& s, int i) {
  ModelStore& m = s.model;
  auto& tok = s.script.line_tok;
  const bool en = s.app.eng_mode;
  // A reference, so the tests below see an error that a later item_int or item_real raises.
  const bool& err = s.script.err_flag;

  // 1. Output guard.
  if (const int outs = node_elem_output_count(s); outs >= 1 && !s.script.macrok6) {
    script::Write_Message(s, i, "ERROR ERROR Node construction must be done before output Nodes",
                          "エラー 節点作成は、節点・要素　出力処理前に実施願います。 　出力数=" + cnt_node_copy(outs));
    return;
  }
  // 2. Copy along a line of nodes.
  if (const std::string t8 = item_lower(s, 8); t8 == "j" || t8 == "jw") {
    // Leaves before the other items are evaluated, since in this form they need not describe a
    // number range.
    Set_Node_copy_r(s, i);
    return;
  }
  // 3.
  const int kind = model::csys_kind(m);
  const int E = item_int(s, i, 12);
  long long C = item_int(s, i, 1);
  long long A = item_int(s, i, 3);
  if (err) return;
  long long B = tok[4].empty() ? A : item_int(s, i, 4);
  if (err) return;
  long long st = item_int(s, i, 5);
  // A zero step becomes 1 because the position count and the divisibility test divide by it.
  if (st == 0) st = 1;
  // 4.
  if (s.status.error_box_shown || err || C == kMissing || A == kMissing || B == kMissing || st == kMissing) return;
  // Positions including both ends: 1 to 9 with step 2 gives 8 / 2 + 1 = 5. It also counts numbers
  // that have no node.
  const long long R = std::llabs(B - A) / std::llabs(st) + 1;
  // 5. Numbering.
  const bool autonum = item_lower(s, 2).compare(0, 4, "auto") == 0;
  long long D, base = 0, L1 = 0;
  int first_layer;
  if (autonum) {
    D = R;
    // Automatic numbering makes layer 1 as well, as new nodes at the place of the sources. With an
    // increment, layer 1 is the sources themselves and is skipped.
    first_layer = 1;
    // Must be read before rows are appended, or the new numbers would move the base.
    base = model::Nodemax(m);
  } else {
    D = item_int(s, i, 2);
    first_layer = 2;
    // First number of the last layer: A = 1, D = 100, C = 3 gives 201. The count may still change
    // from 1 to 2 below, but only when D is 0, and then this is A in either case.
    L1 = (C - 1) * D + A;
  }
  // 6.
  if (D == 0 && C == 1) C = 2;
  if (s.status.error_box_shown || err) return;
  // 7.
  if (s.app.edition != Edition::RNVetch && A == B && st != 1) {
    script::Write_Message(s, i, "Error Error 5th input is wrong.  cannot be step", "エラー　５番目の値に問題があります。割り切れません");
    return;
  }
  // 8.
  if (C <= 0) {
    if (C == -2) {
      script::run_handler(s, i, script::Handler::Set_Node_copy_h, -2);
      return;
    }
    script::Write_Message(s, i, "Error Error quit node generation because first input is less than 0", "エラー１番目の値が不適です。処理しません。");
    return;
  }
  // 9.
  double G = 1.0;
  // With two layers there is nothing between the ends to grade, so item 9 is not even evaluated. A
  // ratio of 0 counts as 1, which means even spacing.
  if (!tok[9].empty() && C > 2) {
    G = item_real(s, i, 9);
    if (G == 0.0) G = 1.0;
  }
  const bool follow = node_data_follow(s);
  const CopyItems it = read_copy_items(s);
  const auto& L = it.letter;
  // Stays zero when the items use variables; the values are then evaluated per source or per layer
  // inside the copy loop.
  double v[4] = {};
  if (!it.any_vars())
    for (int j = 1; j <= 3; ++j)
      if (!L[static_cast<std::size_t>(j)]) v[j] = item_real(s, i, 5 + j);
  // 10. Normal-direction copy.
  if (it.n) {
    const bool placed = L[2] == 'n' && L[3] == 'n' && L[1] != 'n';
    if (placed && kind == 11) {
      script::run_handler(s, i, script::Handler::Set_Node_copy_h, 1);
      return;
    }
    std::string en_t = placed ? "" : "Error illegurar use of n. ", ja_t = placed ? "" : "エラー y,z増分を n とします。";
    if (kind != 11) {
      en_t += "Error Please set cylindrcal coordinate.";
      ja_t += "エラー 中心付近に向かう円筒系を指定願います";
    }
    script::Write_Message(s, i, en_t, ja_t);
    return;
  }
  // 11. Source and counter variables, letter families, systems.
  if (it.any_vars()) {
    for (std::size_t k = 4; k <= 10; ++k) m.xyz_work[k] = 0.0;
    s.script.func_use += 1.0;
    if (it.both_kinds()) {
      script::Write_Message(s, i, "error error. Use of both xmot and xsel is not acceptable", "エラー　混在はできません　どちらかに統一願います");
      return;
    }
    if (it.i) {
      script::Write_Message(s, i, "error error. Input item 6 to 7 must be m or k　　　Symmetry cannot be acceptabl", "エラー 対称コピーでは利用できません");
      return;
    }
    // Plain increments that depend on the layer pass only with D = 0, where the same node is moved
    // on layer by layer.
    if (it.counter() && D != 0 && !it.m && !it.k && !it.all_three()) {
      script::Write_Message(s, i, "error error. Input item 6to7 must be m or k", "エラー　入力⑥⑦⑧いずれかは　m か k でなくてはなりません");
      return;
    }
  }
  if (it.families() > 1) {
    script::Write_Message(s, i, "ERROR ERROR X-Y-Z Additions are wrong", "エラー　Z増分Y増分Z増分　設定にミスがあります　kとmの混在利用");
    return;
  }
  const bool fam_m = it.m || it.all_three();
  const char fam = fam_m ? 'm' : it.k ? 'k' : it.i ? 'i' : 0;
  // A lettered axis keeps its value, so the mirror in the cylindrical system needs the first
  // coordinate, the radius, to be kept.
  if (kind == 11 && it.i && L[1] != 'i') {
    script::Write_Message(s, i, "ERROR ERROR Symmetry copy is not acceptable", "エラー　対称性の利用は円筒径はYとZのみ可能です");
    return;
  }
  const bool sph_m = L[2] == 'm' && L[3] == 'm' && L[1] != 'm';
  if (kind == 12) {
    const bool sph_k = L[2] == 'k' && L[3] == 'k' && L[1] != 'k';
    if (!sph_m && !sph_k) {
      script::Write_Message(s, i, "error error. 7&8th input must be m",
                            "エラー　球座標のコピーは、Ｒのみ可能です　7,8番目は m か ｋ を指定願います。");
      return;
    }
    if (v[1] <= 0) {
      script::Write_Message(s, i, "error error. value o 6th input must be greater than 0",
                            "エラー　球座標のコピーは、Ｒのみ可能です　6番目コピー先X座標0は設定不可です");
      return;
    }
  }
  // Past this point a spherical copy has "m" in items 7 and 8, so fam is 'm' and v[1] is the
  // radius of the last layer.
  if (!(kind == 0 || kind == 11 || (kind == 12 && sph_m))) {
    script::Write_Message(s, i, "Error Error something is wrong at node copy. coordinate=" + cnt_node_copy(kind), "エラー　設定に問題があります　座標系=" + cnt_node_copy(kind));
    return;
  }
  // 12. The range.
  if (st >= 1 && A > B) {
    script::Write_Message(s, i, "Error Error value of the 3rd input must be smaller than 4th input. because step(5th input) is plus",
                          "エラー　ステップ値が正(" + cnt_node_copy(st) + ") のため、入力３番目＜＝入力４番目　でないといけません。");
    return;
  }
  if (st <= -1 && A < B) {
    script::Write_Message(s, i, "Error Error value of the 4th input must be smaller than 3rd input. because step(5th input) is minus",
                          "エラー　ステップ値が負(" + cnt_node_copy(st) + ") のため、入力４番目＜＝入力３番目　でないといけません。");
    return;
  }
  // Makes B the last position exactly: 1 to 10 with step 3 visits 1, 4, 7, 10. The sign tests
  // above must hold too, or the positions would run away from B.
  if (std::llabs(B - A) % std::llabs(st) != 0) {
    script::Write_Message(s, i, "Error Error value of the 5th input is wrong.  cannot be divided by step", "エラー　５番目の値に問題があります。割り切れません");
    return;
  }

  // 13. Description; every lettered axis keeps the source coordinate.
  std::string desc = en ? "Coordinate set to " : "";
  {
    const std::string sep = it.node_vars() ? (en ? " from calculation " : " 算術計算") : " ";
    static constexpr const char* kAx[4] = {"", "X", "Y", "Z"};
    if (fam) {
      for (int j = 1; j <= 3; ++j) {
        const std::string ax = kAx[j];
        if (L[static_cast<std::size_t>(j)]) {
          desc += en ? ax + " Original " : ax + "座標は元の値 ";
          continue;
        }
        const std::string vt = val10(v[j]) + sep;
        if (fam == 'm') desc += en ? ax + " " + vt : ax + "座標は" + vt;
        else if (fam == 'i') desc += en ? ax + " Mirror at " + vt : ax + "座標対称値は" + vt;
        else desc += en ? ax + " Add " + vt : "最終" + ax + "座標増分 " + vt;
      }
      if (fam == 'k' && !en) desc += "  (a2=1)";
    } else {
      const std::string vals = val10(v[1]) + "," + val10(v[2]) + "," + val10(v[3]) + ",";
      desc = en ? "(X,Y,Z) Add (" + desc + vals + ") at Each Copy " : " 座標増分=(" + vals + ")";
    }
    desc += kind == 0 ? (en ? " (Global)" : " (直交系)") : kind == 11 ? (en ? " (Cylindrical)" : " (円筒系)") : (en ? " (spherical)" : " (球座標系)");
  }
  // 14.
  if (C == 1) {
    // From here on C is at least 2, which the divisions by C - 1 rely on.
    script::Write_Message(s, i, "Omit Copy process because copy number eq. to 1", "コピー数１です　コピーは実施しません");
    return;
  }
  // 15. Some node of the range must exist.
  const Span span = numbered_span(m, A, st, R);
  bool any = false;
  for (long long j = span.lo; j <= span.hi && !any; ++j) any = find_node_row(m, A + (j - 1) * st) != 0;
  if (!any) {
    script::Write_Message(s, i, "Error Error node " + cnt_node_copy(A) + " to " + cnt_node_copy(B) + " step=" + cnt_node_copy(st) + " does not exist.",
                          "エラー　コピー元、節点" + cnt_node_copy(A) + "～" + cnt_node_copy(B) + "が存在しません。　ステップ=" + "～" + cnt_node_copy(st));
    return;
  }
  // 16. A counter with an "m" item recomputes the source layer itself.
  double a_cnt = 1.0;
  if (it.counter() && fam_m) {
    a_cnt = 0.0;
    first_layer = 1;
  }
  const bool graded = fam && !it.counter() && G != 1.0 && C >= 3;
  if (graded && !spacing_fits(m, 1, C - 1)) {
    script::Write_Message(s, i, "Error Error Number of copies exceeds limitation " + cnt_node_copy(static_cast<long long>(m.node_xyz.size()) - 2),
                          "エラー　コピー数が上限 " + cnt_node_copy(static_cast<long long>(m.node_xyz.size()) - 2) + " を超えています。");
    return;
  }

  // The copy. New rows count from the start so that a number made twice
  // finds its row; a stop gives them up again.
  const int old_count = m.node_count;
  // Removes the rows appended by this command. An existing node that was already moved keeps its
  // new coordinates.
  auto give_up = [&]() { drop_new_rows(m, old_count); };
  if (const long long layers = C - first_layer + 1; layers >= 1 && span.hi >= span.lo) {
    const long long sources = span.hi - span.lo + 1;
    long long low = 0, high = 0;
    if (autonum) {
      low = base + span.lo + (first_layer - 1) * R;
      high = base + span.hi + (C - 1) * R;
    } else {
      const long long n1 = A + (span.lo - 1) * st, n2 = A + (span.hi - 1) * st;
      // Source number and layer shift vary independently, so the bounds are sums of the extremes:
      // sources 10..20, D = 100, layers 2 and 3 give 110 and 220. The min and max cover negative
      // steps and increments.
      const long long d1 = (first_layer - 1) * D, d2 = (C - 1) * D;
      low = std::min(n1, n2) + std::min(d1, d2);
      high = std::max(n1, n2) + std::max(d1, d2);
    }
    take_node_rows(m, sources * layers, low, high);
  }
  const std::string cap = cnt_node_copy(m.caps.ne_capacity), nmax = cnt_node_copy(m.caps.node_num_max);
  long long last_made = 0;
  const double O[4] = {0, m.csys[1], m.csys[2], m.csys[3]};
  bool made = false;
  if (kind == 0 && !it.any_vars() && !graded && !follow) {
    const PlainCopy plain{span.lo, span.hi, first_layer, C, autonum, A, st, D, base, R, fam, L, {0, v[1], v[2], v[3]}};
    switch (copy_on_cores(m, plain)) {
      case PlainResult::NotPlain: break;
      case PlainResult::NotANumber: not_a_number_error(s, i); return;
      case PlainResult::Made:
        made = true;
        // The same last number that the ordinary loop would leave: the last source at the last
        // layer.
        last_made = plain.number(span.hi, C);
        if (autonum && L1 == 0) L1 = plain.number(span.lo, C);
        break;
    }
  }
  for (long long j = span.lo; j <= span.hi && !made; ++j) {
    const long long N = A + (j - 1) * st;
    const int srow = find_node_row(m, N);
    if (!srow) continue;
    // A reference, not a copy: with D = 0 the source row is also the target, and the next global
    // layer must read what the last one wrote.
    const auto& src = m.node_xyz[static_cast<std::size_t>(srow)];
    // 1. Source variables.
    if (it.node_vars()) {
      if (it.sel()) script::Set_hensuu_zah1(s, i, srow);
      if (it.mot()) script::Set_hensuu_zah2(s, i, srow);
      // With a counter the items also depend on the layer, so they are evaluated in the layer loop
      // instead.
      if (!it.counter())
        for (int k = 1; k <= 3; ++k)
          if (!L[static_cast<std::size_t>(k)]) v[k] = item_real(s, i, 5 + k);
      if (err) {  // an item fails the same way for every node
        give_up();
        return;
      }
    }
    // 2. The source in the system's coordinates.
    double S[4] = {0, src[1], src[2], src[3]};
    if (kind == 11) {
      model::Define_r_the(m, S[1], S[2], S[3]);
      // Taken out of the shared work array at once, because the conversion back to global
      // coordinates uses the same slots.
      for (std::size_t k = 1; k <= 3; ++k) S[k] = m.xyz_work[k];
    }
    double dist = 0.0, P[4] = {0, src[1], src[2], src[3]};
    if (kind == 12) {
      dist = model::bkyori_get(P[1], P[2], P[3], O[1], O[2], O[3]);
      // The radius is scaled by dividing by dist, and a node at the centre has no direction to
      // move in.
      if (dist == 0.0) {
        give_up();
        script::Write_Message(s, i,
                              platform::in_language(s.app.eng_mode, "エラー　節点座標が、球座標中心と一致するので、処理できません。"));
        return;
      }
    }
    // 3. Graded layers of this source in the scratch columns.
    if (graded) {
      for (int k = 1; k <= 3; ++k) {
        if (kind == 12) {
          // The end point lies on the ray from the centre through the node: centre 0, P = (3, 0,
          // 4), dist = 5 and v[1] = 10 give (6, 0, 8).
          Fill_Node_Fill_KX(m, k, static_cast<int>(C - 2), P[k], O[k] + (P[k] - O[k]) * v[1] / dist, G);
          continue;
        }
        if (L[static_cast<std::size_t>(k)]) continue;
        // The same end values that layer_coord reaches at t = 1, so grading changes the spacing
        // and not the last layer.
        const double end = fam == 'm' ? v[k] : fam == 'k' ? S[k] + v[k] : 2.0 * v[k] - S[k];
        Fill_Node_Fill_KX(m, k, static_cast<int>(C - 2), S[k], end, G);
      }
    }
    // 4-6. The layers.
    for (long long c = first_layer; c <= C; ++c) {
      const long long number = autonum ? base + j + (c - 1) * R : N + (c - 1) * D;
      // Zero marks L1 as unset; the first source that exists sets it, since earlier positions may
      // have been skipped.
      if (autonum && c == C && L1 == 0) L1 = number;
      // Tested in long long, before the number is narrowed to int or used as an index.
      if (number >= m.caps.node_num_max) {
        give_up();
        script::Write_Message(s, i, "Error Node Number Exceed limitation " + nmax, "エラー　節点番号上限 " + nmax + " を超えました");
        return;
      }
      if (number <= 0) {
        give_up();
        script::Write_Message(s, i, "Error error node number must be greater than zer0", "エラー　節点番号は正の整数でなくてはなりません。");
        return;
      }
      // A number already in use is no error: its node is moved to the new place. The append
      // returns 0 when no row is left.
      int row = find_node_row(m, number);
      if (!row && !(row = append_node_row(m, static_cast<int>(number)))) {
        give_up();
        script::Write_Message(s, i, "Error Number of the Nodes Exceed limitation " + cap, "エラー　節点数が上限 " + cap + " を超えました");
        return;
      }
      m.node_num[static_cast<std::size_t>(row)] = static_cast<int>(number);
      if (follow) copy_node_data(m, srow, row);
      const double t = static_cast<double>(c - 1) / static_cast<double>(C - 1);
      double out[4] = {};
      if (kind == 12) {
        // The radius runs evenly from dist to v[1] while the direction stays: dist = 5, v[1] = 10
        // and t = 0.2 give radius 6.
        for (int k = 1; k <= 3; ++k)
          out[k] = c == 1 ? P[k] : graded ? scratch(m, c - 1, k) : O[k] + (P[k] - O[k]) * ((1.0 - t) * dist + t * v[1]) / dist;
      } else {
        // The global system reads the source at every layer: with D = 0 the
        // layers build on each other.
        if (kind == 0)
          for (std::size_t k = 1; k <= 3; ++k) S[k] = src[k];
        if (it.counter()) {
          // The layer number must be set before the items are evaluated, as they refer to it.
          Set_hensuu_kai(s, i, static_cast<double>(c));
          for (int k = 1; k <= 3; ++k)
            if (!L[static_cast<std::size_t>(k)]) v[k] = item_real(s, i, 5 + k);
          if (err) {
            give_up();
            return;
          }
        }
        for (int k = 1; k <= 3; ++k) {
          const bool kept = L[static_cast<std::size_t>(k)] != 0;
          if (it.counter()) out[k] = kept ? S[k] : a_cnt * S[k] + v[k];
          else if (graded && !kept && c != 1) out[k] = scratch(m, c - 1, k);  // graded copies have a family
          else out[k] = layer_coord(fam, kept, c, t, S[k], v[k]);
        }
        if (kind == 11) {
          // Coordinates are stored in the global system, so the cylindrical result is converted
          // back before it is tested and written.
          model::Define_xyz(m, out[1], out[2], out[3]);
          for (std::size_t k = 1; k <= 3; ++k) out[k] = m.xyz_work[k];
        }
      }
      if (!finite3(out)) {
        give_up();
        not_a_number_error(s, i);
        return;
      }
      auto& p = m.node_xyz[static_cast<std::size_t>(row)];
      p[1] = out[1], p[2] = out[2], p[3] = out[3];
      last_made = number;
    }
  }

  // Completion.
  if (old_count >= m.caps.ne_capacity - 1) {
    give_up();
    script::Write_Message(s, i, "Error Error Total number of nodes exceed limitation ", "エラー　節点数が" + cap + "を超えています。");
    return;
  }
  for (int q = 1; q <= 2; ++q) {
    const std::size_t item = q == 1 ? 10 : 11;
    if (tok[item].empty()) continue;
    // Copied out of the line because set_copy_variable overwrites tokens of that same line.
    const std::string name = tok[item];
    const long long value = q == 1 ? L1 : last_made;
    set_copy_variable(s, i, name, value);
    desc += (en ? "  Temporary-" : "  変数-") + cnt_node_copy(q) + " " + name + "=" + cnt_node_copy(value);
  }
  if (E >= 1 && E <= 4 && C >= 2) {
    // The first layer made is the block after base, so the elements are built from it and not from
    // the sources: base = 100 and R = 5 give 101 to 105, step 1, increment 5.
    if (autonum) {
      A = base + 1;
      B = base + R;
      st = 1;
    }
    elem_set_node_copy(s, i, static_cast<int>(C), static_cast<int>(D), static_cast<int>(A), static_cast<int>(B), static_cast<int>(st), E);
  }
  const std::string ja_main = "節点コピー（コピー数=" + cnt_node_copy(C) + " 節点増分=" + cnt_node_copy(D) + " 節点番号" + cnt_node_copy(A) + "～" + cnt_node_copy(B) + "　選択区切=" + cnt_node_copy(st) + ")";
  std::string en_main;
  if (fam_m)
    en_main = "Node copy  =" + cnt_node_copy(C) + "   Node Number " + cnt_node_copy(A) + " to " + cnt_node_copy(B) + " Step=" + cnt_node_copy(st) + "　Add=" + cnt_node_copy(D);
  else
    en_main = "Node copy  =" + cnt_node_copy(C) + "  Node Number " + cnt_node_copy(A) + " to " + cnt_node_copy(B) + " Step=" + cnt_node_copy(st) + "　Add=" + cnt_node_copy(D) + "　 Add at (xyz)=(" +
              model::number_text(v[1]) + ", " + model::number_text(v[2]) + ", " + model::number_text(v[3]) + ")";
  script::Write_Message(s, i, en_main + " " + desc, ja_main + " " + desc);
}

}  // namespace kv::commands
