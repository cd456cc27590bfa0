/*
 * Selects elements by shape, row or attribute range, node numbers, coordinate window, shared-node
 * count, nearness or the present node selection; the result is column 2 of elem_flag. Set_esel_new
 * reads one script line into a Line and hands it down a chain of tests until a handler's words
 * match. A typical handler decides yes or no for a row and merges that with the old flag under
 * sel_mode. Node numbers and plain coordinates take two steps: nodes are selected first, then
 * element_pass takes the elements they complete. sel_range and coord_range carry the window
 * between steps, so they must be filled before set_eselm or youso_zahyou_sel runs.
 */
#include "commands/selection/elem_select.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "commands/node/node_rows.h"
#include "commands/selection/nearest_node.h"
#include "commands/selection/node_ranges.h"
#include "commands/selection/selection_modes.h"
#include "commands/selection/selection_state.h"
#include "common/view_panel_state.h"
#include "common/window_asks.h"
#include "model/attr_ranges.h"
#include "model/coords.h"
#include "model/element_geometry.h"
#include "model/numbers.h"
#include "model/path_names.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "platform/parallel.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

namespace {

using i64 = std::int64_t;
using model::ModelStore;

bool starts(const std::string& w, std::string_view p) { return w.rfind(p, 0) == 0; }
std::string cnt_elem_select(i64 v) { return std::to_string(v); }
std::string num_elem_select(double v) { return model::number_text(v); }
void say(Session& s, int i, const std::string& en, const std::string& ja) {
  script::Write_Message(s, i, s.app.eng_mode ? en : ja);
}

std::size_t ZElemSelect(int v) { return static_cast<std::size_t>(v); }

// Node row of number n, 0 when it has none (node_index is kept exact).
int node_row_of(const ModelStore& m, int n) {
  // The last test compares the row's own number with n, so an index entry that points at a row now
  // holding another number gives 0. Callers rely on 0 meaning "no node", since real rows start at
  // 1.
  if (n < 1 || ZElemSelect(n) >= m.node_index.size()) return 0;
  const int r = m.node_index[ZElemSelect(n)];
  return r >= 1 && r <= m.node_count && m.node_num[ZElemSelect(r)] == n ? r : 0;
}

// Column 2 is the current selection; sellect_elem_line passes its own column instead. A number
// without a row counts as not selected.
bool node_selected(const ModelStore& m, int n, int col = 2) {
  const int r = node_row_of(m, n);
  return r > 0 && m.node_flag[ZElemSelect(r)][ZElemSelect(col)];
}

// The element form of the mode rule: the kinds that come here have already
// selected every row in mode exclude from all, so it excludes like -1.
bool ecombine(int mode, bool selected, bool candidate) { return combine(mode == -2 ? -1 : mode, selected, candidate); }

int count_selected_elems(const ModelStore& m, int from) {
  int c = 0;
  for (int e = std::max(from, 1); e <= m.elem_count; ++e) c += m.elem_flag[ZElemSelect(e)][2] ? 1 : 0;
  return c;
}

std::string_view elem_mode_text(int mode) {
  switch (mode) {
    case 0: return "新規選択";
    case 1: return "選択域から選択";
    case 2: return "追加選択";
    case -1: return "除外";
    case -2: return "全体から除外";
    default: return "";
  }
}

// Hexahedron faces F1..F6 by slot.
constexpr int kHexFace[6][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}};

bool all_slots_selected(const ModelStore& m, const model::TElemNodeRow& r, int c) {
  // Slots below 1 are skipped rather than failed, so an unused slot doesn't keep an element out; a
  // filled slot whose node has no row does.
  for (int k = 1; k <= c; ++k)
    if (r[ZElemSelect(k)] >= 1 && !node_selected(m, r[ZElemSelect(k)])) return false;
  return true;
}

bool has_selected_face(const ModelStore& m, const model::TElemNodeRow& r) {
  for (const auto& f : kHexFace) {
    bool all = true;
    // An empty slot fails here, unlike in all_slots_selected, because node_selected turns down
    // numbers below 1. A face needs all four of its slots filled and selected.
    for (int k : f) all = all && node_selected(m, r[ZElemSelect(k)]);
    if (all) return true;
  }
  return false;
}


// Open-addressed hash set of (smaller, larger) node pairs that knows which
// pairs came twice; keys only, doubled when it fills.
class EdgeCounts {
 public:
  // Half as much room again as the expected pairs, rounded up to a power of two: 10 expected asks
  // for 15 and gets 16 slots.
  explicit EdgeCounts(std::size_t expected) { resize(expected + expected / 2); }
  // Both nodes 1 or more.
  static std::uint64_t key(int a, int b) {
    // Ordering the pair makes an edge the same key from both of its elements: (7, 3) and (3, 7)
    // both give 3 in the upper half and 7 in the lower. As nodes are 1 or more, a key is never 0,
    // the mark of a free slot.
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | static_cast<std::uint32_t>(b);
  }
  void add(std::uint64_t k) {
    // Growing comes before the lookup because resize replaces the storage that slot's reference
    // points into. With 16 slots the table doubles once 11 keys are held, as 12 * 10 exceeds 16 *
    // 7; the free slots that remain are what ends the probe loop.
    if ((size_ + 1) * 10 > slots_.size() * 7) resize(slots_.size() * 2);
    std::uint64_t& v = slot(k);
    // The first sight stores the bare key; a later one only sets the flag bit, so three or more
    // uses look the same as two.
    if (v == 0) v = k, ++size_;
    else v |= kTwice;
  }
  // Meant for keys that were added: an unknown key finds a free slot and also answers true.
  // Nothing is inserted by asking.
  bool once(std::uint64_t k) { return (slot(k) & kTwice) == 0; }

 private:
  // The top bit is free because the smaller node, held in the upper 32 bits, is a positive int and
  // needs just 31 of them.
  static constexpr std::uint64_t kTwice = std::uint64_t{1} << 63;
  std::uint64_t& slot(std::uint64_t k) {
    // Slots follow the smaller node, so the edges of neighbouring elements
    // (numbered close together) land close together in memory.
    const std::uint64_t a = k >> 32 & 0x7fffffff, b = k & 0xffffffff;
    // Each smaller node owns a group of four neighbouring slots, and two mixed bits of the larger
    // node pick one of them: node 3 starts at slot 12, 13, 14 or 15. The mask replaces a modulo
    // and needs the slot count to be a power of two.
    std::size_t h = static_cast<std::size_t>(a * 4 + ((b * 0x9E3779B1u) >> 30 & 3)) & (slots_.size() - 1);
    while (slots_[h] != 0 && (slots_[h] & ~kTwice) != k) h = (h + 1) & (slots_.size() - 1);
    return slots_[h];
  }
  void resize(std::size_t want) {
    std::vector<std::uint64_t> old;
    old.swap(slots_);
    bits_ = 4;
    while ((std::size_t{1} << bits_) < want) ++bits_;
    slots_.assign(std::size_t{1} << bits_, 0);
    // Probing uses the key without its flag, while the whole value is stored, so pairs already
    // seen twice stay marked after growth. size_ is left alone since the number of keys doesn't
    // change.
    for (std::uint64_t v : old)
      if (v != 0) slot(v & ~kTwice) = v;
  }
  std::vector<std::uint64_t> slots_;
  std::size_t size_ = 0;
  int bits_ = 4;
};

