/*
 * Copies elements by adding a multiple of a node increment to their node numbers, and shifts
 * element numbers. Set_Elem_Copy takes its sources as a range or the last N, Set_Elem_Copys from
 * the selection. Both build a CopyPlan, list the source rows, have sources_ok test node order and
 * nodes, and then either append rows after a room check or rewrite the sources in place. The node
 * order is read from s.dispatch.copy.ecopy_order, which must be set before a handler runs.
 * Set_Elem_Copy_eshift is separate and changes only the number in attribute column 4.
 */
#include "commands/element/elem_copy.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "commands/element/elem_rows.h"
#include "commands/node/node_rows.h"
#include "model/face_list.h"
#include "platform/parallel.h"
#include "platform/english_words.h"
#include "script/dispatch_state.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

constexpr int kUnset = -1000000;
// From this many copied rows the sources are checked on every core.
constexpr long long kCopiesForCores = 20000;

std::string str_elem_copy(long long v) { return std::to_string(v); }

// What one copy line does to each source row.
struct CopyPlan {
  // Added to each node number once per copy; zero and negative increments are possible.
  int inc = 0;
  // Entry 0 is not a slot: it carries the variant number that the messages print, with 0 taken as
  // the plain order.
  std::array<int, 11> order{};      // new slot q takes old slot order[q]
  std::array<bool, 4> mark{};       // attributes raised per copy, [1..3]
  // Takes effect only in the columns whose mark is set.
  int attr_inc = 0;
};

// Node numbers of row src for copy k: slot + k * inc, 0 for empty slots.
std::array<long long, 11> copied_nodes(const ModelStore& m, int src, int nc, long long k, int inc) {
  const auto& r = m.elem_node[static_cast<std::size_t>(src)];
  std::array<long long, 11> v{};
  for (int q = 1; q <= nc; ++q) {
    // Node 105 with inc 100 gives 305 in copy 2. The sum is formed in 64 bits because a large
    // count or increment can leave the int range, and the callers must still be able to see that.
    const int x = r[static_cast<std::size_t>(q)];
    v[static_cast<std::size_t>(q)] = x > 0 ? x + k * inc : 0;
  }
  return v;
}

// The first copied node of row src (copies 1..copies) without a node row:
// its number and slot, or number 0 when all exist.
std::pair<long long, int> missing_node(ModelStore& m, int src, int copies, int inc) {
  const int nc = copy_node_count(m.elem_node[static_cast<std::size_t>(src)]);
  // Goes copy by copy and then slot by slot, so the number reported belongs to the earliest copy
  // that fails.
  for (int k = 1; k <= copies; ++k) {
    const auto v = copied_nodes(m, src, nc, k, inc);
    for (int q = 1; q <= nc; ++q)
      if (v[static_cast<std::size_t>(q)] > 0 && !node_exists(m, v[static_cast<std::size_t>(q)])) return {v[static_cast<std::size_t>(q)], q};
  }
  return {0, 0};
}

// The order names a slot the source does not fill (a variant or reversal
// meant for quadrilaterals and hexahedra applied to bars or quadrilaterals).
bool order_fits(const ModelStore& m, int src, const CopyPlan& p) {
  // A bar fills two slots, so an order that takes slot 4 for its first node is refused; write_copy
  // would otherwise store an empty node. Entries beyond the node count are not looked at, as
  // write_copy does not use them.
  const int nc = copy_node_count(m.elem_node[static_cast<std::size_t>(src)]);
  for (int q = 1; q <= nc; ++q)
    if (p.order[static_cast<std::size_t>(q)] > nc) return false;
  return true;
}

void order_error(Session& s, int i, int src) {
  const int nc = copy_node_count(s.model.elem_node[static_cast<std::size_t>(src)]);
  script::Write_Message(s, i,
                        "ERROR Element copy: the node order names a node beyond the " + str_elem_copy(nc) + " nodes of element " + str_elem_copy(src),
                        "エラー　要素コピーの節点順序が、要素" + str_elem_copy(src) + "の節点数 " + str_elem_copy(nc) + " を超えています");
}

