// The main window's handlers: its table (main_window/main_handlers.h)
// connected in one loop, and what each handler runs with the windows it
// refreshes after.
#include <QAction>
#include <QDesktopServices>
#include <QScreen>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <string>

#include "commands/selection/selection_state.h"
#include "common/graph_state.h"
#include "common/params_state.h"
#include "common/prepost_state.h"
#include "common/view_fit.h"
#include "common/view_panel_state.h"
#include "editor/ui/script_window.h"
#include "flows/foam_panel.h"
#include "flows/import_command.h"
#include "flows/param_menu.h"
#include "flows/result_read.h"
#include "flows/save_flows.h"
#include "flows/solver_setup.h"
#include "help/help_window.h"
#include "help/ui/thelp.h"
#include "main_window/colouring.h"
#include "main_window/display_menu.h"
#include "main_window/face_set_display.h"
#include "main_window/font_sizes.h"
#include "main_window/main_form.h"
#include "main_window/main_handlers.h"
#include "main_window/main_layout.h"
#include "main_window/main_options.h"
#include "main_window/main_window_state.h"
#include "main_window/output_display.h"
#include "main_window/para_range.h"
#include "main_window/processing_state.h"
#include "main_window/run_switches.h"
#include "main_window/size_settings.h"
#include "main_window/start_panel.h"
#include "main_window/ui/main_panels.h"
#include "main_window/ui/main_window.h"
#include "params/compare.h"
#include "params/param_file.h"
#include "params/repeat.h"
#include "params/row_layout.h"
#include "params/ui/parameter_window.h"
#include "results/contour_state.h"
#include "results/ui/graph_window.h"
#include "script/info_state.h"
#include "selection/bar_state.h"
#include "selection/ui/filter_bar.h"
#include "shell/captions.h"
#include "shell/prepost_loader.h"
#include "shell/prepost_panel.h"
#include "shell/run_history.h"
#include "shell/startup.h"
#include "shell/startup_scripts.h"
#include "shell/ui/handler_links.h"
#include "shell/ui/prepost_window.h"
#include "shell/ui/startup_windows.h"
#include "solver/batch_panel.h"
#include "solver/slot_panel.h"
#include "view/qt_text.h"
#include "view_control/axis_display.h"
#include "view_control/colour_settings.h"
#include "view_control/ui/view_panel.h"
#include "view_control/view_control.h"

