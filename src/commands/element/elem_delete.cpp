/*
 * Deletes elements and nodes by packing the surviving rows downwards, then hands the old numbering
 * to the set upkeep so that sets can follow. Both commands make their own refusals before the
 * first row moves. The set upkeep runs after the packing, so an error from it does not undo the
 * deletion; it only withholds the closing message. Node deletion may first take out the elements
 * that use a deleted node, with the same row packing as element deletion.
 */
#include "commands/element/elem_delete.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "commands/element/elem_rows.h"
#include "commands/element/element_state.h"
#include "commands/node/node_rows.h"
#include "commands/selection/selection_state.h"
#include "commands/selection/set_upkeep.h"
#include "common/waits.h"
#include "common/window_asks.h"
#include "model/coords.h"
#include "model/faces.h"
#include "model/index.h"
#include "model/waits.h"
#include "script/messages.h"
#include "model/set_store.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

std::string str_elem_delete(long long v) { return std::to_string(v); }


bool word_allows_results(const std::string& item) {
  // Only the first four characters count, so "temperature" passes as "temp". An item shorter than
  // four characters matches none of the words, and substr from 0 does not throw on it.
  const std::string head = item.substr(0, 4);
  return head == "temp" || head == "disp" || head == "data";
}

// An item that may hold one of those words instead of a number.
int item_number(Session& s, int i, int k) { return word_allows_results(item_lower(s, k)) ? 0 : item_int(s, i, k); }

}  // namespace

int set_elem_del(Session& s, int i, int) {
  ModelStore& m = s.model;
  const bool en = s.app.eng_mode;
  const int count = elem_rows_in_use(m);
  // Rows below the selection base are neither counted nor deleted, even if their selection flag is
  // set.
  const int b = std::max(1, s.sel.sel_rec.elem_base);

  // 1.
  int selected = 0, first = 0, last = 0;
  for (int e = b; e <= count; ++e) {
    if (!m.elem_flag[z(e)][2]) continue;
    ++selected;
    if (first == 0) first = e;
    last = e;
  }
  // 2.
  const int outs = node_elem_output_count(s);
  // Output blocks the deletion only when something is selected; an empty selection goes on to the
  // skip handling below. macrok6 lifts the block and leads to the yes/no question instead.
  if (outs >= 1 && !s.script.macrok6 && selected >= 1) {
    script::Write_Message(s, i, "ERROR ERROR Elemment Delete must be done before output Nodes and Elements.",
                          "エラー 要素削除処理は、節点・要素　出力処理前に実施してください 　出力数=" + str_elem_delete(outs));
    return i;
  }
  // 3.
  if (item_lower(s, 1) != "sall") {
    script::Write_Message(s, i, "ERROR ERROR 1st Input must be sall", "エラー、１番目の項目が誤りです。「sall」と入力が必要です。");
    return i;
  }
  // 4.
  if (selected == 0) {
    // Nothing is deleted on either path; item 2 = 1 only turns the error into a skip message.
    const int skip = item_int(s, i, 2);
    if (s.script.err_flag) return i;
    if (skip == 1 || app::ask_main_window(s, &app::WindowAsks::generator_item_enabled))
      script::Write_Message(s, i, "Skip Delete Elements because Number of selected element=0",
                            "要素削除処理は、行いません 　選択要素数=0");
    else
      script::Write_Message(s, i,
                            "Error Cannot Delete Elements because Number of selected element=0   quit delete process require 2'nd input setto 1",
                            "エラー　選択要素数=0　要素削除処理が　実行できません 　　　　入力 2番目=1　にて　 選択要素数 0 の時 処理を飛ばします");
    return i;
  }
  // 5.
  std::string set_note;
  const int p = item_int(s, i, 3);
  const int q = item_int(s, i, 4);
  if (s.script.err_flag) return i;
  if (s.sets.set_count >= 1) {
    const int smax = s.sel.set_max[1];
    const std::string figures = str_elem_delete(smax) + "  消去要素の最小要素番号" + str_elem_delete(first) + "  消去要素の最大要素番号" + str_elem_delete(last);
    // This compares numbers and does not look up membership. With a largest set element of 100,
    // deleting from 101 upwards passes, while a first element of 80 stops unless item 3 is
    // nonzero, even if no set holds 80.
    if (first > smax) {
      if (!en)
        set_note = "　要素セットで使用された最大要素番号=" + str_elem_delete(smax) + "  消去する要素の最小要素番号" + str_elem_delete(first) +
                   "  消去する要素の最大要素番号" + str_elem_delete(last);
    } else if (p == 0) {
      script::Write_Message(
          s, i,
          "ERROR Elements that may belong to element sets are to be deleted (3rd input 1 allows it)  Largest element of element sets=" +
              str_elem_delete(smax) + "  First deleted element" + str_elem_delete(first) + "  Last deleted element" + str_elem_delete(last) +
              " Number of deleted elements=" + str_elem_delete(selected),
          "エラー 要素セットで使用された可能性のある要素の削除（入力③が1でエラー回避）　要素セットで使用された最大要素番号=" + figures +
              " 削除要素数=" + str_elem_delete(selected));
      return i;
    }
  }
  // 6.
  if (s.script.macrok6) {
    std::string ask;
    if (m.post_panel_shown)
      ask = en ? " (now Post Processing.) delete selected elements ? " : "　ポスト処理ですが、要素削除を実行しますか？";
    else
      ask = en ? "Delete selected elements？　Y/N" : "削除対象要素数=" + str_elem_delete(selected) + "　要素削除を実行しますか？";
    if (!app::yes_click(s, ask)) {
      script::Write_Message(s, i, "Skip delete elements");
      return i;
    }
  }
  // 7.
  std::vector<int> new_row(z(count) + 1, 0);
  for (int r = 1; r < b && r <= count; ++r) {
    new_row[z(r)] = r;
    m.elem_flag[z(r)][2] = false;
    m.elem_flag[z(r)][4] = false;
  }
  // At least one row from b on is selected by now, so b <= count and w cannot start beyond the
  // rows in use.
  int w = b - 1, deleted = 0;
  for (int r = b; r <= count; ++r) {
    if (m.elem_flag[z(r)][2]) {
      ++deleted;
      continue;
    }
    move_elem_row(m, r, ++w, false, s.elem.second_order_shown);
    new_row[z(r)] = w;
  }
  clear_elem_tail(m, w, count, s.elem.second_order_shown);
  for (int r = 1; r <= count; ++r) m.elem_flag[z(r)][2] = false;
  // 8. The set report is not part of this command's message.
  if (deleted > 0) elem_sakujyo_fromset(s, i, count, new_row, p == 1 || p == 2 || q == 2);
  // Kept for the closing message only. The rows are already packed, so the element count has to be
  // lowered even after a set error.
  const bool set_error = s.script.err_flag;
  // 9.
  m.elem_count = w;
  s.sel.esel_count = 0;
  // 10.
  if (!set_error)
    script::Write_Message(s, i,
                          "Selected elements has deleted. " + str_elem_delete(deleted) + " of element has deleted     Number of element=" + str_elem_delete(w),
                          "選択要素を削除。　削除要素数＝" + str_elem_delete(deleted) + set_note + s.sel.buf_atai + "  処理後の要素数=" + str_elem_delete(w));
  return i;
}

