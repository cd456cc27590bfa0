/*
 * Permutes rows of the element table and then makes what refers to those rows follow. The
 * attribute and direction commands each build a list of old rows in their new order, let move_rows
 * rewrite the nodes and attributes, and hand an old-to-new row table to carry_element_sets. The
 * top or bottom command uses the same move but leaves the element numbers at their rows.
 * change_elem_set serves a renumbering done by its caller, so it must be called once before it to
 * record the numbers and once after it to move the sets.
 */
#include "commands/element/elem_reorder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "commands/element/elem_rows.h"
#include "commands/element/element_state.h"
#include "commands/node/node_rows.h"
#include "commands/selection/selection_state.h"
#include "model/coords.h"
#include "model/element_geometry.h"
#include "model/sort.h"
#include "platform/english_words.h"
#include "script/messages.h"
#include "model/set_store.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

// Values sit at positions 1 to this limit, so the pending list is sized one larger and position 0
// stays unused.
constexpr int kPendingMax = 10000;

std::string str(long long v) { return std::to_string(v); }

// Moves the elements so that new row k + first - 1 holds the element of old
// row order[k]; the node slots and attribute columns 1..last_col travel.
void move_rows(ModelStore& m, int first, const std::vector<int>& order, int last_col) {
  // Every source row is copied out before the first write, because source and target ranges
  // overlap and a direct move would overwrite rows still to be read. With last_col 4 the element
  // number in column 4 travels with the element; with 3 it stays at the row.
  std::vector<model::TElemNodeRow> nodes;
  std::vector<model::TElemAttrRow> attrs;
  nodes.reserve(order.size());
  attrs.reserve(order.size());
  for (int r : order) {
    nodes.push_back(m.elem_node[static_cast<std::size_t>(r)]);
    attrs.push_back(m.elem_attr[static_cast<std::size_t>(r)]);
  }
  for (std::size_t k = 0; k < order.size(); ++k) {
    auto& row = m.elem_node[static_cast<std::size_t>(first) + k];
    for (std::size_t c = 1; c <= 10; ++c) row[c] = nodes[k][c];
    auto& a = m.elem_attr[static_cast<std::size_t>(first) + k];
    for (std::size_t c = 1; c <= static_cast<std::size_t>(last_col); ++c) a[c] = attrs[k][c];
  }
}

// The old-to-new row table of a move from `first` on (other rows: themselves).
std::vector<int> translation(int count, int first, const std::vector<int>& order) {
  // The table starts as the identity, so rows outside the move map to themselves. With count 5,
  // first 2 and order 4,2,3,5, old row 4 maps to 2, row 2 to 3, row 3 to 4, and rows 1 and 5 stay.
  std::vector<int> t(static_cast<std::size_t>(count) + 1);
  for (int r = 0; r <= count; ++r) t[static_cast<std::size_t>(r)] = r;
  for (std::size_t k = 0; k < order.size(); ++k) t[static_cast<std::size_t>(order[k])] = first + static_cast<int>(k);
  return t;
}

// Message parts for one attribute kind. kKinds is indexed by the kind itself, which is also the
// attribute column, so entry 0 is a blank filler.
struct KindTexts {
  const char *head_en, *head_ja, *none_en, *none_ja;
};
constexpr std::array<KindTexts, 4> kKinds{{{},
                                           {"Reorder Using Following ReaL Order(", "属性で並替　順番(", " No Exist of ReaL(",
                                            " 該当属性が存在しません("},
                                           {"Reorder Using Following Material Order(", "材料で並替　順番(",
                                            " No Exist of MateriaL(", " 該当材料が存在しません("},
                                           {"Reorder Using Following Type Order(", "要素タイプで並替　 順番(",
                                            " No Exist of Type(", " 該当要素タイプが存在しません("}}};

long long abs_attr(const ModelStore& m, int e, int kind) {
  // The sign is dropped, so elements with -3 and 3 fall into the same group, and a negative value
  // in the user's list matches no element. Widening before llabs keeps the most negative int from
  // overflowing.
  return std::llabs(static_cast<long long>(m.elem_attr[static_cast<std::size_t>(e)][static_cast<std::size_t>(kind)]));
}

// The pending order values live in list 1 of the outline lists (value k at
// position k); the largest element number holds minus their count.
std::vector<int>& pending_list(Session& s) {
  auto& list = s.elem.outline_list.rows[1];
  if (list.size() < static_cast<std::size_t>(kPendingMax) + 1) list.resize(static_cast<std::size_t>(kPendingMax) + 1, 0);
  return list;
}

}  // namespace

