/*
 * Gives parameter cells a hint text and a drawing setting from a script command, and opens the
 * hint panel when a cell is clicked. Set_Combo_zu stores both in the script state by line and
 * cell: para_hint holds the text, para_cell_opt the kind code and ranges. edit_click reads the
 * same arrays, and a kind code of 0 means a cell without a drawing. A hint for a named set carries
 * the set behind "---", and henkan_set_ne takes the two apart again.
 */
#include "params/hints.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/params_state.h"
#include "common/window_asks.h"
#include "editor/script_window_link.h"
#include "model/coords.h"
#include "model/index.h"
#include "model/numbers.h"
#include "model/text.h"
#include "params/grids.h"
#include "params/window_asks.h"
#include "platform/english_words.h"
#include "platform/gcc12.h"
#include "script/evaluator.h"
#include "script/lookup.h"
#include "script/messages.h"
#include "script/string_items.h"
#include "selection/bar_state.h"
#include "session/session.h"

namespace kv::params {
namespace {

using script::kParaCells;
using script::kParaLines;

// Stands for a range value that was left out. kSetAbove lies one higher, so one comparison with it
// tells set from unset without testing doubles for equality.
constexpr double kUnset = -123456789;
constexpr double kSetAbove = -123456788;


// The digits of a kind word: letters x y z n and the words rea mat typ ele
// node, in the order they occur, a letter before a word at the same place.
struct Kind {
  std::string digits;
  bool coordinate = false;
};

// Scans position by position, so the digits follow the spelling: "xmat" gives "15" and "matx"
// gives "51". The y inside "typ" belongs to the word, so "type" gives just "6". Without any match
// the digits stay empty, which the caller rejects.
Kind kind_digits(const std::string& w) {
  Kind k;
  auto at = [&](std::size_t p, const char* word) { return w.compare(p, std::char_traits<char>::length(word), word) == 0; };
  for (std::size_t p = 0; p < w.size(); ++p) {
    const char c = w[p];
    const bool typ_y = c == 'y' && p >= 1 && at(p - 1, "typ");
    if (c == 'x' || (c == 'y' && !typ_y) || c == 'z' || c == 'n') {
      k.digits += c == 'x' ? '1' : c == 'y' ? '2' : c == 'z' ? '3' : '8';
      k.coordinate = true;
    }
    if (at(p, "rea")) k.digits += '4';
    else if (at(p, "mat")) k.digits += '5';
    else if (at(p, "typ")) k.digits += '6';
    else if (at(p, "ele")) k.digits += '7';
    else if (at(p, "node")) k.digits += '8';
  }
  return k;
}

int highlight_cell(Session& s, int cell) {
  ParamsState& ps = s.params;
  for (int k = 1; k <= kParaCells; ++k) ps.window.edit_colour[z(k)] = k == cell ? kEditHighlight : kWhite;
  return cell;
}

}  // namespace

// Sets or clears the panel caption on every call, whichever part is asked for. "Load---SetA" gives
// "Load" for kx 1 and "SetA" otherwise; "Load---" has nothing behind the separator and comes back
// whole.
std::string henkan_set_ne(Session& s, int kx, const std::string& buf) {
  // The separator counts only where a character follows it.
  std::size_t found = std::string::npos;
  for (std::size_t p = 0; p + 3 < buf.size(); ++p)
    if (buf.compare(p, 3, "---") == 0) found = p;
  if (found == std::string::npos) {
    s.params.panel.caption.clear();
    return buf;
  }
  s.params.panel.caption = buf.substr(0, found);
  return kx == 1 ? buf.substr(0, found) : buf.substr(found + 3);
}

// Up to the cell search only locals are filled, apart from the width form, so a wrong kind, wrong
// quotes or an unknown cell leaves the stored hint and setting as they were.
void Set_Combo_zu(Session& s, int i) {
  script::ScriptState& st = s.script;
  const auto& tok = st.line_tok;
  const std::string item1 = model::lower_copy(tok[1]);
  // 1. The width form.
  if (item1 == "width" && tok[2].size() == 3) {
    // Only a three-character second item is taken as a width; other lengths fall through and
    // "width" is looked up as a cell name. "100" is raised to 225, "900" cut to 500.
    if (!model::Intcheck_s1(tok[2])) return;
    const int width = std::clamp(std::stoi(tok[2]), 225, 500);
    s.params.hint_width = width;
    return script::Write_Message(s, i, "Setting width of Parameter Hints PaneL to " + std::to_string(width) + ".");
  }
  // 2. The kind.
  const std::string word = model::lower_copy(tok[3]);
  int code = 0;
  bool coordinate = false, set_kind = false;
  std::array<double, 7> a{0, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset};
  std::string set_name;
  if (word.empty()) {
    code = 4;
    a[1] = 1;
    a[2] = 1000;
    coordinate = true;
  } else if (word == "set" || word == "eset" || word == "nset") {
    code = 9;
    set_kind = true;
    set_name = tok[4];
    if (!set_name.empty() && set_name.front() == '"') set_name = set_name.size() >= 2 ? set_name.substr(1, set_name.size() - 2) : "";
  } else {
    const Kind k = kind_digits(word);
    // More than nine digits would not fit the code.
    if (k.digits.empty() || k.digits.size() > 9)
      return script::Write_Message(s, i, "Error 3rd input is not correct", "エラー　入力3番目に問題があります");
    code = std::stoi(k.digits);
    coordinate = k.coordinate;
    // 3. The values.
    for (int v = 1; v <= 6; ++v) {
      const std::string& item = tok[z(v + 3)];
      // A missing second value of a pair repeats the first, so a lone 5 becomes the range 5 to 5.
      // When both are missing the copy carries kUnset on and the pair counts as not given.
      if (!item.empty()) a[z(v)] = script::Buf_To_Float(s, i, item);
      else a[z(v)] = v % 2 == 1 ? kUnset : a[z(v - 1)];
    }
  }
  // 4. The hint text.
  std::string hint = tok[2];
  const auto quotes = std::count(hint.begin(), hint.end(), '"');
  if (quotes == 0) hint = "\"" + hint + "\"";
  else if (quotes != 2)
    return script::Write_Message(s, i, "Error Please use double quotation correctly.", "エラー　ダブルクオテーションが不適切です");
  std::string T = script::shutu_buf_to_buf(s, i, hint);
  if (!T.empty() && T.front() == '"') T = T.size() >= 2 ? T.substr(1, T.size() - 2) : "";
  // 5. The cell.
  int L = 0, C = 0;
  // The first match by line, then by cell, wins. Empty names are skipped, so an empty first
  // argument finds no cell.
  for (int line = 1; line <= std::min(st.para_line_count, kParaLines) && !L; ++line)
    for (int c = 1; c <= kParaCells && !L; ++c)
      if (!st.para_name[z(line)][z(c)].empty() && model::equal_ignoring_case(st.para_name[z(line)][z(c)], tok[1])) {
        L = line;
        C = c;
      }
  if (!L) {
    const bool named = script::jtarget_j(s, tok[1], 0) >= 1;
    const std::string head = "エラー　パラメータ変更設定が、実施されていません　";
    return script::Write_Message(s, i,
                                 platform::in_language(true, head) +
                                     (named ? "Parameter setting has completed" : "Setting of Parameter has not finished yet."),
                         head + (named ? "パラメータ設定実施済" : "パラメータ設定が、実施されていません"));
  }
  // 6. Store; a second setting of the cell in the run is starred.
  auto& opt = st.para_cell_opt[z(L)][z(C)];
  std::string& stored = st.para_hint[z(L)][z(C)];
  opt[8] = model::lower_copy(tok[10]) == "r" ? 1 : 2;
  if (opt[1] != 0) {
    T += " *";
    // The earlier stars are counted before the text is replaced. A hint "a" set again and again
    // becomes "a *", "a **" and "a ***", and stays at three because only the last two characters
    // are looked at.
    if (stored.size() >= 2)
      for (std::size_t p = stored.size() - 2; p < stored.size(); ++p)
        if (stored[p] == '*') T += "*";
  }
  stored = T;
  opt[1] = code;
  // 7. A named set.
  if (set_kind) {
    for (const std::string& name : s.bar.set_panel.items) {
      if (!model::equal_ignoring_case(name, set_name)) continue;
      // This is the form henkan_set_ne splits, with the name spelled as in the set list. The
      // ranges below are not reached for a set.
      stored = T + "---" + name;
      return script::Write_Message(s, i, "Draw Element Set for Visualize the Parameter " + T + " " + stored,
                           "パラメータ　" + T + "　ヒントとして、要素（節点）セットを描画 " + stored);
    }
    return script::Write_Message(s, i, "ERROR Element Set " + set_name + " has not defined.",
                         "エラー要素（節点）セット " + set_name + " 未定義です。");
  }
  // 8. Ranges; coordinate ranges made under a cylindrical system keep it.
  for (int v = 1; v <= 6; ++v) opt[z(v + 1)] = a[z(v)];
  std::string summary = std::to_string(code);
  KV_GCC12_FALSE_RESTRICT(for (int pr = 0; pr < 3; ++pr)
    if (a[z(2 * pr + 1)] >= kSetAbove)
      summary += " " + model::number_text(a[z(2 * pr + 1)]) + platform::in_language(s.app.eng_mode, "～") +
                 model::number_text(a[z(2 * pr + 2)]);)
  if (coordinate && model::csys_kind(s.model) == 11) {
    // The minus sign marks a cylindrical range, so "xy" is stored as -12. Tests for a drawing must
    // therefore compare with 0, not look for a positive code.
    opt[1] = -code;
    // The numbers are copied, so a later change of the model's system does not move this range.
    for (int k = 1; k <= 6; ++k) st.para_cell_csys[z(L)][z(C)][z(k)] = s.model.csys[z(k)];
    summary += s.app.eng_mode ? "  Cylind. coodinate" : "  円筒系";
  }
  // 9.
  script::Write_Message(s, i, item1 + "　Setting of vsualizing has finished " + summary,
                item1 + "　図示設定しました " + summary + " k=" + std::to_string(code));
}

// j and i count from 0, the tables from 1. The panel starts hidden and can open only for a named
// cell while the post window is not shown; the box colours are copied to the row on every path.
void edit_click(Session& s, int j, int i) {
  ParamsState& ps = s.params;
  ParaPanel& pp = ps.panel;
  const script::ScriptState& st = s.script;
  // 1.
  if (i >= 100) {
    // 102 means column 2, which is cell 3. A column out of range or a hidden box leaves just a
    // blank in the status bar.
    i -= 100;
    const bool in = i >= 0 && i < kParaCells;
    const bool shown = in && ps.row.edit[z(i + 1)].visible;
    KV_GCC12_FALSE_RESTRICT(s.status.status_bar1_panel0 = " " + (shown ? ps.row.edit_text[z(i + 1)] : std::string());)
    highlight_cell(s, i + 1);
  }
  // 2.
  pp.shown = false;
  const bool named = i >= 0 && i < kParaCells && j >= 0 && j < kParaLines && !st.para_name[z(j + 1)][z(i + 1)].empty();
  if (!app::ask_main_window(s, &MainWindowAsks::post_window_shown) && named) {
    const int L = j + 1, C = i + 1;
    const bool drawing = st.para_cell_opt[z(L)][z(C)][1] != 0;
    // 3-4.
    pp.para_edit = st.para_name[z(L)][z(C)];
    pp.para_edit_white = !drawing;
    pp.para_edit_shown = true;
    // This call also sets the panel's caption, so it is needed for more than the text.
    pp.para_jyouhou = henkan_set_ne(s, 1, st.para_hint[z(L)][z(C)]);
    pp.shown = true;
    // 5. A drawing command being composed in the script window takes the name.
    if (st.script_window_shown) {
      const editor::ScriptWindowLink& link = s.part<editor::ScriptWindowLink>();
      if (link.picker_text && link.set_first_argument && link.picker_text().ends_with("図示"))
        link.set_first_argument(pp.para_edit);
    }
    // 6-7.
    pp.jyouhou_shown = !pp.para_jyouhou.empty();
    const std::string setting = app::ask_main_window(s, &MainWindowAsks::panel_width_setting);  // "左上主画面パラメタパネル幅"
    // At most six characters keep std::stoi within int. A setting of 300 with a hint width of 250
    // gives 310; a setting that is no integer gives 230, whatever the hint width.
    pp.width = model::Intcheck_s1(setting) && setting.size() <= 6 ? std::max(std::stoi(setting), ps.hint_width) + 10 : 230;
    // 8.
    pp.buttons_shown = drawing;
    if (!drawing) {
      if (!st.macro_h) pp.shown = false;
    } else {
      if (!st.macro_h) pp.para_edit_shown = false;
      // Replaces the highlight set above, so a clicked cell with a drawing ends up pink.
      for (int k = 1; k <= kParaCells; ++k) ps.window.edit_colour[z(k)] = k == C ? kPink : kWhite;
    }
  }
  // 9.
  for (int k = 1; k <= kParaCells; ++k) ps.row.edit_colour[z(k)] = ps.window.edit_colour[z(k)];
  app::ask_main_window(s, &MainWindowAsks::show_hint_panel);
}

}  // namespace kv::params