int Set_Node_Del(Session& s, int i, int) {
  ModelStore& m = s.model;
  // 1.
  const int outs = node_elem_output_count(s);
  // Unlike element deletion, this refuses before looking at the selection, so earlier output stops
  // even a line that would delete nothing.
  if (outs >= 1 && !s.script.macrok6) {
    script::Write_Message(s, i, "ERROR ERROR Node Delete must be done before output Nodes",
                          "エラー 節点削除処理は、節点・要素　出力処理前に実施願います。 　出力数=" + str_elem_delete(outs));
    return i;
  }
  const int count = model::node_rows_in_use(m);
  const std::string t1 = item_lower(s, 1);
  const bool by_selection = t1 == "sall" || t1 == "snall";
  // Item 2 is the skip switch only in the selection form; in the range form it is the last node
  // number and is read further down.
  const int it2 = by_selection ? item_int(s, i, 2) : 0;
  const int it3 = item_number(s, i, 3);
  const int it4 = item_number(s, i, 4);
  if (s.script.err_flag) return i;

  // 2.-3.
  std::vector<char> marked(z(count) + 1, 0);
  int to_delete = 0;
  if (by_selection) {
    for (int r = 1; r <= count; ++r)
      if (m.node_flag[z(r)][2]) marked[z(r)] = 1, ++to_delete;
    if (to_delete == 0) {
      if (it2 == 1 || app::ask_main_window(s, &app::WindowAsks::generator_item_enabled))
        script::Write_Message(s, i, "Skip Delete Nodes because Number of selected Node=0", "節点削除処理は、行いません 　選択節点数=0");
      else
        script::Write_Message(s, i, "ERROR Number of selected Node=0   2'nd setto 1 then quit Delete process",
                              "エラー　選択節点数=0 節点削除処理を実施できません   入力 2番目=1 にて 選択節点数 0 の時 処理を飛ばします");
      return i;
    }
  } else {
    const int nfirst = item_int(s, i, 1);
    const int nlast = item_int(s, i, 2);
    if (s.script.err_flag) return i;
    // Zero means every number and the sign is dropped: 10, 20, -5 marks nodes 10, 15 and 20.
    // Widening to long long first keeps the absolute value of the smallest int valid.
    const long long step = it3 == 0 ? 1 : std::llabs(static_cast<long long>(it3));
    if (nfirst < 0 || nlast < 0 || nlast < nfirst) {
      script::Write_Message(s, i, "Skip delete Nodes " + str_elem_delete(nfirst) + " to " + str_elem_delete(nlast),
                            str_elem_delete(nfirst) + "～" + str_elem_delete(nlast) + "　の節点除去は実行しません");
      return i;
    }
    for (int r = 1; r <= count; ++r) {
      // The range is matched against node numbers, not rows. If no node matches, the command still
      // runs on and reports 0 deleted.
      const long long n = m.node_num[z(r)];
      if (n >= nfirst && n <= nlast && (n - nfirst) % step == 0) marked[z(r)] = 1, ++to_delete;
    }
  }
  // 4.
  if (!s.sel.result_carry &&
      (word_allows_results(item_lower(s, 3)) || word_allows_results(item_lower(s, 4))))
    s.sel.result_carry = true;

  // 5.-6.
  const int ecount = elem_rows_in_use(m);
  // Has to be worked out while the node index still describes the old rows. One marked node is
  // enough, and the break counts each element once.
  std::vector<char> gone(z(ecount) + 1, 0);
  int removed = 0;
  for (int e = 1; e <= ecount; ++e) {
    const int slots = model::define_nm8(m, e);
    for (int k = 1; k <= slots; ++k) {
      const int row = find_node_row(m, std::llabs(static_cast<long long>(m.elem_node[z(e)][z(k)])));
      if (row >= 1 && row <= count && marked[z(row)]) {
        gone[z(e)] = 1;
        ++removed;
        break;
      }
    }
  }
  // Up to here no element or node row has changed, so refusing leaves the model's rows as they
  // were.
  if (removed > 0 && it4 != 2) {
    script::Write_Message(
        s, i,
        "ERROR Nodes cannot be removed because sume elements are using  deleted nodes. remove elements otherwise please set 2 to 3rd input",
        "エラー　削除対象の節点を用いた要素があります　要素を消して下さい　または　入力④を2とすると、削除対象節点に属する要素を削除します");
    return i;
  }
  // 7.
  std::string elem_report = "削除要素なし";
  if (removed > 0) {
    std::vector<int> new_row(z(ecount) + 1, 0);
    int w = 0;
    for (int e = 1; e <= ecount; ++e) {
      if (gone[z(e)]) {
        // A gone row is not moved, so its flags are dropped here by hand.
        m.elem_flag[z(e)][2] = false;
        m.elem_flag[z(e)][4] = false;
        continue;
      }
      move_elem_row(m, e, ++w, false, s.elem.second_order_shown);
      new_row[z(e)] = w;
    }
    clear_elem_tail(m, w, ecount, s.elem.second_order_shown);
    // Elements go only with item 4 = 2, so their sets may lose members; rows
    // below the selection base move too, so their members are carried.
    elem_report = elem_sakujyo_fromset(s, i, ecount, new_row, true, 1);
    m.elem_count = w;
  }
  // Taken before the node sets are handled, so that an error from the element sets is remembered
  // separately from a later one.
  const bool set_error = s.script.err_flag;

  // 8. Only the numbers in use are cleared from the lookup.
  std::vector<int> old_num(z(count) + 1, 0);
  // All old entries are cleared before packing, so a deleted number no longer finds a row; the
  // loop below enters only the nodes that stay.
  for (int r = 1; r <= count; ++r) {
    const int n = m.node_num[z(r)];
    if (n >= 1 && z(n) < m.node_index.size()) m.node_index[z(n)] = 0;
  }
  int w = 0;
  for (int r = 1; r <= count; ++r) {
    const int n = m.node_num[z(r)];
    // The old number is saved before its row can be overwritten, because the node set upkeep needs
    // it after packing. Since w <= r, row r is still unread when reached.
    old_num[z(r)] = n;
    m.node_flag[z(r)][2] = false;
    if (marked[z(r)]) continue;
    ++w;
    if (w != r) {
      m.node_num[z(w)] = n;
      m.node_xyz[z(w)] = m.node_xyz[z(r)];
      // Result vectors move with their nodes only when result_carry is on, which a result word in
      // item 3 or 4 switches on above. The size check covers rows that have no vector.
      if (s.sel.result_carry && z(r) < m.node_vec.size()) m.node_vec[z(w)] = m.node_vec[z(r)];
      m.node_flag[z(w)][4] = m.node_flag[z(r)][4];
    }
    model::set_node_index(m, n, w);
  }
  for (int r = w + 1; r <= count; ++r) m.node_flag[z(r)][4] = false;
  // 9.
  std::string node_report;
  const int deleted = count - w;
  if (deleted > 0) {
    m.node_count = w;
    // The range form always lets node sets lose members; the selection form needs item 2 = 1 or
    // item 3 = 2.
    const bool may_lose = !by_selection || it2 == 1 || it3 == 2;
    node_report = node_sakujyo_fromset(s, i, count, old_num, may_lose);
  }
  // 10.
  if (!set_error && !s.script.err_flag)
    script::Write_Message(s, i, "Node has been deleted. Number of nodes Deleted=" + str_elem_delete(deleted) + node_report,
                          "節点を削除。　削除節点数＝" + str_elem_delete(deleted) + "    伴って削除される要素数=" + str_elem_delete(removed) + node_report +
                              " " + elem_report);
  return i;
}

}  // namespace kv::commands
