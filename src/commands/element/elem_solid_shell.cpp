/*
 * Makes 4-node shells from solid elements in two ways. Set_Elem_Copy_solid_shell checks its script
 * items, collects the chosen element rows and gives each solid at most one shell, on fixed slots
 * or on the face that elem_node_sel2 finds, written over the solid or after the last element.
 * set_elemcopy_nodeshell instead walks the 8-node elements in use and appends a shell for each
 * face whose corners are all selected. elem_node_sel2 hands its slots over in the shared xyz_work
 * 1..4, so they must be read before anything else writes there. New rows count as elements only
 * once elem_count is raised after the writing.
 */
#include "commands/element/elem_solid_shell.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "commands/element/elem_forms.h"
#include "commands/element/elem_rows.h"
#include "commands/node/node_rows.h"
#include "model/coords.h"
#include "model/element_geometry.h"
#include "model/index.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

std::string str_elem_solid_shell(long long v) { return std::to_string(v); }

// Faces of a solid, slots in shell order: normals outwards (the solid-shell
// face form); the node-shell form has faces 1 and 2 the other way round.
constexpr int kOutFaces[7][4] = {{}, {4, 3, 2, 1}, {5, 6, 7, 8}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}};
constexpr int kNodeShellFaces[7][4] = {{}, {1, 2, 3, 4}, {8, 7, 6, 5}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}};

// Slots 4..8 decide: a 4-node shell fails at slot 5, and a zero or negative number in one of these
// slots fails too.
bool is_solid(const ModelStore& m, int e) {
  const auto& r = m.elem_node[z(e)];
  for (int k = 4; k <= 8; ++k)
    if (r[z(k)] < 1) return false;
  return true;
}

// Row 0 means undefined. Numbers below 1 or past the end of node_index give it as well, so callers
// need only test for a row below 1.
int row_of(const ModelStore& m, long long n) {
  return n >= 1 && static_cast<std::size_t>(n) < m.node_index.size() ? m.node_index[static_cast<std::size_t>(n)] : 0;
}

}  // namespace

// Collects the selection flag of the eight corners, then tests the six faces against it. With just
// slots 1, 2, 5 and 6 selected, face 3 matches and xyz_work 1..4 becomes 1, 2, 6, 5; with all
// eight selected, found is 6 and face 6 is returned. An undefined node ends the search with found
// 0, so a caller has to test found, not only the returned number.
int elem_node_sel2(Session& s, int i, int e, int& found) {
  ModelStore& m = s.model;
  const auto& r = m.elem_node[z(e)];
  std::array<bool, 9> sel{};
  found = 0;
  for (int k = 1; k <= 8; ++k) {
    const int row = row_of(m, r[z(k)]);
    if (row < 1) {
      script::Write_Message(s, i, "Error selected elements are not correct solid elements.  ELEM NUM=" + str_elem_solid_shell(e));
      return 0;
    }
    sel[z(k)] = m.node_flag[z(row)][2];
  }
  int face = 0;
  for (int f = 1; f <= 6; ++f) {
    if (!(sel[z(kOutFaces[f][0])] && sel[z(kOutFaces[f][1])] && sel[z(kOutFaces[f][2])] && sel[z(kOutFaces[f][3])])) continue;
    ++found;
    face = f;
    for (int c = 0; c < 4; ++c) m.xyz_work[z(c + 1)] = kOutFaces[f][c];
  }
  if (found != 1) script::Write_Message(s, i, "Error.  Nodes are not selected correctly.", "エラー　節点選択が、適切になされていません");
  return face;
}

