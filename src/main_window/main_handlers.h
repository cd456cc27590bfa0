// The main window's handler table: each control of the main window and its
// menus, the user's action on it and the handler it calls. The handlers are
// named as the routines they run; the window connects this table and nothing
// else of these handlers (shell/ui/main_handlers_run).
#pragma once

#include "common/handler_table.h"
#include "main_window/main_controls.h"

namespace kv::app {

enum class MainHandler : unsigned char {
  // Buttons and boxes of the panels.
  TeisiClick, combo4_click, Combo_staticClick, combo_meClick, Combo_menClick, push_surface, Para_redClick,
  para_blueClick, Edit2DChange, Edit3DChange, combo_shouClick, BitBtn_KHYOUJIClick, touroku_zz, e_macClick,
  BitBtn1Click, BitBtn2Click, BitBtn_hidaClick, BitBtn_migiClick, BitBtn_ueueClick, BitBtn_sitaClick,
  BitBtn_chuoClick, Panel_setmp, Edit2DClick, Label6Click, StatusBar1Click, Edit_input_fileClick,
  // The main menu.
  spanel_Click, panel_size, gokan_setClick, font_size_set_b, Pane_Click, Version_information_StartClick, output_3Click,
  N38Click, out_kinkyuuClick, k_hihyoujiClick, k_hyoujiClick, size_set_2Click, size_set_3Click, web_page_item,
  import_item, DreadClick, read_para_RN_NomiClick, Read_Para_And_RVClick, Read_para_KestoClick, Read_para_4Click,
  Read_Rhvetch_GUIClick, RhVetch1Click, rv_kariClick, rv_zentaiClick, s_setClick, y_solveClick, SVTKClick,
  Dread_2Click, ReadClick, script_demo_all, Read_ParaClick, node_hClick, node_h2Click, elem_hClick, jyoumen_vClick,
  sokumen_vClick, shoumen_vClick, AutoFocus1Click, AutoSize1Click, bpanel_hClick, rireki_set_yesClick,
  rireki_set_noClick, zahyou_set, jik_YClick, jik_ZClick, h_GraphClick, Start_KSTClick, V_infoClick, Output_1Click,
  Output_2Click, kidou_touroku, k_sakujyo, kidou_jikkou_j, SHELPClick, HELP_EXClick, Macro_hClick, para_tomoClick,
  para_nomiClick, para_nashiClick, P_PremClick, P_PreClick, p_PostClick, h_boundClick, gcopyClick, jyouhou_hClick,
  color_pClick, jiku_hClick, Exit1Click, Pset_FMClick, k_setClick, DisplacementClick, zah_set_hozonClick,
  zah_set_endClick, Panel26Click, Panel26MouseMove, Count
};

inline constexpr Handled<Ctl, MainHandler> kMainHandlers[] = {
    // The stop button, the theme and equation solver combos, the colouring
    // combos.
    {Ctl::Teisi, Event::Click, MainHandler::TeisiClick},
    {Ctl::ComboBox4, Event::Choose, MainHandler::combo4_click},
    {Ctl::Combo_static, Event::Choose, MainHandler::Combo_staticClick},
    {Ctl::combo_me, Event::Choose, MainHandler::combo_meClick},
    {Ctl::Combo_men, Event::Choose, MainHandler::Combo_menClick},
    {Ctl::surface_blue, Event::Click, MainHandler::push_surface},
    {Ctl::surface_red, Event::Click, MainHandler::push_surface},
    // The hint panel's draw buttons.
    {Ctl::Para_red, Event::Click, MainHandler::Para_redClick},
    // The parameter row's caption panel: the parameter window's mode.
    {Ctl::Panel26, Event::Click, MainHandler::Panel26Click},
    {Ctl::Panel26, Event::Move, MainHandler::Panel26MouseMove},
    {Ctl::para_blue, Event::Click, MainHandler::para_blueClick},
    // The digit panel.
    {Ctl::Edit2D, Event::Edit, MainHandler::Edit2DChange},
    {Ctl::Edit3D, Event::Edit, MainHandler::Edit3DChange},
    {Ctl::combo_shou, Event::Choose, MainHandler::combo_shouClick},
    // A click on a digit box checks the digits, one on the caption applies them.
    {Ctl::Edit2D, Event::Click, MainHandler::Edit2DClick},
    {Ctl::Edit3D, Event::Click, MainHandler::Edit2DClick},
    {Ctl::Edit_input_file, Event::Click, MainHandler::Edit_input_fileClick},
    {Ctl::Label6, Event::Click, MainHandler::Label6Click},
    // The processing-display bar shown or hidden.
    {Ctl::StatusBar1, Event::Click, MainHandler::StatusBar1Click},
    // The start panel's toggle, the view registration buttons, the thirty
    // start-up buttons.
    {Ctl::BitBtn_KHYOUJI, Event::Click, MainHandler::BitBtn_KHYOUJIClick},
    {Ctl::tr1, Event::Click, MainHandler::touroku_zz, 6},
    {Ctl::zah_set_hozon, Event::Click, MainHandler::zah_set_hozonClick},
    {Ctl::zah_set_end, Event::Click, MainHandler::zah_set_endClick},
    {Ctl::e_mac_1, Event::Click, MainHandler::e_macClick, 30},
    // The main buttons and the move buttons.
    {Ctl::BitBtn1, Event::Click, MainHandler::BitBtn1Click},
    {Ctl::BitBtn2, Event::Click, MainHandler::BitBtn2Click},
    {Ctl::BitBtn_hida, Event::Click, MainHandler::BitBtn_hidaClick},
    {Ctl::BitBtn_migi, Event::Click, MainHandler::BitBtn_migiClick},
    {Ctl::BitBtn_ueue, Event::Click, MainHandler::BitBtn_ueueClick},
    {Ctl::BitBtn_sita, Event::Click, MainHandler::BitBtn_sitaClick},
    {Ctl::BitBtn_chuo, Event::Click, MainHandler::BitBtn_chuoClick},
    // The filter bar's column count, one more or one fewer.
    {Ctl::Panel_UP, Event::Click, MainHandler::Panel_setmp},
    {Ctl::Panel_DN, Event::Click, MainHandler::Panel_setmp},
    // Settings: status bar modes, start panel size, compatibility, font sizes,
    // filter bar columns.
    {Ctl::spanel_1, Event::Click, MainHandler::spanel_Click, 3},
    {Ctl::kidou_mac, Event::Click, MainHandler::panel_size},
    {Ctl::gokan_set, Event::Click, MainHandler::gokan_setClick},
    {Ctl::fsize_9, Event::Click, MainHandler::font_size_set_b, 6},
    {Ctl::Pane_1, Event::Click, MainHandler::Pane_Click, 5},
    {Ctl::pane_6, Event::Click, MainHandler::Pane_Click},
    {Ctl::Version_information_Start, Event::Click, MainHandler::Version_information_StartClick},
    {Ctl::output_3, Event::Click, MainHandler::output_3Click},
    {Ctl::N38, Event::Click, MainHandler::N38Click},
    {Ctl::out_kinkyuu, Event::Click, MainHandler::out_kinkyuuClick},
    {Ctl::k_hihyouji, Event::Click, MainHandler::k_hihyoujiClick},
    {Ctl::k_hyouji, Event::Click, MainHandler::k_hyoujiClick},
    {Ctl::size_set_2, Event::Click, MainHandler::size_set_2Click},
    {Ctl::size_set_3, Event::Click, MainHandler::size_set_3Click},
    {Ctl::web_page_item, Event::Click, MainHandler::web_page_item},
    // The import menu, one item a format.
    {Ctl::read_rensei, Event::Click, MainHandler::import_item},
    {Ctl::Read_Adv, Event::Click, MainHandler::import_item},
    {Ctl::Read_CALX, Event::Click, MainHandler::import_item},
    {Ctl::Read_Fluent_mesh, Event::Click, MainHandler::import_item},
    {Ctl::Read_Foam, Event::Click, MainHandler::import_item},
    {Ctl::Read_Marc, Event::Click, MainHandler::import_item},
    {Ctl::Read_Msh, Event::Click, MainHandler::import_item},
    {Ctl::Read_VTKG, Event::Click, MainHandler::import_item},
    {Ctl::Read_nas, Event::Click, MainHandler::import_item},
    {Ctl::Read_star, Event::Click, MainHandler::import_item},
    {Ctl::Read_univ, Event::Click, MainHandler::import_item},
    {Ctl::readELF_MEG, Event::Click, MainHandler::import_item},
    {Ctl::read_STL, Event::Click, MainHandler::import_item},
    // Result and parameter-file reads, the build after a data-source read.
    {Ctl::Dread, Event::Click, MainHandler::DreadClick},
    {Ctl::read_para_RN_Nomi, Event::Click, MainHandler::read_para_RN_NomiClick},
    {Ctl::Read_Para_And_RV, Event::Click, MainHandler::Read_Para_And_RVClick},
    {Ctl::Read_para_Kesto, Event::Click, MainHandler::Read_para_KestoClick},
    {Ctl::Read_para_4, Event::Click, MainHandler::Read_para_4Click},
    {Ctl::Read_Rhvetch_GUI, Event::Click, MainHandler::Read_Rhvetch_GUIClick},
    {Ctl::RhVetch1, Event::Click, MainHandler::RhVetch1Click},
    {Ctl::rv_kari, Event::Click, MainHandler::rv_kariClick},
    {Ctl::rv_zentai, Event::Click, MainHandler::rv_zentaiClick},
    {Ctl::Read_Para, Event::Open, MainHandler::Read_ParaClick},
    // Solver set-up, OpenFOAM, the result read of a run, the read of a script,
    // the demo.
    {Ctl::s_set, Event::Click, MainHandler::s_setClick},
    {Ctl::y_solve, Event::Click, MainHandler::y_solveClick},
    {Ctl::SVTK, Event::Click, MainHandler::SVTKClick},
    {Ctl::Dread_2, Event::Click, MainHandler::Dread_2Click},
    {Ctl::Read, Event::Click, MainHandler::ReadClick},
    {Ctl::Script_Demo, Event::Click, MainHandler::script_demo_all},
    // The view menu and the view registration items.
    {Ctl::node_h, Event::Click, MainHandler::node_hClick},
    {Ctl::node_h2, Event::Click, MainHandler::node_h2Click},
    {Ctl::elem_h, Event::Click, MainHandler::elem_hClick},
    {Ctl::jyoumen_v, Event::Click, MainHandler::jyoumen_vClick},
    {Ctl::sokumen_v, Event::Click, MainHandler::sokumen_vClick},
    {Ctl::shoumen_v, Event::Click, MainHandler::shoumen_vClick},
    {Ctl::AutoFocus1, Event::Click, MainHandler::AutoFocus1Click},
    {Ctl::AutoSize1, Event::Click, MainHandler::AutoSize1Click},
    {Ctl::touroku1, Event::Click, MainHandler::touroku_zz, 6},
    // The run-slot panel and the run history switch.
    {Ctl::bpanel_h, Event::Click, MainHandler::bpanel_hClick},
    {Ctl::rireki_set_yes, Event::Click, MainHandler::rireki_set_yesClick},
    {Ctl::rireki_set_no, Event::Click, MainHandler::rireki_set_noClick},
    // The axis display modes, the vertical axis, the graph and boundary
    // windows.
    {Ctl::h_zahyou_1, Event::Click, MainHandler::zahyou_set, 3},
    {Ctl::jik_Y, Event::Click, MainHandler::jik_YClick},
    {Ctl::jik_Z, Event::Click, MainHandler::jik_ZClick},
    {Ctl::h_Graph, Event::Click, MainHandler::h_GraphClick},
    {Ctl::h_bound, Event::Click, MainHandler::h_boundClick},
    // Whether the automatic focus follows the displaced shape (Displacement_OF, Displacement_ON).
    {Ctl::Displacement_OF, Event::Click, MainHandler::DisplacementClick, 2},
    // The display menu's openers: the image copy window, the information
    // window, the colour and axis dialogs; the exit item.
    {Ctl::gcopy, Event::Click, MainHandler::gcopyClick},
    {Ctl::jyouhou_h, Event::Click, MainHandler::jyouhou_hClick},
    {Ctl::color_p, Event::Click, MainHandler::color_pClick},
    {Ctl::jiku_h, Event::Click, MainHandler::jiku_hClick},
    {Ctl::Exit1, Event::Click, MainHandler::Exit1Click},
    // The tool-window position presets and the repeat settings.
    {Ctl::Pset_FM0, Event::Click, MainHandler::Pset_FMClick, 4},
    {Ctl::k_set, Event::Click, MainHandler::k_setClick},
    // The start item, the information window, the saves.
    {Ctl::Start_KST, Event::Click, MainHandler::Start_KSTClick},
    {Ctl::V_info, Event::Click, MainHandler::V_infoClick},
    {Ctl::Output_1, Event::Click, MainHandler::Output_1Click},
    {Ctl::Output_2, Event::Click, MainHandler::Output_2Click},
    // The start-up slots' register, unregister and run items.
    {Ctl::set_kidou1, Event::Click, MainHandler::kidou_touroku, 30},
    {Ctl::mp1, Event::Click, MainHandler::k_sakujyo, 30},
    {Ctl::TS_jikkou_1, Event::Click, MainHandler::kidou_jikkou_j, 30},
    // Help, the script window, the parameter window's modes, the pre/post
    // modes.
    {Ctl::SHELP, Event::Click, MainHandler::SHELPClick},
    {Ctl::HELP_EX, Event::Click, MainHandler::HELP_EXClick},
    {Ctl::macro_h, Event::Click, MainHandler::Macro_hClick},
    {Ctl::para_tomo, Event::Click, MainHandler::para_tomoClick},
    {Ctl::para_nomi, Event::Click, MainHandler::para_nomiClick},
    {Ctl::para_nashi, Event::Click, MainHandler::para_nashiClick},
    {Ctl::P_Prem, Event::Click, MainHandler::P_PremClick},
    {Ctl::P_Pre, Event::Click, MainHandler::P_PreClick},
    {Ctl::p_Post, Event::Click, MainHandler::p_PostClick},
};
static_assert(every_handler_listed(kMainHandlers, static_cast<int>(MainHandler::Count)));
static_assert(no_control_twice(kMainHandlers));

}  // namespace kv::app
