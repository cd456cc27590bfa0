/*
 * Moves values between a one-dimensional script array and the selected nodes or elements. Two
 * commands store into the array: sorted node coordinates or numbers, and element numbers or one of
 * the elements' nodes. The third goes the other way and, by item 4, matches values to the nearest
 * nodes, matches them from the outside inwards, or replaces coordinates or numbers in sorted
 * order. They share the same start: collect what is selected, look the array up by its lower-cased
 * name, and refuse with a message if either is unusable. Sorting goes through sort_items_by_key,
 * which keeps rows and keys in step, so that neighbouring keys can be compared with the selection
 * tolerance.
 */
#include "commands/selection/array_selection.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

#include "commands/node/node_rows.h"
#include "commands/selection/selection_state.h"
#include "model/coords.h"
#include "model/numbers.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

constexpr int kLast = script::kArrPositions;  // highest element of an array's row

std::string cnt(long long v) { return std::to_string(v); }
std::string num(double v) { return model::number_text(v); }
// A coordinate in a listing: width 5, 6 when negative, no exponent.
std::string coord_text(double v) { return model::henkan_xxx_keta_e2(v, v < 0 ? 6 : 5, 0); }

void say(Session& s, int i, const std::string& en, const std::string& ja) { script::Write_Message(s, i, en, ja); }

// An array value as a count or a node number: halves to even; beyond the
// Integer range it keeps its sign at the range's end (NaN gives 0), so that
// the size and number checks refuse it.
long long whole(double v) {
  // 2.5 gives 2, 3.5 gives 4 and 3e9 gives 2147483647. NaN is caught before the cast, because
  // converting it to an integer is undefined.
  const double r = model::round_half_even(v);
  if (std::isnan(r)) return 0;
  return static_cast<long long>(std::clamp(r, -2147483648.0, 2147483647.0));
}

// The array of that lower-cased name (the last one declared wins).
struct ArrayRef {
  // 0 means not found; the arrays are numbered from 1.
  int a = 0;
  bool one_dim = false;
  int size = 0;  // declared size of dimension 1
};

ArrayRef find_array(const script::ScriptState& st, std::string_view hai) {
  ArrayRef r;
  // The count is capped at the last slot of the name table. The loop runs on after a match, which
  // is how the last declaration wins.
  for (int a = 1; a <= std::min(st.arr_count, script::kArrLast); ++a) {
    if (model::lower_copy(st.arr_name[static_cast<std::size_t>(a)]) != hai) continue;
    const script::ArrDim& d = st.arr_dim[static_cast<std::size_t>(a)];
    r = {a, d.dims == 1, d.n1};
  }
  return r;
}

// Names beginning n, k, i, j or m hold integers.
bool integer_array(std::string_view hai) {
  // Looks at the first letter only and expects the name in lower case.
  return !hai.empty() && std::string_view("nkijm").find(hai[0]) != std::string_view::npos;
}

std::vector<int> selected_node_rows(const ModelStore& m) {
  std::vector<int> rows;
  for (int r = 1; r <= model::node_rows_in_use(m); ++r)
    if (m.node_flag[static_cast<std::size_t>(r)][2]) rows.push_back(r);
  return rows;
}

double& xyz(ModelStore& m, int row, int axis) {
  // Returned by reference: an assignment through it moves the node in the store.
  return m.node_xyz[static_cast<std::size_t>(row)][static_cast<std::size_t>(axis)];
}
int number(const ModelStore& m, int row) { return m.node_num[static_cast<std::size_t>(row)]; }

// Rows sorted by key (ascending; keys negated for a descending order).
struct Ordered {
  std::vector<int> rows;
  // keys[q] belongs to rows[q], negated when the order is descending.
  std::vector<double> keys;
};

template <class Key>
Ordered order_rows(ModelStore& m, const std::vector<int>& rows, bool desc, Key key) {
  Ordered o{rows, {}};
  // Negating the key turns a descending order into an ascending sort: 1, 5, 3 get the keys -1, -5,
  // -3 and come out as 5, 3, 1. Neighbouring keys therefore differ by zero or more in both orders,
  // and the tolerance checks rely on that.
  for (int r : rows) o.keys.push_back(desc ? -key(r) : key(r));
  sort_items_by_key(m, o.rows, o.keys);
  return o;
}

const char* axis_name(int axis) {
  static constexpr const char* kNames[8] = {"", "X", "Y", "Z", "", "", "", "Node"};
  return axis >= 1 && axis <= 7 ? kNames[axis] : "";
}

// ---- selected nodes into the array -------------------------------------

// A value kind or sort key of the node store: axis 1..3, 7 for the node
// number; 0 when the word is none of them.
struct Kind {
  // The sign of the word sets desc, axis 0 means the word was not recognised.
  int axis = 0;
  bool desc = false;
};

Kind store_kind(std::string_view w) {
  // Only the first four letters count, so \"node_num\" is accepted as well; the axis words below
  // must match exactly.
  if (w.size() >= 4 && (w.substr(0, 4) == "node" || w.substr(0, 4) == "+nod")) return {7, false};
  if (w.size() >= 4 && w.substr(0, 4) == "-nod") return {7, true};
  static constexpr std::string_view kAxes[] = {"x", "y", "z"};
  for (int a = 1; a <= 3; ++a) {
    const std::string_view n = kAxes[a - 1];
    if (w == n || (w.size() == 2 && w[0] == '+' && w.substr(1) == n)) return {a, false};
    if (w.size() == 2 && w[0] == '-' && w.substr(1) == n) return {a, true};
  }
  return {};
}