// Writes copy k of row src into row dst (dst may be src).
void write_copy(ModelStore& m, int src, int dst, int k, const CopyPlan& p, bool fresh) {
  const int nc = copy_node_count(m.elem_node[static_cast<std::size_t>(src)]);
  // The shifted nodes are collected before the row is written, since dst may be src and the order
  // would otherwise read slots already overwritten. Nodes 1, 2, 3, 4 with order 2, 1, 4, 3 and inc
  // 10 become 12, 11, 14, 13 in copy 1.
  const auto v = copied_nodes(m, src, nc, k, p.inc);
  auto& row = m.elem_node[static_cast<std::size_t>(dst)];
  for (int q = 1; q <= nc; ++q) row[static_cast<std::size_t>(q)] = static_cast<int>(v[static_cast<std::size_t>(p.order[static_cast<std::size_t>(q)])]);
  // Clears what an earlier element may have left in the unused slots of the row.
  if (nc <= 8)
    for (int q = nc + 1; q <= 10; ++q) row[static_cast<std::size_t>(q)] = 0;
  // A rewrite in place ends here, so the row keeps its attributes and its selection mark.
  if (!fresh) return;
  auto& a = m.elem_attr[static_cast<std::size_t>(dst)];
  const auto& sa = m.elem_attr[static_cast<std::size_t>(src)];
  for (std::size_t c = 1; c <= 3; ++c) {
    long long x = sa[c];
    // The step is applied to the magnitude and the sign put back. With a step of 10, copy 2 turns
    // 3 into 23 and -3 into -23.
    if (p.mark[c]) x = x >= 1 ? x + static_cast<long long>(k) * p.attr_inc : -(std::llabs(x) + static_cast<long long>(k) * p.attr_inc);
    // The lower bound is INT_MIN + 1 so that the absolute value of a stored attribute still fits
    // an int.
    a[c] = static_cast<int>(std::clamp<long long>(x, INT_MIN + 1, INT_MAX));
  }
  // New rows start unselected, so a following command on the selection still sees the sources and
  // not their copies.
  m.elem_flag[static_cast<std::size_t>(dst)][2] = false;
}

// Whether every copied node of row src is found through the number index as
// it stands (read only, so sources can be checked side by side); false
// leaves the row to missing_node, which also mends a stale index entry.
bool nodes_indexed(const ModelStore& m, int src, int copies, int inc) {
  const int nc = copy_node_count(m.elem_node[static_cast<std::size_t>(src)]);
  for (int k = 1; k <= copies; ++k) {
    const auto v = copied_nodes(m, src, nc, k, inc);
    for (int q = 1; q <= nc; ++q) {
      const long long n = v[static_cast<std::size_t>(q)];
      // The range test must come before the cast, because a number above INT_MAX would be changed
      // by it and might match some other node.
      if (n > 0 && (n > INT_MAX || model::face_corner_row(m, static_cast<int>(n)) == 0)) return false;
    }
  }
  return true;
}

// Checks every source row for the order and the copied nodes before anything
// is written; false after the error.
template <class MissingMsg>
bool sources_ok(Session& s, int i, const std::vector<int>& src, int copies, const CopyPlan& p, MissingMsg missing_msg) {
  // The order is tested for all sources before any node is looked up, so an order error is
  // reported ahead of a missing node.
  for (int r : src)
    if (!order_fits(s.model, r, p)) {
      order_error(s, i, r);
      return false;
    }
  // Sources whose nodes the index finds need no second look; the others are
  // looked at in order, as before.
  std::vector<unsigned char> found(src.size(), 0);
  const long long work = static_cast<long long>(src.size()) * copies;
  const int parts = work >= kCopiesForCores ? platform::worker_count() : 1;
  // Each part writes only its own stretch of found. The entries are bytes because vector<bool>
  // packs neighbours into shared words, which parallel writers would corrupt.
  platform::run_parts(parts, static_cast<long long>(src.size()), [&](int, long long b, long long e) {
    for (long long k = b; k < e; ++k) found[static_cast<std::size_t>(k)] = nodes_indexed(s.model, src[static_cast<std::size_t>(k)], copies, p.inc);
  });
  // This pass stays serial: missing_node may change the index, and going in list order makes the
  // reported source the same however many cores were used.
  for (std::size_t k = 0; k < src.size(); ++k) {
    if (found[k]) continue;
    const int r = src[k];
    const auto [n, slot] = missing_node(s.model, r, copies, p.inc);
    if (n) {
      // The caller words the message, as the commands differ in text; only the selection form uses
      // the row and slot.
      missing_msg(n, r, slot);
      return false;
    }
  }
  return true;
}