// Items 6 and 7 of a range line: repeat checks shared by the element-row and
// node-number kinds (64-bit windows). False after the error (written).
bool repeat_checks(Session& s, int i, i64 lower, i64 upper, i64 count, i64 inc, i64 limit, bool elem) {
  // A single pass has no use for the increment, so an increment of 0 is accepted here and refused
  // only from two passes on.
  if (count < 2) return true;
  const std::string head_en = "ERROR ERROR　Number of Operation =" + cnt_elem_select(count) + " Step=" + cnt_elem_select(inc);
  const std::string range = " 番号=" + cnt_elem_select(lower) + "～" + cnt_elem_select(upper);
  const std::string ja_head = elem ? "エラー　(整数の限界突破) 繰返数 又は 増分値が誤りです　繰返数=" : "エラー　繰返数　又は　増分値が誤りです　繰返数=";
  if (inc == 0) {
    say(s, i, head_en, ja_head + cnt_elem_select(count) + " 増分値=" + cnt_elem_select(inc));
    return false;
  }
  const std::string en_full = head_en + " number from" + cnt_elem_select(lower) + " to " + cnt_elem_select(upper);
  // The upper end of the last window must stay below the limit, but this is tested only from 20
  // passes on. With limit 1000000000, upper 10 and an increment of 50000000, 21 passes reach
  // 1000000010 and are refused. The 64-bit operands keep the product of two int-sized items from
  // overflowing.
  if ((count - 1) * inc + upper >= limit && count >= 20) {
    say(s, i, en_full, ja_head + cnt_elem_select(count) + " 増分値=" + cnt_elem_select(inc) + range);
    return false;
  }
  if (elem && count >= 10001) {
    say(s, i, en_full, "エラー　(要素選択の許容限界突破) 繰返数が多過ぎです　繰返数=" + cnt_elem_select(count) + " 増分値=" + cnt_elem_select(inc) + range);
    return false;
  }
  return true;
}

}  // namespace

// Reads the shape from which node slots are filled, with later tests overriding earlier ones: 2
// bar, 3 triangle, 4 quadrilateral, -4 four-node tetrahedron, 6 wedge, 8 hexahedron, 10 ten-node
// tetrahedron. Slot 3 repeated in slot 4 marks the collapsed shapes, so 1,2,3,3 gives 3 and
// 1,2,3,3,5,6,7,7 gives 6.
int elem_kind(const ModelStore& m, int e) {
  const auto& r = m.elem_node[ZElemSelect(e)];
  const auto& a = m.elem_attr[ZElemSelect(e)];
  int kind = 2;
  if (r[3] >= 1 && r[4] >= 1) {
    kind = r[3] == r[4] ? 3 : 4;
    // Four nodes fit both a shell and a tetrahedron; only the sign of attribute 1 tells them
    // apart.
    if (a[1] < 0) kind = -4;
    if (r[5] >= 1 && r[8] >= 1) {
      kind = r[3] == r[4] ? 6 : 8;
      // A negative type (attribute 3) turns an eight-node row into a shell, reported as 4; the
      // word "shell8" finds such rows by the same sign.
      if (kind == 8 && a[3] < 0) kind = 4;
    }
    if (r[9] >= 1 && r[10] >= 1) kind = 10;
  }
  return kind;
}

// Words are compared in lower case and in full, except that whatever starts with "bar" means bars;
// an unknown word passes nothing. "solid" asks for a type of 1 or more as well as a solid shape,
// whereas "solid8" goes by shape alone.
bool kind_passes(const ModelStore& m, int e, const std::string& w) {
  const int k = elem_kind(m, e);
  const int typ = m.elem_attr[ZElemSelect(e)][3];
  if (w == "solid") return typ >= 1 && (k == -4 || k == 6 || k == 8 || k == 10);
  if (w == "solid6" || w == "shell6") return k == 6;
  if (w == "solid8") return k == 8;
  if (w == "shell") return k == 3 || k == 4;
  if (w == "shell3") return k == 3;
  if (w == "shell4") return k == 4;
  if (w == "shell8") return typ < 0;
  if (w == "tetra") return k == -4 || k == 10;
  if (starts(w, "bar")) return k == 2;
  return false;
}

// Counts slots to visit, not distinct nodes: a triangle gives 4 with its third node seen twice, a
// wedge gives 8. Loops that need real corners, such as the outline, must sort out the repeats
// themselves.
int corner_count(const model::TElemNodeRow& r) {
  if (r[3] < 1 || r[4] < 1) return 2;
  return r[5] >= 1 && r[8] >= 1 ? 8 : 4;
}

// ---------------------------------------------------------------- kinds

void Set_esel_solid(Session& s, int i) {
  auto& m = s.model;
  SelectionState& sel = s.sel;
  const std::string w1 = item_lower(s, 1), w2 = item_lower(s, 2);
  std::string mode_text;
  if (w1 == "n") sel.sel_mode = 0, mode_text = "　新規選択";
  else if (w1 == "r") sel.sel_mode = 1, mode_text = "　選択域から選択";
  else if (w1 == "a") sel.sel_mode = 2, mode_text = "　追加選択";
  else if (w1 == "d") sel.sel_mode = -1, mode_text = "　除外";
  // Read after the words above, so an item 1 that is none of the four leaves the mode the caller
  // had set.
  const int mode = sel.sel_mode;
  const bool rotation = w2 == "solid" && starts(item_lower(s, 3), "rev");
  int action = 0;
  // The rotation form looks for solids with negative volume. It takes only modes 0 and 1, and the
  // refusal returns before a flag has been touched; esel_count becomes 0 while the last recorded
  // count stays.
  if (rotation) {
    action = item_int(s, i, 4);
    if (mode != 0 && mode != 1) {
      script::Write_Message(
          s, i,
          platform::in_language(
              s.app.eng_mode,
              "エラー　入力１番目は　n　又は r　に設定願います　　ソリッドの回転確認は、『新規選択』『選択域から選択』 のみ利用可能です"));
      sel.esel_count = 0;
      return;
    }
  }
  const int base = sel.sel_rec.elem_base;
  // Rows before elem_base are outside the selectable part of the model and are switched off
  // whatever the mode; the loop below starts at the base.
  for (int e = 1; e < base && e <= m.elem_count; ++e) m.elem_flag[ZElemSelect(e)][2] = false;
  int count = 0;
  for (int e = std::max(base, 1); e <= m.elem_count; ++e) {
    bool pass = false;
    if (rotation) {
      const int k = elem_kind(m, e);
      if (k == 8 || k == 6) pass = model::Hexa_taiseki(m, e) < 0;
      else if (k == -4 || k == 10) pass = model::tetra_taiseki(m, e) < 0;
      // pass was settled before the element is turned, so a turned element still counts as found
      // and appears in the selection and the message. The sign of the row number chooses between
      // the two ways of turning.
      if (pass && action == -2) model::solid_kaiten_rev(m, e);
      if (pass && action == -3) model::solid_kaiten_rev(m, -e);
    } else {
      pass = kind_passes(m, e, w2);
    }
    bool& f = m.elem_flag[ZElemSelect(e)][2];
    // Exclude keeps a set flag only where the test fails, mode 1 needs both, mode 2 either, and a
    // new selection takes the test alone. With the old flag set and pass false, the four give on,
    // off, on and off.
    f = mode == -1 ? (!pass && f) : mode == 1 ? (pass && f) : mode == 2 ? (pass || f) : pass;
    count += f ? 1 : 0;
  }
  script::Write_Message(
      s, i, platform::worded(s.app.eng_mode, "%1 を要素選択します。選択用素数＝%2%3", {s.script.line_tok[2], cnt_elem_select(count), mode_text}));
  sel.sel_rec.esel_last_count = count;
  if (rotation && action <= -1 && action >= -3 && count >= 1)
    say(s, i, "ERROR Rotation of the Slolid element is not collect.   Num. of illegurar Elements =" + cnt_elem_select(count),
        "エラー　ソリッドにて、左回転要素があります。　該当個数＝" + cnt_elem_select(count) + "　『ソリッド左回転』で該当要素を確認の上、修正が必用です。");
  sel.esel_count = count;
}