// Collects the wanted order of attribute values, possibly over several script lines, then moves
// the elements in one go. prop_range[1] carries the state between lines: a negative value is minus
// the number of values already pending, and 1 means that nothing is pending.
int set_elem_reorder(Session& s, int i, int kpr) {
  ModelStore& m = s.model;
  const bool en = s.app.eng_mode;
  const int count = elem_rows_in_use(m);
  // 1. Only while the elements are not numbered yet.
  if (m.prop_range[1] >= count) {
    script::Write_Message(s, i, "ERROR. Acceptable only at Pre Processing ", "エラー　利用できません。　プリプロセッシングでのみ利用可能です");
    return i;
  }
  // 2.
  int kind = kpr;
  if (kpr == 0) {
    const std::string t1 = item_lower(s, 1).substr(0, 3);
    kind = t1 == "rea" ? 1 : t1 == "mat" ? 2 : t1 == "typ" ? 3 : t1 == "ele" ? 4 : 0;
  }
  if (kind == 4) {
    set_elem_reorder_e(s, i);
    return i;
  }
  if (kind < 1 || kind > 3) {
    script::Write_Message(s, i, "Error please set real or mat or typ.");
    return i;
  }
  const KindTexts& tx = kKinds[static_cast<std::size_t>(kind)];
  // Rows below the base are neither listed nor moved.
  const int base = std::max(1, s.sel.sel_rec.elem_base);

  // 4. The order list.
  std::vector<long long> list;
  bool conti = false;
  if (item_lower(s, 2) == "auto") {
    // Automatic order takes each absolute value found once, ascending: attributes 3, 1, -3, 2 give
    // 1, 2, 3, and "rev" gives 3, 2, 1. Setting prop_range[1] to 1 afterwards drops a list pending
    // from earlier lines.
    for (int e = base; e <= count; ++e) list.push_back(abs_attr(m, e, kind));
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    const std::string t3 = item_lower(s, 3);
    if (t3.size() >= 3 && t3.starts_with("rev")) std::reverse(list.begin(), list.end());
    m.prop_range[1] = 1;
  } else {
    std::vector<int>& pend = pending_list(s);
    // Values from earlier "conti" lines come first, so this line's items extend that list.
    const int pending = m.prop_range[1] < 0 ? -m.prop_range[1] : 0;
    for (int k = 1; k <= pending; ++k) list.push_back(pend[static_cast<std::size_t>(k)]);
    for (int k = 2; k <= 12; ++k) {
      const std::string& t = s.script.line_tok[static_cast<std::size_t>(k)];
      if (t.empty()) continue;
      if (item_lower(s, k).starts_with("conti")) {
        conti = true;
        break;
      }
      const int v = item_int(s, i, k);
      if (s.script.err_flag) return i;
      if (static_cast<int>(list.size()) >= kPendingMax) {
        m.prop_range[1] = 1;  // the list is dropped: a later line starts afresh
        script::Write_Message(s, i, "ERROR Too many reorder values. Up to " + str(kPendingMax) + ".",
                              "エラー　並替えの順番は " + str(kPendingMax) + " 個までです。");
        return i;
      }
      list.push_back(v);
      // Value and count are stored together after each item, so the values accepted before a bad
      // item remain pending. The limit check above keeps this index within the list.
      pend[list.size()] = v;
      m.prop_range[1] = -static_cast<int>(list.size());
    }
  }
  // 5.
  std::string head = en ? tx.head_en : tx.head_ja;
  for (long long v : list) head += str(v) + ",";
  head.pop_back();
  head += ")　Num.=" + str(static_cast<long long>(list.size())) + " ";
  // 6.
  std::vector<long long> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  // The whole list is checked, pending values included, and before the "conti" exit, so a
  // duplicate is reported on the line that brings it in.
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
    script::Write_Message(s, i, "Error error Duplicate setting of number." + head, "エラー　重複しています。" + head);
    return i;
  }
  // 7.
  if (conti) {
    // prop_range[1] stays negative here, which lets the next line continue. Items 3, 1, conti
    // leave it at -2; a following line with 2 then works on 3, 1, 2.
    script::Write_Message(s, i, " Process has not completly Finished." + head, " 処理未完了。並替えを実施しません。" + head);
    return i;
  }
  // 8. The move, in its own memory: one bucket per listed value, the rest last.
  std::unordered_map<long long, std::size_t> slot;
  for (std::size_t k = 0; k < list.size(); ++k) slot.emplace(list[k], k);
  // The extra last bucket takes elements whose value is not listed. With list 3,1 and attributes
  // 1, 3, 2, 3 in rows 1 to 4, the buckets are {2,4}, {1}, {3} and the new order is 2, 4, 1, 3.
  // Rows are visited upwards, so each group keeps its old order.
  std::vector<std::vector<int>> buckets(list.size() + 1);
  for (int e = base; e <= count; ++e) {
    const auto it = slot.find(abs_attr(m, e, kind));
    buckets[it == slot.end() ? list.size() : it->second].push_back(e);
  }
  std::vector<int> order;
  order.reserve(static_cast<std::size_t>(std::max(0, count - base + 1)));
  std::string none, done;
  for (std::size_t k = 0; k <= list.size(); ++k) {
    order.insert(order.end(), buckets[k].begin(), buckets[k].end());
    // Listed values that matched no element are reported apart from those that were applied; the
    // bucket of unlisted values has no value to report.
    if (k < list.size()) (buckets[k].empty() ? none : done) += str(list[k]) + ",";
  }
  // Column 4 is included, so the element numbers move along.
  move_rows(m, base, order, 4);
  // 10.
  m.prop_range[1] = 1;
  // 11.
  const std::string sets = carry_element_sets(s, translation(count, base, order));
  // 12.
  std::string msg = head;
  if (!none.empty()) msg += (en ? tx.none_en : tx.none_ja) + none + ")";
  std::string comp = (en ? " Reorder of Following Elements Completed[" : " 実施完了[") + done;
  comp.pop_back();
  msg += comp + "]" + sets;
  script::Write_Message(s, i, msg);
  return i;
}