// Copies 1..copies of every source row, appended copy by copy. The sources
// lie below the new rows, so the rows are written on every core at once.
void append_copies(ModelStore& m, const std::vector<int>& src, int copies, const CopyPlan& p) {
  const int start = m.elem_count;
  const long long per = static_cast<long long>(src.size()), total = per * copies;
  if (total <= 0) return;
  const int parts = total >= kCopiesForCores ? platform::worker_count() : 1;
  platform::run_parts(parts, total, [&](int, long long b, long long e) {
    // j runs through all new rows, the remainder choosing the source and the quotient the copy.
    // With 100 elements, 3 sources and 2 copies, j = 4 is source index 1, copy 2, written to row
    // 105. No two values of j share a target row.
    for (long long j = b; j < e; ++j)
      write_copy(m, src[static_cast<std::size_t>(j % per)], start + static_cast<int>(j) + 1, static_cast<int>(j / per) + 1, p, true);
  });
  // Raised once after the rows are filled; the parts work from the saved start and never touch the
  // count.
  m.elem_count = start + static_cast<int>(total);
}

void rewrite(ModelStore& m, const std::vector<int>& src, const CopyPlan& p) {
  // Each row becomes its own copy 1: its nodes move by one increment and take the plan's order,
  // and no row is added.
  for (int r : src) write_copy(m, r, r, 1, p, false);
}

// "(o1-o2-o3-o4) (o5-o6-o7-o8" of the node order.
std::string order_text(const CopyPlan& p) {
  // The last bracket is left open on purpose; order_note closes it with the start of its ending.
  // The plain order reads "(1-2-3-4) (5-6-7-8".
  std::string t = "(";
  for (int q = 1; q <= 8; ++q) t += str_elem_copy(p.order[static_cast<std::size_t>(q)]) + (q == 4 ? ") (" : q == 8 ? "" : "-");
  return t;
}

// The node-order note of the messages, empty for the plain order.
std::string order_note(const Session& s, const CopyPlan& p, int count, bool english) {
  const int d = s.dispatch.copy.ecopy_order[0];
  // A negative count gets a note even for variant 0, because it announces a reversal.
  if (d == 0 && count >= 0) return {};
  const std::string head = (english ? "　Type=" : "　タイプ=") + str_elem_copy(d) + " " + order_text(p);
  if (count < 0) return head + (english ? ") Make Reverse" : ") 反転作成");
  return head + (english ? ") Changing order" : ") 組替作成");
}

// Items 6 and 7: the attributes raised per copy.
bool read_attr_change(Session& s, int i, CopyPlan& p) {
  // An empty item 7 counts as 0, and with 0 no column is marked whatever item 6 says.
  p.attr_inc = s.script.line_tok[7].empty() ? 0 : item_int(s, i, 7);
  if (s.script.err_flag) return false;
  const std::string t6 = item_lower(s, 6);
  if (p.attr_inc != 0 && t6.size() > 2) {
    // The words are searched anywhere in the item, so one item holding both "rea" and "mat" raises
    // both columns.
    p.mark[1] = t6.find("rea") != std::string::npos;
    p.mark[2] = t6.find("mat") != std::string::npos;
    p.mark[3] = t6.find("typ") != std::string::npos;
  }
  return true;
}

CopyPlan plan_of(const Session& s, int inc) {
  CopyPlan p;
  p.inc = inc;
  p.order = s.dispatch.copy.ecopy_order;
  return p;
}