namespace kv::ui {

void StartupWindows::connect_main_handlers() {
  connect_table(*form1_, app::kMainHandlers, *form1_,
                [this](app::MainHandler h, app::Ctl c, const Fired& f) { run_main(h, c, f); });
}

void StartupWindows::run_main(app::MainHandler h, app::Ctl c, const Fired& f) {
  using H = app::MainHandler;
  using app::Ctl;
  // The member's place in its numbered family, counted from 1.
  auto nth = [c](Ctl first) { return static_cast<int>(c) - static_cast<int>(first) + 1; };
  enum class After { Nothing, Sync, View, Layout, Draw };
  After after = After::Sync;
  switch (h) {
    case H::TeisiClick: app::TeisiClick(s_); break;
    case H::combo4_click: app::combo4_click(s_, f.index); break;
    case H::Combo_staticClick: app::Combo_staticClick(s_, f.index); break;
    case H::combo_meClick:
      s_.view_panel.display.colouring.combo_me = f.index;
      after = After::Nothing;
      break;
    case H::Combo_menClick:
      s_.view_panel.combo_men_index = f.index;
      app::Combo_menClick(s_, view::from_qstring(f.text));
      break;
    case H::push_surface: app::push_surface(s_, c == Ctl::surface_blue ? 1 : 2); break;
    case H::Para_redClick: app::Para_redClick(s_); break;
    case H::para_blueClick: app::para_blueClick(s_); break;
    // The digit boxes go into the state; a click on the panel checks them.
    case H::Edit2DChange:
      s_.contour.edit2d = view::from_qstring(f.text);
      after = After::Nothing;
      break;
    case H::Edit3DChange:
      s_.contour.edit3d = view::from_qstring(f.text);
      after = After::Nothing;
      break;
    case H::combo_shouClick:
      s_.contour.combo_shou = f.index;
      if (s_.view_panel.combo4_index >= 0) app::combo4_click(s_, s_.view_panel.combo4_index);
      break;
    case H::BitBtn_KHYOUJIClick: app::BitBtn_KHYOUJIClick(s_, [this] { form1_->panels().slide_step(); }); break;
    case H::touroku_zz:
      app::touroku_zz(s_, c >= Ctl::tr1 && c <= Ctl::tr6 ? nth(Ctl::tr1) : nth(Ctl::touroku1));
      after = c >= Ctl::tr1 && c <= Ctl::tr6 ? After::Sync : After::View;
      break;
    case H::e_macClick:
      run_slot(nth(Ctl::e_mac_1));
      after = After::Nothing;
      break;
    case H::BitBtn1Click:
      app::BitBtn1Click(s_);
      after = After::Draw;
      break;
    case H::BitBtn2Click:
      app::BitBtn2Click(s_);
      after = After::Draw;
      break;
    case H::BitBtn_hidaClick:
      app::BitBtn_hidaClick(s_);
      after = After::Draw;
      break;
    case H::BitBtn_migiClick:
      app::BitBtn_migiClick(s_);
      after = After::Draw;
      break;
    case H::BitBtn_ueueClick:
      app::BitBtn_ueueClick(s_);
      after = After::Draw;
      break;
    case H::BitBtn_sitaClick:
      app::BitBtn_sitaClick(s_);
      after = After::Draw;
      break;
    case H::BitBtn_chuoClick:
      app::BitBtn_chuoClick(s_);
      after = After::Draw;
      break;
    case H::Edit2DClick: app::Edit2DClick(s_); break;
    case H::Label6Click: app::Label6Click(s_); break;
    case H::StatusBar1Click: app::StatusBar1Click(s_); break;
    case H::Edit_input_fileClick: app::Edit_input_fileClick(s_); break;
    case H::Panel_setmp: static_cast<TForm4&>(window("Form4")).Panel_setmp(c == Ctl::Panel_UP ? 1 : -1); break;
    case H::spanel_Click: app::spanel_Click(s_, nth(Ctl::spanel_1)); break;
    case H::panel_size: app::panel_size(s_); break;
    case H::gokan_setClick: app::gokan_setClick(s_); break;
    case H::font_size_set_b:
      app::font_size_set_b(s_, nth(Ctl::fsize_9) + 8);
      form1_->update();
      break;
    case H::Pane_Click: {
      // A column count shows the filter bar with that many columns.
      s_.bar.bar_shown = true;
      auto& bar = static_cast<TForm4&>(window("Form4"));
      bar.show();
      if (QScreen* sc = bar.screen()) s_.bar.screen_width = sc->geometry().width();
      app::Pane_Click(s_, c == Ctl::pane_6 ? 6 : nth(Ctl::Pane_1));
      bar.refresh();
      break;
    }
    case H::Version_information_StartClick: {
      app::Version_information_StartClick(s_);
      QWidget& info = window("Form13");
      info.show();
      info.raise();
      break;
    }
    case H::output_3Click: solver::output_3Click(s_); break;
    case H::N38Click:
      copy_geometry_in();
      app::N38Click(s_);
      break;
    case H::zah_set_hozonClick:
      copy_geometry_in();
      app::zah_set_hozonClick(s_);
      break;
    case H::zah_set_endClick: app::zah_set_endClick(s_); break;
    case H::out_kinkyuuClick: params::out_kinkyuuClick(s_); break;
    case H::k_hihyoujiClick: app::k_hihyoujiClick(s_); break;
    case H::k_hyoujiClick: app::k_hyoujiClick(s_); break;
    case H::size_set_2Click: app::size_set_2Click(s_); break;
    case H::size_set_3Click: app::size_set_3Click(s_); break;
    case H::web_page_item:
      if (auto doc = app::web_page_file(s_))
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(doc->string())));
      break;
    case H::import_item: app::import_item(s_, name_of(c)); break;
    case H::DreadClick: app::DreadClick(s_); break;
    case H::read_para_RN_NomiClick: app::read_para_RN_NomiClick(s_); break;
    case H::Read_Para_And_RVClick: app::Read_Para_And_RVClick(s_); break;
    case H::Read_para_KestoClick: app::Read_para_KestoClick(s_); break;
    case H::Read_para_4Click: app::Read_para_4Click(s_); break;
    case H::Read_Rhvetch_GUIClick: app::Read_Rhvetch_GUIClick(s_); break;
    case H::RhVetch1Click: app::RhVetch1Click(s_); break;
    case H::rv_kariClick: params::rv_kariClick(s_); break;
    case H::rv_zentaiClick: params::rv_zentaiClick(s_); break;
    // The parameter-read menu prepares the dialog's filter as it opens.
    case H::Read_ParaClick:
      app::Read_ParaClick(s_);
      after = After::Nothing;
      break;
    case H::s_setClick: app::s_setClick(s_); break;
    case H::y_solveClick: app::y_solveClick(s_); break;
    case H::SVTKClick: app::SVTKClick(s_); break;
    case H::Dread_2Click: app::Dread_2Click(s_); break;
    case H::ReadClick:
      app::ReadClick(s_);
      after_run();
      break;
    case H::script_demo_all:
      app::script_demo_all(s_, [](Session& t, int k) {
        if (t.win.form.run_start_slot) t.win.form.run_start_slot(t, k);
      });
      break;
    // The view menu acts through the view panel, which shows the view chosen.
    case H::node_hClick:
      app::node_hClick(s_);
      after = After::View;
      break;
    case H::node_h2Click:
      app::node_h2Click(s_);
      after = After::View;
      break;
    case H::elem_hClick:
      app::elem_hClick(s_);
      after = After::View;
      break;
    case H::jyoumen_vClick:
      app::jyoumen_vClick(s_);
      after = After::View;
      break;
    case H::sokumen_vClick:
      app::sokumen_vClick(s_);
      after = After::View;
      break;
    case H::shoumen_vClick:
      app::shoumen_vClick(s_);
      after = After::View;
      break;
    case H::AutoFocus1Click:
      app::AutoFocus1Click(s_);
      after = After::View;
      break;
    case H::AutoSize1Click:
      app::AutoSize1Click(s_);
      after = After::View;
      break;
    // The main window lays out again after the panel items.
    case H::bpanel_hClick:
      solver::bpanel_hClick(s_);
      after = After::Layout;
      break;
    case H::rireki_set_yesClick:
      app::rireki_set_yesClick(s_);
      after = After::Layout;
      break;
    case H::rireki_set_noClick:
      app::rireki_set_noClick(s_);
      after = After::Layout;
      break;
    case H::DisplacementClick: app::displacement_click(s_, c == Ctl::Displacement_ON); break;
    case H::zahyou_set:
      app::zahyou_set(s_, nth(Ctl::h_zahyou_1));
      after = After::View;
      break;
    case H::jik_YClick:
      app::jik_YClick(s_);
      after = After::View;
      break;
    case H::jik_ZClick:
      app::jik_ZClick(s_);
      after = After::View;
      break;
    case H::h_GraphClick:
      // The item closes the window it opened: without a window manager the window has no close control.
      if (QWidget& graph = window("Form10"); graph.isVisible()) {
        graph.close();
        if (QAction* a = menu_item("h_Graph")) a->setChecked(false);
        break;
      }
      static_cast<TForm10&>(window("Form10")).h_GraphClick();
      if (QAction* a = menu_item("h_Graph")) a->setChecked(true);
      after = After::Nothing;
      break;
    case H::h_boundClick: static_cast<TForm10&>(window("Form10")).h_boundClick(); break;
    // The display menu's openers repaint the main window after them.
    case H::gcopyClick: {
      QWidget& copy = window("Form8");
      if (copy.isVisible())
        copy.close();
      else
        copy.show();
      after = After::Draw;
      break;
    }
    case H::jyouhou_hClick:
      if (QWidget& lists = window("Form6"); lists.isVisible()) {
        lists.close();  // its close unchecks the item
        break;
      }
      app::jyouhou_hClick(s_);
      if (QAction* a = menu_item("jyouhou_h")) a->setChecked(s_.view_panel.jyouhou_h_checked);
      after = After::Draw;
      break;
    case H::color_pClick:
      app::color_pClick(s_);
      if (QAction* a = menu_item("color_p")) a->setChecked(s_.view_panel.color_p_checked);
      after = After::Draw;
      break;
    case H::jiku_hClick:
      app::jiku_hClick(s_);
      after = After::Draw;
      break;
    case H::Pset_FMClick: app::Pset_FMClick(s_, nth(Ctl::Pset_FM0) - 1); break;
    case H::k_setClick: params::k_setClick(s_); break;
    case H::Exit1Click:
      form1_->close();
      after = After::Draw;
      break;
    case H::Start_KSTClick:
      capa_->start_button()->click();
      after = After::Nothing;
      break;
    case H::V_infoClick:
      if (QAction* a = menu_item("V_info")) a->setChecked(true);
      app::V_info_show(s_);
      s_.info.shown = true;
      break;
    case H::Output_1Click: app::Output_1Click(s_); break;
    case H::Output_2Click: app::Output_2Click(s_); break;
    case H::kidou_touroku:
      // Slot 1's registration writes the settings and ends the program: the
      // windows' places go with them as they stand.
      copy_geometry_in();
      app::kidou_touroku(s_, nth(Ctl::set_kidou1));
      sync();
      if (s_.app.close_requested) form1_->close();
      after = After::Nothing;
      break;
    case H::k_sakujyo: {
      const int n = nth(Ctl::mp1);
      form1_->panels().mark_launch_button(n, true);  // yellow while the question is open
      app::k_sakujyo(s_, n);
      form1_->panels().mark_launch_button(n, false);
      break;
    }
    case H::kidou_jikkou_j:
      run_slot(nth(Ctl::TS_jikkou_1));
      after = After::Nothing;
      break;
    case H::SHELPClick:
    case H::HELP_EXClick: {
      if (h == H::SHELPClick)
        help::SHELPClick(s_);
      else
        help::HELP_EXClick(s_);
      auto& help = static_cast<THELP&>(window("HELP"));
      help.sync();
      help.place();
      help.show();
      help.raise();
      after = After::Nothing;
      break;
    }
    case H::Macro_hClick: {
      auto& w = static_cast<TForm2&>(window("Form2"));
      const bool shown = w.isVisible();
      // Kept on the screen: at least 200 px of it inside.
      if (const QScreen* sc = w.screen()) {
        const QRect g = sc->geometry();
        w.move(std::min(w.x(), g.width() - 200), std::min(w.y(), g.height() - 200));
      }
      w.show();
      w.raise();
      const editor::LineSelection sel = app::Macro_hClick(s_, shown);
      w.refresh();
      if (sel.valid) w.select_line(sel);
      break;
    }
    // The parameter window's three modes.
    case H::para_tomoClick:
    case H::para_nomiClick:
    case H::para_nashiClick:
      if (h == H::para_tomoClick)
        params::para_tomoClick(s_);
      else if (h == H::para_nomiClick)
        params::para_nomiClick(s_);
      else
        params::para_nashiClick(s_);
      static_cast<params::ui::TForm17&>(window("Form17")).sync();
      if (s_.view_panel.colours.push) s_.view_panel.colours.push();  // Panel26 shows the mode
      break;
    // The caption panel: nothing while a run goes on or the view's buttons are hidden.
    case H::Panel26Click: {
      if (s_.status.stop_button_shown || !app::shown(s_, Ctl::BitBtn_hida)) break;
      QWidget& params_window = window("Form17");
      if (params::Panel26Click(s_)) {
        QWidget& picture = window("Form14");
        if (window("Form13").isVisible()) picture.move(200, 100);
        picture.raise();
      } else if (const QScreen* sc = params_window.screen()) {
        const QRect g = sc->geometry();
        params_window.move(std::min(params_window.x(), g.width() - 200), std::min(params_window.y(), g.height() - 200));
      }
      static_cast<params::ui::TForm17&>(params_window).sync();
      if (s_.view_panel.colours.push) s_.view_panel.colours.push();  // Panel26 shows the mode
      break;
    }
    // The pointer over the lowered caption panel brings the window its mode
    // shows to the front: the parameter window, or with a result the
    // parameter picture.
    case H::Panel26MouseMove: {
      if (window("Form3").isVisible() || !window("Form4").isVisible() || !window("Form7").isVisible()) break;
      if (s_.params.mode == params::ParaMode::Hidden) break;
      if (!s_.model.post_panel_shown || s_.sel.result_carry) {
        if (!s_.script.para_combo.empty() && window("Form17").isVisible()) window("Form17").raise();
      } else if (window("Form14").isVisible()) {
        window("Form14").raise();
      }
      after = After::Nothing;
      break;
    }
    // The pre/post modes: the script's PrePost panel, the filter bar with the
    // view panel, the post-processing panel.
    case H::P_PremClick:
    case H::P_PreClick:
    case H::p_PostClick:
      for (Ctl m : {Ctl::P_Prem, Ctl::P_Pre, Ctl::p_Post}) app::sw(s_, m).checked = m == c;
      if (h == H::P_PremClick) {
        const std::string& script = s_.script.script_slot[1];
        if (!script.empty()) app::set_post_button_form18_all(s_, script);
        if (!s_.prepost.shown)
          s_.ui.notice(s_.app.eng_mode ? "No PrePost script (PrePost_1.kva .. "
                                         "PrePost_15.kva) in the folder of the script."
                                       : "スクリプトのフォルダに PrePost スクリプト "
                                         "(PrePost_1.kva .. PrePost_15.kva) がありません。");
        static_cast<TForm18&>(window("Form18")).refresh();
      } else if (h == H::P_PreClick) {
        s_.bar.bar_shown = s_.bar.view_panel_shown = true;
      } else {
        s_.win.form.post_window_shown = true;
      }
      break;
    case H::Count: after = After::Nothing; break;
  }
  switch (after) {
    case After::Nothing: break;
    case After::Sync:
      sync();
      form1_->update();
      break;
    case After::View:
      s_.bar.view_panel_shown = true;  // the view panel shows the view chosen
      sync();
      static_cast<TForm7&>(window("Form7")).sync();
      form1_->update();
      break;
    case After::Layout: form1_->panels().resized(); break;
    case After::Draw: form1_->update(); break;
  }
}

}  // namespace kv::ui
