/*
 * Fills the session's table of menu actions with the addresses of free functions from the flows
 * and the shell. The main window's side can then call through the table without including the
 * modules that implement the actions. Nothing is run here, and a second call for the same session
 * writes the same addresses again.
 */
#include "shell/main_menu_asks.h"

#include "flows/foam_panel.h"
#include "flows/import_command.h"
#include "flows/param_menu.h"
#include "flows/result_read.h"
#include "flows/save_flows.h"
#include "flows/solver_setup.h"
#include "main_window/main_menu_asks.h"
#include "session/session.h"
#include "shell/captions.h"
#include "shell/prepost_loader.h"
#include "shell/prepost_panel.h"
#include "shell/run_history.h"
#include "shell/startup.h"
#include "shell/startup_scripts.h"

namespace kv {

void install_main_menu_asks(Session& s) {
  // The reference matters: the entries must land in the session's own part, and a copy would be
  // filled and then dropped.
  app::MainMenuAsks& a = s.part<app::MainMenuAsks>();
  a.DreadClick = &app::DreadClick;
  a.Dread_2Click = &app::Dread_2Click;
  a.read_para_RN_NomiClick = &app::read_para_RN_NomiClick;
  a.Read_Para_And_RVClick = &app::Read_Para_And_RVClick;
  a.Read_para_KestoClick = &app::Read_para_KestoClick;
  a.Read_para_4Click = &app::Read_para_4Click;
  a.Read_Rhvetch_GUIClick = &app::Read_Rhvetch_GUIClick;
  a.RhVetch1Click = &app::RhVetch1Click;
  a.Read_ParaClick = &app::Read_ParaClick;
  a.s_setClick = &app::s_setClick;
  a.y_solveClick = &app::y_solveClick;
  a.SVTKClick = &app::SVTKClick;
  a.Output_1Click = &app::Output_1Click;
  a.Output_2Click = &app::Output_2Click;
  a.Combo_staticClick = &app::Combo_staticClick;
  a.import_item = &app::import_item;
  a.size_set_2Click = &app::size_set_2Click;
  a.size_set_3Click = &app::size_set_3Click;
  a.Version_information_StartClick = &app::Version_information_StartClick;
  a.V_info_show = &app::V_info_show;
  a.rireki_set_yesClick = &app::rireki_set_yesClick;
  a.rireki_set_noClick = &app::rireki_set_noClick;
  a.ReadClick = &app::ReadClick;
  a.kidou_touroku = &app::kidou_touroku;
  a.k_sakujyo = &app::k_sakujyo;
  a.Pset_FMClick = &app::Pset_FMClick;
  // This entry takes the main script's path and rebuilds the PrePost panel from the scripts in
  // that script's folder.
  a.set_post_button_form18_all = &app::set_post_button_form18_all;
  a.Macro_hClick = &app::Macro_hClick;
}

}  // namespace kv