int copy_room(const ModelStore& m, int reserve) {
  // The smaller of the two limits applies. With limits of 1000 and 1200, reserve 10 and 980
  // elements, min(1000, 1190) - 980 leaves 20 rows. The result may be negative, which callers
  // handle by comparing with it.
  return std::min(elem_row_limit(m), m.caps.ne_capacity - reserve) - m.elem_count;
}

// The closing layer of the model-generator edition: one more element from
// each source row, each node taken one increment back, or |N| increments on
// where the row itself holds the node one increment on. Nothing is kept of
// this command when a node is missing; false after the error.
bool closing_elements(Session& s, int i, const std::vector<int>& src, int N, int inc, int start) {
  ModelStore& m = s.model;
  // The new rows are collected here first, so a missing node is found before any closing element
  // is stored.
  std::vector<model::TElemNodeRow> made;
  made.reserve(src.size());
  for (int r : src) {
    const auto& row = m.elem_node[static_cast<std::size_t>(r)];
    const int nc = copy_node_count(row);
    model::TElemNodeRow out{};
    for (int q = 1; q <= nc; ++q) {
      const long long n = row[static_cast<std::size_t>(q)];
      if (n <= 0) continue;
      // A node is on the near side if the row also holds the node one increment on. With inc 100
      // and N = 3, the row 1, 2, 102, 101 becomes 301, 302, 2, 1: the near side jumps to the last
      // layer and the far side falls back to the first, which joins the ring.
      bool ahead = false;
      for (int o = 1; o <= nc; ++o) ahead = ahead || (o != q && row[static_cast<std::size_t>(o)] == n + inc);
      const long long t = ahead ? n + static_cast<long long>(std::abs(N)) * inc : n - inc;
      if (!node_exists(m, t)) {
        script::Write_Message(s, i, "ERROR ERROR NODE " + str_elem_copy(t) + " is not defined", "エラー、節点番号 " + str_elem_copy(t) + " が定義されていません");
        // Takes back the copies already appended by this line. The tail is cleared while
        // elem_count still marks its end, and only then is the count put back.
        clear_elem_tail(m, start, m.elem_count);
        m.elem_count = start;
        return false;
      }
      out[static_cast<std::size_t>(q)] = static_cast<int>(t);
    }
    made.push_back(out);
  }
  // Checked again here because the caller's room test covered only the ordinary copies.
  if (static_cast<long long>(made.size()) > copy_room(m, 10)) {
    script::Write_Message(s, i, "ERROR Number of Element Exceed Limitation. " + str_elem_copy(m.caps.ne_capacity));
    clear_elem_tail(m, start, m.elem_count);
    m.elem_count = start;
    return false;
  }
  for (std::size_t k = 0; k < made.size(); ++k) {
    const int e = ++m.elem_count;
    auto& row = m.elem_node[static_cast<std::size_t>(e)];
    // All ten slots are written, so the zeros in the collected row also clear anything left in the
    // target.
    for (std::size_t q = 1; q <= 10; ++q) row[q] = made[k][q];
    const auto& sa = m.elem_attr[static_cast<std::size_t>(src[k])];
    auto& a = m.elem_attr[static_cast<std::size_t>(e)];
    // Attributes are taken over from the source unchanged; the per-copy raise does not apply to
    // the closing layer.
    for (std::size_t c = 1; c <= 3; ++c) a[c] = sa[c];
    m.elem_flag[static_cast<std::size_t>(e)][2] = false;
  }
  const auto& last = m.elem_node[static_cast<std::size_t>(src.back())];
  if (last[5] <= 0 || last[8] <= 0)
    for (std::size_t q = 5; q <= 8; ++q) m.elem_node[static_cast<std::size_t>(m.elem_count)][q] = 0;
  return true;
}

}  // namespace