// Sorts the selected run in place by a mean node coordinate along the chosen axis. It leaves
// before any row is moved when the direction, the selection or the node counts do not fit.
void set_elem_reorder_e(Session& s, int i) {
  ModelStore& m = s.model;
  const int count = elem_rows_in_use(m);
  // 1. Direction.
  const std::string t2 = item_lower(s, 2);
  int dir = 0;
  if (t2 == "x" || t2 == "y" || t2 == "z" || t2 == "-x" || t2 == "-y" || t2 == "-z") {
    // The last letter gives the axis, x to 1 and z to 3, and a leading minus the sign, so "-z"
    // becomes -3, the same value as the numeric form.
    dir = t2.back() - 'x' + 1;
    if (t2[0] == '-') dir = -dir;
  } else {
    dir = item_int(s, i, 2);
    if (s.script.err_flag) return;
  }
  if (dir == 0 || std::abs(dir) >= 4) {
    script::Write_Message(s, i, "Error please set to 1 2 3 or -1 -2 -3 oterwise set to x y z -x -y -z");
    return;
  }
  const int axis = std::abs(dir);
  const double sign = dir < 0 ? -1.0 : 1.0;
  const std::string dtext = std::string(dir < 0 ? "-" : "") + static_cast<char>('X' + axis - 1);
  // 3. One unbroken run of selected rows.
  int first = 0, last = 0, n = 0;
  for (int e = 1; e <= count; ++e) {
    if (!m.elem_flag[static_cast<std::size_t>(e)][2]) continue;
    if (!first) first = e;
    last = e;
    ++n;
  }
  // The sorted elements are written back to rows first to last, so a gap would put them over
  // unselected rows. Rows 4, 5 and 7 selected give a span of 4 against n = 3 and are refused.
  if (n == 0 || last - first + 1 != n) {
    const int e1 = n == 0 ? count : first - 1;
    const int e2 = n == 0 ? 1 : last + 1;
    script::Write_Message(s, i,
                          platform::worded(s.app.eng_mode, "エラー　一続きの並びでないと行けません(1) (E1,E2)=(%1,%2)  選択要素数=%3",
                                           {str(e1), str(e2), str(n)}));
    return;
  }
  // 4. One node count.
  const int nm = model::define_nm(m, first);
  for (int e = first + 1; e <= last; ++e)
    if (model::define_nm(m, e) != nm) {
      script::Write_Message(s, i, platform::in_language(s.app.eng_mode, "エラー　同一要素タイプで実施願います"));
      return;
    }
  // 5. Keys.
  const bool cyl = model::csys_kind(m) == 11;
  for (int k = 1; k <= n; ++k) {
    const int e = first + k - 1;
    const auto& row = m.elem_node[static_cast<std::size_t>(e)];
    // The sign goes into the key, so one ascending sort serves both directions: means 2 and 5
    // become -2 and -5 for a minus direction, and the element at 5 comes first.
    double sum = 0;
    int used = 0;
    for (int q = 1; q <= nm && q <= 10; ++q) {
      const int r = find_node_row(m, std::abs(row[static_cast<std::size_t>(q)]));
      if (!r) continue;
      const auto& p = m.node_xyz[static_cast<std::size_t>(r)];
      double c = p[static_cast<std::size_t>(axis)];
      if (cyl) {
        // In the cylindrical system the coordinate is taken from xyz_work, which this call refills
        // for each node, so it must be read before the next one.
        model::Define_r_the(m, p[1], p[2], p[3]);
        c = m.xyz_work[static_cast<std::size_t>(axis)];
      }
      sum += sign * c;
      ++used;
    }
    // An element none of whose nodes has a row gets key 0 and is sorted among the others by it.
    m.sort_key[static_cast<std::size_t>(k)] = used ? sum / nm : 0.0;
    m.sort_index[static_cast<std::size_t>(k)] = e;
  }
  // 6.
  model::MergeSort_Perfect(m, 1, n);
  // 7.
  std::vector<int> order(static_cast<std::size_t>(n));
  // After the sort, sort_index lists the old rows by ascending key, which is the order move_rows
  // expects.
  for (int k = 1; k <= n; ++k) order[static_cast<std::size_t>(k - 1)] = m.sort_index[static_cast<std::size_t>(k)];
  move_rows(m, first, order, 4);
  // 8.
  const std::string sets = carry_element_sets(s, translation(count, first, order));
  // 9.
  script::Write_Message(s, i, "Selected Elements has reordered by direction " + dtext + " " + sets,
                        "要素番号が並替えられました 並替え向き=" + dtext + " " + sets);
}

