/*
 * Builds the window titles and the version texts as plain strings in the shell state, from the
 * edition, the language mode, the task number and the model capacities. caption_set and
 * V_info_show can be called again at any time, for instance after a language change, so each
 * rebuilds its texts from the start or first strips what it appended before.
 * Version_information_StartClick is V_info_show plus the changes for the short form.
 */
#include "shell/captions.h"

#include <cstdlib>
#include <utility>

#include "main_window/window_calls.h"
#include "model/numbers.h"
#include "script/info_state.h"
#include "shell/instance_guard.h"
#include "help/info_window.h"
#include "session/session.h"
#include "shell/shell_state.h"

namespace kv::app {

// Stores the title and passes the same text to the instance guard, so the marker cannot drift from
// the title on display; writing captions.view_panel directly would skip the guard. Without a
// hold_marker callback only the text changes.
void set_view_panel_title(Session& s, const std::string& title) {
  auto& sh = s.app.shell;
  sh.captions.view_panel = title;
  if (sh.guard.hold_marker) sh.guard.hold_marker(title);
}

// The order of the steps matters: the language branch writes general texts, the Q-Larin-Mesh block
// then replaces some of them, and the task and user suffixes come last so that the replacement
// cannot wipe them out. The main title is collected in a local string and set once at the end.
void caption_set(Session& s) {
  auto& sh = s.app.shell;
  auto& c = sh.captions;
  const std::string& v = s.app.caption_version;
  const Edition ed = s.app.edition;
  std::string caption;
  if (s.app.eng_mode) {
    caption = "Kestrovan" + v;
    c.filter_bar = "Node and Elements Select" + v;
    c.script = "Kestrovan  Script ";
    // A Task-2 copy keeps its own title: other copies look for it.
    if (c.view_panel != view_panel_marker(true, true)) set_view_panel_title(s, "Set View");
    c.post_panel = "Post Panel";
    c.colour_dialog = "Color Panel";
  } else {
    const char* name = ed == Edition::RNVetch ? "RN-Vetch" : ed == Edition::QLarinMesh ? "Q-Larin-Mesh" : "Kestrovan";
    caption = std::string(name) + "    プリ処理" + v;
    c.exit_item = "  " + std::string(name) + " 終了";
    c.script = std::string(name) + "  スクリプト";
    if (ed == Edition::RNVetch) c.batch_label_y1_shown = false;
    c.filter_bar = "要素・節点選択　表示";
  }
  if (ed == Edition::QLarinMesh) {
    caption = "Q-Larin-Mesh" + v;
    c.script = "Q-Larin-Mesh Script";
    c.exit_item = s.app.eng_mode ? "  Finish Q-Larin-Mesh" : "  Q-Larin-Mesh 終了";
    c.macro_items_starred = true;
    c.web_page_item_shown = false;
  }
  // Appending is harmless on repeated calls because both language branches have just assigned
  // filter_bar afresh.
  if (s.app.task_no == -2) c.filter_bar += "  Task-2";
  if (!sh.user_text.empty()) caption += " " + sh.user_text;
  set_main_caption(s, std::move(caption));
}

void V_info_show(Session& s) {
  auto& sh = s.app.shell;
  auto& vi = sh.version_info;
  const auto& k = s.model.caps;
  const bool e = s.app.eng_mode;
  const std::string ver = model::Sishago(s.app.program_version, 6);
  // Task number -2 is shown as 2; every other value is shown as 1.
  const std::string n = s.app.task_no == -2 ? "2" : "1";
  s.info.shown = true;
  help::haba_takasa(s, true);
  vi.edit_task = "Task=" + n;
  if (e) {
    vi.label2 = "Kestrovan for Parametric Finite Element Meshing";
    vi.edit4 = " Ver.=" + ver;
    s.app.capacity_text = "Nodes Element Lim.= " + std::to_string(k.ne_capacity) + "　Max. Node Num.=" +
               std::to_string(k.node_num_max) + "  Max. Data Num.=" + std::to_string(k.data_capacity) +
               " Set=" + std::to_string(k.set_capacity);
  } else {
    vi.label2 = s.app.edition == Edition::RNVetch ? "  熱交換器　熱応力解析　＆ 可視化ソフト RN_Vetch"
                                                  : "カスタマイズ指向 モデリング 可視化ソフト Kestrovan";
    vi.edit4 = " バージョン=" + ver;
    // The face limit can be negative, so its magnitude is shown; widening to long long first keeps
    // the absolute value defined even for the smallest int.
    s.app.capacity_text = "節点・要素=" + std::to_string(k.ne_capacity) + " 節点番号=" + std::to_string(k.node_num_max) +
               " 表面=" + std::to_string(std::abs(static_cast<long long>(k.face_limit))) +
               " デ-タ=" + std::to_string(k.data_capacity) + " セット=" + std::to_string(k.set_capacity) +
               " 出力数=" + std::to_string(k.out_group_capacity);
  }
  if (s.app.edition == Edition::QLarinMesh) {
    vi.l_panel = "Q-Larin-Mesh" + s.app.caption_version;
    vi.label2 = "Pre_Post Q-Larin-Mesh";
  } else {
    vi.l_panel = std::string(s.app.edition == Edition::RNVetch ? "RN-Vetch" : "Kestrovan") + " " + s.app.build_config;
  }
  s.status.status_bar1_panel0 = vi.edit4;
  // The face factor once: a repeated show replaces the "-<factor>" it added.
  std::string& w = vi.w_set;
  // With "0" and a factor of "2" the first show gives "0-2"; the next finds the dash second from
  // the end, cuts back to "0" and adds the factor again. This works for a factor text of one
  // character.
  if (w.size() >= 2 && w[w.size() - 2] == '-') w.resize(w.size() - 2);
  w += "-" + sh.capa.face_text;
}

// V_info_show has to run first, since this only adjusts the result: it hides the lower panel and
// puts the version into the script-path box.
void Version_information_StartClick(Session& s) {
  V_info_show(s);
  auto& vi = s.app.shell.version_info;
  vi.lower_panel_shown = false;
  const std::string ver = model::Sishago(s.app.program_version, 6);
  // The information window's own script-path box shows the version.
  s.info.script_path_e = s.app.eng_mode ? "     Version=" + ver : "     バージョン=" + ver;
}

}  // namespace kv::app