int Set_Elem_Copy(Session& s, int i, int shift) {
  ModelStore& m = s.model;
  // 2. Items 1..5.
  std::array<int, 6> it{};
  for (int k = 1; k <= 5; ++k) {
    // In the shift form item 1 is not read as a number and counts as 1, which leads to a rewrite
    // instead of new rows.
    if (k == 1 && shift) {
      it[1] = 1;
      continue;
    }
    it[static_cast<std::size_t>(k)] = item_int(s, i, k);
    if (s.script.err_flag) {
      s.status.error_box_shown = true;
      return i;
    }
  }
  // An item holding the kUnset value ends the line without a message.
  for (int k = 1; k <= 5; ++k)
    if (it[static_cast<std::size_t>(k)] == kUnset) return i;
  int N = it[1];
  const int inc = it[2], a = it[3], b = it[4];
  CopyPlan p = plan_of(s, inc);
  if (!read_attr_change(s, i, p)) return i;
  // 4., 5.
  if (inc == 0 && N == -2) N = -1;
  // Without an increment, further copies would lie on the same nodes as their sources. Positive
  // counts therefore shrink to 1, and -2 to -1, the reversal in place.
  if (inc == 0 && N > 0) N = 1;
  // A plain count of 1 makes no copy, so the increment alone is not applied unless the shift form
  // asks for it. A node order variant also lets the line go on.
  if (!shift && s.dispatch.copy.ecopy_order[0] == 0 && N == 1 && inc != 0) {
    script::Write_Message(s, i, "Skip Processing Element copy",
                          "要素コピー数=1　要素コピーを行いません。　節点番号増分のみ実施する場合　①-nshift　を指定");
    return i;
  }
  // The count includes the original: 4 adds three layers and -2 adds one, while 1 and -1 add none
  // and mean a rewrite in place.
  const int copies = std::abs(N) - 1;
  const std::string note = order_note(s, p, N, false);
  const std::string sN = str_elem_copy(N), sinc = str_elem_copy(inc);

  if (a == 0) {
    script::Write_Message(s, i, "ERROR 3rd item is wrong Omit Processing Element copy", "エラー　3番目が０です");
    return i;
  }
  // A positive item 3 starts a range and needs an end; only a negative one, meaning the last
  // elements, can do without.
  if (a > 0 && b <= 0) {
    script::Write_Message(s, i, "ERROR  3rd and 4th Item must be gerater than 1 otherwise minus to 3rd item ",
                          "エラー、指定が誤りです。3番目4番目は共に１以上の整数　又は　3番目を負に設定願います");
    return i;
  }
  // Taken before anything is appended, so ranges and "last" refer to the elements present when the
  // line starts.
  const int start = elem_rows_in_use(m);
  auto too_big = [&] { script::Write_Message(s, i, "ERROR too big Value.  Exceed Number od total elements " + str_elem_copy(start)); };
  std::vector<int> src;

  // Last M elements.
  if (a < 0) {
    // Widened before the sign change, since -INT_MIN does not fit an int. The test against start
    // then makes the cast below harmless.
    const long long M = -static_cast<long long>(a);
    if (M > start) {
      too_big();
      return i;
    }
    const bool closing = s.app.edition == Edition::RNVetch && b == 10;
    if (closing && N < 0) {
      script::Write_Message(s, i, platform::in_language(s.app.eng_mode, "エラー、要素コピーの、最初の値は、正の数にして下さい。"));
      return i;
    }
    // With 50 elements and a = -4 the sources are rows 47 to 50.
    for (int r = start - static_cast<int>(M) + 1; r <= start; ++r) src.push_back(r);
    const char* miss = copies >= 1 ? "ERROR ERROR NODE " : "ERROR NODE ";
    // A rewrite moves the nodes by one increment too, so at least one copy is checked even when no
    // row will be added.
    if (!sources_ok(s, i, src, std::max(copies, 1), p, [&](long long n, int, int) { script::Write_Message(s, i, miss + str_elem_copy(n) + " is not defined"); }))
      return i;
    // A count of 0 reaches this point but rewrites nothing.
    if (copies < 1) {
      if (N != 0) rewrite(m, src, p);
    } else {
      // The product is formed in 64 bits, as a large count times many sources can exceed an int.
      if (static_cast<long long>(copies) * M > copy_room(m, 10)) {
        script::Write_Message(s, i, "ERROR Number of Element Exceed Limitation. " + str_elem_copy(m.caps.ne_capacity));
        return i;
      }
      append_copies(m, src, copies, p);
    }
    if (closing && !closing_elements(s, i, src, N, inc, start)) return i;
    const std::string sM = str_elem_copy(M);
    script::Write_Message(s, i,
                          "element copy " + sN + " last " + sM + " (" + str_elem_copy(m.elem_count - M + 1) + " to " + str_elem_copy(m.elem_count) + ")has copyed ",
                          "要素コピー コピー数=" + sN + " 最後に作成された" + sM + "個 (" + str_elem_copy(start - M + 1) + "～" + str_elem_copy(start) +
                              ")　をコピー元とします。処理後要素数=" + str_elem_copy(m.elem_count) + note + "　増分値=" + sinc);
    return i;
  }

  // A range a..b (ascending; equal ends count as ascending) or b..a downwards.
  const bool down = a > b && it[5] == -1;
  // A descending range without -1 in item 5 ends here with no message. The descending form must
  // also add at least one copy; it has no rewrite in place.
  if (a > b && !down) return i;
  if (down && copies < 1) return i;
  const int lo = down ? b : a;
  // Only the lower end has to exist. With 50 elements, 40 to 60 is cut to 40 to 50, while 51 to 60
  // is refused.
  if (lo > start) {
    too_big();
    return i;
  }
  const int hi = std::min(down ? a : b, start);  // the rows that exist when the line starts
  // The list order becomes the order of the new rows: 7 down to 5 appends the copies of 7, 6 and 5
  // in that sequence, for each copy in turn.
  if (down)
    for (int r = hi; r >= lo; --r) src.push_back(r);
  else
    for (int r = lo; r <= hi; ++r) src.push_back(r);
  const int first = down ? hi : lo, last = down ? lo : hi;
  // Runs before both the rewrite and the append, so a missing node anywhere in the range leaves
  // the rows unchanged.
  if (!sources_ok(s, i, src, std::max(copies, 1), p, [&](long long n, int, int) {
        script::Write_Message(s, i, "ERROR ERROR NODE " + str_elem_copy(n) + " is not defined", "エラー、節点番号 " + str_elem_copy(n) + " が定義されていません");
      }))
    return i;
  const std::string sa = str_elem_copy(first), sb = str_elem_copy(last);
  if (copies < 1) {
    // A count of 0 ends without a message in the range form.
    if (N == 0) return i;
    rewrite(m, src, p);
    if (N == -1)
      script::Write_Message(s, i, "Element has been copyed revercebly " + sa + " to " + sb,
                            "要素を反転コピーしました。(-1)" + sa + "～" + sb + note + "　増分値=" + sinc);
    else
      script::Write_Message(s, i, "Element has been copied " + sa + " to " + sb,
                            "要素をコピーしました。(節点値シフト)" + sa + "～" + sb + note + "　増分値=" + sinc);
    return i;
  }
  // The range form holds back one row; the other forms hold back ten.
  if (static_cast<long long>(copies) * static_cast<long long>(src.size()) > copy_room(m, 1)) {
    script::Write_Message(s, i, "ERROR Number of element exceed " + str_elem_copy(m.caps.ne_capacity),
                          "エラー、要素数が" + str_elem_copy(m.caps.ne_capacity) + "を超えてます。");
    return i;
  }
  append_copies(m, src, copies, p);
  if (N > 1) {
    script::Write_Message(s, i,
                          (down ? "Elements has copied。　Original element number= " + sa + " downto " : "Elements has copied。　originalelement number= " + sa + " to ") +
                              sb + "　node add=" + sinc,
                          "要素コピーしました。　コピー数＝" + str_elem_copy(std::abs(N)) + "　　要素番号=" + sa + "～" + sb + "　増分値=" + sinc);
  } else if (N == -2) {
    script::Write_Message(s, i, "Element has been copied revercebly " + sa + " to " + sb, "要素を反転コピーしました。" + sa + "～" + sb + note);
  } else {
    // Reached for counts below -2, where several reversed layers were added; the reply echoes the
    // five items as they were read.
    std::string list;
    for (int k = 1; k <= 5; ++k) list += ", " + str_elem_copy(it[static_cast<std::size_t>(k)]);
    script::Write_Message(s, i, list);
  }
  return i;
}