// The value on axis 1..3 in the current system (global, or r, angle, z when
// it is cylindrical), or the node number for 7.
double node_value(ModelStore& m, int row, int axis, int csys) {
  if (axis == 7) return number(m, row);
  // Kind 11 is the cylindrical system. The converted point sits in the shared xyz_work until the
  // next conversion, so the value is returned at once.
  if (csys == 11) {
    const auto& p = m.node_xyz[static_cast<std::size_t>(row)];
    model::Define_r_the(m, p[1], p[2], p[3]);
    return m.xyz_work[static_cast<std::size_t>(axis)];
  }
  return xyz(m, row, axis);
}

// A shift must keep every stored value within elements 0..15,100.
bool shift_fits(Session& s, int i, std::string_view hai, long long shift, long long count) {
  // The values go to elements 1 + shift to count + shift. A shift of -1 puts the first one in
  // element 0 and passes; -2 is refused.
  if (1 + shift >= 0 && count + shift <= kLast) return true;
  say(s, i, "ERROR ERROR. Shift=" + cnt(shift) + " places values outside elements 0 to " + cnt(kLast) + " of array " + std::string(hai),
      "エラー　シフト値=" + cnt(shift) + " では配列 " + std::string(hai) + " の要素 0～" + cnt(kLast) + " の外に格納されます");
  return false;
}

// The three refusals both stores share; true when the store may go on.
bool store_checks(Session& s, int i, std::string_view hai, const ArrayRef& ar, int k) {
  // Does not stop at the first refusal: an undefined array and an empty selection give two
  // messages.
  const std::string h(hai);
  if (ar.a == 0)
    say(s, i, "ERROR ERROR ARRAY " + h + " not defined yet.", "エラー　配列　" + h + "　が未設定です");
  else if (!ar.one_dim)
    say(s, i, "ERROR ERROR ARRAY " + h + " Dimensoin must be One ", "エラー　配列　" + h + "　は１次元配列でなければなりません。");
  if (k == 0) say(s, i, "ERROR ERROR. No Nodes selected ", "エラー 選択節点がありません　選択節点数=" + cnt(k));
  return ar.a != 0 && ar.one_dim && k != 0;
}

}  // namespace

// Sorts the selected nodes by the key of item 3 and stores the value named in item 2, starting at
// element 1 plus the shift of item 4. The sort key and the stored value are independent: x values
// can be stored in the order of node numbers.
void nsel_to_Hairetu(Session& s, int i, std::string_view hai) {
  ModelStore& m = s.model;
  const auto& tok = s.script.line_tok;
  const bool en = s.app.eng_mode;
  // 1-3.
  const int csys = model::csys_kind(m);
  const std::vector<int> rows = selected_node_rows(m);
  const int k = static_cast<int>(rows.size());
  const ArrayRef ar = find_array(s.script, hai);
  if (!store_checks(s, i, hai, ar, k)) return;
  if (ar.size < k) {
    say(s, i, "ERROR ERROR. number of selected elements " + cnt(k) + " exceed  " + cnt(ar.size),
        "エラー　選択点数に対し、配列　" + std::string(hai) + "　配列数不足です。選択節点数=" + cnt(k));
    return;
  }
  // 4.
  const Kind value = store_kind(item_lower(s, 2));
  if (value.axis == 0) {
    say(s, i, "ERROR " + tok[2] + ", " + tok[3] + " Plase set X-Y-Z or Node.", "エラー " + tok[2] + ", " + tok[3] + " 設定ミスです");
    return;
  }
  Kind key = store_kind(item_lower(s, 3));
  // Without a usable item 3 the values are sorted by themselves, including the sign: \"-x\" in
  // item 2 alone stores x from the largest down.
  if (key.axis == 0) key = value;
  // Item 4 has three forms: \"shift_5\" shifts by 5, \"-100\" or \"-101\" by 1, and a bare number
  // counts as a shift up to 10. So 3 shifts by 3, while 25 leaves the shift at 0.
  long long shift = 0;
  const std::string w4 = item_lower(s, 4);
  if (w4.compare(0, 6, "shift_") == 0) {
    shift = script::Buf_to_Int(s, i, std::string_view(tok[4]).substr(6));
  } else if (w4 == "-100" || w4 == "-101") {
    shift = 1;
  } else if (!w4.empty()) {
    const long long v = script::Buf_to_Int(s, i, tok[4]);
    shift = v <= 10 ? v : 0;
  }
  if (s.script.err_flag) return;
  // 5.
  if (value.axis != 7 && integer_array(hai)) {
    say(s, i, "ERROR " + tok[1] + " is Integer array.  Please change name of array",
        "エラー " + tok[1] + " は整数配列で利用できません  (zah,zah2)=(" + cnt(value.axis) + "," +
            cnt(key.desc ? -key.axis : key.axis));
    return;
  }
  if (!shift_fits(s, i, hai, shift, k)) return;
  // 6. A coordinate key in a spherical system lists no node.
  const bool coord_key = key.axis != 7;
  const Ordered o = coord_key && csys == 12 ? Ordered{}
                                            : order_rows(m, rows, key.desc, [&](int r) { return node_value(m, r, key.axis, csys); });
  const int n = static_cast<int>(o.rows.size());
  // 7-8.
  auto& arr = s.script.arr_value;
  // Coordinates are not stored while the current system is spherical (kind 12).
  const bool store = value.axis == 7 || csys != 12;
  // Storing and checking share one loop. When two neighbours tie, the command stops with the
  // elements up to q already written and the count below not set.
  for (int q = 1; q <= n; ++q) {
    const int r = o.rows[static_cast<std::size_t>(q - 1)];
    if (store) arr(ar.a, static_cast<int>(q + shift)) = node_value(m, r, value.axis, csys);
    // Node numbers used as the key are not compared: the tolerance is meant for coordinates, and
    // the first entry has no neighbour before it.
    if (!coord_key || q < 2) continue;
    if (std::fabs(o.keys[static_cast<std::size_t>(q - 1)] - o.keys[static_cast<std::size_t>(q - 2)]) >= s.sel.sel_tol) continue;
    const std::string a = cnt(number(m, o.rows[static_cast<std::size_t>(q - 2)])), b = cnt(number(m, r));
    const char* same = csys == 11 && value.axis != key.axis ? " located on same " : " located on the same ";
    say(s, i, "ERROR Node" + a + " and " + b + same + axis_name(key.axis) + " place",
        std::string("エラー 同一 ") + axis_name(key.axis) + " 座標に節点があります   節点番号" + a + "と" + b);
    return;
  }
  // 9.
  if (shift == 1) arr(ar.a, 1) = n;
  // 10.
  std::string text;
  const std::string vname = axis_name(value.axis), kname = axis_name(key.axis);
  if (en) {
    text = "Setting selected " + vname + " to array. by " + kname + " Sorting.";
    if (key.desc) text += " reversibly.";
    text += " Num. of selected nodes=";
  } else {
    text = value.axis == 7 && key.axis == 7 ? "選択節点の 節点番号 を配列に格納。" : "選択節点の " + vname + " を配列に格納。";
    text += key.axis == 7 ? "(節点番号" : "(" + kname + " 座標値";
    text += key.desc ? " の逆順)" : " の順)";
    if (coord_key) text += csys == 11 ? " (円筒系) " : " (全体系) ";
    text += " 選択節点数=";
  }
  text += cnt(n) + "　";
  // Lists at most eight values, read back from the array, so it shows what is really there.
  for (int q = 1; q <= std::min(n, 8); ++q) {
    const double v = arr(ar.a, static_cast<int>(q + shift));
    text += " " + (value.axis == 7 ? num(v) : coord_text(v));
  }
  text += "…";
  if (shift != 0) text += " Shift=" + cnt(shift);
  script::Write_Message(s, i, text);
}