// Returns 1 when the selected elements share one node layout, otherwise 0 after an error. It
// compares the smallest and largest layout number found, so a quadrilateral beside a hexahedron
// gives 4 and 8 and fails.
int elem_type_check(Session& s, int i) {
  const auto& m = s.model;
  int n = 0, lo = 10000000, hi = -10000000;
  for (int e = 1; e <= m.elem_count; ++e) {
    if (!m.elem_flag[ZElemSelect(e)][2]) continue;
    ++n;
    const auto& r = m.elem_node[ZElemSelect(e)];
    // Unlike elem_kind, this looks at node slots alone and ignores the attributes: a four-node
    // tetrahedron counts as 4, just like a quadrilateral shell.
    int k = 2;
    if (r[3] >= 1 && r[4] >= 1) {
      k = r[3] == r[4] ? 3 : 4;
      if (r[5] >= 1 && r[8] >= 1) k = r[3] == r[4] ? 6 : 8;
    }
    lo = std::min(lo, k), hi = std::max(hi, k);
  }
  if (n == 0) {
    say(s, i, "ERROR  No selected output elements.", "エラー　選択要素が存在しません");
    return 0;
  }
  if (lo == hi) return 1;
  say(s, i, "ERROR ERROR selected output elements are not unique",
      "エラー　選択された出力要素は（シェル・ソリッドなど）構成単位が、同一である必要があります  要素構成節点　最小,最大=" + cnt_elem_select(lo) + "," + cnt_elem_select(hi));
  return 0;
}

// ---------------------------------------------------------------- ranges

void set_eselm(Session& s, int i, int k) {
  // k picks what is compared with the windows: 0 the element's row, otherwise that attribute
  // column. The windows come from sel_range, which the caller fills first, plus items 8 and 9 for
  // an outer repeat. Both refusals below return before a flag or esel_count changes.
  auto& m = s.model;
  SelectionState& sel = s.sel;
  const TSelRange& r = sel.sel_range;
  const int mode = sel.sel_mode;
  if (!repeats_allowed(s, i, r.repeat_count, mode)) return;
  NumberWindows w;
  w.lower = r.lower;
  w.upper = r.upper;
  // The step only picks numbers lo, lo + step, ...; its sign plays no part here.
  w.step = r.step == 0 ? 1 : std::llabs(static_cast<i64>(r.step));
  w.count = std::max(1, r.repeat_count);
  w.inc = r.repeat_inc;
  w.outer = std::max(1, item_int(s, i, 8));
  w.outer_inc = item_int(s, i, 9);
  if (!add_hantei(s, i, w)) return;
  const int base = std::max(1, sel.sel_rec.elem_base);
  // Excluding from all starts from a full selection; the pass below then takes the candidates out.
  if (mode == -2)
    for (int e = base; e <= m.elem_count; ++e) m.elem_flag[ZElemSelect(e)][2] = true;
  sel.esel_count = 0;
  for (i64 q = 0; q < w.outer; ++q)
    for (i64 p = 0; p < w.count; ++p) {
      // This double loop only builds the report text. A range of 1 to 5 repeated 3 times by 10
      // lists 1-5, 11-15 and 21-25; the outer repeat shifts that whole group by its own increment.
      const i64 off = p * w.inc + q * w.outer_inc;
      const std::string lo = cnt_elem_select(w.lower + off), hi = cnt_elem_select(w.upper + off);
      // A later pass of a repeated new selection adds.
      const int pm = mode == 0 && (p > 0 || q > 0) ? 2 : mode;
      sel.buf_atai += s.app.eng_mode ? " " + lo + "-" + hi + " Step=" + cnt_elem_select(w.step)
                                     : " " + lo + "～" + hi + " Step=" + cnt_elem_select(w.step) + " mode=" + cnt_elem_select(pm);
    }
  // Every row is tested once against all the windows: the passes together
  // select the union of their windows in every mode that allows repeats.
  // The rows are independent: a large model's go on every core.
  const int rows = std::max(m.elem_count - base + 1, 0);
  // Each piece writes just the flags of its own rows and counts into its own c, so the pieces
  // share nothing they change. The piece bounds are offsets from base with the end excluded; the
  // counts are added up afterwards.
  const auto chosen = platform::walk_pieces(platform::parts_for_rows(rows), rows, 0, [&](int& c, long long b, long long e_end) {
    for (auto e = static_cast<int>(base + b); e < base + e_end; ++e) {
      // Attributes are compared by magnitude, so a type stored as -3 is found by asking for 3.
      const i64 v = k == 0 ? e : std::llabs(static_cast<i64>(m.elem_attr[ZElemSelect(e)][ZElemSelect(k)]));
      // A reversed range chooses nothing rather than being swapped.
      const bool cand = w.lower <= w.upper && in_number_windows(w, v);
      bool& f = m.elem_flag[ZElemSelect(e)][2];
      f = ecombine(mode, f, cand);
      c += f ? 1 : 0;
    }
  });
  sel.esel_count = 0;
  for (int c : chosen) sel.esel_count += c;
}

void youso_zahyou_sel(Session& s, int i, int code, int kind, double inc) {
  // Selects nodes and elements straight from coordinate windows: an element passes when its corner
  // coordinates along the axis lie inside one window. code is the axis 1..3, raised by 30 when
  // array bounds drive the passes, so 31 means axis 1 from arrays.
  auto& m = s.model;
  SelectionState& sel = s.sel;
  sel.sel_rec.sel_count = 0;
  const bool arrays = code > 30;
  const int axis = arrays ? code - 30 : code;
  if (kind == 12) {
    say(s, i, "ERROR ERROR iregal use", "エラー、球座標　では利用できません");
    return;
  }
  if (kind == 11 && axis == 2) {
    say(s, i, "ERROR ERROR iregal use", "エラー、球座標　円筒座標　では利用できません");
    return;
  }
  const int mode = sel.sel_mode;
  const int nbase = sel.sel_rec.node_base;
  const int ebase = std::max(1, sel.sel_rec.elem_base);
  if (mode == -2) {
    for (int e = ebase; e <= m.elem_count; ++e) m.elem_flag[ZElemSelect(e)][2] = true;
    for (int r = 1; r <= m.node_count; ++r)
      if (m.node_num[ZElemSelect(r)] >= nbase) m.node_flag[ZElemSelect(r)][2] = true;
  }
  // next_window moves coord_range from pass to pass, also after the last one. This copy is put
  // back at the end so that the caller reports the window that was asked for.
  const auto kept = sel.coord_range;
  const int order = item_int(s, i, 5);
  const ArrayBounds bounds = arrays ? array_bounds(s) : ArrayBounds{};
  const double tol = sel.sel_tol;
  // Each node's coordinate once; the passes only move the window.
  std::vector<double> coord(ZElemSelect(m.node_count) + 1, 0.0);
  for (int r = 1; r <= m.node_count; ++r) {
    const auto& P = m.node_xyz[ZElemSelect(r)];
    if (kind == 11) {
      // Define_r_the leaves its result in the shared xyz_work, so the value has to be copied out
      // before the next node overwrites it.
      model::Define_r_the(m, P[1], P[2], P[3]);
      coord[ZElemSelect(r)] = m.xyz_work[ZElemSelect(axis)];
    } else {
      coord[ZElemSelect(r)] = P[ZElemSelect(axis)];
    }
  }
  // Hits are gathered over all passes and merged with the old flags once, at the end. Merging
  // after each pass would make mode 1 keep only what lies in every window instead of in at least
  // one.
  std::vector<char> ncand(ZElemSelect(m.node_count) + 1, 0), ecand(ZElemSelect(m.elem_count) + 1, 0);
  const int passes = std::max(1, sel.sel_range.repeat_count);
  for (int p = 1; p <= passes; ++p) {
    double lo = sel.coord_range[0], hi = sel.coord_range[1];
    // Reversed bounds are put in order only when item 5 is -1; otherwise such a window holds
    // nothing, apart from what the tolerance lets in.
    if (order == -1 && lo > hi) std::swap(lo, hi);
    for (int r = 1; r <= m.node_count; ++r)
      if (std::abs(m.node_num[ZElemSelect(r)]) >= nbase && lo - tol <= coord[ZElemSelect(r)] && coord[ZElemSelect(r)] <= hi + tol) ncand[ZElemSelect(r)] = 1;
    for (int e = ebase; e <= m.elem_count; ++e) {
      const auto& row = m.elem_node[ZElemSelect(e)];
      // The extremes decide whether the element fits: with a window of 0 to 10, corners at 2, 4
      // and 11 give a largest value of 11, and the element stays out unless the tolerance is at
      // least 1. All corners must fit the same window, not several windows between them.
      double mn = 1e20, mx = -1e20;
      for (int k = 1; k <= corner_count(row); ++k) {
        const int nr = node_row_of(m, std::abs(row[ZElemSelect(k)]));
        if (nr == 0) continue;
        mn = std::min(mn, coord[ZElemSelect(nr)]), mx = std::max(mx, coord[ZElemSelect(nr)]);
      }
      if (mn >= lo - tol && mx <= hi + tol) ecand[ZElemSelect(e)] = 1;
    }
    next_window(s, i, arrays ? &bounds : nullptr, p, inc);
  }
  for (int r = 1; r <= m.node_count; ++r) {
    if (std::abs(m.node_num[ZElemSelect(r)]) < nbase) continue;
    bool& f = m.node_flag[ZElemSelect(r)][2];
    f = ecombine(mode, f, ncand[ZElemSelect(r)] != 0);
    sel.sel_rec.sel_count += f ? 1 : 0;
  }
  for (int e = ebase; e <= m.elem_count; ++e) {
    bool& f = m.elem_flag[ZElemSelect(e)][2];
    f = ecombine(mode, f, ecand[ZElemSelect(e)] != 0);
    // This adds to esel_count instead of setting it, so the caller has to zero it first, as
    // coordinates does.
    sel.esel_count += f ? 1 : 0;
  }
  sel.coord_range = kept;
  for (int e = 1; e < ebase && e <= m.elem_count; ++e) m.elem_flag[ZElemSelect(e)][2] = false;
}

