/*
 * Fills the six filter columns with their kinds, modes and starting texts and turns what is typed
 * into them into the ranges the filters read. A column's kind caption is its real state:
 * `Change_combo_f` compares the start of that text to decide which boxes show. The parsers
 * evaluate the min, max and middle boxes, store the result in `sel_range`, `coord_range` or the
 * check limits, and report it through `sel_info`. `form4_create` has to run before the rest, since
 * it builds the list and the captions; `First_show` then resets the bar for a model.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "commands/selection/selection_state.h"
#include "common/face_build.h"
#include "common/prepost_state.h"
#include "common/view_panel_state.h"
#include "common/window_asks.h"
#include "model/coords.h"
#include "model/message_channel.h"
#include "model/numbers.h"
#include "model/queries.h"
#include "model/text.h"
#include "platform/gcc12.h"
#include "script/evaluator.h"
#include "script/literals.h"
#include "script/messages.h"
#include "selection/bar_controls.h"
#include "selection/bar_layout.h"
#include "selection/bar_state.h"
#include "selection/elem_filters.h"
#include "selection/filter_bar.h"
#include "selection/filter_text.h"
#include "model/set_store.h"
#include "session/session.h"

namespace kv::selection {
namespace {

using commands::FilterSetRow;

// The positions matter, as `combo_set_nen` blanks or replaces entries by number and `kInitialKind`
// points into both tables. A "*" marks a separator. The two languages agree in most places but not
// in 17 and 19 to 22: entry 19 is the hexahedra here and "Quad" in English.
constexpr std::array<std::string_view, 39> kJapaneseKinds{
    "節点・要素セット", "*", "全ての節点要素を選択", "*", "節点番号で選択-2", "節点番号で選択", "要素番号で選択", "*",
    "要素属性番号で選択", "材料番号で選択", "要素タイプ番号で選択", "*", "座標で選択　X", "座標で選択　Y", "座標で選択　Z", "*",
    "ソリッド選択", "ソリッド選択_三角柱のみ", "ソリッド選択_四面体のみ", "ソリッド選択_六面体のみ", "シェルを選択",
    "シェルを選択_三角のみ", "シェルを選択_四辺形のみ", "BARを選択", "*", "要素角度　長さ", "ソリッド左回転", "要素節点　共有", "*",
    "スクリプト実行後", "スクリプト実行後-2", "*", "座標で選択　X-2", "座標で選択　Y-2", "座標で選択　Z-2", "座標で表面選択　X",
    "座標で表面選択　Y", "座標で表面選択　Z", "シェルを選択_四辺形２次要素"};
constexpr std::array<std::string_view, 39> kEnglishKinds{
    "Node_Elem_Set", "*", "Select ALL", "*", "Node Number-2", "Node Number", "Element Number", "*", "Real Constant",
    "Material Number", "Type Number", "*", "X coordinate", "Y coordinate", "Z coordinate", "*", "Solid", "Shell", "Tetra",
    "Quad", "Hex", "Penta", "Triangle", "Bar", "*", "Elem. Angle Length", "Reversed solid", "Connectivity", "*", "Script",
    "Script-2", "*", "X coordinate-2", "Y coordinate-2", "Z coordinate-2", "X Surface", "Y Surface", "Z Surface",
    "Shell-8node"};
constexpr std::array<std::string_view, 6> kJapaneseModes{"全体", "追加", "抜出し", "*", "除外", "全体除外"};
// "Del. " ends in a blank; `set_mode_from_caption` accepts it with and without that blank.
constexpr std::array<std::string_view, 6> kEnglishModes{"Whole", "Add", "Sel.", "*", "Del. ", "Del. Whole"};

// The initial kinds: the Japanese design, and in English mode the English
// forms of the same kinds (the design positions would land on separators).
constexpr std::array<int, 7> kInitialKind{0, 2, 12, 13, 6, 8, 9};

std::string status_number(double x) { return model::number_text(x); }

// The status-line test after a parse: an evaluator error left "エラ"/"ERR"
// from the third character of the second field.
bool expression_failed(const Session& s) {
  const std::string& t = s.status.status_bar3_panel1;
  if (t.size() < 3) return false;
  const std::string_view rest = std::string_view(t).substr(2);
  return s.app.eng_mode ? rest.starts_with("ERR") : rest.starts_with("エラ");
}

// Upper and lower case count alike, so "ALL" and "All" also mean the whole range.
bool is_all(std::string_view t) { return model::lower_copy(t) == "all"; }

// A plain integer literal box is rewritten with the value the parser settled on.
void rewrite_literal(std::string& box, int v) {
  // An expression stays in the box as it was typed; only a plain number is replaced.
  if (script::Intcheck(box)) box = std::to_string(v);
}

}  // namespace

// Columns are numbered from 1, and row 0 is never handed out. Any number outside 1 to 6 gives
// null, which the parsers and `Change_combo_f` take as nothing to do.
FilterSetRow* column(Session& s, int m) {
  return m >= 1 && m <= 6 ? &s.sel.filter_rows.row[static_cast<std::size_t>(m)] : nullptr;
}

void combo_set_nen(Session& s, int kk) {
  auto& bar = s.sel.filter_rows;
  const bool en = s.app.eng_mode;
  std::vector<std::string> k(kJapaneseKinds.begin(), kJapaneseKinds.end());
  // The set kind is offered only while at least one set exists.
  k[0] = s.sets.set_count >= 1 ? std::string(en ? kEnglishKinds[0] : kJapaneseKinds[0]) : "*";
  KV_GCC12_FALSE_RESTRICT(if (!app::ask_main_window(s, &app::WindowAsks::face_panel_shown)) k[35] = k[36] = k[37] = "*";)
  KV_GCC12_FALSE_RESTRICT(if (s.script.read_count == 1) k[30] = "*";)
  KV_GCC12_FALSE_RESTRICT(if (kk == 3) k[19] = k[20] = k[21] = "*";)
  if (kk == 10 || s.app.edition == Edition::RNVetch) k[30] = "燃焼領域";
  // English texts replace everything from entry 2 on, so of the changes above only entry 0 lasts
  // in this mode. The two cases for kk below must therefore follow the copy.
  if (en) {
    for (std::size_t i = 2; i < k.size(); ++i) k[i] = kEnglishKinds[i];
    if (kk == 1) k[30] = "*";
    if (kk == 10) k[27] = "burner erea";
  }
  // Comes last so that separators and blanked entries end up with the same text.
  for (auto& item : k)
    if (item == "*") item = " *";
  bar.kinds = std::move(k);
  // Cleared because the captions are appended; a second call would otherwise double the list.
  bar.modes.clear();
  for (auto w : en ? kEnglishModes : kJapaneseModes) bar.modes.emplace_back(w);
  // This is a copy of the set panel's names, so the columns see a changed set list only after this
  // runs again.
  for (int m = 1; m <= 6; ++m) bar.row[static_cast<std::size_t>(m)].set_items = s.bar.set_panel.items;
}

void init_columns(Session& s) {
  auto& bar = s.sel.filter_rows;
  const bool en = s.app.eng_mode;
  for (int m = 1; m <= 6; ++m) {
    FilterSetRow& c = *column(s, m);
    // Column 1 starts with position 2, select all, column 2 with position 12, the X coordinate,
    // and column 4 with position 6, the element number.
    const auto pos = static_cast<std::size_t>(kInitialKind[static_cast<std::size_t>(m)]);
    c.kind_caption = std::string(en ? kEnglishKinds[pos] : kJapaneseKinds[pos]);
    KV_GCC12_FALSE_RESTRICT(c.min_text = "0";)
    c.max_text = m == 2 || m == 3 ? "1000" : "0";
    KV_GCC12_FALSE_RESTRICT(c.mid_text = "1";)
    c.mode_caption = std::string(en ? kEnglishModes[0] : kJapaneseModes[0]);
    c.set_name = en ? "Node_elem_Set" : "節点・要素セット";
  }
  bar.check_2 = false;
}

void set_mode_from_caption(Session& s, std::string_view caption) {
  int& mode = s.sel.sel_mode;
  // The Japanese captions must match exactly, the English ones in any case. A separator matches
  // neither and so keeps the mode in force.
  if (caption == "全体") mode = 0;
  else if (caption == "追加") mode = 2;
  else if (caption == "抜出し") mode = 1;
  else if (caption == "除外") mode = -1;
  else if (caption == "全体除外") mode = -2;
  else {
    const std::string l = model::lower_copy(caption);
    if (l == "whole" || l == "all") mode = 0;
    else if (l == "add") mode = 2;
    else if (l == "sel.") mode = 1;
    else if (l == "del. " || l == "del.") mode = -1;
    else if (l == "del. whole" || l == "del. all") mode = -2;
  }
}

// Parses the node range into `lower`, `upper` and `step`. An empty box, "all" or a value of 0 at
// either end selects from 1 to the largest node number with step 1.
void nmax12(Session& s, int m) {
  FilterSetRow* c = column(s, m);
  if (!c) return;
  const bool en = s.app.eng_mode;
  auto& r = s.sel.sel_range;
  // Emptied first, so that an error text left by an earlier parse isn't taken for one of this
  // parse.
  s.status.status_bar3_panel1.clear();
  const int largest = model::Nodemax(s.model);
  int step = 1, lo = 1, hi = 1000000;
  if (c->mid_text != "*") step = std::max(script::Buf_to_Int(s, -1, c->mid_text), 1);
  const bool whole = is_all(c->min_text) || is_all(c->max_text) || c->min_text.empty() || c->max_text.empty();
  const int a = whole ? 0 : script::Buf_to_Int(s, -1, c->min_text);
  const int b = whole ? 0 : script::Buf_to_Int(s, -1, c->max_text);
  if (whole || a == 0 || b == 0) {
    lo = 1;
    hi = largest;
    step = 1;
  } else {
    lo = a;
    hi = b;
    if (c->mid_text == "*") step = hi - lo;
  }
  // Equal ends with "*" in the middle box give a step of 0, which is raised to 1 here.
  if (step == 0) step = 1;
  std::string text = std::to_string(lo) + (en ? " to " : " ～ ") + std::to_string(hi) + (en ? " Step=" : " ステップ=") + std::to_string(step);
  // The text is already built in the order typed, so 9 and 5 with step 1 report "9 to 5 Step=1 *"
  // while 5 and 9 are stored. The star marks the swap.
  if (hi < lo) {
    text += " *";
    std::swap(lo, hi);
  }
  r.step = step;
  r.lower = lo;
  r.upper = hi;
  sel_info(s, text);
  if (expression_failed(s))
    script::Write_Message(s, -1, en ? "Node Number " + std::to_string(lo) + " to " + std::to_string(hi) + " has Selected. "
                                    : "節点番号 " + std::to_string(lo) + " ～ " + std::to_string(hi) + " を選択");
}

// Parses the range of an attribute (kpr 1 to 3), of `prop_range` (4) or of the element numbers
// (other values). It shares `step` with `nmax12` but has its own limits, `attr_lower` and
// `attr_upper`. "all" or a 0 at either end takes the full range found in the model.
void nmax_ep(Session& s, int m, int kpr) {
  FilterSetRow* c = column(s, m);
  if (!c) return;
  const bool en = s.app.eng_mode;
  auto& r = s.sel.sel_range;
  const auto& md = s.model;
  const bool whole = is_all(c->min_text) || is_all(c->max_text);
  const int a = whole ? 0 : script::Buf_to_Int(s, -1, c->min_text), b = whole ? 0 : script::Buf_to_Int(s, -1, c->max_text);
  int lo, hi, step = 1;
  std::string note;
  if (whole || a == 0 || b == 0) {
    if (kpr >= 1 && kpr <= 3) {
      lo = md.attr_min[static_cast<std::size_t>(kpr)];
      hi = md.attr_max[static_cast<std::size_t>(kpr)];
    } else if (kpr == 4) {
      lo = md.prop_range[0];
      hi = md.prop_range[1];
    } else {
      lo = 1;
      hi = md.elem_count;
    }
  } else {
    lo = std::min(a, b);
    hi = std::max(a, b);
    if (a > b) note += " *";
    // A "*" makes the step as long as the range, so a walk from the lower end meets just the two
    // ends: 5 and 9 give step 4.
    step = c->mid_text == "*" ? hi - lo : std::max(script::Buf_to_Int(s, -1, c->mid_text), 1);
    if (step == 0) step = 1;
    // The upper end is pulled back to the last value the step reaches. Typing 10, 1 and step 4
    // gives lo 1 and hi 10, then 1 + 9 / 4 * 4 = 9, and the note becomes " * **". The difference
    // is taken in 64 bits so that widely spaced ends can't overflow.
    const int reached = lo + static_cast<int>((static_cast<long long>(hi) - lo) / step * step);
    if (reached != hi) {
      hi = reached;
      note += " **";
    }
  }
  r.step = step;
  r.attr_lower = lo;
  r.attr_upper = hi;
  sel_info(s, std::to_string(lo) + (en ? " to " : " ～ ") + std::to_string(hi) + (en ? " Step=" : " ステップ=") +
                  std::to_string(step) + note);
  // Runs after sorting and rounding, so the boxes show the range in use: 10, 1 and 4 become 1, 9
  // and 4. A literal 0 is replaced by the model's limit in the same way.
  rewrite_literal(c->min_text, lo);
  rewrite_literal(c->max_text, hi);
  rewrite_literal(c->mid_text, step);
  if (kpr >= 1 && kpr <= 4 && expression_failed(s)) {
    static constexpr std::array<std::string_view, 5> kEn{"", "Real  ", "Material  ", "Type  ", "Element Number  "};
    static constexpr std::array<std::string_view, 5> kJa{"", "要素属性番号 　", "要素材料番号　 ", "要素タイプ番号 ", "要素番号     　"};
    const auto k = static_cast<std::size_t>(kpr);
    script::Write_Message(s, -1, en ? std::string(kEn[k]) + std::to_string(lo) + " to " + std::to_string(hi) + " has selected"
                                    : std::string(kJa[k]) + std::to_string(lo) + " ～ " + std::to_string(hi) + "　を選択");
  }
}

void Max_Min_Set(Session& s, int m, int kx) {
  FilterSetRow* c = column(s, m);
  if (!c) return;
  const bool en = s.app.eng_mode;
  auto& w = s.sel.coord_range;
  w = {0, 0};
  w[0] = script::Buf_To_Float(s, -1, c->min_text);
  w[1] = script::Buf_To_Float(s, -1, c->max_text);
  if (expression_failed(s) && kx >= 1 && kx <= 3) {
    static constexpr std::array<std::string_view, 4> kEn{"", "X coordinate ", "Y coordinate ", "Z coordinate "};
    static constexpr std::array<std::string_view, 4> kJa{"", "Ｘ座標値　", "Ｙ座標値　", "Ｚ座標値　"};
    const auto k = static_cast<std::size_t>(kx);
    script::Write_Message(s, -1, en ? std::string(kEn[k]) + status_number(w[0]) + " to " + status_number(w[1]) + " has selected."
                                    : std::string(kJa[k]) + status_number(w[0]) + " ～ " + status_number(w[1]) + "　を選択");
  }
  std::string text = status_number(w[0]) + " ～ " + status_number(w[1]);
  // The element window test needs the smaller value first. The swap waits until the status text is
  // made, which keeps the typed order and gets a star.
  if (w[0] > w[1]) {
    std::swap(w[0], w[1]);
    text += " *";
  }
  sel_info(s, text);
}

void Kmax_set(Session& s, int m) {
  FilterSetRow* c = column(s, m);
  if (!c) return;
  auto& k = s.sel.filter_rows.elem_check_limits;
  k[0] = k[1] = 0;
  // The min box holds the permitted angle and the max box the permitted length. They are separate
  // limits, not a range, so they are not sorted.
  k[1] = script::Buf_To_Float(s, -1, c->min_text);
  k[2] = script::Buf_To_Float(s, -1, c->max_text);
  sel_info(s, "許容角度=" + status_number(k[1]) + " 許容長さ=" + status_number(k[2]));
}

void Change_combo_f(Session& s, int m) {
  FilterSetRow* c = column(s, m);
  if (!c) return;
  Panel_set_t(s, m);
  // K is a reference: when the caption is replaced further down, the later tests on K see the new
  // text, while L keeps the old one.
  const std::string& K = c->kind_caption;
  const std::string L = model::lower_copy(K);
  c->elf_min_shown = c->elf_max_shown = false;
  bool min = c->in_use, max = c->in_use, mode = c->in_use, set = false;
  bool mid = middle_visible(K);
  // Shape kinds need no numbers, so the range boxes go and the mode box stays. The script and
  // select-all kinds in the next test lose the mode box too.
  if (begins(K, {"シェル", "ソリッ", "要素左", "要素右", "要素回", "燃焼"}) ||
      begins(L, {"she", "sol", "hex", "qua", "bar", "pe", "tri", "tet", "rev"}))
    min = max = false;
  if (K == "マクロ実行後" || begins(K, {"スクリ", "全"}) || begins(L, {"scr", "se"})) min = max = mode = false;
  if (K == "節点・要素セット" || L == "node_elem_set") {
    min = max = false;
    mode = true;
    // Without a set there is nothing to choose, so the column falls back to selecting everything.
    if (s.sets.set_count >= 1) set = true;
    else c->kind_caption = s.app.eng_mode ? "Select ALL" : "全ての節点要素を選択";
  }
  c->min_shown = min;
  c->max_shown = max;
  c->mid_shown = mid;
  c->mode_shown = mode;
  c->set_shown = set;
  if (count_boxes_kind(K)) {
    if (begins(K, {"要素節点"})) {
      check_mesh_1(s);
    } else {
      // The number of the attribute to list: 1 for the attribute number, 2 for the material, and 3
      // for whatever else reaches this branch.
      const int kpr = begins(K, {"要素属性"}) || begins(L, {"rea"}) ? 1 : begins(K, {"材料番号"}) || begins(L, {"mat"}) ? 2 : 3;
      define_elf_Panel(s, kpr);
    }
    elf_set(s, m);
  }
  but_set(s, m);
}

// Marks column k's order label red, then rebuilds the flags that say what is shown and counts
// them. 0 marks no column and shows everything.
void E_Check(Session& s, int k) {
  auto& md = s.model;
  for (int m = 1; m <= 6; ++m) {
    FilterSetRow& c = *column(s, m);
    c.check_shown = false;
    c.order_red = m == k;
  }
  // Column 10 is the PrePost panel's.
  s.prepost.checkbox10_shown = false;
  s.prepost.label10_red = k == 10;
  const bool painted = (k >= 1 && k <= 6) || k == 10;
  // Only draw modes ending in 1, such as 1 and 11, narrow the view to the selection. With 2 or 12
  // all nodes and elements stay shown.
  const bool copy = painted && s.view_panel.draw_mode % 10 == 1;
  const int nn = model::node_rows_in_use(md);
  for (int i = 1; i <= nn; ++i) md.shown_flag[static_cast<std::size_t>(i)][1] = copy ? md.node_flag[static_cast<std::size_t>(i)][1] : true;
  for (int e = 1; e <= md.elem_count; ++e) md.shown_flag[static_cast<std::size_t>(e)][2] = copy ? md.elem_flag[static_cast<std::size_t>(e)][1] : true;
  if (k == 0) shell_shell_change(s, 2);
  // The counts follow the flags written above, so they must stay after both loops.
  s.sel.sel_rec.shown_elems = app::count_en_2(s);
  int shown = 0;
  for (int i = 1; i <= nn; ++i) shown += md.shown_flag[static_cast<std::size_t>(i)][1];
  s.sel.sel_rec.shown_nodes = shown;
}

void Label_junban_0(Session& s) {
  for (int m = 1; m <= 6; ++m) {
    FilterSetRow& c = *column(s, m);
    c.order_caption.clear();
    c.order_shown = false;
  }
}

void combo_set_mac(Session& s) {
  for (int m = 1; m <= 6; ++m) {
    std::string& t = column(s, m)->kind_caption;
    // With at most one script read, a column on the second script kind goes back to the first one.
    if (s.script.read_count <= 1 && t == "スクリプト実行後-2") t = "スクリプト実行後";
    // Bytes 7..10 are the two characters of "表面".
    if (!app::ask_main_window(s, &app::WindowAsks::face_panel_shown) && !s.script.kari_mode && t.size() >= 13 && t.compare(6, 4, "表面") == 0)
      t = t.substr(0, 6) + t.substr(t.size() - 7);
  }
}

void form4_cut_elem(Session& s) {
  static constexpr std::string_view kElem = "要素番号で選択";
  for (int m = 1; m <= 6; ++m) {
    std::string& t = column(s, m)->kind_caption;
    // Drops whatever follows the element number caption, leaving the bare kind text. Other
    // captions, the English ones included, are untouched.
    if (t.starts_with(kElem)) t.resize(kElem.size());
  }
}

void form4_create(Session& s) {
  s.model.face_def = model::kFaceDefStandard;
  s.sel.filter_rows.check_2 = false;
  // Both calls copy texts in the current language into the bar, so `eng_mode` and the edition must
  // be settled before this.
  combo_set_nen(s, s.app.edition == Edition::RNVetch ? 10 : 2);
  init_columns(s);
}

void First_show(Session& s) {
  E_Check(s, 0);
  // Counts down because `Change_combo_f` lays the bar out with its column widened; column 1 comes
  // last and is the one left wide.
  for (int m = 6; m >= 1; --m) Change_combo_f(s, m);
  s.sel.filter_rows.junbanx[0] = 0;
  Label_junban_0(s);
}

void set_kcheck_combo(Session& s, int columns) {
  auto& rows = s.sel.filter_rows.row;
  int col = std::clamp(columns, 0, 6);
  for (int i = 1; i <= col; ++i) {
    const std::string& K = rows[static_cast<std::size_t>(i)].kind_caption;
    const std::string head = model::lower_copy(K.substr(0, 8));
    // Setting col to i also ends the loop, so the first match counts. With four columns and the
    // kind in column 3, col becomes 3; without a match it stays 4.
    if (K.starts_with("要素角") || head == "elem. an" || head == "elem. le") col = i;
  }
  if (col >= 2) {
    FilterSetRow& r = rows[static_cast<std::size_t>(col)];
    r.kind_caption = s.app.eng_mode ? "Elem. Angle Length" : "要素角度-長さ";
    r.min_text = s.script.line_tok[1];
    r.max_text = s.script.line_tok[2];
  }
  // Also runs for column 1, whose texts were left alone; with 0 columns it returns at once.
  Change_combo_f(s, col);
}

}  // namespace kv::selection