// Takes the selected elements in store order, thins them to the odd or even positions if asked,
// sorts them by their stored numbers if there are some, and writes one value per element with a 0
// behind the last.
void esel_to_Hairetu(Session& s, int i, std::string_view hai) {
  ModelStore& m = s.model;
  const auto& tok = s.script.line_tok;
  const bool en = s.app.eng_mode;
  // 1-2.
  int stored_max = 0;
  std::vector<int> chosen;
  for (int e = 1; e <= m.elem_count; ++e) {
    // The maximum runs over the whole model, not just the selection, since it decides whether the
    // elements have stored numbers.
    stored_max = std::max(stored_max, m.elem_attr[static_cast<std::size_t>(e)][4]);
    if (m.elem_flag[static_cast<std::size_t>(e)][2]) chosen.push_back(e);
  }
  const ArrayRef ar = find_array(s.script, hai);
  if (!store_checks(s, i, hai, ar, static_cast<int>(chosen.size()))) return;
  // 3.
  const std::string w2 = item_lower(s, 2);
  const bool ele = w2.compare(0, 3, "ele") == 0;
  const auto ends = [&](std::string_view t) { return w2.size() >= t.size() && w2.compare(w2.size() - t.size(), t.size(), t) == 0; };
  // \"elem_node\" asks for a node of each element, whereas \"elem_node_num\" ends in \"_num\" and
  // asks for the element number.
  const bool node_form = ele && w2.find("node") != std::string::npos && !ends("mnum") && !ends("_num") && !ends("elem");
  int pos = 0;
  if (node_form) {
    pos = script::Buf_to_Int(s, i, tok[3]);
    // pos indexes the element's node list, so it is checked before the lookup.
    if (pos < 1 || pos > 8) {
      script::Write_Message(s, i, "Error please write number 1 to 8 ");
      return;
    }
  }
  // 4.
  const std::string w4 = item_lower(s, 4);
  int every = 0;  // 1 odd, 2 even
  if (w4.compare(0, 3, "eve") == 0 || w4.compare(0, 3, "gus") == 0 || tok[4] == "偶数") every = 2;
  else if (w4.compare(0, 3, "odd") == 0 || w4.compare(0, 3, "kis") == 0 || tok[4] == "奇数") every = 1;
  // A blank item 4 takes every selected element; a word that is neither odd nor even is refused
  // rather than ignored.
  if (!tok[4].empty() && every == 0) {
    say(s, i, "Error please write down even or odd. otherwise set to. blunc",
        "エラー 奇数　または　偶数　と記述願います。　または　ブランクとします");
    return;
  }
  // 5.
  if (!ele) {
    script::Write_Message(s, i, "Error please write elem_num  or elem_node");
    return;
  }
  // 6. The end mark needs a place of its own.
  std::vector<int> taken;
  // c is the position within the selection, not the element number. Of five selected elements, odd
  // takes the 1st, 3rd and 5th and even the 2nd and 4th.
  for (std::size_t c = 1; c <= chosen.size(); ++c) {
    if (every == 1 && c % 2 == 0) continue;
    if (every == 2 && c % 2 == 1) continue;
    taken.push_back(chosen[c - 1]);
    // Equal is already too many because of the 0 that follows: an array declared with 10 elements
    // takes 9.
    if (static_cast<long long>(taken.size()) >= ar.size || static_cast<int>(taken.size()) >= kLast) {
      script::Write_Message(s, i, "ERROR ERROR.   Number of selected elements " + cnt(static_cast<long long>(taken.size())) +
                                      " must be smaller than " + cnt(ar.size) +
                                      " Reduce selected elements otherwise extend number of array. ");
      return;
    }
  }
  // 7.
  const bool stored_numbers = stored_max > 1;
  // The sort comes after the odd or even choice, so that the choice follows the store order and
  // not the sorted numbers.
  if (stored_numbers) {
    std::vector<double> keys;
    for (int e : taken) keys.push_back(m.elem_attr[static_cast<std::size_t>(e)][4]);
    sort_items_by_key(m, taken, keys);
  }
  // 8.
  auto& arr = s.script.arr_value;
  const int n = static_cast<int>(taken.size());
  for (int q = 1; q <= n; ++q) {
    const auto e = static_cast<std::size_t>(taken[static_cast<std::size_t>(q - 1)]);
    arr(ar.a, q) = node_form ? m.elem_node[e][static_cast<std::size_t>(pos)]
                             : stored_numbers ? m.elem_attr[e][4] : static_cast<double>(e);
  }
  // The 0 marks the end of the list; elements behind it keep their old contents.
  arr(ar.a, n + 1) = 0;
  // 9.
  std::string listing;
  for (int q = 1; q <= std::min(n, 7); ++q) listing += num(arr(ar.a, q)) + " ";
  std::string text = en ? "Num. of array=" + cnt(ar.size) + " selected elem.=" + cnt(n) + " " + listing
                        : "配列数=" + cnt(ar.size) + " 格納(選択要素)数=" + cnt(n) + " " + listing;
  if (en) {
    if (every) text += every == 1 ? " Select odd" : " Select even";
    text += node_form ? "  Node Num.=" + cnt(pos) : "  Elem Num";
  } else {
    text += every == 0   ? " (全)選択要素を格納"
            : every == 1 ? " 選択順に奇数番目を格納（奇数要素番号と限らない）"
                         : " 選択順に偶数番目を格納（偶数要素番号と限らない）";
    text += node_form ? "  要素構成節点を配列格納  (節点順=" + cnt(pos) + ")" : "  要素番号を配列格納";
  }
  script::Write_Message(s, i, text);
}