// ---------------------------------------------------------------- outline

int sellect_elem_line(Session& s, int mcol) {
  auto& m = s.model;
  const std::size_t M = ZElemSelect(mcol);
  // A new selection takes the outline of all the elements; the other modes take only those flagged
  // in column mcol.
  const bool every = s.sel.sel_mode == 0;
  // The edges are read twice from the rows (counted, then the outline kept)
  // rather than listed; the face list stays valid.
  auto shell_corners = [&](const model::TElemNodeRow& r) { return corner_count(r) != 4 ? 0 : r[3] == r[4] ? 3 : 4; };
  // Calls f with (smaller, larger) for each side of each chosen element. The modulo closes the
  // ring: with c = 4 the sides are 1-2, 2-3, 3-4 and 4-1, with c = 3 they are 1-2, 2-3 and 3-1.
  auto each_edge = [&](auto&& f) {
    for (int e = 1; e <= m.elem_count; ++e) {
      if (!every && !m.elem_flag[ZElemSelect(e)][M]) continue;
      const auto& r = m.elem_node[ZElemSelect(e)];
      const int c = shell_corners(r);
      for (int k = 1; k <= c; ++k) {
        const int a = std::min(r[ZElemSelect(k)], r[ZElemSelect(k % c + 1)]), b = std::max(r[ZElemSelect(k)], r[ZElemSelect(k % c + 1)]);
        if (a >= 1) f(a, b);  // a slot below 1 names no node
      }
    }
  };
  // Two edges per element suit a large quadrilateral mesh, where nearly every one of the four
  // sides is shared; the table grows if there are more.
  EdgeCounts counts(ZElemSelect(std::max(m.elem_count, 0)) * 2);
  each_edge([&](int a, int b) { counts.add(EdgeCounts::key(a, b)); });
  std::vector<std::pair<int, int>> outline;
  // An edge used by a single element lies on the border; an inner edge was met at least twice.
  // This second reading must visit the same elements as the first, so no flag may change in
  // between.
  each_edge([&](int a, int b) {
    if (counts.once(EdgeCounts::key(a, b))) outline.emplace_back(a, b);
  });

  // The caller passes the start node in sel_range.lower. A value of 0 or less selects the whole
  // outline, a positive one only the stretch reached from that node.
  const int start = s.sel.sel_range.lower;
  if (start <= 0) {
    for (int r = 1; r <= m.node_count; ++r) m.node_flag[ZElemSelect(r)][M] = false;
    for (const auto& [a, b] : outline)
      for (int n : {a, b})
        if (const int r = node_row_of(m, n)) m.node_flag[ZElemSelect(r)][M] = true;
  } else {
    // The walk follows edges whose two nodes were selected on entry. node_flag has to keep that
    // old selection until the walk is over, which is why the nodes reached are collected in mark
    // and written back afterwards.
    std::vector<char> mark(ZElemSelect(m.node_count) + 1, 0);
    int current = start;
    for (;;) {
      bool fresh = false;
      for (const auto& [a, b] : outline) {
        if (a != current && b != current) continue;
        const int ra = node_row_of(m, a), rb = node_row_of(m, b);
        if (ra == 0 || rb == 0 || !m.node_flag[ZElemSelect(ra)][M] || !m.node_flag[ZElemSelect(rb)][M]) continue;
        for (int r : {ra, rb})
          if (!mark[ZElemSelect(r)]) mark[ZElemSelect(r)] = 1, fresh = true;
        current = a == current ? b : a;
      }
      // Also ends when no closed outline through the start exists.
      if (current == start || !fresh) break;
    }
    for (int r = 1; r <= m.node_count; ++r) m.node_flag[ZElemSelect(r)][M] = mark[ZElemSelect(r)] != 0;
  }
  int k = 0;
  for (int r = 1; r <= m.node_count; ++r) k += m.node_flag[ZElemSelect(r)][M] ? 1 : 0;
  for (int e = 1; e <= m.elem_count; ++e) {
    const auto& r = m.elem_node[ZElemSelect(e)];
    bool on = false;
    // Element flags are rebuilt from the resulting nodes: one selected corner is enough, and rows
    // without 3 or 4 shell corners are switched off.
    for (int j = 1, c = shell_corners(r); j <= c && !on; ++j) on = node_selected(m, r[ZElemSelect(j)], mcol);
    m.elem_flag[ZElemSelect(e)][M] = on;
  }
  return k;
}

// ---------------------------------------------------------------- nearest

double kyori_e(const ModelStore& m, int e, int first, int last, double x, double y, double z) {
  // Squared distance from the point to the mean of the element's nodes, over axes first to last
  // only. A mean of (2, 3, 0) against the point (2, 0, 0) gives 9 over all axes but 0 along x
  // alone. Callers compare these values with each other, so no root is taken.
  const int n = model::define_nm(m, e);
  if (n <= 0) return 0.0;
  static constexpr int kWedge[6] = {1, 2, 3, 5, 6, 7};
  const auto& r = m.elem_node[ZElemSelect(e)];
  const double p[4] = {0, x, y, z};
  double d = 0.0;
  for (int a = first; a <= last; ++a) {
    double sum = 0.0;
    for (int j = 0; j < n; ++j) {
      // A wedge keeps its six distinct nodes in slots 1-3 and 5-7; slots 4 and 8 only repeat a
      // neighbour and would pull the mean towards it.
      const int slot = n == 6 ? kWedge[j] : j + 1;
      const int nr = node_row_of(m, std::abs(r[ZElemSelect(slot)]));
      sum += m.node_xyz[ZElemSelect(nr)][ZElemSelect(a)];  // row 0 reads as the origin
    }
    const double mean = sum / n - p[a];
    d += mean * mean;
  }
  return d;
}

