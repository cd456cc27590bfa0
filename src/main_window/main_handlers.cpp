// The main window's rows: each handler runs the core routines and asks the
// windows (WindowActs) and the rooms above (MainMenuAsks) for the rest, then
// says what the windows do after it.
#include "main_window/main_handlers.h"

#include <functional>
#include <string>
#include <utility>

#include "commands/selection/selection_state.h"
#include "common/params_state.h"
#include "common/prepost_state.h"
#include "common/view_fit.h"
#include "common/view_panel_state.h"
#include "help/help_window.h"
#include "main_window/colouring.h"
#include "main_window/display_menu.h"
#include "main_window/face_set_display.h"
#include "main_window/font_sizes.h"
#include "main_window/main_form.h"
#include "main_window/main_menu_asks.h"
#include "main_window/main_options.h"
#include "main_window/main_window_state.h"
#include "main_window/output_display.h"
#include "main_window/para_range.h"
#include "main_window/processing_state.h"
#include "main_window/run_switches.h"
#include "main_window/size_settings.h"
#include "main_window/start_panel.h"
#include "params/compare.h"
#include "params/param_file.h"
#include "params/repeat.h"
#include "params/row_layout.h"
#include "results/contour_state.h"
#include "script/info_state.h"
#include "selection/bar_state.h"
#include "session/session.h"
#include "solver/batch_panel.h"
#include "solver/slot_panel.h"
#include "view_control/axis_display.h"
#include "view_control/colour_settings.h"
#include "view_control/view_control.h"