// ---- the array into the selected nodes ---------------------------------

namespace {

// The axis of a matching mode's item 2: "x", "y", "z" with an optional sign.
struct Axis {
  int axis = 0;
  bool desc = false;
  char letter = ' ';
};

Axis axis_word(std::string_view w) {
  Axis a;
  if (w.size() == 2 && (w[0] == '+' || w[0] == '-')) {
    a.desc = w[0] == '-';
    w.remove_prefix(1);
  }
  // The letter gives the axis directly: 'x' is 1 and 'z' is 3. Any other word leaves axis at 0,
  // even when a sign was accepted, so callers test axis before desc.
  if (w == "x" || w == "y" || w == "z") a = {w[0] - 'x' + 1, a.desc, w[0]};
  return a;
}

// Number of values and where value 1 sits for the matching modes: item 3 a
// count, or "-100"/"-101" for the count in element 1. 0 after the message.
int matching_count(Session& s, int i, std::string_view hai, int& first) {
  const auto& tok = s.script.line_tok;
  const ArrayRef ar = find_array(s.script, hai);
  const int a = ar.a;
  long long n = 0;
  // The index of the first value: 1 normally, 2 when element 1 holds the count.
  first = 1;
  if (tok[3] == "-100" || tok[3] == "-101") {
    n = whole(s.script.arr_value(a, 1));
    first = 2;
  } else {
    n = script::Buf_to_Int(s, i, tok[3]);
  }
  if (s.script.err_flag) return 0;
  // The values must lie within the declared size and the array's row.
  const long long most = std::min<long long>(ar.size, kLast) - first + 1;
  if (n < 1 || n > most) {
    say(s, i, "ERROR ARRAY " + std::string(hai) + " number of values " + cnt(n) + " must be 1 to " + cnt(most),
        "エラー　配列　" + std::string(hai) + "　の値の数 " + cnt(n) + " は 1～" + cnt(most) + " として下さい");
    return 0;
  }
  return static_cast<int>(n);
}

// Nearest node to w among rows whose coordinate lies strictly inside (lo, hi);
// distances from dist_from; the first wins a tie. 0 when none.
int nearest_in_window(ModelStore& m, const std::vector<int>& rows, int axis, double w, double lo, double hi,
                      const std::vector<double>& dist_from, double& best) {
  // The result is a position counted from 1 in rows, not a store row, which leaves 0 free for
  // none.
  int found = 0;
  best = 1e20;
  for (std::size_t q = 0; q < rows.size(); ++q) {
    // The window test uses the node's present coordinate, the distance the one in dist_from. In
    // the near mode that is the position at the start of the pass, so nodes already moved do not
    // distort the distances.
    const double c = xyz(m, rows[q], axis);
    if (!(c > lo && c < hi)) continue;
    const double d = std::fabs(dist_from[q] - w);
    if (d < best) best = d, found = static_cast<int>(q) + 1;
  }
  return found;
}

// Moves the nearest selected node to each array value, working on global coordinates. Values and
// nodes are both sorted along the axis first; the values are then handed out alternately from the
// two ends, in up to three passes, and the nodes between them can be evened out afterwards.
void Hairetu_to_nsel_Near(Session& s, int i, std::string_view hai, const std::vector<int>& selected) {
  ModelStore& m = s.model;
  const auto& tok = s.script.line_tok;
  // 1.
  const Axis ax = axis_word(item_lower(s, 2));
  if (ax.axis == 0) {
    say(s, i, "ERROR  2nd input not correct. Set x y z +x +y +z -x -y -z .", "エラー　(入力2番目) x y z +x +y +z -x -y -z　としてください");
    return;
  }
  int first = 1;
  const int n = matching_count(s, i, hai, first);
  if (n == 0) return;
  // Item 5 = -1 makes the tolerance negative. Sorted neighbours differ by zero or more, so both
  // duplicate checks below then let everything through. Item 5 = 1 asks for smoothing.
  const double t = !tok[5].empty() && script::Buf_to_Int(s, i, tok[5]) == -1 ? -1.0 : s.sel.sel_tol;
  const bool smooth = !tok[5].empty() && script::Buf_to_Int(s, i, tok[5]) == 1;
  const int a = find_array(s.script, hai).a;
  const std::string L(1, tok[2].empty() ? ' ' : tok[2].back());
  // 2. Values in axis order.
  std::vector<int> idx;
  std::vector<double> wkey;
  for (int q = 0; q < n; ++q) {
    idx.push_back(q);
    const double v = s.script.arr_value(a, q + first);
    wkey.push_back(ax.desc ? -v : v);
  }
  sort_items_by_key(m, idx, wkey);
  // A difference equal to the tolerance still counts as the same value here, while the node check
  // further down accepts it.
  for (int q = 1; q < n; ++q) {
    if (wkey[static_cast<std::size_t>(q)] - wkey[static_cast<std::size_t>(q - 1)] > t) continue;
    script::Write_Message(s, i,
                          platform::worded(s.app.eng_mode, "エラー 配列が同一 %1 座標値設定に、なっています%2 %3",
                                           {L, num(wkey[static_cast<std::size_t>(q - 1)]), num(wkey[static_cast<std::size_t>(q)])}));
    return;
  }
  std::vector<double> w(static_cast<std::size_t>(n) + 1);
  // The negation is undone and the order kept: 2, 8, 5 in descending order become w[1..3] = 8, 5,
  // 2.
  for (int q = 1; q <= n; ++q) w[static_cast<std::size_t>(q)] = ax.desc ? -wkey[static_cast<std::size_t>(q - 1)] : wkey[static_cast<std::size_t>(q - 1)];
  // 3. Nodes in axis order.
  const Ordered o = order_rows(m, selected, ax.desc, [&](int r) { return xyz(m, r, ax.axis); });
  const std::vector<int>& sr = o.rows;
  const int k = static_cast<int>(sr.size());
  for (int q = 1; q < k; ++q) {
    if (o.keys[static_cast<std::size_t>(q)] - o.keys[static_cast<std::size_t>(q - 1)] >= t) continue;
    script::Write_Message(
        s, i,
        platform::worded(s.app.eng_mode, "エラー 同一 %1 座標に、選択節点があります 節点%2-%3",
                         {L, cnt(number(m, sr[static_cast<std::size_t>(q - 1)])), cnt(number(m, sr[static_cast<std::size_t>(q)]))}));
    return;
  }
  // 4. Passes.
  const int h = (n + 1) / 2;
  std::vector<int> low, high;  // positions 1..k in sr
  int passes = 0;
  for (int pass = 1; pass <= 3; ++pass) {
    passes = pass;
    std::vector<double> c(sr.size());
    // Positions at the start of the pass; the distances of the whole pass are measured from them.
    for (std::size_t q = 0; q < sr.size(); ++q) c[q] = xyz(m, sr[q], ax.axis);
    const double e1 = xyz(m, sr.front(), ax.axis), e2 = xyz(m, sr.back(), ax.axis);
    // Widened by 1 because the window test is strict and would otherwise shut out the two end
    // nodes.
    double lo = std::min(e1, e2) - 1, hi = std::max(e1, e2) + 1;
    low.clear(), high.clear();
    int last_low = 0, last_high = 0;
    double d_low = 1e20, d_high = 1e20;
    bool matched = false, found = false;
    // One search from the low (at_low) or the high end.
    auto search = [&](double value, bool at_low) {
      double d = 0;
      const int p = nearest_in_window(m, sr, ax.axis, value, lo, hi, c, d);
      found = p != 0;
      matched = false;
      if (!p) return;
      int& own = at_low ? last_low : last_high;
      int& other = at_low ? last_high : last_low;
      double& d_own = at_low ? d_low : d_high;
      const double d_other = at_low ? d_high : d_low;
      std::vector<int>& list = at_low ? low : high;
      // A node that neither end took last is new: it is taken and entered in this end's list.
      if (p != own && p != other) {
        if (d >= 9e19) return;
        own = p, d_own = d;
        list.push_back(p);
      } else if (p == own) {
        // This end took the same node last. It moves on to the new value only if that is nearer
        // than the one that won it, and gets no second list entry.
        if (!(d_own > d)) return;
        d_own = d;
      } else {
        // The other end holds the node, and this end takes it over only with a smaller distance.
        // It is already in a list, so none is extended.
        if (!(d_other > d)) return;
        own = p, d_own = d;
      }
      xyz(m, sr[static_cast<std::size_t>(p - 1)], ax.axis) = value;
      matched = true;
    };
    for (int q = 1; q <= h; ++q) {
      search(w[static_cast<std::size_t>(q)], true);
      // The middle value of an odd count has been placed from the low end already and is not
      // searched a second time.
      if (!(n % 2 == 1 && q == h)) search(w[static_cast<std::size_t>(n + 1 - q)], false);
      // After the first pair the window shrinks to the outermost values. Nodes lying exactly on
      // them are no longer strictly inside, so the inner values cannot pull them away again.
      if (q == 1) lo = std::min(w[1], w[static_cast<std::size_t>(n)]), hi = std::max(w[1], w[static_cast<std::size_t>(n)]);
    }
    // Only the last search of the pass decides: a further pass runs if it found a node but could
    // not move it. A match, or an empty window, ends the loop.
    if (matched || !found) break;
  }
  // 5. Smoothing between the anchors.
  int smoothed = 0;
  if (smooth && k >= 1) {
    // Positions in axis order, closed by the first and last node. With low = 1, 3, high = 9, 7 and
    // k = 10 the anchors are 1, 1, 3, 7, 9, 10.
    std::vector<int> anchors{1};
    anchors.insert(anchors.end(), low.begin(), low.end());
    anchors.insert(anchors.end(), high.rbegin(), high.rend());
    anchors.push_back(k);
    auto last_pos = [&](double x) {
      // Looks the anchor up again by coordinate and takes the last node found there, since moved
      // nodes may now share a place.
      int p = 0;
      for (int q = 1; q <= k; ++q)
        if (std::fabs(xyz(m, sr[static_cast<std::size_t>(q - 1)], ax.axis) - x) < s.sel.sel_tol) p = q;
      return p;
    };
    for (std::size_t j = 0; j + 1 < anchors.size(); ++j) {
      const double xa = xyz(m, sr[static_cast<std::size_t>(anchors[j] - 1)], ax.axis);
      const double xb = xyz(m, sr[static_cast<std::size_t>(anchors[j + 1] - 1)], ax.axis);
      const int pa = last_pos(xa), pb = last_pos(xb);
      // Positions less than two apart have no node in between to even out.
      if (std::abs(pb - pa) < 2) continue;
      const int step = pb > pa ? 1 : -1;
      for (int q = pa; q != pb + step; q += step) {
        // Interpolates by position, which gives equal steps. From position 3 at 10 to position 7
        // at 30, position 4 has f = 0.75 and goes to 15, position 5 goes to 20. The two ends get
        // their own values back and are counted too.
        const double f = static_cast<double>(pb - q) / (pb - pa);
        xyz(m, sr[static_cast<std::size_t>(q - 1)], ax.axis) = f * xa + (1 - f) * xb;
        ++smoothed;
      }
    }
  }
  // 6.
  std::vector<int> all(low);
  all.insert(all.end(), high.rbegin(), high.rend());
  std::string list;
  for (std::size_t q = 0; q < std::min<std::size_t>(all.size(), 8); ++q) list += " " + cnt(number(m, sr[static_cast<std::size_t>(all[q] - 1)]));
  if (all.size() > 8) list += "…";
  std::string text = platform::in_language(s.app.eng_mode, "設定された節点数=") + cnt(static_cast<long long>(all.size())) +
                     platform::in_language(s.app.eng_mode, " 節点リスト") + list + platform::in_language(s.app.eng_mode, "  処理回数=") +
                     cnt(passes);
  if (smoothed > 0) text += platform::in_language(s.app.eng_mode, " スムージング") + cnt(smoothed);
  script::Write_Message(s, i, text);
}

// Places the array values from both ends inwards. Unlike the near mode it takes them in the order
// they are stored, without sorting, and makes a single pass with a window that closes after each
// pair.
void Hairetu_to_nsel_Soto(Session& s, int i, std::string_view hai, const std::vector<int>& selected) {
  ModelStore& m = s.model;
  const auto& tok = s.script.line_tok;
  // 1.
  const Axis ax = axis_word(item_lower(s, 2));
  if (ax.axis == 0) {
    script::Write_Message(s, i, "ERROR  2nd input not correct. Set x y z .");
    return;
  }
  int first = 1;
  const int n = matching_count(s, i, hai, first);
  if (n == 0) return;
  const int a = find_array(s.script, hai).a;
  const double t = s.sel.sel_tol;
  const std::string L(1, tok[2].empty() ? ' ' : tok[2].back());
  // q counts values from 1: with the count in element 1, value 1 is element 2.
  auto value = [&](int q) { return s.script.arr_value(a, q + first - 1); };
  // 2.
  const Ordered o = order_rows(m, selected, ax.desc, [&](int r) { return xyz(m, r, ax.axis); });
  for (std::size_t q = 1; q < o.rows.size(); ++q) {
    if (o.keys[q] - o.keys[q - 1] >= t) continue;
    script::Write_Message(s, i, platform::worded(s.app.eng_mode, "エラー 同一 %1 座標に、選択節点があります", {L}));
    return;
  }
  // Compares neighbours as stored. The array may rise or fall, hence the absolute difference.
  for (int q = 1; q < n; ++q) {
    if (std::fabs(value(q + 1) - value(q)) >= t) continue;
    script::Write_Message(s, i, platform::worded(s.app.eng_mode, "エラー 配列が同一 %1 座標値設定に、なっています", {L}));
    return;
  }
  // 3.
  const double e1 = xyz(m, o.rows.front(), ax.axis), e2 = xyz(m, o.rows.back(), ax.axis);
  double lo = std::min(e1, e2) - 1, hi = std::max(e1, e2) + 1;
  double placed_low = lo, placed_high = hi;
  std::vector<double> now(o.rows.size());
  auto place = [&](double v, double& placed) {
    // Refreshed for each value, so distances here start from where the nodes are now, including
    // those moved a moment ago.
    for (std::size_t q = 0; q < o.rows.size(); ++q) now[q] = xyz(m, o.rows[q], ax.axis);
    double d = 0;
    const int p = nearest_in_window(m, o.rows, ax.axis, v, lo, hi, now, d);
    // Without a node in the window the value is skipped and that side's limit stays as it was.
    if (p == 0 || d >= 1e10) return;
    xyz(m, o.rows[static_cast<std::size_t>(p - 1)], ax.axis) = v;
    placed = v;
  };
  // With an odd count the middle value is offered twice. The window closes after both calls, so
  // the second one finds the node just moved there at distance 0 and changes nothing.
  for (int q = 1; q <= (n + 1) / 2; ++q) {
    place(value(q), placed_low);
    place(value(n + 1 - q), placed_high);
    // The limits become the values just placed, and the strict test keeps those nodes out of later
    // rounds. Values 1, 4, 6, 9 leave the window 1 to 9, then 4 to 6. min and max serve arrays
    // stored in falling order.
    lo = std::min(placed_low, placed_high), hi = std::max(placed_low, placed_high);
  }
  // 4.
  std::string text =
      platform::in_language(s.app.eng_mode, "設定された節点数=") + cnt(n) + "　" +
      (ax.desc ? platform::in_language(s.app.eng_mode, "座標値順に格納　") : platform::in_language(s.app.eng_mode, "座標値逆順に格納　"));
  for (int q = 1; q <= std::min(n, 8); ++q) text += " " + coord_text(value(q));
  script::Write_Message(s, i, text + "…");
}

// The plain replacement: values in key order, the first N1 and the last N2.
void replace_in_order(Session& s, int i, std::string_view hai, const ArrayRef& ar, const std::vector<int>& selected) {
  // Sorts the selected nodes and gives the first N1 and the last N2 of them array values; nodes in
  // between stay as they are. Layout, index range, target word and new numbers are checked before
  // the first node changes.
  ModelStore& m = s.model;
  const auto& tok = s.script.line_tok;
  const bool en = s.app.eng_mode;
  const std::string h(hai);
  const int k = static_cast<int>(selected.size());
  auto& arr = s.script.arr_value;
  // 1. Layout: value v is element v (plain) or v + 1 (count first).
  long long N1 = tok[3].empty() ? k : script::Buf_to_Int(s, i, tok[3]);
  long long N2 = script::Buf_to_Int(s, i, tok[5]);
  if (s.script.err_flag) return;
  int first = 0;  // 0: layout unset
  long long mm = 0;
  // The count in element 1 decides how many nodes are replaced, from the start of the order.
  if (tok[3] == "-100" || tok[3] == "-101") {
    first = 2, mm = whole(arr(ar.a, 1)), N1 = mm, N2 = 0;
  } else if (N2 == 0 || N2 == -1) {
    first = 1, mm = N1 >= 1 ? N1 : k;
  } else if (N1 >= 1 && N2 >= 1) {
    // The two groups must not overlap, otherwise a node would belong to both.
    if (N1 + N2 > k) {
      say(s, i, "ERROR ARRAY " + h + " must be greater than num of selected nodes " + cnt(k),
          "エラー 座標移動させる節点総数" + cnt(N1 + N2) + "が　　選択節点数" + cnt(k) + "を超えています");
      return;
    }
    first = 2, mm = whole(arr(ar.a, 1));
  }
  // 2-4.
  if (first != 0 && ar.size < mm) {
    say(s, i, "ERROR ARRAY " + h + " should be greater than number of selected nodes " + cnt(k),
        "エラー　配列　" + h + "　は、配列数が不足です　選択点数=" + cnt(k) + " 置換総数=" + cnt(mm) + " 配列数=" + cnt(ar.size));
    return;
  }
  // Surplus values are dropped: with 8 values and 5 selected nodes, the first 5 are used.
  mm = std::min<long long>(mm, k);
  N1 = std::min<long long>(N1, k);
  if (first == 0) {
    say(s, i, "ERROR ERROR ARRAY " + h + " must be greater than  " + cnt(k),
        "エラー　入力５番目は、-100　または　正の整数として下さい 　現在の入力５番目=" + cnt(N2));
    return;
  }
  // The values the nodes take must lie within the array's row.
  auto value_index = [&](long long l) -> long long {
    // The head takes the first values, the tail the last ones. With k = 10, N1 = 2, N2 = 3 and mm
    // = 6, nodes 1 and 2 get values 1 and 2, and nodes 8, 9, 10 get values 4, 5, 6.
    if (l <= N1) return l;
    if (l >= k - N2 + 1) return mm - k + l;
    return 0;
  };
  // Runs through the whole assignment in advance, so that a missing value stops the command while
  // the nodes are still unchanged. A tail longer than mm would ask for value 0 or lower.
  for (long long l = 1; l <= k; ++l) {
    const long long v = value_index(l);
    if (!(l <= N1 || l >= k - N2 + 1)) continue;
    if (v >= 1 && v + first - 1 <= kLast) continue;
    say(s, i, "ERROR ARRAY " + h + " has no value " + cnt(v) + " for " + cnt(k) + " selected nodes",
        "エラー　配列　" + h + "　に値 " + cnt(v) + " がありません　選択点数=" + cnt(k));
    return;
  }
  auto value = [&](long long v) { return arr(ar.a, static_cast<int>(v + first - 1)); };
  // 5. Target.
  std::string w2 = item_lower(s, 2);
  bool desc = false;
  // The sign of item 2 sets the sort order, unless item 4 names a key of its own.
  if (w2.size() >= 2 && (w2[0] == '+' || w2[0] == '-')) desc = w2[0] == '-', w2.erase(0, 1);
  const int target = w2 == "node" || w2 == "nodes" ? 7 : w2 == "x" ? 1 : w2 == "y" ? 2 : w2 == "z" ? 3 : 0;
  if (target == 0) {
    say(s, i, "ERROR  2nd input not correct. Set x y z othewise Nodes.",
        "エラー　(入力2番目) node　または　x～z　としてください 　現在の入力２番目= " + tok[2]);
    return;
  }
  // 6. New numbers: unused, within the node numbers and each once.
  if (target == 7) {
    model::rebuild_node_index(m);
    std::unordered_set<long long> seen;
    // Numbers held by the selected nodes themselves count as used: nodes 1 to 3 cannot be given 2,
    // 3, 4.
    for (long long v = 1; v <= mm; ++v) {
      const long long nn = whole(value(v));
      if (!node_number_ok(m, nn)) {
        say(s, i, "Error Node " + cnt(nn) + " must be 1 to " + cnt(m.caps.node_num_max - 1) + ". cannot replace.",
            "エラー　節点番号 " + cnt(nn) + " は 1～" + cnt(m.caps.node_num_max - 1) + " として下さい。置換できません");
        return;
      }
      if (find_node_row(m, nn)) {
        script::Write_Message(s, i, "Error Node " + cnt(nn) + " used at the model. cannot replace.");
        return;
      }
      // insert reports false for a number met before, so two nodes cannot end up with the same
      // one.
      if (!seen.insert(nn).second) {
        script::Write_Message(s, i, "Error Node " + cnt(nn) + " appears twice in the array. cannot replace.");
        return;
      }
    }
  }
  // 7.
  if (target != 7 && integer_array(hai)) {
    script::Write_Message(s, i, "Error " + tok[1] + " integer array is not suitable. ");
    return;
  }
  // 8. Key.
  int key = target;
  std::string w4 = item_lower(s, 4);
  if (!w4.empty()) {
    bool kdesc = false;
    if (w4[0] == '+' || w4[0] == '-') kdesc = w4[0] == '-', w4.erase(0, 1);
    const int kk = w4 == "node" || w4 == "nodes" ? 7 : w4 == "x" ? 1 : w4 == "y" ? 2 : w4 == "z" ? 3 : 0;
    // A recognised word replaces both the key and the order; an unknown one leaves the target as
    // key with its own sign.
    if (kk != 0) key = kk, desc = kdesc;
  }
  // The keys are captured here, before the loop below changes coordinates or numbers, so the order
  // stays fixed while it runs.
  const Ordered o = order_rows(m, selected, desc, [&](int r) { return key == 7 ? number(m, r) : xyz(m, r, key); });
  const std::vector<int>& sr = o.rows;
  // 9. The lookup is cleared while numbers change and rebuilt afterwards,
  // also when a duplicate key stops the command.
  if (target == 7) {
    for (int r = 1; r <= model::node_rows_in_use(m); ++r) {
      // The sign is removed before indexing, and a number outside the index is passed over.
      const int nn = model::node_abs(number(m, r));
      if (nn >= 1 && static_cast<std::size_t>(nn) < m.node_index.size()) m.node_index[static_cast<std::size_t>(nn)] = 0;
    }
  }
  bool stopped = false;
  for (int l = 1; l <= k; ++l) {
    // Checks the next node before this one is written, since a tie would make the order arbitrary.
    // The nodes before the tie keep their new values. Node numbers as key need no tolerance.
    if (key != 7 && l < k &&
        std::fabs(o.keys[static_cast<std::size_t>(l)] - o.keys[static_cast<std::size_t>(l - 1)]) < s.sel.sel_tol) {
      script::Write_Message(s, i, std::string("Error 2 Nodes Located on same ") + axis_name(key) +
                                      " Coordinate place.　Node= " + cnt(number(m, sr[static_cast<std::size_t>(l - 1)])) + " and " +
                                      cnt(number(m, sr[static_cast<std::size_t>(l)])));
      stopped = true;
      break;
    }
    // Nodes between the head and the tail take part in the sort and the tie check but are not
    // written.
    if (!(l <= N1 || l >= k - N2 + 1)) continue;
    const double v = value(value_index(l));
    const int r = sr[static_cast<std::size_t>(l - 1)];
    if (target == 7)
      m.node_num[static_cast<std::size_t>(r)] = static_cast<int>(whole(v));
    else
      xyz(m, r, target) = v;
  }
  // 10.
  if (target == 7) model::rebuild_node_index(m);
  if (stopped) return;
  // 11.
  const std::string T = axis_name(target), K = axis_name(key);
  std::string text = "Number of replaced nodes=" + cnt(N1 + N2) + "　";
  text += en ? "Replace " + std::string(target == 7 ? "NODE" : T) + " at the selected nodes."
             : "選択点 " + std::string(target == 7 ? "NODE" : T) + " を配列値で置換";
  const std::string KEY = key == 7 ? "NODE" : K;
  // English mode writes the brackets in ASCII.
  const std::string open = en ? "(" : "（", close = en ? ")" : "）";
  text += desc ? open + KEY + " reverse order" + close : open + KEY + close + "direction order";
  if (target != 7)
    for (long long v = 1; v <= std::min<long long>(mm, 10); ++v) text += " " + coord_text(value(v));
  script::Write_Message(s, i, text);
}

}  // namespace