// Returns the row of the nearest element, or 0 after an error. Codes 0, 1, 2, -1 and -2 are
// selection modes and change the flags; codes outside these, such as 101 to 103 for a single axis,
// only report the row.
int elem_sel_near(Session& s, int i, int code, int count, double x, double y, double z) {
  auto& m = s.model;
  const int base = std::max(1, s.sel.sel_rec.elem_base);
  bool among_selected = code == 1 || code == -1 || (code >= 111 && code <= 114);
  int first = 1, last = 3;
  if (code == 101 || code == 111) first = last = 1;
  if (code == 102 || code == 112) first = last = 2;
  if (code == 103 || code == 113) first = last = 3;
  // Coordinates left out narrow the search to the one axis that was given, whatever axis the code
  // named.
  if (x == kNotGiven && y == kNotGiven) first = last = 3;
  else if (y == kNotGiven && z == kNotGiven) first = last = 1;
  else if (x == kNotGiven && z == kNotGiven) first = last = 2;

  // Distances are squared, so this start value limits the search to elements within 100000 of the
  // point.
  double best = 1e10;
  int found = 0;
  std::vector<std::pair<double, int>> near;  // candidates within the start distance
  const int want = std::abs(count);
  for (int e = base; e <= m.elem_count; ++e) {
    if (among_selected && !m.elem_flag[ZElemSelect(e)][2]) continue;
    const double d = kyori_e(m, e, first, last, x, y, z);
    // "Not greater" lets the later row win a tie, the same order as the sort below; the found row
    // is therefore also the first of the sorted candidates, and count elements are flagged rather
    // than count + 1.
    if (d <= best) best = d, found = e;
    if (want >= 2 && d <= 1e10) near.emplace_back(d, e);
  }
  if (found == 0) {
    say(s, i, "ERROR ERROR No Element selected", "エラー　選択要素がありません。");
    return 0;
  }
  // Nearest first; of equally near elements the later row first. Only
  // candidates are taken, however large the count.
  if (count >= 2) {
    const auto by = [](const auto& a, const auto& b) { return a.first != b.first ? a.first < b.first : a.second > b.second; };
    const std::size_t take = std::min(near.size(), ZElemSelect(want));
    std::partial_sort(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(take), near.end(), by);
    near.resize(take);
  } else {
    // Without a count of 2 or more just the found row is used; a negative count ends here too.
    near.clear();
  }
  auto set_found = [&](bool v) {
    m.elem_flag[ZElemSelect(found)][2] = v;
    for (const auto& [d, e] : near) m.elem_flag[ZElemSelect(e)][2] = v;
  };
  switch (code) {
    case 0:
    case 1:
      // Clearing waits until the search is done because mode 1 and the exclude mode read the old
      // flags to choose candidates.
      for (int e = 1; e <= m.elem_count; ++e) m.elem_flag[ZElemSelect(e)][2] = false;
      set_found(true);
      break;
    case 2: set_found(true); break;
    case -1: set_found(false); break;
    case -2:
      for (int e = 1; e <= m.elem_count; ++e) m.elem_flag[ZElemSelect(e)][2] = true;
      set_found(false);
      break;
    default: break;
  }
  return found;
}

// ---------------------------------------------------------------- command

