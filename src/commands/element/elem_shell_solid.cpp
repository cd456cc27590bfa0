/*
 * Turns 4-node shells into 8-node solids by pairing each shell node with the existing node a fixed
 * number higher. The items select the rows and the mode, then one loop checks each shell, looks up
 * its upper nodes and writes the solid over the shell or into a new row at the end. The element
 * count is raised only after the loop, so a failed run in add mode leaves it unchanged.
 */
#include "commands/element/elem_shell_solid.h"

#include <array>
#include <string>
#include <vector>

#include "commands/element/elem_forms.h"
#include "commands/element/elem_rows.h"
#include "commands/node/node_rows.h"
#include "model/coords.h"
#include "model/element_geometry.h"
#include "model/index.h"
#include "script/dispatch_state.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

std::string str_elem_shell_solid(long long v) { return std::to_string(v); }

// Slots 5 and 8 both filled mark a larger element, so such a row is refused even though slots 3
// and 4 are filled.
bool is_shell(const model::TElemNodeRow& r) { return r[3] >= 1 && r[4] >= 1 && !(r[5] >= 1 && r[8] >= 1); }

}  // namespace

int Set_Elem_Copy_shell_solid(Session& s, int i, int) {
  ModelStore& m = s.model;
  const bool en = s.app.eng_mode;
  // 1., 2.
  model::rebuild_node_index(m);
  const int d = item_int(s, i, 2);
  if (s.script.err_flag) return i;
  if (d == 0) {
    script::Write_Message(s, i, "ERROR 2nd Item must be Greater than 1", "エラー、2番目の設定値が不適切です。");
    return i;
  }
  // 3.-5.
  const bool auto_flip = item_lower(s, 4) == "auto" || item_lower(s, 5) == "auto";
  const bool add = is_add_item(s, 5) || is_add_item(s, 6);
  std::vector<int> rows;
  bool last_n = false;
  if (item_lower(s, 3) == "sall") {
    rows = selected_rows(m);
  } else {
    const int first = item_int(s, i, 3);
    if (s.script.err_flag) return i;
    // With "auto" in item 4 there is no end of range, so the single row of item 3 is used.
    const int last = item_lower(s, 4) == "auto" ? first : item_int(s, i, 4);
    if (s.script.err_flag) return i;
    if (first >= 1 && last >= first) {
      rows = range_rows(m, first, last);
    } else if (first == 0) {
      script::Write_Message(s, i, "Error Value of 3rd input is wrong.", "エラー、3番目の設定値が不適切です。");
      return i;
    } else if (first >= 1) {
      script::Write_Message(s, i, "Error Value of 3rd and 4th input wrong.", "エラー、3番目,4番目の設定値が不適切です。");
      return i;
    } else {
      // A negative item 3 means the last N rows: -5 takes the last five. This form also has its
      // own error texts and stops the run on a missing node.
      last_n = true;
      rows = last_rows_down(m, -static_cast<long long>(first));
    }
  }
  std::string closing = add ? (en ? "  Excanget to Solid Elements and add to the Original model" : "　ソリッドに変換した要素を元のモデルに追加") : "";
  const int start = elem_rows_in_use(m);
  // Every new solid fits before the first is written.
  if (add && static_cast<long long>(start) + static_cast<long long>(rows.size()) > elem_row_limit(m)) {
    script::Write_Message(s, i, "ERROR Number of Element Exceed Limitation. " + str_elem_shell_solid(m.caps.ne_capacity));
    return i;
  }
  // 6.
  const auto& order = s.dispatch.copy.ecopy_order;
  int r = start, count = 0;
  // In add mode the rows written so far, start + 1 to r, are emptied again before leaving.
  auto fail = [&](const std::string& en_text, const std::string& ja_text) {
    script::Write_Message(s, i, en_text, ja_text);
    if (add) clear_rows(m, start + 1, r);
    return i;
  };
  for (int e : rows) {
    ++count;
    const model::TElemNodeRow src = m.elem_node[z(e)];
    if (!is_shell(src)) {
      const std::string t = (last_n ? "ERROR Original Element must be shell.  But not shell Element. Element Number="
                                    : "ERROR Original Element must be shell Elements.  but not shell Element. Element Number=") +
                            str_elem_shell_solid(e);
      return fail(t, t);
    }
    // Candidates 1 to 4 are the shell nodes and 5 to 8 the same nodes plus d: shell 1,2,3,4 with d
    // = 100 adds 101 to 104. The sum is formed in long long, so a large increment cannot overflow
    // before the lookup.
    std::array<long long, 9> cand{};
    for (int k = 1; k <= 4; ++k) {
      cand[z(k)] = src[z(k)];
      cand[z(k + 4)] = static_cast<long long>(src[z(k)]) + d;
      if (!node_exists(m, cand[z(k + 4)])) {
        const std::string n = str_elem_shell_solid(cand[z(k + 4)]);
        if (!last_n) return fail("ERROR Node" + n + " is not defined", "ERROR Node" + n + " is not defined");
        s.app.stop_flag = true;
        return fail("ERROR ERROR  Node" + n + " is not defined", "エラー、節点番号 " + n + " が定義されていません");
      }
    }
    const int target = add ? ++r : e;
    if (add) m.elem_flag[z(target)][2] = false;
    auto& row = m.elem_node[z(target)];
    for (int b = 1; b <= 8; ++b) {
      // ecopy_order picks the candidate for each slot. Order 5,6,7,8,1,2,3,4 puts the shifted
      // nodes first, and a digit outside 1 to 8 leaves the slot at 0.
      const int o = order[z(b)];
      row[z(b)] = static_cast<int>(o >= 1 && o <= 8 ? cand[z(o)] : 0);
    }
    const auto a = m.elem_attr[z(e)];
    for (std::size_t c = 1; c <= 3; ++c) m.elem_attr[z(target)][c] = a[c];
    // The volume can be tested only once the row is written; a negative one means that the node
    // order is inside out, and the row is then reversed in place.
    if (auto_flip && model::Hexa_taiseki(m, target) < 0.0) {
      model::solid_kaiten_rev(m, target);
      closing = "　（底面-上面　自動反転）";
    }
  }
  // 7.-10.
  std::string msg = count == 0 ? (en ? "Error No elements selected" : "エラー　選択要素がありません")
                               : (en ? "Shell element (Num.=" + str_elem_shell_solid(count) + ") has change to solid element. " + closing
                                     : "シェル要素を、ソリッド要素に変換しました。変換個数＝" + str_elem_shell_solid(count) + closing);
  show_face_panel(s);
  if (add) {
    msg.append(en ? " " : " 追加要素数=").append(str_elem_shell_solid(r - start)).append(en ? " of Elements has added" : "");
    m.elem_count = r;
  }
  script::Write_Message(s, i, msg);
  return i;
}

}  // namespace kv::commands