void Set_Elem_Copy_solid_shell(Session& s, int i) {
  ModelStore& m = s.model;
  const auto& tok = s.script.line_tok;
  const bool en = s.app.eng_mode;
  // 1.
  const std::string w1 = item_lower(s, 1);
  // "solidshell" has 10 characters and "-solidshell" 11; the four-character ending makes 14 or 15.
  // T keeps that ending, so "solidshell1265" leaves "1265".
  const std::size_t L = w1.size();
  const std::string T = L >= 4 ? w1.substr(L - 4) : w1;
  const bool salln_face = (L == 10 || L == 11) && (item_lower(s, 2) == "salln" || item_lower(s, 4) == "salln");
  // 2.
  if (s.script.script_window_shown && !salln_face && (L < 14 || L > 16)) {
    script::Write_Message(s, i, "ERROR Wrong use of SolidShell " + tok[1]);
    return;
  }
  // 3., 4. Everything in item 1 and the reverse lists is checked first.
  const bool face_form = T == "nnnn" || T == "nsel" || T == "alln" || salln_face;
  std::array<bool, 7> reversed{};
  std::array<int, 4> slots{};
  if (face_form) {
    for (int k = 5; k <= 7; ++k) {
      const std::string t = item_lower(s, k);
      if (t.size() < 5 || t.compare(0, 4, "rev_") != 0) continue;
      for (std::size_t c = 4; c < t.size(); ++c) {
        if (t[c] < '1' || t[c] > '6') {
          script::Write_Message(s, i, "Error face number should be from 1 to 6  Example Rev_345 .");
          return;
        }
        reversed[z(t[c] - '0')] = true;
      }
    }
    // The leading minus inverts the whole list: "rev_345" marks faces 3, 4 and 5, but together
    // with "-solidshell" faces 1, 2 and 6 end up reversed.
    if (w1[0] == '-')
      for (int f = 1; f <= 6; ++f) reversed[z(f)] = !reversed[z(f)];
  } else {
    for (int c = 0; c < 4; ++c) {
      // A T shorter than four characters reads as blanks here and is refused like a wrong digit.
      const char ch = c < static_cast<int>(T.size()) ? T[z(c)] : ' ';
      if (ch < '1' || ch > '8') {
        script::Write_Message(s, i, "ERROR wrong use of solidshell");
        return;
      }
      slots[z(c)] = ch - '0';
    }
  }
  // 5., 6.
  model::rebuild_node_index(m);
  const bool t2_word = item_lower(s, 2) == "salln";
  const int d = tok[2].empty() || t2_word ? 0 : item_int(s, i, 2);
  if (s.script.err_flag) return;
  // A node increment other than 0 implies adding: the shell then lies on other nodes than the
  // solid's own, and the solid is kept.
  const bool add = is_add_item(s, 5) || is_add_item(s, 4, false) || is_add_item(s, 6, false) || d != 0;
  // 7.
  std::vector<int> rows;
  int first = 0;
  bool last_n = false;
  if (item_lower(s, 3) == "sall") {
    rows = selected_rows(m);
  } else {
    first = item_int(s, i, 3);
    if (s.script.err_flag) return;
    const std::string t4 = item_lower(s, 4);
    const int last = t4 == "add" || t4 == "salln" ? 0 : item_int(s, i, 4);
    if (s.script.err_flag) return;
    if (first >= 1 && last >= first) rows = range_rows(m, first, last);
    if (first <= -1) {
      last_n = true;
      // Widened before the sign change, because negating the smallest int would overflow.
      rows = last_rows_down(m, -static_cast<long long>(first));
    }
  }
  const int start = elem_rows_in_use(m);
  std::string message;
  int q = start, count = 0, reversed_count = 0;
  // 8. Every new shell fits before the first is written.
  if (add && static_cast<long long>(start) + static_cast<long long>(rows.size()) > std::min(elem_row_limit(m), m.caps.ne_capacity - 10)) {
    message = last_n ? "Error. Too many elements. Exceed Limitation." : "Error. Too many elements. Exceed limitation.";
    rows.clear();
  }
  // 9.
  for (int e : rows) {
    if (!is_solid(m, e)) {
      message = "ERROR Original element is not Solid Element. Element Num.=" + str_elem_solid_shell(e);
      // Stops at the first element that is not a solid. Shells already written stay, and the steps
      // below still run to count them and report the error.
      break;
    }
    if (!last_n) ++count;
    std::array<int, 4> sl = slots;
    if (face_form) {
      int found = 0;
      const int f = elem_node_sel2(s, i, e, found);
      // q has not moved yet, so a skipped solid leaves no gap among the added rows.
      if (found != 1) continue;  // no shell where the face is not clear
      for (int c = 0; c < 4; ++c) sl[z(c)] = static_cast<int>(std::lround(m.xyz_work[z(c + 1)]));
      if (reversed[z(f)]) {
        // The opposite node order turns the normal round: 1, 2, 6, 5 becomes 5, 6, 2, 1.
        std::reverse(sl.begin(), sl.end());
        ++reversed_count;
      }
    }
    // All four numbers are read and checked before the row is touched. In place, the target is the
    // solid's own row, so writing directly could overwrite slots still to be read, and a missing
    // node would leave a half-changed element.
    std::array<long long, 4> n{};
    bool missing = false;
    for (int k = 0; k < 4; ++k) {
      n[z(k)] = static_cast<long long>(m.elem_node[z(e)][z(sl[z(k)])]) + d;
      if (row_of(m, n[z(k)]) < 1) {
        message = en || last_n ? "ERROR. Node" + str_elem_solid_shell(n[z(k)]) + " not defined."
                               : "エラー、構築に必要な節点番号 " + str_elem_solid_shell(n[z(k)]) + " が未設定。  要素節点番号=" + str_elem_solid_shell(sl[z(k)]) + " 要素番号=" + str_elem_solid_shell(e);
        missing = true;
        break;
      }
    }
    if (missing) break;
    const int target = add ? ++q : e;
    auto& r = m.elem_node[z(target)];
    const auto src_attr = m.elem_attr[z(e)];
    for (int k = 0; k < 4; ++k) r[z(k + 1)] = static_cast<int>(n[z(k)]);
    // Without the zeros a converted solid would keep its upper nodes and still pass is_solid.
    for (int k = 5; k <= 8; ++k) r[z(k)] = 0;
    auto& a = m.elem_attr[z(target)];
    for (std::size_t c = 1; c <= 3; ++c) a[c] = std::abs(src_attr[c]);
  }
  // 10.
  if (add) {
    // Rows past the old count may hold old selection flags; clearing them keeps the added shells
    // out of the selection. After an early stop, q still covers exactly the shells written.
    for (int e = start + 1; e <= q; ++e) m.elem_flag[z(e)][2] = false;
    m.elem_count = q;
  }
  // 11.
  if (message.empty()) {
    if (last_n)
      message = en ? "Solid elements has change to shell elements. "
                   : "最後に生成された要素から順に、　ソリッド要素を、シェル要素に変換しました。変換個数＝" + str_elem_solid_shell(first);
    else
      message = en ? "Selected Solid elements has change to shell elements. 　add=" + str_elem_solid_shell(d)
                   : "選択ソリッド要素を、シェル要素に変換しました。　　節点増分=" + str_elem_solid_shell(d) + "　総数（変換個数）=" + str_elem_solid_shell(count);
  }
  if (reversed_count >= 1) message += " Number of Reverse Generated shell elemens=" + str_elem_solid_shell(reversed_count);
  message += add ? (en ? " ADD " : " （追加） ") : (en ? " Not ADD " : " （追加しない） ");
  script::Write_Message(s, i, message);
}

