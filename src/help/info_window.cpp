/*
 * Keeps the information window's state in s.info: it checks and resets start script paths, reports
 * the model's counts for a data file and reads a width and height out of a text. Box colours are
 * stored as BoxLook values beside the texts, so a check records its outcome as well as returning
 * it. Work that belongs to the main window or the shell is asked for through ask_main_window and
 * ask_shell.
 */
#include "help/info_window.h"

#include <charconv>

#include "common/settings_record.h"
#include "common/shell_asks.h"
#include "common/waits.h"
#include "common/window_asks.h"
#include "script/info_state.h"
#include "model/numbers.h"
#include "model/queries.h"
#include "model/text.h"
#include "model/waits.h"
#include "common/params_state.h"
#include "platform/paths.h"
#include "run/script_paths.h"
#include "model/set_store.h"
#include "session/session.h"

namespace kv::help {
namespace {

// A whole number of digits only; nullopt also when it does not fit.
std::optional<int> digits_number(std::string_view t) {
  if (!model::Intcheck_s1(t)) return std::nullopt;
  int v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // from_chars reports an error for a number beyond int, such as 99999999999, instead of wrapping
  // it.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
  return v;
}

std::string_view without_star(std::string_view t) {
  if (!t.empty() && t[0] == '*') t.remove_prefix(1);
  return t;
}

}  // namespace

bool Script_E_color(Session& s) {
  InfoWindow& w = s.info;
  const bool guarded = script::progra_check(s, w.script_path_e);
  w.script_path_look = guarded ? BoxLook::Yellow : BoxLook::White;
  return guarded;
}

void Script_Path_EDblClick(Session& s) {
  InfoWindow& w = s.info;
  const std::optional<int> n = digits_number(w.script_num);
  // Slots count from 1. The path is checked last, so a bad slot number leaves the box colour
  // alone.
  if (!n || *n < 1 || *n > app::kStartSlots || !Script_E_color(s)) return;
  if (app::yes_click(s, s.app.eng_mode ? "Reset Whole Script Button OK ?"
                                         : "ボタン登録されたスクリプトを、リセットします。　良いですか？"))
    app::ask_shell(s, &app::ShellAsks::reset_start_scripts);
  // Read back after either answer, so a path typed into the box gives way to the stored one even
  // when the reset is declined; the colour is then worked out anew.
  w.script_path_e = s.app.settings.kidou_script[static_cast<std::size_t>(*n)];
  Script_E_color(s);
}

bool param_1_check(const Session& s) {
  if (s.info.para_suffix_bg == -1 || s.info.para_suffix_bg == 0xffffff) return false;
  const std::string& t = s.info.para_suffix;
  if (t.size() < 4) return false;
  // The size test above keeps this subtraction from wrapping. "A.CSV" gives ".csv" and passes.
  const std::string tail = model::lower_copy(std::string_view(t).substr(t.size() - 4));
  return tail == ".txt" || tail == ".csv";
}

void show_info_Predata(Session& s, std::string_view data) {
  InfoWindow& w = s.info;
  const model::ModelStore& m = s.model;
  params::RunSummary& r = s.params.summary;
  r.para_fields_shown = false;
  w.edit_save = std::string(data);
  w.edit_kaku = std::string(data.substr(data.size() >= 4 ? data.size() - 4 : 0));
  w.predata_shown = true;
  w.edit_save_look = BoxLook::Lime;
  app::ask_main_window(s, &app::WindowAsks::check_pre_data_mode);
  const std::string nodes = std::to_string(m.node_count), elems = std::to_string(m.elem_count);
  // Nodemax is asked only when there is a node; an empty model reports 0.
  const std::string largest = std::to_string(m.node_count >= 1 ? model::Nodemax(m) : 0);
  const std::string sets = std::to_string(s.sets.set_count);
  if (s.app.eng_mode) {
    r.sver_inf = "data info.";
    r.model_info_ne = "Num. of Nodes=" + nodes + " Elements=" + elems + "  Max. node num.=" + largest +
                      " node_elem_set=" + sets;
  } else {
    r.sver_inf = " データ 情報";
    r.model_info_ne = "節点数/要素数/最大節点=" + nodes + "/" + elems + "/" + largest + " 節点/要素セット=" + sets;
  }
}

// Splits at the last "-": "800-600" gives 800 and 600 with a blue box, "*800-600" the same numbers
// with a red one. A text of six characters or fewer, or one without two numbers, gives 0 and stays
// white.
int haba_takasa(Session& s, bool yokox) {
  InfoWindow& w = s.info;
  w.edit32 = model::buf_short(w.edit32);
  w.edit32_look = BoxLook::White;
  int W = 0, H = 0;
  const std::size_t cut = w.edit32.rfind('-');
  if (w.edit32.size() > 6 && cut != std::string::npos) {
    const std::string_view left = std::string_view(w.edit32).substr(0, cut);
    const std::string_view right = std::string_view(w.edit32).substr(cut + 1);
    auto l = digits_number(left), r = digits_number(right);
    if (l && r) {
      W = *l;
      H = *r;
      w.edit32_look = BoxLook::Blue;
    } else {
      w.panel2_top = 65;
      l = digits_number(without_star(left));
      r = digits_number(without_star(right));
      if (l && r) {
        W = *l;
        H = *r;
        w.edit32_look = BoxLook::Red;
      }
    }
  }
  return yokox ? W : H;
}

void Panel17Click(Session& s) { s.info.end_row_shown = true; }
void Panel18Click(Session& s) { s.info.end_row_shown = false; }

void Panel3Click(Session& s) {
  InfoWindow& w = s.info;
  w.close_lowered = true;
  s.ui.pump();
  const std::string& line = s.app.capacity_text;
  // An empty code has to be ruled out first, since an empty prefix matches any line.
  if (!w.access_code.empty() && line.compare(0, w.access_code.size(), w.access_code) == 0)
    app::ask_main_window(s, &app::WindowAsks::show_text_import_item);
  info_FormClose(s);
}

void info_FormClose(Session& s) {
  s.info.shown = false;
  app::ask_main_window(s, &app::WindowAsks::uncheck_info_item);
}

}  // namespace kv::help