// Checks the script items and passes them on as kind, value and direction. The Japanese words are
// compared with the raw item, the English ones with its lower-case form.
int Set_elem_order(Session& s, int i, int) {
  if (!elem_output_guard(s, i)) return i;
  const std::string& w = s.script.line_tok[1];
  const std::string t1 = item_lower(s, 1);
  int kind = 0;
  if (t1.starts_with("rea") || w.starts_with("属性")) kind = 1;
  else if (t1.starts_with("mat") || w.starts_with("材料")) kind = 2;
  else if (t1.starts_with("typ") || w.starts_with("タイプ")) kind = 3;
  else if (t1.starts_with("sall")) kind = 5;
  if (!kind) {
    script::Write_Message(s, i, "Error Etror First isure must be real mat type sall.",
                          "エラー、１番目の項目が誤りです。 real mat type sall 　のいずれかを入力願います");
    return i;
  }
  // With "sall" the selection decides, so item 2 is not read and may hold anything.
  const int value = kind == 5 ? 0 : item_int(s, i, 2);
  if (s.script.err_flag) return i;
  const int dir = item_int(s, i, 3);
  if (s.script.err_flag) return i;
  if (dir != 1 && dir != -1) {
    script::Write_Message(s, i, "Error Etror 2nd isure must be　-1　or　1.", "エラー、２番目の項目が誤りです。1 か -1 を指定願います。");
    return i;
  }
  Set_elem_orderx(s, i, kind, value, dir);
  return i;
}

// Splits the rows into chosen and other ones and joins the two groups in the order dir asks for.
// Unlike the reorder by value list, the attribute is compared with its sign, so -3 does not match
// 3.
void Set_elem_orderx(Session& s, int i, int kind, int value, int dir) {
  ModelStore& m = s.model;
  if (kind != 5 && (kind < 1 || kind > 3)) return;
  const int count = elem_rows_in_use(m);
  auto chosen = [&](int e) {
    return kind == 5 ? m.elem_flag[static_cast<std::size_t>(e)][2]
                     : m.elem_attr[static_cast<std::size_t>(e)][static_cast<std::size_t>(kind)] == value;
  };
  std::vector<int> order;
  order.reserve(static_cast<std::size_t>(count));
  for (int pass = 0; pass < 2; ++pass) {
    // With dir 1 the first pass takes the chosen rows, with -1 the others. For chosen rows 2 and 4
    // of 5 the order is 2,4,1,3,5 or 1,3,5,2,4.
    const bool want = (pass == 0) == (dir == 1);
    for (int e = 1; e <= count; ++e)
      if (chosen(e) == want) order.push_back(e);
  }
  // Only columns 1 to 3 travel; the element number in column 4 stays with the row.
  move_rows(m, 1, order, 3);

  static constexpr std::array<const char*, 4> kEn{"", "Real contunt  ", "Material number  ", "Type number  "};
  static constexpr std::array<const char*, 4> kJa{"", "属性番号 ", "材料番号 ", "タイプ番号 "};
  const std::string en_subj = kind == 5 ? "Selected Ellements " : kEn[static_cast<std::size_t>(kind)] + str(value);
  const std::string ja_subj = kind == 5 ? "選択要素 " : kJa[static_cast<std::size_t>(kind)] + str(value);
  if (dir == 1)
    script::Write_Message(s, i, "Elements has reordered under the rule that " + en_subj + "　is top",
                          ja_subj + "　が要素順番のトップに来るように並び替えました");
  else
    script::Write_Message(s, i, "Elements has reordered under the rule that " + en_subj + "　is buttom",
                          ja_subj + "　が要素順番の最後に来るように並び替えました");
}

