/*
 * Carries out one node selection line: it reads the first two items, sets the mode and hands the
 * line to the matching kind of selection. Tests run in order and the first match returns, with the
 * special words ahead of the check for a valid mode word. What is left is prepared once and goes
 * to the near, number or coordinate form, which reads its items, changes the selection and then
 * reports it. Mode, bounds, tolerance and count travel between these steps in s.sel, so sel_mode
 * must be set before the forms run.
 */
#include "commands/selection/node_select.h"

#include <string>

#include "commands/node/node_rows.h"
#include "commands/selection/line_distance.h"
#include "commands/selection/nearest_node.h"
#include "commands/selection/node_ranges.h"
#include "commands/selection/node_seall.h"
#include "commands/selection/result_choice.h"
#include "commands/selection/selection_modes.h"
#include "commands/selection/selection_state.h"
#include "model/coords.h"
#include "model/numbers.h"
#include "model/path_names.h"
#include "script/dispatch_state.h"
#include "script/messages.h"
#include "script/solver_pick.h"
#include "session/session.h"

namespace kv::commands {

namespace {

bool starts_node_select(const std::string& w, std::string_view p) { return w.rfind(p, 0) == 0; }
std::string num_node_select(double v) { return model::number_text(v); }
std::string cnt_node_select(long long v) { return std::to_string(v); }

// "　③>④　でも選択とする　" and how the two bounds compare now.
std::string either_order_note(double lower, double upper) {
  // Used when a negative step, or -1 in item 5, lets the bounds stand in either order.
  std::string t = "　③>④　でも選択とする　";
  if (lower > upper) t += "　**現在③>④である";
  else if (lower == upper) t += "　**現在③=④である";
  else t += "　**現在③<④である";
  return t;
}

// Tolerance of a line form: sel_tol unless item k is given and is not "1".
double line_tolerance(Session& s, int i, int k) {
  const std::string& t = s.script.line_tok[static_cast<std::size_t>(k)];
  // Only the literal text "1" counts as the default; "1.0" is evaluated and gives a tolerance of
  // 1.
  return t.empty() || t == "1" ? s.sel.sel_tol : item_real(s, i, k);
}

void near_form(Session& s, int i, const std::string& w2, std::string_view mode_text) {
  const auto& tok = s.script.line_tok;
  SelectionState& sel = s.sel;
  const int count = tok[6].empty() ? 1 : item_int(s, i, 6);
  const int move = item_int(s, i, 7);
  auto [x, y, z] = near_point_items(s, i, w2);
  // Emptied first because the closing message appends buf_atai, which the search fills.
  sel.buf_atai.clear();
  if (!setten_sel_Near_Nsel(s, i, sel.sel_mode, count, move, x, y, z)) return;
  // Axes that were not searched hold kNotGiven. They become 0 only now, for the message, since the
  // search needs the marker to leave them out.
  for (double* v : {&x, &y, &z})
    if (*v == kNotGiven) *v = 0.0;
  const std::string point = num_node_select(x) + "," + num_node_select(y) + "," + num_node_select(z);
  const std::string n = cnt_node_select(sel.sel_rec.sel_count);
  script::Write_Message(s, i, (s.app.eng_mode ? "Select the nearest nodes to the point " + point + "  Number of nodes selected=" + n
                                              : std::string(mode_text) + "  一番近い節点を、選択します。　座標値＝" + point + "　選択節点数＝" + n) +
                                  sel.buf_atai);
}

void number_form(Session& s, int i, std::string_view mode_text) {
  SelectionState& sel = s.sel;
  if (!read_number_range(s, i)) return;
  set_nselm_n(s, i);
  const TSelRange& r = sel.sel_range;
  if (!s.script.err_flag) {
    const std::string n = cnt_node_select(sel.sel_rec.sel_count);
    std::string t = s.app.eng_mode ? "Select nodes by node number from" + cnt_node_select(r.lower) + " to " + cnt_node_select(r.upper) + "　Step=" + cnt_node_select(r.step) +
                                         " Number of nodes selected=" + n
                                   : std::string(mode_text) + "  節点番号で節点選択　番号=" + cnt_node_select(r.lower) + "～" + cnt_node_select(r.upper) + "　中間増分=" +
                                         cnt_node_select(r.step) + "　(繰返数,増分)=(" + cnt_node_select(r.repeat_count) + "," + cnt_node_select(r.repeat_inc) + ")  選択節点数" + n;
    if (r.step < 0) t += s.app.eng_mode ? " select by min max" : either_order_note(r.lower, r.upper);
    script::Write_Message(s, i, t);
  }
  // Put back only after the selection and the message have used the step, so that it does not
  // carry over to later users of sel_range.
  sel.sel_range.step = 1;
}

void coordinate_form(Session& s, int i, const std::string& w2, std::string_view mode_text) {
  SelectionState& sel = s.sel;
  const std::string& raw = s.script.line_tok[2];
  int axis = 0, kind = model::csys_kind(s.model);
  // Full-width letters are compared with the raw token. The words xj, yj and zj take the axis from
  // their letter, yj giving 'y' - 'x' + 1 = 2, and force kind 0 whatever the current system is.
  if (w2 == "x" || raw == "ｘ") axis = 1;
  else if (w2 == "y" || raw == "ｙ") axis = 2;
  else if (w2 == "z" || raw == "ｚ") axis = 3;
  else if (w2 == "xj" || w2 == "yj" || w2 == "zj") axis = w2[0] - 'x' + 1, kind = 0;
  if (axis == 0) {
    script::Write_Message(s, i, s.app.eng_mode ? "Error Error Sentence is wrong. n,x,y,z must be set at second input"
                                               : "エラー、項目　２番目の指定が誤りです。n,x,y,z,near,seall　　いずれかを指定ください。");
    return;
  }
  const CoordItems c = read_coord_range(s, i, axis);
  if (!setten_zahyou_sel(s, i, c.code, kind, c.inc) || s.script.err_flag) return;
  // Uses axis because c.code may be 31 to 33 here, which would run past the three letters.
  const std::string letter(1, "XYZ"[axis - 1]);
  // coord_range is back at the first window by now, so the message shows the bounds as given, not
  // those of the last repeat.
  const double lo = sel.coord_range[0], hi = sel.coord_range[1];
  const std::string n = cnt_node_select(sel.sel_rec.sel_count);
  std::string t = s.app.eng_mode ? "sellct node by " + letter + " coordinate from" + num_node_select(lo) + " to " + num_node_select(hi) + "　tolerance=" +
                                       num_node_select(sel.sel_tol) + " Number of nodes selected=" + n
                                 : std::string(mode_text) + " " + letter + "座標値で節点選択　座標値=" + num_node_select(lo) + "～" + num_node_select(hi) + "　判定距離=" +
                                       num_node_select(sel.sel_tol) + "　(繰返数,増分)=(" + cnt_node_select(sel.sel_range.repeat_count) + "," + num_node_select(c.inc) +
                                       ")　選択節点数＝" + n + " a_mode=" + cnt_node_select(sel.sel_mode) + " k2=" + cnt_node_select(kind);
  const bool en = s.app.eng_mode;
  t += kind == 0 ? (en ? " Global" : " 全体系") : kind == 11 ? (en ? " Cylindrical" : " 円筒系") : kind == 12 ? (en ? " Spherical" : " 球系") : "";
  if (item_int(s, i, 5) == -1) t += s.app.eng_mode ? " select by min max" : either_order_note(lo, hi);
  script::Write_Message(s, i, t);
}

}  // namespace

void Set_nsel(Session& s, int i) {
  auto& m = s.model;
  SelectionState& sel = s.sel;
  const auto& tok = s.script.line_tok;
  const bool en = s.app.eng_mode;
  const std::string w1 = item_lower(s, 1), w2 = item_lower(s, 2);

  if (w1 == "post") return Set_nsel_Post(s, i);
  if (starts_node_select(w1, "nkyor") || starts_node_select(w1, "ndis")) {
    set_nsel_nkyori(s, i);
    return;
  }
  if (starts_node_select(w1, "kijyu") || starts_node_select(w1, "kijun")) {
    const int nb = item_int(s, i, 2), eb = item_int(s, i, 3);
    // The bases stay in the session for later commands; base_node_count records how many node rows
    // exist at this moment.
    sel.sel_rec.node_base = nb;
    sel.sel_rec.elem_base = eb;
    sel.sel_rec.base_node_count = m.node_count;
    script::Write_Message(s, i, en ? "Node Select Base=" + cnt_node_select(nb) + " Element Select Base" + cnt_node_select(eb)
                                   : "節点選択基準=" + cnt_node_select(nb) + " 要素選択基準=" + cnt_node_select(eb));
    return;
  }

  const bool all = w1 == "all";
  bool script_made = false, elem_others = w1 == "seall_rev" || w1 == "seallrev";
  // As item 1 these words start from mode 0, unless node_mode_word below gives them another; as
  // item 2 they keep the mode that item 1 names.
  if (w1 == "mall" || w1 == "vall") script_made = true, sel.sel_mode = 0;
  if (w2 == "mall" || w2 == "vall") script_made = true;
  const bool before_file = w1 == "ball", elem_nodes = w1 == "seall";
  const std::optional<int> mode = node_mode_word(tok[1]);
  // A word without a mode leaves sel_mode as it was; such a line is refused further down, once the
  // special words have had their turn.
  if (mode) sel.sel_mode = *mode;
  const std::string_view text = node_mode_text(sel.sel_mode);
  const std::string whole = cnt_node_select(m.node_count);

  // Mode -1 takes the flag from the elements' nodes and leaves the others as they are, apart from
  // nodes below the base, which end unselected.
  if (w1 == "d" && w2 == "seall") {
    const int n = setten_sel_seall(s, i, 2, -1);
    script::Write_Message(s, i, en ? "Nodes  whitch belonging to selected elements are unsellctfrom former selected points.  Number of whole nodes=" +
                                         whole + "  Number of nodes selllected=" + cnt_node_select(n)
                                   : "選択要素に属する全ての節点を、（前）選択節点から除外します　 選択節点数=" + cnt_node_select(n));
    return;
  }
  if (w1 == "alld" && w2 == "seall") elem_others = true;

  if (all) {
    const int base = sel.sel_rec.node_base;
    int n = 0;
    for (int r = 1; r <= m.node_count; ++r) {
      const auto R = static_cast<std::size_t>(r);
      m.node_flag[R][2] = m.node_num[R] >= base;
      n += m.node_flag[R][2];
    }
    sel.sel_rec.sel_count = n;
    script::Write_Message(s, i, en ? "Select all nodes. number of nodes selected=" + whole : "全ての節点を選択します。節点数＝" + whole);
    return;
  }
  if (elem_nodes || elem_others) {
    // The panel's contour range follows the selection while it is shown.
    if (m.post_panel_shown) {
      const script::ResultServices& r = s.dispatch.handlers.results;
      // rsol_cal decides which of the two handlers is asked; one that is not set is passed over
      // and the selection still goes on.
      if (s.solver_pick.rsol_cal) {
        if (r.Define_Max_Min_ecalculix) r.Define_Max_Min_ecalculix(s, i, 2);
      } else if (r.Define_Max_Min_nn) {
        r.Define_Max_Min_nn(s, i, 2);
      }
    }
    // Mode 0 starts from a cleared column and adds nodes; -2 starts from a full one and removes
    // them.
    const int n = setten_sel_seall(s, i, 2, elem_nodes ? 0 : -2);
    if (elem_nodes)
      script::Write_Message(s, i, en ? "Nodes  whitch belonging to selected elements are sellcted.  Number of whole nodes=" + whole +
                                           "  Number of nodes selllected=" + cnt_node_select(n)
                                     : "選択要素に属する、全ての節点を選択します。全体=" + whole + " 選択=" + cnt_node_select(n));
    else
      script::Write_Message(s, i, en ? "Nodes  whitch does　not belonging to selected elements are sellcted.  Number of whole nodes=" + whole +
                                           "  Number of nodes selllected=" + cnt_node_select(n)
                                     : "選択要素に属さない節点を、全て選択します。全体=" + whole + " 選択=" + cnt_node_select(n));
    return;
  }
  if (script_made) {
    set_nselm_v(s, i);
    const int n = count_selected_nodes(s, true);
    script::Write_Message(s, i, en ? "Sellct all nodes generated by script " + model::Aname(s.script.cur_script)
                                   : "現在のスクリプトファイルで作成された節点を " + std::string(text) + " スクリプト作成節点数= " + cnt_node_select(n));
    return;
  }
  if (before_file) {
    const int base = sel.sel_rec.node_base;
    int n = 0;
    for (int r = 1; r <= m.node_count; ++r) {
      const auto R = static_cast<std::size_t>(r);
      // Column 4 is the mark that set_nselm_v looks for unset, so this takes the opposite group of
      // nodes, again only from the base up.
      m.node_flag[R][2] = m.node_num[R] >= base && m.node_flag[R][4];
      n += m.node_flag[R][2];
    }
    script::Write_Message(s, i, en ? "Select all nodes made before the current script file.  Number of nodes selected= " + cnt_node_select(n)
                                   : "現在のスクリプトファイル以前作成された、全ての節点を選択します。 選択節点数= " + cnt_node_select(n));
    return;
  }
  // Reached only by lines that none of the special words took; without a mode word the selection
  // stays unchanged.
  if (!mode) {
    script::Write_Message(s, i, en ? "Error error.  n,r,a,d,all,mall,seall,rev　shoud be set at begginng of line.  " + tok[1]
                                   : "エラー、項目　１番目の指定が誤りです。n,r,a,d,all,mall,seall,rev　のいずれかを指定ください。現在の入力＝" + tok[1]);
    return;
  }
  if (w1 == "rev" || (w1 == "n" && w2 == "rev")) {
    const int base = sel.sel_rec.node_base;
    int n = 0;
    for (int r = 1; r <= m.node_count; ++r) {
      const auto R = static_cast<std::size_t>(r);
      // The old flag is read before it is replaced. A node below the base ends unselected whatever
      // it was, so a second rev does not bring it back.
      m.node_flag[R][2] = !m.node_flag[R][2] && m.node_num[R] >= base;
      n += m.node_flag[R][2];
    }
    script::Write_Message(s, i, en ? "Select nodes whitch are not selected now.  number of whole nodes=" + whole + " number of selected nodes=" + cnt_node_select(n)
                                   : "選択されていない節点を、選択します。全体=" + whole + " 選択節点数=" + cnt_node_select(n));
    return;
  }
  if (w2 == "nline" || w2 == "zline") {
    const int first = item_int(s, i, 3);
    // Checked after each number so that a failed evaluation does not reach the line search.
    if (s.script.err_flag) return;
    const int second = item_int(s, i, 4);
    if (s.script.err_flag) return;
    sel_nsel_Nline(s, i, first, second, line_tolerance(s, i, 5));
    return;
  }
  if (w2 == "line" || w2 == "xyz" || w2 == "xy" || w2 == "yx" || w2 == "xz" || w2 == "zx" || w2 == "yz" || w2 == "zy") {
    // These kinds pass -1 in place of both node numbers, and their tolerance is item 9, not item
    // 5.
    sel_nsel_Nline(s, i, -1, -1, line_tolerance(s, i, 9));
    return;
  }

  // Runs only for the three forms below, as the kinds above have returned by now. The prefix test
  // lets nearx, neary and nearz through to near_form, where near_point_items sorts out the axis.
  prepare_node_selection(s, sel.sel_mode);
  if (starts_node_select(w2, "near") || starts_node_select(w2, "snear")) return near_form(s, i, w2, text);
  if (w2 == "n" || tok[2] == "ｎ" || w2 == "node") return number_form(s, i, text);
  // Whatever is not recognised so far ends here, including unknown words, which find no axis and
  // are reported there.
  coordinate_form(s, i, w2, text);
}

}  // namespace kv::commands