// Makes the checks common to the three modes and then chooses by item 4. Words other than the near
// and out forms go to replace_in_order, which reads the same item as its sort key.
void Hairetu_to_nsel(Session& s, int i, std::string_view hai) {
  const std::string h(hai);
  // 1-4.
  const std::vector<int> selected = selected_node_rows(s.model);
  const ArrayRef ar = find_array(s.script, hai);
  // An empty selection and an unusable array are both reported before the command returns.
  if (selected.empty()) say(s, i, "ERROR No Nodes selected ", "エラー選択節点数ゼロ　ありません");
  if (ar.a == 0)
    say(s, i, "ERROR ARRAY " + h + " not defined yet.", "エラー　配列　" + h + "　未設定です");
  else if (!ar.one_dim)
    say(s, i, "ERROR ARRAY " + h + " Dimensoin must be One.", "エラー　配列　" + h + "　１次元配列でなければなりません。");
  if (selected.empty() || ar.a == 0 || !ar.one_dim) return;
  // 5.
  const std::string w4 = item_lower(s, 4);
  if (w4 == "near" || w4 == "snear") return Hairetu_to_nsel_Near(s, i, hai, selected);
  if (w4 == "out" || w4 == "soto") return Hairetu_to_nsel_Soto(s, i, hai, selected);
  replace_in_order(s, i, hai, ar, selected);
}

}  // namespace kv::commands