namespace kv::app {
namespace {

// The member's place in its numbered family, counted from 1.
int nth(Ctl c, Ctl first) { return static_cast<int>(c) - static_cast<int>(first) + 1; }

// A window act, when the windows set it.
template <class F, class... A>
void act(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}
bool window_shown(Session& s, const char* w) { return s.win.acts.shown && s.win.acts.shown(w); }

// A routine of the rooms above, when the program set it.
template <class F, class... A>
void ask_above(Session& s, F MainMenuAsks::*m, A&&... a) {
  if (const auto& f = s.part<MainMenuAsks>().*m) f(s, std::forward<A>(a)...);
}

// The handlers that run one routine on the session (what it returns the
// windows' mirror shows).
template <auto F, After A = After::Sync>
After runs(Session& s, Ctl, const MainFired&) {
  static_cast<void>(F(s));
  return A;
}
template <std::function<void(Session&)> MainMenuAsks::*M, After A = After::Sync>
After runs_above(Session& s, Ctl, const MainFired&) {
  ask_above(s, M);
  return A;
}

// The colouring combos and the digit boxes keep what was chosen or typed;
// a click on the digit panel checks the digits.
After combo_meClick(Session& s, Ctl, const MainFired& f) {
  s.view_panel.display.colouring.combo_me = f.index;
  return After::Nothing;
}
After Combo_menChosen(Session& s, Ctl, const MainFired& f) {
  s.view_panel.combo_men_index = f.index;
  Combo_menClick(s, f.text);
  return After::Sync;
}
After Edit2DChange(Session& s, Ctl, const MainFired& f) {
  s.contour.edit2d = f.text;
  return After::Nothing;
}
After Edit3DChange(Session& s, Ctl, const MainFired& f) {
  s.contour.edit3d = f.text;
  return After::Nothing;
}
After combo_shouClick(Session& s, Ctl, const MainFired& f) {
  s.contour.combo_shou = f.index;
  if (s.view_panel.combo4_index >= 0) combo4_click(s, s.view_panel.combo4_index);
  return After::Sync;
}

// The view registration: the start panel's buttons stay on the main window,
// the view menu's items show the view on the view panel.
After touroku_zzClick(Session& s, Ctl c, const MainFired&) {
  const bool panel = c >= Ctl::tr1 && c <= Ctl::tr6;
  touroku_zz(s, panel ? nth(c, Ctl::tr1) : nth(c, Ctl::touroku1));
  return panel ? After::Sync : After::View;
}

// A column count shows the filter bar with that many columns.
After Pane_Chosen(Session& s, Ctl c, const MainFired&) {
  s.bar.bar_shown = true;
  if (s.win.acts.show_filter_bar)
    if (const auto width = s.win.acts.show_filter_bar()) s.bar.screen_width = *width;
  Pane_Click(s, c == Ctl::pane_6 ? 6 : nth(c, Ctl::Pane_1));
  act(s.win.acts.refresh_filter_bar);
  return After::Sync;
}

// The item closes the window it opened: without a window manager the window
// has no close control.
After h_GraphClick(Session& s, Ctl, const MainFired&) {
  if (window_shown(s, "Form10")) {
    act(s.win.acts.close, "Form10");
    act(s.win.acts.check, "h_Graph", false);
    return After::Sync;
  }
  act(s.win.acts.open_graph);
  act(s.win.acts.check, "h_Graph", true);
  return After::Nothing;
}

// The display menu's openers repaint the main window after them.
After gcopyClick(Session& s, Ctl, const MainFired&) {
  if (window_shown(s, "Form8"))
    act(s.win.acts.close, "Form8");
  else
    act(s.win.acts.show, "Form8");
  return After::Draw;
}
After jyouhou_hChosen(Session& s, Ctl, const MainFired&) {
  if (window_shown(s, "Form6")) {
    act(s.win.acts.close, "Form6");  // its close unchecks the item
    return After::Sync;
  }
  jyouhou_hClick(s);
  act(s.win.acts.check, "jyouhou_h", s.view_panel.jyouhou_h_checked);
  return After::Draw;
}
After color_pChosen(Session& s, Ctl, const MainFired&) {
  color_pClick(s);
  act(s.win.acts.check, "color_p", s.view_panel.color_p_checked);
  return After::Draw;
}

After V_infoClick(Session& s, Ctl, const MainFired&) {
  act(s.win.acts.check, "V_info", true);
  ask_above(s, &MainMenuAsks::V_info_show);
  s.info.shown = true;
  return After::Sync;
}

// Slot 1's registration writes the settings and ends the program: the
// windows' places go with them as they stand.
After kidou_tourokuClick(Session& s, Ctl c, const MainFired&) {
  act(s.win.acts.take_places);
  ask_above(s, &MainMenuAsks::kidou_touroku, nth(c, Ctl::set_kidou1));
  act(s.win.acts.sync);
  if (s.app.close_requested) act(s.win.acts.close, "Form1");
  return After::Nothing;
}
After k_sakujyoClick(Session& s, Ctl c, const MainFired&) {
  const int n = nth(c, Ctl::mp1);
  act(s.win.acts.mark_launch_button, n, true);  // yellow while the question is open
  ask_above(s, &MainMenuAsks::k_sakujyo, n);
  act(s.win.acts.mark_launch_button, n, false);
  return After::Sync;
}

After Macro_hChosen(Session& s, Ctl, const MainFired&) {
  const bool was_shown = window_shown(s, "Form2");
  act(s.win.acts.within_screen, "Form2");
  act(s.win.acts.show, "Form2");
  act(s.win.acts.raise, "Form2");
  editor::LineSelection sel;
  if (const auto& f = s.part<MainMenuAsks>().Macro_hClick) sel = f(s, was_shown);
  act(s.win.acts.show_script_lines, sel);
  return After::Sync;
}

// The help window with its topic.
template <void (*F)(Session&)>
After help_item(Session& s, Ctl, const MainFired&) {
  F(s);
  act(s.win.acts.show_help);
  return After::Nothing;
}

// The parameter window's three modes; Panel26 shows the mode.
template <void (*F)(Session&)>
After para_mode(Session& s, Ctl, const MainFired&) {
  F(s);
  act(s.win.acts.sync_params_window);
  act(s.view_panel.colours.push);
  return After::Sync;
}

// The caption panel: nothing while a run goes on or the view's buttons are
// hidden.
After Panel26Chosen(Session& s, Ctl, const MainFired&) {
  if (s.status.stop_button_shown || !shown(s, Ctl::BitBtn_hida)) return After::Sync;
  if (params::Panel26Click(s)) {
    if (window_shown(s, "Form13")) act(s.win.acts.move, "Form14", 200, 100);
    act(s.win.acts.raise, "Form14");
  } else {
    act(s.win.acts.within_screen, "Form17");
  }
  act(s.win.acts.sync_params_window);
  act(s.view_panel.colours.push);  // Panel26 shows the mode
  return After::Sync;
}

// The pointer over the lowered caption panel brings the window its mode
// shows to the front: the parameter window, or with a result the parameter
// picture.
After Panel26MouseMove(Session& s, Ctl, const MainFired&) {
  if (window_shown(s, "Form3") || !window_shown(s, "Form4") || !window_shown(s, "Form7")) return After::Sync;
  if (s.params.mode == params::ParaMode::Hidden) return After::Sync;
  if (!s.model.post_panel_shown || s.sel.result_carry) {
    if (!s.script.para_combo.empty() && window_shown(s, "Form17")) act(s.win.acts.raise, "Form17");
  } else if (window_shown(s, "Form14")) {
    act(s.win.acts.raise, "Form14");
  }
  return After::Nothing;
}

// The pre/post modes: the script's PrePost panel, the filter bar with the
// view panel, the post-processing panel.
After prepost_mode(Session& s, Ctl c, const MainFired&) {
  for (Ctl m : {Ctl::P_Prem, Ctl::P_Pre, Ctl::p_Post}) sw(s, m).checked = m == c;
  if (c == Ctl::P_Prem) {
    const std::string& script = s.script.script_slot[1];
    if (!script.empty()) ask_above(s, &MainMenuAsks::set_post_button_form18_all, script);
    if (!s.prepost.shown)
      s.ui.notice(s.app.eng_mode ? "No PrePost script (PrePost_1.kva .. "
                                   "PrePost_15.kva) in the folder of the script."
                                 : "スクリプトのフォルダに PrePost スクリプト "
                                   "(PrePost_1.kva .. PrePost_15.kva) がありません。");
    act(s.win.acts.refresh_prepost);
  } else if (c == Ctl::P_Pre) {
    s.bar.bar_shown = s.bar.view_panel_shown = true;
  } else {
    s.win.form.post_window_shown = true;
  }
  return After::Sync;
}

After push_surface_button(Session& s, Ctl c, const MainFired&) {
  push_surface(s, c == Ctl::surface_blue ? 1 : 2);
  return After::Sync;
}
After Panel_setmp(Session& s, Ctl c, const MainFired&) {
  act(s.win.acts.filter_columns, c == Ctl::Panel_UP ? 1 : -1);
  return After::Sync;
}
After import_menu_item(Session& s, Ctl c, const MainFired&) {
  ask_above(s, &MainMenuAsks::import_item, name_of(c));
  return After::Sync;
}

// A start-up slot, by its button or its run item.
After start_up_slot(Session& s, int n) {
  act(s.win.acts.run_slot, n);
  return After::Nothing;
}

constexpr MainRow kMainHandlers[] = {
    // The stop button, the theme and equation solver combos, the colouring
    // combos.
    {Ctl::Teisi, Event::Click, runs<&TeisiClick>},
    {Ctl::ComboBox4, Event::Choose,
     [](Session& s, Ctl, const MainFired& f) {
       combo4_click(s, f.index);
       return After::Sync;
     }},
    {Ctl::Combo_static, Event::Choose,
     [](Session& s, Ctl, const MainFired& f) {
       ask_above(s, &MainMenuAsks::Combo_staticClick, f.index);
       return After::Sync;
     }},
    {Ctl::combo_me, Event::Choose, combo_meClick},
    {Ctl::Combo_men, Event::Choose, Combo_menChosen},
    {Ctl::surface_blue, Event::Click, push_surface_button},
    {Ctl::surface_red, Event::Click, push_surface_button},
    // The hint panel's draw buttons.
    {Ctl::Para_red, Event::Click, runs<&Para_redClick>},
    // The parameter row's caption panel: the parameter window's mode.
    {Ctl::Panel26, Event::Click, Panel26Chosen},
    {Ctl::Panel26, Event::Move, Panel26MouseMove},
    {Ctl::para_blue, Event::Click, runs<&para_blueClick>},
    // The digit panel.
    {Ctl::Edit2D, Event::Edit, Edit2DChange},
    {Ctl::Edit3D, Event::Edit, Edit3DChange},
    {Ctl::combo_shou, Event::Choose, combo_shouClick},
    // A click on a digit box checks the digits, one on the caption applies them.
    {Ctl::Edit2D, Event::Click, runs<&Edit2DClick>},
    {Ctl::Edit3D, Event::Click, runs<&Edit2DClick>},
    {Ctl::Edit_input_file, Event::Click, runs<&Edit_input_fileClick>},
    {Ctl::Label6, Event::Click, runs<&Label6Click>},
    // The processing-display bar shown or hidden.
    {Ctl::StatusBar1, Event::Click, runs<&StatusBar1Click>},
    // The start panel's toggle, the view registration buttons, the thirty
    // start-up buttons.
    {Ctl::BitBtn_KHYOUJI, Event::Click,
     [](Session& s, Ctl, const MainFired&) {
       BitBtn_KHYOUJIClick(s, [&s] { act(s.win.acts.slide_step); });
       return After::Sync;
     }},
    {Ctl::tr1, Event::Click, touroku_zzClick, 6},
    {Ctl::zah_set_hozon, Event::Click,
     [](Session& s, Ctl, const MainFired&) {
       act(s.win.acts.take_places);
       zah_set_hozonClick(s);
       return After::Sync;
     }},
    {Ctl::zah_set_end, Event::Click, runs<&zah_set_endClick>},
    {Ctl::e_mac_1, Event::Click, [](Session& s, Ctl c, const MainFired&) { return start_up_slot(s, nth(c, Ctl::e_mac_1)); },
     30},
    // The main buttons and the move buttons.
    {Ctl::BitBtn1, Event::Click, runs<&BitBtn1Click, After::Draw>},
    {Ctl::BitBtn2, Event::Click, runs<&BitBtn2Click, After::Draw>},
    {Ctl::BitBtn_hida, Event::Click, runs<&BitBtn_hidaClick, After::Draw>},
    {Ctl::BitBtn_migi, Event::Click, runs<&BitBtn_migiClick, After::Draw>},
    {Ctl::BitBtn_ueue, Event::Click, runs<&BitBtn_ueueClick, After::Draw>},
    {Ctl::BitBtn_sita, Event::Click, runs<&BitBtn_sitaClick, After::Draw>},
    {Ctl::BitBtn_chuo, Event::Click, runs<&BitBtn_chuoClick, After::Draw>},
    // The filter bar's column count, one more or one fewer.
    {Ctl::Panel_UP, Event::Click, Panel_setmp},
    {Ctl::Panel_DN, Event::Click, Panel_setmp},
    // Settings: status bar modes, start panel size, compatibility, font sizes,
    // filter bar columns.
    {Ctl::spanel_1, Event::Click,
     [](Session& s, Ctl c, const MainFired&) {
       spanel_Click(s, nth(c, Ctl::spanel_1));
       return After::Sync;
     },
     3},
    {Ctl::kidou_mac, Event::Click, runs<&panel_size>},
    {Ctl::gokan_set, Event::Click, runs<&gokan_setClick>},
    {Ctl::fsize_9, Event::Click,
     [](Session& s, Ctl c, const MainFired&) {
       font_size_set_b(s, nth(c, Ctl::fsize_9) + 8);
       return After::Sync;
     },
     6},
    {Ctl::Pane_1, Event::Click, Pane_Chosen, 5},
    {Ctl::pane_6, Event::Click, Pane_Chosen},
    {Ctl::Version_information_Start, Event::Click,
     [](Session& s, Ctl, const MainFired&) {
       ask_above(s, &MainMenuAsks::Version_information_StartClick);
       act(s.win.acts.show, "Form13");
       act(s.win.acts.raise, "Form13");
       return After::Sync;
     }},
    {Ctl::output_3, Event::Click, runs<&solver::output_3Click>},
    {Ctl::N38, Event::Click,
     [](Session& s, Ctl, const MainFired&) {
       act(s.win.acts.take_places);
       N38Click(s);
       return After::Sync;
     }},
    {Ctl::out_kinkyuu, Event::Click, runs<&params::out_kinkyuuClick>},
    {Ctl::k_hihyouji, Event::Click, runs<&k_hihyoujiClick>},
    {Ctl::k_hyouji, Event::Click, runs<&k_hyoujiClick>},
    {Ctl::size_set_2, Event::Click, runs_above<&MainMenuAsks::size_set_2Click>},
    {Ctl::size_set_3, Event::Click, runs_above<&MainMenuAsks::size_set_3Click>},
    {Ctl::web_page_item, Event::Click,
     [](Session& s, Ctl, const MainFired&) {
       if (auto doc = web_page_file(s)) act(s.win.acts.open_document, doc->string());
       return After::Sync;
     }},
    // The import menu, one item a format.
    {Ctl::read_rensei, Event::Click, import_menu_item},
    {Ctl::Read_Adv, Event::Click, import_menu_item},
    {Ctl::Read_CALX, Event::Click, import_menu_item},
    {Ctl::Read_Fluent_mesh, Event::Click, import_menu_item},
    {Ctl::Read_Foam, Event::Click, import_menu_item},
    {Ctl::Read_Marc, Event::Click, import_menu_item},
    {Ctl::Read_Msh, Event::Click, import_menu_item},
    {Ctl::Read_VTKG, Event::Click, import_menu_item},
    {Ctl::Read_nas, Event::Click, import_menu_item},
    {Ctl::Read_star, Event::Click, import_menu_item},
    {Ctl::Read_univ, Event::Click, import_menu_item},
    {Ctl::readELF_MEG, Event::Click, import_menu_item},
    {Ctl::read_STL, Event::Click, import_menu_item},
    // Result and parameter-file reads, the build after a data-source read.
    {Ctl::Dread, Event::Click, runs_above<&MainMenuAsks::DreadClick>},
    {Ctl::read_para_RN_Nomi, Event::Click, runs_above<&MainMenuAsks::read_para_RN_NomiClick>},
    {Ctl::Read_Para_And_RV, Event::Click, runs_above<&MainMenuAsks::Read_Para_And_RVClick>},
    {Ctl::Read_para_Kesto, Event::Click, runs_above<&MainMenuAsks::Read_para_KestoClick>},
    {Ctl::Read_para_4, Event::Click, runs_above<&MainMenuAsks::Read_para_4Click>},
    {Ctl::Read_Rhvetch_GUI, Event::Click, runs_above<&MainMenuAsks::Read_Rhvetch_GUIClick>},
    {Ctl::RhVetch1, Event::Click, runs_above<&MainMenuAsks::RhVetch1Click>},
    {Ctl::rv_kari, Event::Click, runs<&params::rv_kariClick>},
    {Ctl::rv_zentai, Event::Click, runs<&params::rv_zentaiClick>},
    // The parameter-read menu prepares the dialog's filter as it opens.
    {Ctl::Read_Para, Event::Open, runs_above<&MainMenuAsks::Read_ParaClick, After::Nothing>},
    // Solver set-up, OpenFOAM, the result read of a run, the read of a script,
    // the demo.
    {Ctl::s_set, Event::Click, runs_above<&MainMenuAsks::s_setClick>},
    {Ctl::y_solve, Event::Click, runs_above<&MainMenuAsks::y_solveClick>},
    {Ctl::SVTK, Event::Click, runs_above<&MainMenuAsks::SVTKClick>},
    {Ctl::Dread_2, Event::Click, runs_above<&MainMenuAsks::Dread_2Click>},
    {Ctl::Read, Event::Click,
     [](Session& s, Ctl, const MainFired&) {
       ask_above(s, &MainMenuAsks::ReadClick);
       act(s.win.acts.after_run);
       return After::Sync;
     }},
    {Ctl::Script_Demo, Event::Click,
     [](Session& s, Ctl, const MainFired&) {
       script_demo_all(s, [](Session& t, int k) {
         if (t.win.form.run_start_slot) t.win.form.run_start_slot(t, k);
       });
       return After::Sync;
     }},
    // The view menu acts through the view panel, which shows the view chosen.
    {Ctl::node_h, Event::Click, runs<&node_hClick, After::View>},
    {Ctl::node_h2, Event::Click, runs<&node_h2Click, After::View>},
    {Ctl::elem_h, Event::Click, runs<&elem_hClick, After::View>},
    {Ctl::jyoumen_v, Event::Click, runs<&jyoumen_vClick, After::View>},
    {Ctl::sokumen_v, Event::Click, runs<&sokumen_vClick, After::View>},
    {Ctl::shoumen_v, Event::Click, runs<&shoumen_vClick, After::View>},
    {Ctl::AutoFocus1, Event::Click, runs<&AutoFocus1Click, After::View>},
    {Ctl::AutoSize1, Event::Click, runs<&AutoSize1Click, After::View>},
    {Ctl::touroku1, Event::Click, touroku_zzClick, 6},
    // The run-slot panel and the run history switch: the main window lays
    // out again after them.
    {Ctl::bpanel_h, Event::Click, runs<&solver::bpanel_hClick, After::Layout>},
    {Ctl::rireki_set_yes, Event::Click, runs_above<&MainMenuAsks::rireki_set_yesClick, After::Layout>},
    {Ctl::rireki_set_no, Event::Click, runs_above<&MainMenuAsks::rireki_set_noClick, After::Layout>},
    // The axis display modes, the vertical axis, the graph and boundary
    // windows.
    {Ctl::h_zahyou_1, Event::Click,
     [](Session& s, Ctl c, const MainFired&) {
       zahyou_set(s, nth(c, Ctl::h_zahyou_1));
       return After::View;
     },
     3},
    {Ctl::jik_Y, Event::Click, runs<&jik_YClick, After::View>},
    {Ctl::jik_Z, Event::Click, runs<&jik_ZClick, After::View>},
    {Ctl::h_Graph, Event::Click, h_GraphClick},
    {Ctl::h_bound, Event::Click,
     [](Session& s, Ctl, const MainFired&) {
       act(s.win.acts.bound_window);
       return After::Sync;
     }},
    // Whether the automatic focus follows the displaced shape (Displacement_OF, Displacement_ON).
    {Ctl::Displacement_OF, Event::Click,
     [](Session& s, Ctl c, const MainFired&) {
       displacement_click(s, c == Ctl::Displacement_ON);
       return After::Sync;
     },
     2},
    // The display menu's openers: the image copy window, the information
    // window, the colour and axis dialogs; the exit item.
    {Ctl::gcopy, Event::Click, gcopyClick},
    {Ctl::jyouhou_h, Event::Click, jyouhou_hChosen},
    {Ctl::color_p, Event::Click, color_pChosen},
    {Ctl::jiku_h, Event::Click, runs<&jiku_hClick, After::Draw>},
    {Ctl::Exit1, Event::Click,
     [](Session& s, Ctl, const MainFired&) {
       act(s.win.acts.close, "Form1");
       return After::Draw;
     }},
    // The tool-window position presets and the repeat settings.
    {Ctl::Pset_FM0, Event::Click,
     [](Session& s, Ctl c, const MainFired&) {
       ask_above(s, &MainMenuAsks::Pset_FMClick, nth(c, Ctl::Pset_FM0) - 1);
       return After::Sync;
     },
     4},
    {Ctl::k_set, Event::Click, runs<&params::k_setClick>},
    // The start item, the information window, the saves.
    {Ctl::Start_KST, Event::Click,
     [](Session& s, Ctl, const MainFired&) {
       act(s.win.acts.start_model);
       return After::Nothing;
     }},
    {Ctl::V_info, Event::Click, V_infoClick},
    {Ctl::Output_1, Event::Click, runs_above<&MainMenuAsks::Output_1Click>},
    {Ctl::Output_2, Event::Click, runs_above<&MainMenuAsks::Output_2Click>},
    // The start-up slots' register, unregister and run items.
    {Ctl::set_kidou1, Event::Click, kidou_tourokuClick, 30},
    {Ctl::mp1, Event::Click, k_sakujyoClick, 30},
    {Ctl::TS_jikkou_1, Event::Click,
     [](Session& s, Ctl c, const MainFired&) { return start_up_slot(s, nth(c, Ctl::TS_jikkou_1)); }, 30},
    // Help, the script window, the parameter window's modes, the pre/post
    // modes.
    {Ctl::SHELP, Event::Click, help_item<&help::SHELPClick>},
    {Ctl::HELP_EX, Event::Click, help_item<&help::HELP_EXClick>},
    {Ctl::macro_h, Event::Click, Macro_hChosen},
    {Ctl::para_tomo, Event::Click, para_mode<&params::para_tomoClick>},
    {Ctl::para_nomi, Event::Click, para_mode<&params::para_nomiClick>},
    {Ctl::para_nashi, Event::Click, para_mode<&params::para_nashiClick>},
    {Ctl::P_Prem, Event::Click, prepost_mode},
    {Ctl::P_Pre, Event::Click, prepost_mode},
    {Ctl::p_Post, Event::Click, prepost_mode},
};
static_assert(no_control_twice(kMainHandlers));

}  // namespace

std::span<const MainRow> main_handlers() { return kMainHandlers; }

void view_chosen(Session& s) { s.bar.view_panel_shown = true; }

}  // namespace kv::app