int Set_Elem_Copys(Session& s, int i, int shift) {
  ModelStore& m = s.model;
  int N = 1;
  if (!shift) {
    N = item_int(s, i, 1);
    if (s.script.err_flag) return i;
  }
  const int inc = item_int(s, i, 2);
  if (s.script.err_flag) return i;
  CopyPlan p = plan_of(s, inc);
  if (!read_attr_change(s, i, p)) return i;
  if (inc == 0 && N == -2) N = -1;
  if (inc == 0 && N > 0) N = 1;
  // The skips apply only to the plain order without the shift form. A variant may still rewrite
  // the selected elements with a count of 1 or an increment of 0.
  if (!shift && s.dispatch.copy.ecopy_order[0] == 0) {
    if (N >= 1 && inc == 0) {
      script::Write_Message(s, i, "Skip Processing Element copy", "増分値が０のため、要素コピー処理を行いません。");
      return i;
    }
    if (N == 1) {
      script::Write_Message(s, i, "Skip Processing Element copy",
                            "要素コピー数=1　要素コピーを行いません。　節点番号増分のみ実施する場合　１番目に　nshift　を指定");
      return i;
    }
  }
  // Caught before the selection is read, so this word changes nothing.
  if (item_lower(s, 3) == "salln") {
    script::Write_Message(s, i, "ERROR Please set Sall", "エラー　要素を選択の上　sallを、指定願います");
    return i;
  }
  const int allow_none = item_int(s, i, 5);
  if (s.script.err_flag) return i;
  const int start = elem_rows_in_use(m);
  std::vector<int> src;
  // The list is complete before any copy is made, in ascending row order, so a new row cannot
  // become a source of the same command.
  for (int r = 1; r <= start; ++r)
    if (m.elem_flag[static_cast<std::size_t>(r)][2]) src.push_back(r);
  const int copies = std::abs(N) - 1;
  // Selected rows can lie anywhere in the model, so this message also names the source row and the
  // slot of the missing node.
  if (!sources_ok(s, i, src, std::max(copies, 1), p, [&](long long n, int row, int slot) {
        script::Write_Message(s, i, "ERROR ERROR NODE " + str_elem_copy(n) + " is not defined",
                              "エラー、節点番号 " + str_elem_copy(n) + " が定義されていません 【sall】 要素番号=" + str_elem_copy(row) + "  " + str_elem_copy(slot));
      }))
    return i;
  const std::string cnt = str_elem_copy(static_cast<long long>(src.size())), sN = str_elem_copy(N), sinc = str_elem_copy(inc);
  const std::string note_en = order_note(s, p, N, true), note_ja = order_note(s, p, N, false);
  if (copies < 1) {
    // A count of 0 ends here without a message and without a rewrite.
    if (N == 0) return i;
    rewrite(m, src, p);
    script::Write_Message(s, i,
                          std::string(N < 1 ? "Elements has Reverse Copied.      Nubmer of copy original=" : "Elements has Copied.         Nubmer of copy original=") +
                              cnt + "  Copy= " + sN + " ADD=" + sinc + note_en,
                          std::string(N < 1 ? "要素反転コピー　コピー元要素数＝" : "要素コピー　コピー元要素数＝") + cnt + "  コピー数= " + sN +
                              "  増分値= " + sinc + note_ja);
  } else {
    if (static_cast<long long>(copies) * static_cast<long long>(src.size()) > copy_room(m, 10)) {
      script::Write_Message(s, i, "Error. Too many elements. Exceed limitation.", "エラー、要素数が" + str_elem_copy(m.caps.ne_capacity) + "を超えてます。");
      return i;
    }
    append_copies(m, src, copies, p);
    const std::string tail_en = note_en + "　Number of element=" + str_elem_copy(m.elem_count);
    const std::string tail_ja = note_ja + "　処理後の要素数=" + str_elem_copy(m.elem_count);
    script::Write_Message(s, i,
                          std::string(N < 2 ? "Elements has Reverse Copied.         Nubmer of copy original=" : "Elements has Copied.         Nubmer of copy original=") +
                              cnt + "  Copy= " + sN + " ADD=" + sinc + tail_en,
                          std::string(N < 2 ? "要素反転コピー　コピー元要素数＝" : "要素コピー　コピー元要素数＝") + cnt + "  コピー数= " + sN +
                              "  増分値= " + sinc + tail_ja);
  }
  // An empty selection passes through the steps above without effect and has its zero count
  // reported; the error then follows unless item 5 is -1.
  if (src.empty() && allow_none != -1)
    script::Write_Message(s, i, "ERROR No Element selected. If 3rd input is 1 then skip element copy process.",
                          "エラー　選択要素数ゼロ。　要素選択願います。　⑤を-1とすると、選択要素ゼロで、処理を飛ばします。");
  return i;
}