void set_elemcopy_nodeshell(Session& s, int i) {
  ModelStore& m = s.model;
  const bool en = s.app.eng_mode;
  // 1.
  const int nodes = model::node_rows_in_use(m);
  int n = 0;
  for (int r = 1; r <= nodes; ++r) n += m.node_flag[z(r)][2];
  std::string text = (en ? "Number of Nodes selected = " : "選択節点数 = ") + str_elem_solid_shell(n);
  // 2.
  if (n == 0) {
    // "-1" only takes the error word off the message; the command ends here either way.
    if (s.script.line_tok[3] != "-1") text = (en ? "ERROR " : "エラー  ") + text;
    script::Write_Message(s, i, text + " ");
    return;
  }
  // 3. The shells are listed first so that all of them fit before any is written.
  std::vector<std::array<int, 4>> shells;
  const int start = elem_rows_in_use(m);
  for (int e = 1; e <= start; ++e) {
    if (model::define_nm(m, e) != 8) continue;
    const auto& r = m.elem_node[z(e)];
    for (int f = 1; f <= 6; ++f) {
      std::array<int, 4> c{};
      bool all = true;
      for (int k = 0; k < 4 && all; ++k) {
        // Signs are dropped before the lookup, so the shells get positive node numbers. The loop
        // ends at the first corner that is not selected. A face shared by two hexahedra is met
        // once from each and listed twice.
        c[z(k)] = std::abs(r[z(kNodeShellFaces[f][k])]);
        const int row = row_of(m, c[z(k)]);
        all = c[z(k)] >= 1 && row >= 1 && m.node_flag[z(row)][2];
      }
      if (all) shells.push_back(c);
    }
  }
  // On overflow nothing has been written yet, so the model stays as it was.
  const long long total = static_cast<long long>(start) + static_cast<long long>(shells.size());
  if (total > elem_row_limit(m)) {
    script::Write_Message(s, i, "ERROR Exceed Limitation. Number of Total Elements=" + str_elem_solid_shell(total) + " Limitation=" + str_elem_solid_shell(m.caps.ne_capacity) + ". " + text);
    return;
  }
  int e = start;
  for (const auto& c : shells) {
    auto& r = m.elem_node[z(++e)];
    for (int k = 0; k < 4; ++k) r[z(k + 1)] = c[z(k)];
    for (int k = 5; k <= 10; ++k) r[z(k)] = 0;
  }
  // 4.
  m.elem_count = e;
  script::Write_Message(s, i, text + " " + (en ? "Number of Elements generateded = " : "作成要素数 = ") + str_elem_solid_shell(static_cast<long long>(shells.size())));
}

}  // namespace kv::commands