// Uses the element number as the link between old and new rows. The recording call and the moving
// call must name the same face_tab column, and that column must not be overwritten in between.
void change_elem_set(Session& s, int km1, int km2) {
  ModelStore& m = s.model;
  bool any_set = false;
  for (int j = 1; j <= s.sets.set_count; ++j) any_set = any_set || s.sets.kind(j) == 2;
  const bool face_sets = m.faceset_face.size() > 1 && m.faceset_face[1] != 0;
  // Without element sets (kind 2) or face sets there is nothing to update, and face_tab is left
  // untouched.
  if (!any_set && !face_sets) return;
  const int count = elem_rows_in_use(m);
  const int rows = static_cast<int>(m.face_tab.size()) - 1;
  if (count > rows) return;  // the work table cannot hold the rows
  auto cell = [&](int r, int c) -> int& { return m.face_tab[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]; };
  auto number = [&](int e) { return m.elem_attr[static_cast<std::size_t>(e)][4]; };

  if (km1 <= 0 && km2 < 0) {
    // The recording call writes to column -km1, so (0, -1) fills column 0, which (0, 1) later
    // reads through km1.
    const int c = -km1;
    if (c > 5) return;
    for (int k = 1; k <= count; ++k) cell(k, c) = number(k);
    return;
  }
  if (km1 < 0 || km2 < 0 || km1 > 5 || km2 > 5) return;
  // Recorded and current number ranges must agree, and every number must
  // index the table.
  int rlo = 0, rhi = 0, clo = 0, chi = 0;
  for (int k = 1; k <= count; ++k) {
    const int r = cell(k, km1), c = number(k);
    if (k == 1 || r < rlo) rlo = r;
    if (k == 1 || r > rhi) rhi = r;
    if (k == 1 || c < clo) clo = c;
    if (k == 1 || c > chi) chi = c;
  }
  if (count < 1 || rlo != clo || rhi != chi || clo < 1 || chi > rows) return;
  std::vector<int> old_number(static_cast<std::size_t>(count) + 1);
  // The recorded numbers are copied out first, since the next loop writes face_tab and km2 may
  // name the same column.
  for (int k = 1; k <= count; ++k) old_number[static_cast<std::size_t>(k)] = cell(k, km1);
  for (int k = 1; k <= count; ++k) cell(number(k), km2) = k;
  // Goes from old row to recorded number to the row that has this number now. If rows 1 to 3 were
  // numbered 1,2,3 and now carry 3,1,2, old row 1 had number 1, which sits in row 2.
  auto new_row = [&](int old_row) { return cell(old_number[static_cast<std::size_t>(old_row)], km2); };

  for (int j = 1; j <= s.sets.set_count; ++j) {
    if (s.sets.kind(j) != 2) continue;
    // Element flag 1 is scratch here. The new membership is complete before it is written back,
    // because changing the set in place would mix old and new rows.
    for (int k = 1; k <= count; ++k) m.elem_flag[static_cast<std::size_t>(k)][1] = false;
    for (int k : s.sets.members(j, 1, count)) {
      const int r = new_row(k);
      if (r >= 1 && r <= count) m.elem_flag[static_cast<std::size_t>(r)][1] = true;
    }
    for (int k = 1; k <= count; ++k) s.sets.set_member(j, static_cast<std::size_t>(k), m.elem_flag[static_cast<std::size_t>(k)][1]);
  }
  for (std::size_t k = 1; k < m.faceset_face.size(); ++k) {
    double& f = m.faceset_face[k];
    if (f == 0) break;
    // The nearest whole number is the element row and the remainder is kept as it is: 12.3 becomes
    // 4.3 when row 12 moves to row 4. The first 0 ends the list, and entries with a row out of
    // range stay unchanged.
    const double whole = std::round(f);
    const int row = static_cast<int>(whole);
    if (row < 1 || row > count) continue;
    f = new_row(row) + (f - whole);
  }
}

}  // namespace kv::commands