int Set_Elem_Copy_eshift(Session& s, int i, int) {
  ModelStore& m = s.model;
  const int d = item_int(s, i, 2);
  if (s.script.err_flag) return i;
  if (d == 0) {
    script::Write_Message(s, i, "Error.0 not acceptable.");
    return i;
  }
  const int count = elem_rows_in_use(m);
  // Numbering starts afresh from the rows, so shifts of earlier lines do not add up. With d = 100
  // on rows 5 to 7 these become 105, 106, 107 and all others equal their row.
  for (int e = 1; e <= count; ++e) m.elem_attr[static_cast<std::size_t>(e)][4] = e;
  auto raise = [&](int e) {
    int& n = m.elem_attr[static_cast<std::size_t>(e)][4];
    // Added in 64 bits and then clamped. The lower bound leaves out INT_MIN because the element
    // check takes the absolute value of this column for its face labels.
    n = static_cast<int>(std::clamp<long long>(static_cast<long long>(n) + d, INT_MIN + 1, INT_MAX));
  };
  const std::string sd = str_elem_copy(d);
  if (item_lower(s, 3) == "sall") {
    for (int e = 1; e <= count; ++e)
      if (m.elem_flag[static_cast<std::size_t>(e)][2]) raise(e);
    script::Write_Message(s, i, "Element number has added.  " + sd, "要素番号を" + sd + "ＵＰさせました");
    return i;
  }
  const int f = item_int(s, i, 3);
  if (s.script.err_flag) return i;
  const int g = item_int(s, i, 4);
  if (s.script.err_flag) return i;
  if (f == 0) {
    script::Write_Message(s, i, "Error.0 not acceptable.");
    return i;
  }
  // The end matters only for a positive start; with a negative start item 4 is read but not used.
  if (f > 0 && g < f) {
    script::Write_Message(s, i, platform::in_language(s.app.eng_mode, "エラー、3番目,4番目の設定値が不適切です。"));
    return i;
  }
  // Both forms stop at the existing rows.
  if (f < 0) {
    // Asking for more than exist takes all of them: with 30 elements, -50 gives M = 30 and rows 1
    // to 30.
    const int M = static_cast<int>(std::min<long long>(-static_cast<long long>(f), count));
    for (int e = count - M + 1; e <= count; ++e) raise(e);
    script::Write_Message(s, i, "Element number has added. " + sd, "最後に生成された要素から順に、　要素番号を" + sd + "ＵＰさせました  変換個数＝" + str_elem_copy(M));
    return i;
  }
  for (int e = f; e <= std::min(g, count); ++e) raise(e);
  script::Write_Message(s, i, "Element number " + str_elem_copy(f) + " to " + str_elem_copy(g) + "   has Up " + sd,
                        "要素番号" + str_elem_copy(f) + "～" + str_elem_copy(g) + " を" + sd + "ＵＰさせました");
  return i;
}

}  // namespace kv::commands