namespace {

// One script line on its way through the handlers: the lower-cased items 1 and 2, the text for the
// report, and how the line ended. It holds a reference to the session, so it must not outlive the
// command.
struct Line {
  Session& s;
  int i;
  std::string w1, w2;
  std::string mode_text, desc;
  bool mode_given = false;
  bool keep_last = false;  // a repeat limit refused the line: the last count stays
  bool refused = false;    // no element pass and no report
};

// Shared-node counts (kyouyu, 共有) and the outline (ending in 2).
void shared_nodes(Line& L) {
  Session& s = L.s;
  auto& m = s.model;
  auto& tok = s.script.line_tok;
  // The lookups below go from node number to row, so the index is first brought in line with the
  // current rows.
  for (int r = 1; r <= m.node_count; ++r) model::set_node_index(m, m.node_num[ZElemSelect(r)], r);
  TSelRange& range = s.sel.sel_range;
  // A word ending in 2 asks for the outline, with item 3 as its start node; left at 0 it means the
  // whole outline.
  if (!tok[2].empty() && tok[2].back() == '2') {
    const int start = item_int(s, L.i, 3);
    range.lower = start;
    const int k = sellect_elem_line(s, 2);
    script::Write_Message(s, L.i, platform::worded(s.app.eng_mode, "選択節点数=%1  Nmax[1]= %2", {cnt_elem_select(k), cnt_elem_select(start)}));
    return;
  }
  range.lower = item_int(s, L.i, 3);
  // With item 4 empty the range is one value: item 3 = 1 alone finds the nodes used by exactly one
  // element.
  range.upper = tok[4].empty() ? range.lower : item_int(s, L.i, 4);
  range.step = tok[5].empty() ? 1 : item_int(s, L.i, 5);
  // Elements using each node row, counted as the node-sharing colouring
  // counts them (triangles and bars count for none of their nodes).
  model::define_max_min_e(s.model, s.view_panel.elf_real, 10);
  // Filled by the call just above and indexed by node row, not by node number; being a shared work
  // array, it must be read before other code sorts with it.
  const auto& uses = m.sort_tmp_index;
  const int lo = range.lower, hi = range.upper, mode = s.sel.sel_mode;
  auto hit = [&](int nr) { return nr > 0 && nr <= m.node_count && lo <= uses[ZElemSelect(nr)] && uses[ZElemSelect(nr)] <= hi; };
  int ne = 0, nn = 0;
  for (int e = 1; e <= m.elem_count; ++e) {
    const auto& r = m.elem_node[ZElemSelect(e)];
    bool h = false;
    // One corner node with a matching count is enough for the element.
    for (int k = 1, c = corner_count(r); k <= c && !h; ++k) h = hit(node_row_of(m, r[ZElemSelect(k)]));
    bool& f = m.elem_flag[ZElemSelect(e)][2];
    f = combine(mode, f, h);
    ne += f ? 1 : 0;
  }
  for (int r = 1; r <= m.node_count; ++r) {
    bool& f = m.node_flag[ZElemSelect(r)][2];
    f = combine(mode, f, hit(r));
    nn += f ? 1 : 0;
  }
  s.sel.esel_count = ne;
  script::Write_Message(s, L.i, platform::worded(s.app.eng_mode, "選択要素数=%1  選択節点数=%2", {cnt_elem_select(ne), cnt_elem_select(nn)}));
}

// The salln families; false when neither item names one.
bool from_node_selection(Line& L) {
  static const std::vector<std::pair<std::string_view, int>> kWords = {
      {"salln", 0}, {"snall", 0}, {"salln1", 1}, {"snall1", 1}, {"sall1n", 1}, {"salln2", 2},
      {"snall2", 2}, {"sall2n", 2}, {"salln4", 4}, {"snall4", 4}, {"sall4n", 4}};
  Session& s = L.s;
  int fam = -1;
  for (const auto& [w, f] : kWords)
    if (L.w2 == w) fam = f;
  // The word may stand in item 2, behind a mode, or alone in item 1, where it starts a new
  // selection. Item 2 is tried first so that a mode given in item 1 isn't overwritten.
  if (fam < 0)
    for (const auto& [w, f] : kWords)
      if (L.w1 == w) fam = f, s.sel.sel_mode = 0;
  if (fam < 0) return false;
  auto& m = s.model;
  const int mode = s.sel.sel_mode;
  const int base = std::max(1, s.sel.sel_rec.elem_base);
  for (int e = base; e <= m.elem_count; ++e) {
    const auto& r = m.elem_node[ZElemSelect(e)];
    const int c = corner_count(r);
    bool pass = false;
    // Family 0 wants every corner node, 1 a single one, 2 at least two and no bars, 4 a complete
    // face: the whole of a four-corner element or one side of an eight-corner one.
    if (fam == 0) {
      pass = all_slots_selected(m, r, c);
    } else if (fam == 1 || fam == 2) {
      int n = 0;
      for (int k = 1; k <= c; ++k) n += r[ZElemSelect(k)] >= 1 && node_selected(m, r[ZElemSelect(k)]) ? 1 : 0;
      pass = fam == 1 ? n >= 1 : c != 2 && n >= 2;
    } else {
      pass = c == 4 ? all_slots_selected(m, r, 4) : c == 8 && has_selected_face(m, r);
    }
    m.elem_flag[ZElemSelect(e)][2] = ecombine(mode, false, pass);
  }
  const int n = count_selected_elems(m, base);
  s.sel.esel_count = n;
  const std::string c = cnt_elem_select(n);
  if (fam == 0)
    say(s, L.i, "Slelect elements from selected nodes.  If All Node selected then select  Num. of Selected elements=" + c,
        "選択節点から要素選択します。選択要素数＝" + c);
  else if (fam == 1)
    say(s, L.i, "Select elements from selected nodes.  If 1 Node selected then select 1 element",
        "選択節点から要素選択します。　面を構成する1点が選択されていれば、要素選択とします。選択要素数＝" + c);
  else
    say(s, L.i, "Select elements from selected nodes.  If All Node selected then select 1 element",
        "選択節点から要素選択します。　ある１面を構成する点すべて選択されていれば、要素選択とします。選択要素数＝" + c);
  return true;
}

void nearest(Line& L) {
  Session& s = L.s;
  const auto& tok = s.script.line_tok;
  const int count = tok[6].empty() ? 1 : item_int(s, L.i, 6);
  const auto [x, y, z] = near_point_items(s, L.i, L.w2);
  const int found = elem_sel_near(s, L.i, s.sel.sel_mode, count, x, y, z);
  // elem_sel_near has already written its error in this case.
  if (found == 0) return;
  const std::string point = num_elem_select(x) + "," + num_elem_select(y) + "," + num_elem_select(z);
  say(s, L.i, L.mode_text + "  Select the nearest elements to the point " + point + "  Element found=" + cnt_elem_select(found) + "  Count=" + cnt_elem_select(count),
      L.mode_text + "  一番近い要素を、選択します。　座標値＝" + point + "　選択要素＝" + cnt_elem_select(found) + "　選択要素数＝" + cnt_elem_select(count));
}

// Column of the attribute and row kinds: 0 rows, 1..3 attributes, -1 none.
int range_column(const std::string& w2, const std::string& raw) {
  int k = -1;
  // The length limit accepts "typ" and "type" but not a longer word such as "types"; the Japanese
  // words are matched by their beginning, without a limit.
  const bool short_word = w2.size() == 3 || w2.size() == 4;
  if ((short_word && starts(w2, "rea")) || starts(raw, "要素属性") || raw == "属性") k = 1;
  if ((short_word && starts(w2, "mat")) || starts(raw, "材料")) k = 2;
  if ((short_word && starts(w2, "typ")) || starts(raw, "要素タイ")) k = 3;
  if (w2 == "e" || w2 == "elem" || raw == "要素" || raw == "要素番号") k = 0;
  return k;
}

// Attribute and element-row ranges. True when the line was taken.
void attribute_range(Line& L, int k) {
  Session& s = L.s;
  auto& m = s.model;
  const auto& tok = s.script.line_tok;
  const bool en = s.app.eng_mode;
  const int i = L.i;
  // Row ranges treat an element's number as its row, since set_eselm compares the row itself. That
  // fails once the highest number exceeds the row count, so the line is refused.
  if (k == 0 && m.prop_range[1] > m.elem_count) {
    say(s, i, "ERROR ERROR Element Number oreder must be from One to Elemmax.   This process cannot be proceed",
        "エラー　要素番号値が、作成順でない場合は、要素番号を利用した選択は、スクリプトでは実施できません。");
    return;
  }
  L.desc = tok[2];
  i64 lower = item_int(s, i, 3), upper = lower, step = 1, count = 1, inc = 0;
  if (k == 0 && lower < 0) {
    for (int t = 4; t <= 7; ++t)
      if (!tok[ZElemSelect(t)].empty()) {
        say(s, i, "Error Please do not set any figue from 4th to 7th input ",
            "エラー　最後に作成された" + cnt_elem_select(-lower) + "個の要素を選択する時、入力④以降は、何も設定しないで下さい");
        return;
      }
    // A negative item 3 means the last elements made: -5 in a model of 100 gives 96 to 100.
    lower = m.elem_count + lower + 1;
    upper = m.elem_count;
  } else {
    upper = tok[4].empty() ? lower : item_int(s, i, 4);
    // "*" makes the step as long as the range, so only the two ends are picked: 10 to 50 gets a
    // step of 40 and finds 10 and 50.
    step = tok[5] == "*" ? upper - lower : tok[5].empty() ? 1 : item_int(s, i, 5);
    count = std::max<i64>(1, item_int(s, i, 6));
    inc = item_int(s, i, 7);
  }
  // Reading an item may have failed above; stopping here keeps a half-read range from changing the
  // selection.
  if (s.script.err_flag) return;
  if (step == 0) step = 1;  // a step of 0 names no multiple
  // The window is asked only when the step is 2 or more. At compatibility level 1 or higher the
  // step has to land on the upper end: 1 to 10 by 4 is refused, as 9 leaves a remainder of 1.
  if (step >= 2 && app::ask_main_window(s, &app::WindowAsks::compat_level) >= 1 && (upper - lower) % step != 0) {
    say(s, i, "ERROR ERROR Cannot be divided by " + cnt_elem_select(step),
        "エラー　" + cnt_elem_select(lower) + "～" + cnt_elem_select(upper) + " 刻み幅" + cnt_elem_select(step) + " で割切れません  ");
    return;
  }
  if (!repeat_checks(s, i, lower, upper, count, inc, 1000000000, true)) {
    L.keep_last = true;
    return;
  }
  TSelRange& r = s.sel.sel_range;
  r.lower = static_cast<int>(lower);
  r.upper = static_cast<int>(upper);
  // With "*" the step is a difference of two int items and can exceed an int: from -2000000000 to
  // 2000000000 it is 4000000000. The clamp keeps the narrowing within range.
  r.step = static_cast<int>(std::clamp<i64>(step, -2147483647, 2147483647));
  r.repeat_count = static_cast<int>(count);
  r.repeat_inc = static_cast<int>(inc);
  set_eselm(s, i, k);
  const std::string n = cnt_elem_select(s.sel.esel_count);
  script::Write_Message(s, i, en ? "Sellct elements by element property " + L.mode_text + "  " + cnt_elem_select(lower) + " to " + cnt_elem_select(upper) + "  " + L.desc +
                                       "  number of Selectel elements=" + n
                                 : L.mode_text + "  " + L.desc + "で選択 　選択要素数=" + n + "  全体要素数=" + cnt_elem_select(m.elem_count) + "  " +
                                       s.sel.buf_atai + " を選択");
}

// Step 16: the elements of the node selection, optionally by face or section.
void element_pass(Line& L, int face_word, int axis) {
  Session& s = L.s;
  auto& m = s.model;
  SelectionState& sel = s.sel;
  const int base = std::max(1, sel.sel_rec.elem_base);
  const int mode = sel.sel_mode;
  std::vector<double> mn, mx;
  if (face_word != 0) {
    for (int e = base; e <= m.elem_count; ++e) {
      const auto& r = m.elem_node[ZElemSelect(e)];
      // Column 1 serves as a scratch mark for eight-corner elements with a complete selected face;
      // the extremes below are taken from marked rows only.
      m.elem_flag[ZElemSelect(e)][1] = corner_count(r) == 8 && has_selected_face(m, r);
    }
    // Extremes of the marked hexahedra round each node row (the face and
    // section tests), gathered in one pass instead of once per node.
    mn.assign(ZElemSelect(m.node_count) + 1, 1e300);
    mx.assign(ZElemSelect(m.node_count) + 1, -1e300);
    for (int e = 1; e <= m.elem_count; ++e) {
      const auto& r = m.elem_node[ZElemSelect(e)];
      if (!m.elem_flag[ZElemSelect(e)][1] || r[3] < 1 || r[4] < 1 || r[5] < 1 || r[8] < 1) continue;
      double lo = 1e300, hi = -1e300;
      for (int k = 1; k <= 8; ++k)
        if (const int nr = node_row_of(m, r[ZElemSelect(k)])) lo = std::min(lo, m.node_xyz[ZElemSelect(nr)][ZElemSelect(axis)]), hi = std::max(hi, m.node_xyz[ZElemSelect(nr)][ZElemSelect(axis)]);
      // Each corner receives the extent of the whole element, so a node ends up with the reach of
      // all marked elements around it along the axis.
      for (int k = 1; k <= 8; ++k)
        if (const int nr = node_row_of(m, r[ZElemSelect(k)])) mn[ZElemSelect(nr)] = std::min(mn[ZElemSelect(nr)], lo), mx[ZElemSelect(nr)] = std::max(mx[ZElemSelect(nr)], hi);
    }
  }
  const double tol = sel.sel_tol;
  const double wlo = sel.coord_range[0], whi = sel.coord_range[1];
  // True when the marked elements round the node reach past both sides of the window. For a window
  // at 5 with tolerance 0.01, elements spanning 4-5 and 5-6 give 4 and 6, so the node lies inside
  // the body; with only 5-6 the lower side is missing and the node is on an end face.
  auto across = [&](int nr) { return mx[ZElemSelect(nr)] >= whi + tol && mn[ZElemSelect(nr)] <= wlo - tol; };
  // A node that no marked element touches still has its start values, 1e300 above -1e300, and
  // fails here. Both lambdas read mn and mx, which are filled only when face_word is not 0.
  auto qualified = [&](int nr) { return mx[ZElemSelect(nr)] >= mn[ZElemSelect(nr)]; };
  for (int e = base; e <= m.elem_count; ++e) {
    const auto& r = m.elem_node[ZElemSelect(e)];
    const int c = corner_count(r);
    bool pass = false;
    if (face_word == 0) {
      pass = all_slots_selected(m, r, c);
    } else if (c == 8) {
      if (face_word == 2) {  // section: every selected node lies across the window
        pass = m.elem_flag[ZElemSelect(e)][1];
        for (int k = 1; k <= 8 && pass; ++k) {
          const int nr = node_row_of(m, r[ZElemSelect(k)]);
          if (nr && m.node_flag[ZElemSelect(nr)][2]) pass = qualified(nr) && across(nr);
        }
      } else {  // face: some selected node does not
        for (int k = 1; k <= 8 && !pass; ++k) {
          const int nr = node_row_of(m, r[ZElemSelect(k)]);
          pass = nr && m.node_flag[ZElemSelect(nr)][2] && qualified(nr) && !across(nr);
        }
      }
    }
    bool& f = m.elem_flag[ZElemSelect(e)][2];
    f = ecombine(mode, f, pass);
  }
  sel.esel_count = count_selected_elems(m, base);
}

void node_range(Line& L) {
  Session& s = L.s;
  const auto& tok = s.script.line_tok;
  const int i = L.i;
  SelectionState& sel = s.sel;
  const i64 lower = item_int(s, i, 3);
  const i64 upper = tok[4].empty() ? lower : item_int(s, i, 4);
  // "*" works as in attribute_range; a typed step below 1 becomes 1, so a negative step isn't
  // kept.
  i64 step = tok[5].empty() ? 1 : tok[5] == "*" ? upper - lower : std::max(1, item_int(s, i, 5));
  if (step == 0) step = 1;
  const i64 count = std::max<i64>(1, tok[6].empty() ? 1 : item_int(s, i, 6));
  const i64 inc = item_int(s, i, 7);
  TSelRange& r = sel.sel_range;
  r.lower = static_cast<int>(lower), r.upper = static_cast<int>(upper);
  r.step = static_cast<int>(std::clamp<i64>(step, -2147483647, 2147483647));
  r.repeat_count = static_cast<int>(count), r.repeat_inc = static_cast<int>(inc);
  script::Write_Message(s, i, "  nmax7=" + cnt_elem_select(count) + "  nmax8=" + cnt_elem_select(inc));
  if (!repeat_checks(s, i, lower, upper, count, inc, 500000000, false)) {
    // Both flags are needed: refused stops the report in Set_esel_new, keep_last stops the last
    // count from being overwritten.
    L.keep_last = L.refused = true;
    return;
  }
  const int mode = sel.sel_mode;
  if (mode == 0)
    for (int k = 1; k <= s.model.node_count; ++k) s.model.node_flag[ZElemSelect(k)][2] = false;
  // The node step always runs as a new selection, because the mode of item 1 is meant for the
  // elements. It must be restored before element_pass, which merges by sel_mode.
  sel.sel_mode = 0;
  set_nselm_n(s, i);
  sel.sel_mode = mode;
  L.desc = s.app.eng_mode ? "select elements by node number " + cnt_elem_select(lower) + " to " + cnt_elem_select(upper) + " Step=" + cnt_elem_select(step)
                          : "節点番号で選択 番号=" + cnt_elem_select(lower) + "～" + cnt_elem_select(upper) + " ステップ=" + cnt_elem_select(step) + "  a_mode=" + cnt_elem_select(mode) +
                                "  繰返数=" + cnt_elem_select(count) + " 増分=" + cnt_elem_select(inc);
  element_pass(L, 0, 1);
}

// Coordinate kinds; false when item 2 names no axis.
bool coordinates(Line& L) {
  Session& s = L.s;
  auto& tok = s.script.line_tok;
  const int i = L.i;
  const std::string& w = L.w2;
  const std::string& raw = tok[2];
  // The axis words follow the model's current coordinate system, while "xj", "yj" and "zj" force
  // kind 0. A negative axis marks the forms that test the elements directly instead of going
  // through a node selection.
  int axis = 0, kind = static_cast<int>(std::lround(s.model.csys[0]));
  std::string d = "Ｘ座標値で選択 座標値＝";
  if (w == "x" || raw == "ｘ") axis = 1;
  else if (w == "y" || raw == "ｙ") axis = 2, d = "Ｙ座標値で選択 座標値＝";
  else if (w == "z" || raw == "ｚ") axis = 3, d = "Ｚ座標値で選択 座標値＝";
  else if (w == "xj") axis = 1, kind = 0;
  else if (w == "yj") axis = 2, kind = 0, d = "Ｙ座標値で選択 座標値＝";
  else if (w == "zj") axis = 3, kind = 0, d = "Ｚ座標値で選択 座標値＝";
  else if (w == "xe" || w == "ex") axis = -1, d = "Ｘ座標値で要素直接選択 座標値＝";
  else if (w == "ze" || w == "ez") axis = -3, d = "Ｚ座標値で要素直接選択 座標値＝";
  if (axis == 0) return false;
  const std::string w5 = model::lower_copy(tok[5]).substr(0, 4);
  const int face_word = w5 == "face" ? 1 : w5 == "danm" ? 2 : 0;
  // For the direct forms a code that differs from the axis means array bounds were given: axis -1
  // becomes -(30 + 1) = -31, which is passed on below as 31.
  const CoordItems c = read_coord_range(s, i, axis);
  // Array bounds raise the code by 30; the element forms carry a negative axis.
  int code = axis < 0 ? (c.code != axis ? -(30 - axis) : axis) : c.code;
  const SelectionState& sel = s.sel;
  auto window = [&] {
    return s.app.eng_mode ? num_elem_select(sel.coord_range[0]) + "to " + num_elem_select(sel.coord_range[1])
                          : num_elem_select(sel.coord_range[0]) + "～" + num_elem_select(sel.coord_range[1]) + "  a_mode=" + cnt_elem_select(sel.sel_mode);
  };
  L.desc = platform::in_language(s.app.eng_mode, d);
  if (code < 0 && face_word == 0) {
    s.sel.esel_count = 0;
    youso_zahyou_sel(s, i, -code, kind, c.inc);
    L.desc += window();
    return true;
  }
  // A direct form combined with a face or section word goes the node way after all, since only
  // element_pass knows those two tests.
  if (code < 0) code = -code;
  const int mode = s.sel.sel_mode;
  // The face or section word is no order flag for the node window.
  const std::string kept5 = tok[5];
  if (face_word != 0) tok[5].clear();
  // As in node_range, the nodes are selected as a new set and the real mode is kept for the
  // elements. The mode and item 5 are both put back before anything else reads them.
  s.sel.sel_mode = 0;
  setten_zahyou_sel(s, i, code, kind, c.inc);
  s.sel.sel_mode = mode;
  tok[5] = kept5;
  L.desc += window();
  // element_pass wants the bare axis, so the 30 that marks array bounds is taken off again.
  element_pass(L, face_word, code > 30 ? code - 30 : code);
  return true;
}

}  // namespace

