/*
 * Stores the script's current choice of nodes or elements as a named set, or chooses again from
 * such a set. Both directions work between column 2 of node_flag or elem_flag, which holds the
 * choice, and the member rows in s.sets; kind 1 means nodes and kind 2 elements throughout.
 * Arguments come from the items of the script line, some of them evaluated first, and a failed
 * evaluation shows in s.script.err_flag, which ends the command. The "all" and "frame" forms
 * create no set: they pass the choice to the shown flags or to the drawing frame.
 */
#include "selection/set_commands.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "commands/node/node_rows.h"
#include "commands/selection/selection_state.h"
#include "commands/selection/set_select.h"
#include "commands/selection/set_upkeep.h"
#include "common/bounding_frame.h"
#include "common/view_panel_state.h"
#include "model/coords.h"
#include "model/element_geometry.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "script/string_items.h"
#include "selection/bar_state.h"
#include "selection/set_display.h"
#include "model/set_store.h"
#include "session/session.h"

namespace kv::selection {

namespace {

using model::ModelStore;

std::string num(long long v) { return std::to_string(v); }

// Lower-cased so that option words match in any case; set names are read from line_tok directly
// and keep theirs. There is no range check, so k must lie inside line_tok.
std::string item(const Session& s, int k) { return model::lower_copy(s.script.line_tok[static_cast<std::size_t>(k)]); }

// Value of item k, 0 when it is empty.
long long value_of(Session& s, int i, int k) {
  // The evaluation can fail and set err_flag, so callers test the flag before they act on the
  // number.
  const std::string& t = s.script.line_tok[static_cast<std::size_t>(k)];
  return t.empty() ? 0 : script::Buf_to_Int(s, i, t);
}

// The kind check of item 5 of the element form: bars, shells, solids, any
// one kind (0, 100) or none (-100).
bool kind_check(Session& s, int i) {
  // Only the first three letters count, so "shell" and "she" both give 2. Any other text is
  // evaluated as a number, and an empty item gives 0.
  const std::string w = item(s, 5);
  int code = 0;
  if (w.compare(0, 3, "bar") == 0) code = 1;
  else if (w.compare(0, 3, "she") == 0) code = 2;
  else if (w.compare(0, 3, "sol") == 0) code = 3;
  else {
    code = static_cast<int>(value_of(s, i, 5));
    if (s.script.err_flag) return false;
    // 100 is passed on as -100 while the script window is not shown; with the window shown it
    // stays 100.
    if (code == 100 && !s.script.script_window_shown) code = -100;
  }
  return model::shell_solid_check(s.model, script::message_channel(s), s.script.line_tok[5], i, code);
}

// Set J := the chosen rows 1..rows whose key is at least base; rows after
// them leave the set. Returns the member count.
template <class Chosen>
long long store_members(Session& s, int J, int rows, Chosen chosen) {
  model::SetStore& st = s.sets;
  // Clearing the store's whole row range first makes a repeated store replace the old members
  // instead of adding to them.
  st.clear_members(J, 0, st.rows());
  long long count = 0;
  for (int r = 1; r <= rows; ++r)
    if (chosen(r)) {
      st.set_member(J, static_cast<std::size_t>(r), true);
      ++count;
    }
  return count;
}

// Works in two stages: the name, the element kind and the free capacity are checked first, and
// only then is a set added or an existing one overwritten. The members are copied last, from the
// rows that are chosen at that moment.
void store_set(Session& s, int i, int kind) {
  auto& tok = s.script.line_tok;
  const bool en = s.app.eng_mode;
  const bool nodes = kind == 1;
  model::SetStore& st = s.sets;
  // 2.
  if (tok[2].empty()) {
    script::Write_Message(s, i, "Error Please define Name", "エラー　名称を指定して下さい");
    return;
  }
  // 3.
  if (!nodes && !kind_check(s, i)) return;
  // 4-5.
  tok[2] = script::set_buf_to_buf(s, i, tok[2]);
  if (s.script.err_flag) return;
  const std::string name = tok[2];
  // A result of -2 is a name that cannot be used and -1 a name not stored yet; otherwise J is the
  // number of the set to overwrite.
  int J = st.find(name);
  if (J == -2) {
    script::Write_Message(s, i, platform::in_language(s.app.eng_mode, "エラー　不適切な、セット名です"));
    return;
  }
  // 6.
  std::string reset_note;
  if (J == -1) {
    // The limit applies to new names only, so an existing set can still be stored again when the
    // store is full.
    if (st.set_count >= st.set_capacity) {
      script::Write_Message(s, i, "ERROR Exceed limitation of " + num(st.set_capacity),
                           "エラー、要素・節点セット　は、利用制限回数の上限があります。上限=" + num(st.set_capacity));
      return;
    }
    J = st.add(name, kind);
    // Only a new name changes the list in the set boxes, so they are refilled here and not when a
    // set is overwritten.
    list_sets(s);
  } else {
    reset_note = en ? "  Reset" : "  【 再設定 】" + st.name(J);
  }
  // 7-8.
  st.set_name[static_cast<std::size_t>(J)] = name;
  // The kind is overwritten too, so storing elements under a former node set's name turns it into
  // an element set.
  st.set_kind[static_cast<std::size_t>(J)] = kind;
  // The mark starts from 0 on each store: leaving item 3 out removes a mark set earlier, and of
  // the numbers only 1 sets it again.
  st.set_mark[static_cast<std::size_t>(J)] = 0;
  std::string mark_note;
  if (!tok[3].empty() && item(s, 3) != "sall") {
    const long long v = value_of(s, i, 3);
    if (s.script.err_flag) return;
    if (v == 1) {
      st.set_mark[static_cast<std::size_t>(J)] = 1;
      mark_note = "ポストで参照可能に設定 J=" + num(J);
    }
  }
  // 9.
  const bool temporary = model::is_temp_set_name(name);
  const std::string temp_note = temporary ? "  Temporary" : "";
  // 10.
  SetPanel& panel = s.bar.set_panel;
  panel.shown = s.sel.filter_rows.main_set_box_enabled;
  panel.text = en ? "Node_Elem_Set" : "節点・要素セット";
  // 11-12.
  ModelStore& m = s.model;
  long long count = 0;
  if (nodes) {
    const int base = s.sel.sel_rec.node_base;
    count = store_members(s, J, model::node_rows_in_use(m), [&](int r) {
      // The base is compared with the node number, not the row: with base 1000 a chosen node 999
      // is left out and node 1000 is stored.
      return m.node_flag[static_cast<std::size_t>(r)][2] && model::node_abs(m.node_num[static_cast<std::size_t>(r)]) >= base;
    });
    script::Write_Message(s, i, "Node Set has set to " + name + reset_note + temp_note,
                         "節点セットを設定しました　セット名=" + name + "　セット数=" + num(J) + reset_note + temp_note +
                             "  選択節点数=" + num(count) + "  " + mark_note);
  } else {
    const int base = s.sel.sel_rec.elem_base;
    count = store_members(s, J, m.elem_count,
                          [&](int r) { return r >= base && m.elem_flag[static_cast<std::size_t>(r)][2]; });
    script::Write_Message(s, i, "Element Set has set to " + name + reset_note + temp_note,
                         "要素セットを設定しました　セット名 = " + name + "　セット数=" + num(J) + reset_note + temp_note +
                             "  選択要素数=" + num(count) + "  " + mark_note);
  }
  // set_max keeps the highest member row stored so far, slot 0 for nodes and slot 1 for elements.
  // It only grows here, and temporary sets do not count.
  if (!temporary) s.sel.set_max[nodes ? 0 : 1] = std::max(s.sel.set_max[nodes ? 0 : 1], st.last_member(J));
  // 13.
  if (count == 0) {
    // An empty choice is reported only after the store, so the set exists afterwards with no
    // members.
    const std::string what = nodes ? "Nodes" : "Elements";
    script::Write_Message(s, i, "Error No " + what + " selected ",
                         std::string("エラー　選択") + (nodes ? "節点" : "要素") + "がありません");
  }
}

// "set_to,all": the chosen nodes and elements stand for the whole model in
// the post-processing routine run.
void store_all(Session& s, int i) {
  if (!s.script.tandoku_post) {
    script::Write_Message(
        s, i,
        "ERROR Selected elements regards as all elements. but this process is acceptable only at Prepost Auto Process.",
        "エラー　All の場合　選択要素を全要素とみなします。 本処理はプリポスト定型処理で利用可。モデル作成では利用できません");
    return;
  }
  ModelStore& m = s.model;
  const int nodes = model::node_rows_in_use(m);
  // Every row in use is written, so an unchosen node or element loses its shown flag. Nodes use
  // column 1 of shown_flag and elements column 2, and both are done whichever kind the command
  // named.
  for (int r = 1; r <= nodes; ++r) m.shown_flag[static_cast<std::size_t>(r)][1] = m.node_flag[static_cast<std::size_t>(r)][2];
  for (int r = 1; r <= m.elem_count; ++r) m.shown_flag[static_cast<std::size_t>(r)][2] = m.elem_flag[static_cast<std::size_t>(r)][2];
  script::Write_Message(
      s, i, "Selected elements regards as all elements. but this process is acceptable only at Prepost Auto Process.",
      "All の場合　選択要素を全要素とみなします。 本処理はプリポスト定型処理で利用可。");
}

void store_frame(Session& s, int i, int kind) {
  const std::string w = item(s, 3);
  model::ViewGeometry& g = s.view_panel.geo;
  if (w == "cancel" || w == "cansel" || w == "-2") {
    // The sign carries the cancelled state and the size keeps the line count. Going through abs
    // makes a second cancel harmless: 12 becomes -12 and stays -12.
    g.frame_lines = -std::abs(g.frame_lines);
    script::Write_Message(s, i, "Main Frame is canceled", "全要素の描画フレームは作成しません");
    return;
  }
  const long long v = value_of(s, i, 3);
  if (s.script.err_flag) return;
  // Only -1 is handed on as -1; another number, or an empty item with its value 0, gives mode 1.
  const int mode = v == -1 ? -1 : 1;
  if (!(kind == 2 ? app::make_waku_e(s, i, mode) : app::make_waku(s, i, mode))) return;
  if (kind == 2)
    script::Write_Message(s, i, "Selected elements has set to Frame", "選択要素を　描画フレームに設定しました " + num(v));
  else
    script::Write_Message(s, i, "Selected Nodes has set to Frame", "選択節点を　描画フレームに設定しました " + num(v));
}

}  // namespace

// A literal "all" or "frame" in item 2 selects that form in upper or lower case, before the item
// can be taken as a set name.
void Set_NEset_to(Session& s, int i, int kind) {
  const std::string w = item(s, 2);
  if (w == "all") return store_all(s, i);
  if (w == "frame") return store_frame(s, i, kind);
  store_set(s, i, kind);
}

// Drops the present choice, then reads the options (skip, rename, shift, a count) into N, the
// shift and the repeat count R, and finally chooses members. Once the name has been evaluated the
// old choice is gone, so an error reported later leaves it cleared.
void Set_NEset_from(Session& s, int i, int kind) {
  auto& tok = s.script.line_tok;
  ModelStore& m = s.model;
  model::SetStore& st = s.sets;
  const bool nodes = kind == 1;
  const bool en = s.app.eng_mode;
  // 1.
  long long shift = 0;
  tok[2] = script::set_buf_to_buf(s, i, tok[2]);
  if (s.script.err_flag) return;
  const std::string name = tok[2];
  const int J = st.find(name);
  // 2.
  const int rows = nodes ? model::node_rows_in_use(m) : m.elem_count;
  // Returns a reference into the flag table of the right kind, so the same code can clear, set and
  // count nodes or elements.
  auto flag = [&](int r) -> bool& { return (nodes ? m.node_flag : m.elem_flag)[static_cast<std::size_t>(r)][2]; };
  for (int r = 1; r <= rows; ++r) flag(r) = false;
  const std::vector<int> mem = J >= 1 ? st.members(J, 1, rows) : std::vector<int>{};
  const long long count = static_cast<long long>(mem.size());
  // 3.
  const std::string w3 = item(s, 3), w4 = item(s, 4);
  if (J < 1) {
    // "skip" in item 3 or 4 turns a missing set from an error into a plain message; nothing is
    // chosen either way.
    if (w3 == "skip" || w4 == "skip") {
      script::Write_Message(s, i, "Skip select node or element Group " + name + ". (not Defined)   Number of Selected " +
                                     (nodes ? "Nodes=0." : "Elements=0."));
      return;
    }
    script::Write_Message(s, i, "Error no Group " + name,
                         "エラー　名称不適切です。入力④を skip とする⇒セットが存在せぬ場合、処理スキップ");
    return;
  }
  // 4.
  std::string rename_note;
  if (w3 == "rename") {
    if (tok[4].empty()) {
      script::Write_Message(s, i, "Error Name is not Defined.");
      return;
    }
    tok[4] = script::set_buf_to_buf(s, i, tok[4]);
    if (s.script.err_flag) return;
    commands::rename_set(s, J, tok[4]);
    rename_note = " Rename to " + tok[4];
  } else {
    for (int k = 3; k <= 4; ++k) {
      const std::string w = item(s, k);
      // The value stands in the item after the word. Item 4 is looked at as well, so a count may
      // come first: with "5,shift,100" item 3 is the count and item 5 the shift.
      if (w == "shift" || w == "nshift") shift = value_of(s, i, k + 1);
    }
    if (s.script.err_flag) return;
    // Shifted nodes are looked up by number further down, so the index has to be current before
    // that.
    if (shift != 0) model::rebuild_node_index(m);
  }
  // 5.
  if (st.kind(J) != kind) {
    if (nodes)
      script::Write_Message(s, i, "Error not Correct Node group Name " + name, "エラー　要素セットが、設定されている可能性があります");
    else
      script::Write_Message(s, i, "Error Please not Correct Element group Name " + name,
                           "エラー　節点セットが、設定されている可能性があります");
    return;
  }
  // 6.
  s.sel.sel_range.repeat_count = 1;
  s.sel.sel_range.repeat_inc = static_cast<int>(std::clamp<long long>(shift, INT_MIN, INT_MAX));
  // 7.
  long long N = count;
  bool all_but = false;
  if (w3.compare(0, 4, "all-") == 0) {
    // The number after "all-" is how many members to leave out at the end: with 10 members "all-3"
    // gives N = 7, the first seven.
    const long long M = script::Buf_to_Int(s, i, std::string_view(tok[3]).substr(4));
    // More left out than there are members is too large, not the last members.
    all_but = M > count;
    N = count - M;
  } else if (!w3.empty() && w3 != "skip" && w3 != "all" && w3 != "shift" && w3 != "nshift" && w3 != "rename") {
    // A positive count takes members from the front, a negative one from the back, and 0 takes
    // none.
    N = script::Buf_to_Int(s, i, tok[3]);
  }
  if (s.script.err_flag) return;
  // 8.
  long long R = 1;
  std::string shift_note;
  if (shift != 0) {
    if (!tok[6].empty()) R = std::max<long long>(1, value_of(s, i, 6));
    if (s.script.err_flag) return;
    s.sel.sel_range.repeat_count = static_cast<int>(std::min<long long>(R, INT_MAX));
    shift_note = en ? " Select nodes Add " + num(shift) + " at node number of nodeset " + name
                    : " 節点セット" + name + "　節点に " + num(shift) + " 加算した節点を選択　繰返数=" + num(R);
    // Repeats are refused for elements, so past this point R is above 1 only for nodes.
    if (R >= 2 && !nodes) {
      script::Write_Message(s, i, "ERROR Please do Nodesel,n,setfrom,shift,  after that Please do elemsel,salln ",
                           "エラー　節点選択,n,setfrom,shift, ⇒ 要素選択,salln　にて実施願います");
      return;
    }
  }
  // 9.
  if (all_but || std::llabs(N) > count) {
    // The count is compared before it is multiplied by R, so the limit is on members and not on
    // the repeated total.
    script::Write_Message(s, i, "ERROR　Exceed　selected nodes or elements " + num(count) + " .",
                         "エラー　指定値が、選択数" + num(count) + "　を超過です");
    return;
  }
  // 10.
  N *= R;
  const long long L = std::llabs(N);
  long long seen = 0, chosen = 0;
  // Members in the order N asks for.
  std::vector<int> order = mem;
  if (N < 0) std::reverse(order.begin(), order.end());
  if (nodes) {
    // 11. A shifted number outside 1 .. node_num_max has no node.
    auto choose_number = [&](long long n) {
      if (n < 1 || n > m.caps.node_num_max) return;
      // A number without a node is passed over silently and not counted, so the reported count can
      // be lower than the count asked for.
      const int r = commands::find_node_row(m, n);
      if (r < 1) return;
      flag(r) = true;
      ++chosen;
    };
    for (int p : order) {
      const long long own = model::node_abs(m.node_num[static_cast<std::size_t>(p)]);
      if (shift == 0 || R == 1) {
        // Members are counted here, not nodes found: with N = 2 and a shift of 100 on nodes 1, 2
        // and 3, only 101 and 102 are tried, and a missing 102 is not made up for by 103.
        if (++seen > L) break;
        if (shift == 0) {
          flag(p) = true;
          ++chosen;
        } else {
          choose_number(own + shift);
        }
      } else if (chosen <= L) {
        // k starts at 0, so the member's own number is included: node 5 with shift 100 and R = 3
        // gives 5, 105 and 205. With R = 1 the branch above gives 105 alone.
        for (long long k = 0; k < R; ++k) choose_number(own + k * shift);
      }
    }
    script::Write_Message(s, i, "Node Set has set from " + name + "  Number of Nodes selected =" + num(chosen) + shift_note,
                         "節点を選択しました　　節点セット  " + name + "より選択  選択数=" + num(chosen) + shift_note);
    return;
  }
  // 12.
  if (N > 0 && shift != 0) {
    for (int p : mem) commands::esel_shift(s, p, static_cast<int>(shift));
    // The total is read back from the flags, all cleared at the start, so an element reached from
    // two members counts once.
    for (int r = 1; r <= rows; ++r) chosen += flag(r);
  } else {
    for (int p : order) {
      // For member rows 4, 7 and 9 and N = -2 the order is 9, 7, 4, and the loop stops after 9 and
      // 7.
      if (++seen > L) break;
      flag(p) = true;
      ++chosen;
    }
  }
  script::Write_Message(s, i, "Element Set has set from " + name + "  Number of elements selected =" + num(chosen) + rename_note,
                       "要素を選択しました　　要素セット " + name + "より選択  選択数=" + num(chosen) + "  シフト値= " +
                           num(shift) + rename_note);
}

// Both handlers return the line index they were given, even after an error; failures show only
// through the messages and err_flag.
void register_set_handlers(script::HandlerTable& t) {
  t.add(script::Handler::Set_NEset_to, [](Session& s, int i, int kind) {
    Set_NEset_to(s, i, kind);
    return i;
  });
  t.add(script::Handler::Set_NEset_from, [](Session& s, int i, int kind) {
    Set_NEset_from(s, i, kind);
    return i;
  });
}

}  // namespace kv::selection