void Set_esel_new(Session& s, int i) {
  auto& m = s.model;
  SelectionState& sel = s.sel;
  auto& tok = s.script.line_tok;
  Line L{s, i, item_lower(s, 1), item_lower(s, 2), {}, {}};
  sel.esel_count = 0;
  static const std::pair<std::string_view, int> kModes[] = {{"n", 0}, {"r", 1}, {"a", 2}, {"d", -1}, {"alld", -2}};
  // Without a mode word sel_mode keeps its earlier value and mode_given stays false; kinds that
  // need a mode are turned away on that flag further down.
  for (const auto& [w, md] : kModes)
    if (L.w1 == w) sel.sel_mode = md, L.mode_text = platform::in_language(s.app.eng_mode, elem_mode_text(md)), L.mode_given = true;
  bool by_script = false;
  if (L.w1 == "vall" || L.w1 == "mall") sel.sel_mode = 0, by_script = true;
  if (L.w2 == "vall" || L.w2 == "mall") by_script = true;

  // "tetra" is a kind word of the kind selection as well.
  if (starts(L.w2, "solid") || starts(L.w2, "shell") || starts(L.w2, "bar") || L.w2 == "tetra") {
    // The shape words are handled completely by Set_esel_solid, which records the last count
    // itself; the return skips the common ending.
    if (L.mode_given) Set_esel_solid(s, i);
    else
      script::Write_Message(s, i, platform::in_language(s.app.eng_mode, "エラー　1番目の項目が誤ってます"));
    return;
  }
  const int base = std::max(1, sel.sel_rec.elem_base);
  // This has to come before the handlers: ecombine treats -2 as a plain exclude and expects the
  // full selection to be there already.
  if (sel.sel_mode == -2)
    for (int e = base; e <= m.elem_count; ++e) m.elem_flag[ZElemSelect(e)][2] = true;
  sel.buf_atai.clear();
  for (int e = 1; e < base && e <= m.elem_count; ++e) m.elem_flag[ZElemSelect(e)][2] = false;

  if (L.w1 == "rev" || (L.w1 == "n" && L.w2 == "rev")) {
    for (int e = base; e <= m.elem_count; ++e) m.elem_flag[ZElemSelect(e)][2] = !m.elem_flag[ZElemSelect(e)][2];
    sel.esel_count = count_selected_elems(m, base);
    say(s, i, "Select whole elements　Number of elements=" + cnt_elem_select(sel.esel_count), "全ての要素を選反転択します。　選択要素数＝" + cnt_elem_select(sel.esel_count));
  } else if (L.w1 == "eall" || L.w1 == "all") {
    for (int e = base; e <= m.elem_count; ++e) m.elem_flag[ZElemSelect(e)][2] = true;
    sel.esel_count = std::max(0, m.elem_count - base + 1);
    say(s, i, "Select whole elements　Number of elements=" + cnt_elem_select(sel.esel_count), "全ての要素を選択します。　選択要素数＝" + cnt_elem_select(sel.esel_count));
  } else if (by_script || L.w1 == "ball") {
    // "ball" takes what existed before the current script was read, the other words what the
    // script made.
    const bool before = !by_script;
    const int mode = sel.sel_mode;
    for (int e = base; e <= m.elem_count; ++e) {
      bool& f = m.elem_flag[ZElemSelect(e)][2];
      // Column 4 is set for elements that were there before the script, so its negation picks the
      // script's own. Excluding those from all leaves exactly the older ones, hence the direct
      // assignment for mode -2.
      const bool old_file = m.elem_flag[ZElemSelect(e)][4];
      if (before) f = old_file;
      else if (mode == -2) f = old_file;
      else f = ecombine(mode, f, !old_file);
    }
    sel.esel_count = count_selected_elems(m, base);
    const std::string& file = s.script.cur_script;
    const std::string n = cnt_elem_select(sel.esel_count);
    say(s, i, "Select whole elements made by script" + model::Aname(file) + "　Number of elements selected=" + n,
        before ? "現在のスクリプトファイル 　読込実行以前に作成された全ての要素を選択します。" + L.mode_text + "  要素数＝" + n
               : "現在のスクリプトファイル  " + model::Aname_A(file) + "  で作成された全ての要素を選択します。　要素数＝" + n);
  } else if (starts(L.w2, "kyouyu") || starts(tok[2], "共有")) {
    // From here on the order of the tests matters: from_node_selection does its work inside the
    // condition and has to precede the mode check, because its words may stand in item 1 where a
    // mode is otherwise required.
    shared_nodes(L);
  } else if (from_node_selection(L)) {
  } else if (!L.mode_given) {
    say(s, i, "ERROR 2nd item must be  n,r,a,all,salln(snall),salln1.",
        "エラー、項目　２番目の指定が誤りです。n,r,a,all,salln(snall),salln1,salln4　のいずれかを指定ください。");
  } else if (starts(L.w2, "near") || starts(L.w2, "snear")) {
    nearest(L);
  } else if (const int k = range_column(L.w2, tok[2]); k >= 0) {
    attribute_range(L, k);
  } else {
    if (L.w2 == "n" || L.w2 == "node") {
      node_range(L);
    } else if (!coordinates(L)) {
      script::Write_Message(s, i, platform::in_language(s.app.eng_mode, "エラー、恐らく、３番目項目入力に問題があります。  "));
      element_pass(L, 0, 1);
    }
    // attribute_range and nearest write their own reports, so this one serves only the node-number
    // and coordinate kinds.
    if (!L.refused) {
      const std::string n = cnt_elem_select(sel.esel_count), all = cnt_elem_select(m.elem_count);
      say(s, i, L.mode_text + "  " + L.desc + "  number of element sellcted=" + n + "  " + "number of whole elements=" + all,
          L.mode_text + "  " + L.desc + "　で選択　選択要素数=" + n + "  全体要素数=" + all);
    }
  }
  // A line refused by the repeat limits leaves the previous count in place for whatever reads it
  // later.
  if (!L.keep_last) sel.sel_rec.esel_last_count = sel.esel_count;
}

}  // namespace kv::commands
