/*
 * Puts the main window into English or Japanese by writing text overrides, places and font sizes
 * into the session's state. Eng_set reads the language mode and takes one of two paths. The
 * English path replays a constant table of rows onto the overrides, hands three of the resulting
 * captions on to other state, then runs a layout step that measures one of the texts. The Japanese
 * path writes its few captions and its places directly. Both paths end in a shared font pass. The
 * table has to be applied before the English layout, because the layout reads a caption from it.
 */
#include "main_window/english_texts.h"

#include <cmath>
#include <string>

#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "common/params_state.h"
#include "model/formats.h"
#include "session/session.h"
#include "solver/solver_state.h"

namespace kv::app {
namespace {

using K = TextKind;
using model::Format;

// An import menu item's English caption, from the table of formats.
constexpr EnglishRow import_caption(Format kind) {
  // Control and text both come from the format's own row. The table below is constexpr, so this
  // lookup runs at build time: an item name that matches no control makes value() fail there and
  // stops the build instead of the running program.
  const model::FormatRow& r = model::format_row(kind);
  // The row keeps a bare pointer to the text, so menu_en must live as long as the table and end in
  // a null character to be read as a C string.
  return {ctl_named(r.item).value(), K::MenuCaption, 0, r.menu_en.data()};
}

// In the order they are applied; a control written twice keeps the later text.
constexpr EnglishRow kRows[] = {
    {Ctl::File1, K::MenuCaption, 0, "File  "},
    {Ctl::Output, K::MenuCaption, 0, "Output     "},
    {Ctl::hyouji, K::MenuCaption, 0, "View/View_Set   "},
    {Ctl::settei, K::MenuCaption, 0, "Set_Script Etc.   "},
    {Ctl::hyouji_k, K::MenuCaption, 0, "Show_Script"},
    {Ctl::Read, K::MenuCaption, 0, "  Read_Script_File"},
    {Ctl::read_nisa_nas, K::MenuCaption, 0, "Read_Input_File"},
    {Ctl::Dread, K::MenuCaption, 0, "Read_Result_File"},
    {Ctl::y_solve, K::MenuCaption, 0, "Select Solver"},
    {Ctl::Read_Kst, K::MenuCaption, 0, "  Read Neutral File"},
    {Ctl::Exit1, K::MenuCaption, 0, "  Exit_Kestrovan"},
    import_caption(Format::Stl),
    import_caption(Format::Vtk),
    import_caption(Format::Foam),
    import_caption(Format::Star),
    import_caption(Format::Unv),
    import_caption(Format::Nastran),
    import_caption(Format::Marc),
    import_caption(Format::Elf),
    import_caption(Format::FrontistrMesh),
    import_caption(Format::CalculixMesh),
    import_caption(Format::Calculix),
    {Ctl::Output_2, K::MenuCaption, 0, "Save(New or Rename)"},
    {Ctl::Output_1, K::MenuCaption, 0, "Save(OverWrite Replace)"},
    {Ctl::output_3, K::MenuCaption, 0, "Save(Thermal Stress Analysis)"},
    {Ctl::out_kinkyuu, K::MenuCaption, 0, "Write down Parameter File"},
    {Ctl::kidou_0, K::MenuCaption, 0, "Set_Script"},
    {Ctl::TS_jikkou, K::MenuCaption, 0, "Execute Script"},
    {Ctl::mac_num, K::MenuCaption, 0, "Delete_Script"},
    {Ctl::FIX1, K::MenuCaption, 0, "Fix_the_Script"},
    {Ctl::scrip_set, K::MenuCaption, 0, "Initial_Set&"},
    {Ctl::scrip_sets, K::MenuCaption, 0, "Initial_Set_Language&"},
    {Ctl::N38, K::MenuCaption, 0, "Save Situation&"},
    {Ctl::Size_set, K::MenuCaption, 0, "Set Maximum Model Size and Start"},
    {Ctl::Start_KST, K::MenuCaption, 0, "Start Application (Ctrl+T)"},
    {Ctl::size_set_2, K::MenuCaption, 0, "Size Set 2 (Ctrl+M)"},
    {Ctl::size_set_3, K::MenuCaption, 0, "Size Set 3 (Ctrl+L)"},
    {Ctl::kinkyuu_set, K::MenuCaption, 0, "Show Stop Process PaneL"},
    {Ctl::k_hihyouji, K::MenuCaption, 0, "not show"},
    {Ctl::k_hyouji, K::MenuCaption, 0, "show (Ctrl+Alt+Q)"},
    {Ctl::rireki_set, K::MenuCaption, 0, "Write process"},
    {Ctl::rireki_set_no, K::MenuCaption, 0, "does not Write Down process"},
    {Ctl::rireki_set_yes, K::MenuCaption, 0, "Write down process"},
    {Ctl::suichoku, K::MenuCaption, 0, "Vertical Direction&"},
    {Ctl::jik_Y, K::MenuCaption, 0, "Y"},
    {Ctl::jik_Z, K::MenuCaption, 0, "Z"},
    {Ctl::N31, K::MenuCaption, 0, "Font_Size"},
    {Ctl::s_set, K::MenuCaption, 0, "Solver_Set"},
    {Ctl::kankaku, K::MenuCaption, 0, "Interval of Model Drawings"},
    {Ctl::FsetPre, K::MenuCaption, 0, "Num of Panel  Pre."},
    {Ctl::FsetPost, K::MenuCaption, 0, "Num of Panel Post."},
    {Ctl::kidou_mac, K::MenuCaption, 0, "Design of the Form"},
    {Ctl::spanel_0, K::MenuCaption, 0, " Process Panel"},
    {Ctl::spanel_1, K::MenuCaption, 0, "Always visible"},
    {Ctl::spanel_2, K::MenuCaption, 0, "Always invisible"},
    {Ctl::spanel_3, K::MenuCaption, 0, "Visible only at processing"},
    {Ctl::macro_h, K::MenuCaption, 0, " Show_Script"},
    {Ctl::macro_h2, K::MenuCaption, 0, " Show_Script(2)"},
    {Ctl::para_h, K::MenuCaption, 0, " Parameter Window"},
    {Ctl::jyouhou_h, K::MenuCaption, 0, " Nodes-Elements Information"},
    {Ctl::para_tomo, K::MenuCaption, 0, "Show parameter Window"},
    {Ctl::para_nomi, K::MenuCaption, 0, "Show parameter Window (Only)"},
    {Ctl::para_nashi, K::MenuCaption, 0, "Delete parameter Window"},
    {Ctl::k_set, K::MenuCaption, 0, "Set Successful data saving"},
    {Ctl::p_PrePost, K::MenuCaption, 0, "Pre_Post&"},
    {Ctl::P_Prem, K::MenuCaption, 0, " Pre "},
    {Ctl::P_Pre, K::MenuCaption, 0, " Pre(Read Data) "},
    {Ctl::p_Post, K::MenuCaption, 0, " Post "},
    {Ctl::h_Graph, K::MenuCaption, 0, " Graph"},
    {Ctl::h_Graph, K::MenuCaption, 0, " View Graph"},
    {Ctl::bpanel_h, K::MenuCaption, 0, "Batch Panel"},
    {Ctl::color_p, K::MenuCaption, 0, "Color_Panel&"},
    {Ctl::jiku_h, K::MenuCaption, 0, "Local_coordinate_Style"},
    {Ctl::SVTK, K::MenuCaption, 0, "OpenFoam"},
    {Ctl::V_info, K::MenuCaption, 0, "Version Information"},
    {Ctl::HELP_EX, K::MenuCaption, 0, "HELP/Example"},
    {Ctl::SHELP, K::MenuCaption, 0, "Script HELP "},
    {Ctl::Read_Para, K::MenuCaption, 0, "Read Parameters"},
    {Ctl::Read_para_Kesto, K::MenuCaption, 0, "Read Parameters"},
    {Ctl::shoumen_v, K::MenuCaption, 0, "View_Front"},
    {Ctl::sokumen_v, K::MenuCaption, 0, "View_Right"},
    {Ctl::jyoumen_v, K::MenuCaption, 0, "View_Upper"},
    {Ctl::gcopy, K::MenuCaption, 0, "Copy_Picture"},
    {Ctl::h_zahyou_0, K::MenuCaption, 0, "Showcoordinate"},
    {Ctl::h_zahyou_1, K::MenuCaption, 0, "None"},
    {Ctl::h_zahyou_2, K::MenuCaption, 0, "Global coordinate"},
    {Ctl::h_zahyou_3, K::MenuCaption, 0, "Global and Local coordinate"},
    {Ctl::node_h, K::MenuCaption, 0, "Node &"},
    {Ctl::node_h2, K::MenuCaption, 0, "Node Number &"},
    {Ctl::elem_h, K::MenuCaption, 0, "Element &"},
    {Ctl::enum_h, K::MenuCaption, 0, "Element Number&"},
    {Ctl::Version_info, K::MenuCaption, 0, "HELP/Examples/Docs   "},
    {Ctl::web_page_item, K::MenuCaption, 0, "Kestrovan documentation (English)"},
    {Ctl::Button1, K::Caption, 0, "Make_All"},
    {Ctl::Button4, K::Caption, 0, "Make"},
    {Ctl::Button8, K::Caption, 0, "Set_Fig."},
    {Ctl::Teisi, K::Caption, 0, "Stop"},
    {Ctl::surface_blue, K::Caption, 0, "Draw"},
    {Ctl::surface_red, K::Caption, 0, "Draw"},
    {Ctl::para_blue, K::Caption, 0, "Draw"},
    {Ctl::Para_red, K::Caption, 0, "Draw"},
    {Ctl::i_Panel_3, K::Caption, 0, "Draw"},
    {Ctl::mesh_but, K::Caption, 0, "Draw"},
    {Ctl::Out_BT_Red, K::Caption, 0, "Draw"},
    {Ctl::out_BT_Blue, K::Caption, 0, "Draw"},
    {Ctl::NE_set_byouga_but_blue, K::Caption, 0, "Draw"},
    {Ctl::NE_set_byouga_but_Red, K::Caption, 0, "Draw"},
    {Ctl::P_NEi, K::Caption, 0, "Check"},
    {Ctl::P_Nis, K::Caption, 0, "Check"},
    {Ctl::p_cal, K::Caption, 0, "Check"},
    {Ctl::P_spooles, K::Caption, 0, "Check"},
    {Ctl::p_front, K::Caption, 0, "Check"},
    {Ctl::P_ABAQ, K::Caption, 0, "Check"},
    {Ctl::P_Marc, K::Caption, 0, "Check"},
    {Ctl::P_ELF, K::Caption, 0, "Check"},
    {Ctl::P_blue, K::Caption, 0, "Check"},
    {Ctl::p_Qlarin, K::Caption, 0, "Check"},
    {Ctl::c_cal, K::Item, 0, "Read ccx by double clicking the text box"},
    {Ctl::c_cal, K::Item, 1, "No use"},
    {Ctl::c_cal, K::Item, 2, "Auto"},
    {Ctl::c_cal, K::Index, 0, ""},
    {Ctl::C_Front, K::Item, 0, "Read fistr1 by double clicking the text box"},
    {Ctl::C_Front, K::Item, 1, "Write the full path of fistr1"},
    {Ctl::C_Front, K::Item, 2, "**"},
    {Ctl::C_Front, K::Index, 0, ""},
    {Ctl::E_Front, K::Caption, 0, "Double click here and read fistr1"},
    {Ctl::C_Spooles, K::Item, 0, "Read ccx by double clicking the text box"},
    {Ctl::C_Spooles, K::Item, 3, "Always Use"},
    {Ctl::C_NIS, K::Caption, 0, "V16 and later "},
    {Ctl::T_Other, K::Caption, 0, "Using Batch making Script"},
    {Ctl::panel37, K::Caption, 0, "WORK FOLDER"},
    {Ctl::panel38, K::Caption, 0, "Batch File"},
    {Ctl::panel39, K::Caption, 0, "Batch Making File"},
    {Ctl::Edit23, K::Caption, 0, "No use"},
    {Ctl::bch_wait, K::Item, 0, "Waiting_Time"},
    {Ctl::bch_wait, K::Item, 2, "No_Copy"},
    {Ctl::e_zokusei_mat, K::Item, 0, "Real"},
    {Ctl::e_zokusei_mat, K::Item, 1, "Material"},
    {Ctl::e_zokusei_mat, K::Item, 2, "Type"},
    {Ctl::e_zokusei_mat, K::Item, 3, "*"},
    {Ctl::e_zokusei_mat, K::Item, 4, "Surface"},
    {Ctl::e_zokusei_mat, K::Item, 5, "Connectivity"},
    {Ctl::e_zokusei_mat, K::Index, 0, ""},
    {Ctl::combo_me, K::Item, 0, "Face"},
    {Ctl::combo_me, K::Item, 1, "Element"},
    {Ctl::combo_me, K::Index, 0, ""},
    {Ctl::me_all, K::Caption, 0, "ALL"},
    {Ctl::solid_check, K::Item, 0, "Solid Direction"},
    {Ctl::solid_check, K::Item, 1, "Solid Bottom"},
    {Ctl::solid_check, K::Item, 2, "Solid Top"},
    {Ctl::face_label, K::Caption, 0, "CalculiX Face Num."},
    {Ctl::face_label, K::Item, 0, "NISA"},
    {Ctl::face_label, K::Item, 1, "ABAQUS"},
    {Ctl::face_label, K::Item, 2, "CalculiX"},
    {Ctl::face_label, K::Item, 3, "MARC"},
    {Ctl::face_label, K::Item, 4, "Mentat"},
    {Ctl::face_label, K::Item, 5, "FrontISTR"},
    {Ctl::ComboBox4, K::Item, 0, "Color Set"},
    {Ctl::ComboBox4, K::Item, 1, "Yellow"},
    {Ctl::ComboBox4, K::Item, 2, "Orange"},
    {Ctl::ComboBox4, K::Item, 3, "Dark Gray"},
    {Ctl::ComboBox4, K::Item, 4, "Gray"},
    {Ctl::ComboBox4, K::Item, 5, "Right Gray"},
    {Ctl::ComboBox4, K::Item, 6, "Beige"},
    {Ctl::ComboBox4, K::Item, 7, "Mocha"},
    {Ctl::ComboBox4, K::Item, 8, "Blue"},
    {Ctl::ComboBox4, K::Item, 9, "Right Blue"},
    {Ctl::ComboBox4, K::Item, 10, "Purple"},
    {Ctl::ComboBox4, K::Item, 11, "GreenP"},
    {Ctl::ComboBox4, K::Item, 12, "Moss Green"},
    {Ctl::ComboBox4, K::Item, 13, "Wine Red"},
    {Ctl::ComboBox4, K::Item, 14, "Red"},
    {Ctl::combo_shou, K::Item, 0, "Num. of Index"},
    {Ctl::combo_shou, K::Item, 1, "Num. of Decimal"},
    {Ctl::combo_shou, K::Index, 0, ""},
    {Ctl::Label6, K::Caption, 0, "Num of Digit."},
    {Ctl::zent_hyouji, K::Caption, 0, "Global"},
    {Ctl::ent_hyouji, K::Caption, 0, "Local"},
    {Ctl::zahyou_suu_panel, K::Caption, 0, "Number"},
    {Ctl::j_panel2, K::Caption, 0, "draw"},
    {Ctl::kaiten_label, K::Caption, 0, "Rotate"},
    {Ctl::Idou_label, K::Caption, 0, "Move"},
    {Ctl::Kakudai_label, K::Caption, 0, "Zoom"},
    {Ctl::taiseki_label_1, K::Caption, 0, "Scale"},
    {Ctl::omosa_panel, K::Caption, 0, "Weight"},
    {Ctl::keisan_voL, K::Caption, 0, "cal."},
    {Ctl::Batch_label_Y1, K::Caption, 0, "DoubleClick --> ReadResult  Size(KB)"},
    {Ctl::batch_label_1, K::Caption, 0, "File Name"},
    {Ctl::batch_label_A, K::Caption, 0, "Batch file"},
    {Ctl::batch_label_B, K::Caption, 0, "Batch file"},
    {Ctl::B_shokyo, K::Caption, 0, "Quit"},
    {Ctl::button7, K::Caption, 0, "All Clear"},
    {Ctl::nyuryoku_but, K::Caption, 0, "Node Inp."},
    {Ctl::Panel26, K::Caption, 0, "Parameter "},
    {Ctl::View_touroku_win, K::Caption, 0, "View Set"},
    {Ctl::View_touroku_win, K::Item, 0, "Not Visible"},
    {Ctl::View_touroku_win, K::Item, 1, "Visible"},
    {Ctl::Rireki_group, K::Caption, 0, "Process"},
    {Ctl::Rireki_group, K::Item, 0, "Write"},
    {Ctl::Rireki_group, K::Item, 1, "No Write"},
    {Ctl::Location_Teikei, K::Caption, 0, "Pre-Post-Panel"},
    {Ctl::Location_Teikei, K::Item, 0, "Right Side"},
    {Ctl::Location_Teikei, K::Item, 1, "Lower"},
    {Ctl::j_onof_p, K::Caption, 0, "Fluid Mesh"},
    {Ctl::j_onof_p, K::Item, 0, "not Output"},
    {Ctl::j_onof_p, K::Item, 1, "Output"},
    {Ctl::j_onof_p, K::Index, 0, ""},
    {Ctl::set_min_max_f4, K::Item, 0, "Right"},
    {Ctl::set_min_max_f4, K::Item, 1, "Center"},
    {Ctl::set_min_max_f4, K::Item, 2, "Left"},
    {Ctl::set_min_max_f4, K::Item, 3, "not visible"},
    {Ctl::set_min_max_f4, K::Index, 2, ""},
    {Ctl::design_color, K::Item, 0, "Lattice"},
    {Ctl::design_color, K::Item, 1, "Staggered"},
    {Ctl::design_color, K::Item, 2, "SameColor"},
    {Ctl::Design_panel, K::Caption, 0, "Design  Color"},
    {Ctl::Front_Adv_Keikoku, K::Caption, 0, "Hint Panel Width"},
    {Ctl::Panel83, K::Caption, 0, "Parameter Panel Width"},
    {Ctl::data_read_panel, K::Caption, 0, "Inp.TextBox Width"},
    {Ctl::Panel68, K::Caption, 0, "Parameter Column Width"},
    {Ctl::Panel65, K::Caption, 0, "Parameter Comments Width"},
    {Ctl::Panel87, K::Caption, 0, "Height"},
    {Ctl::Panel_koumoku, K::Caption, 0, "Item width"},
    {Ctl::Panel42, K::Caption, 0, "Unselected"},
    {Ctl::Panel31, K::Caption, 0, "Unselected"},
    {Ctl::Panel43, K::Caption, 0, "Selected"},
    {Ctl::Panel34, K::Caption, 0, "Selected"},
    {Ctl::Panel63, K::Caption, 0, "General Use"},
    {Ctl::Panel66, K::Caption, 0, "General Use"},
    {Ctl::Panel35, K::Caption, 0, "Set"},
    {Ctl::sol_Set_panel, K::Caption, 0, "Set"},
    {Ctl::Panel30, K::Caption, 0, "Exit"},
    {Ctl::Panel53, K::Caption, 0, "Exit"},
    {Ctl::zah_set_end, K::Caption, 0, "Exit"},
    {Ctl::Panel50, K::Caption, 0, "Save"},
    {Ctl::zah_set_hozon, K::Caption, 0, "Save"},
    {Ctl::Button5, K::Caption, 0, "Close"},
    {Ctl::sol_close_panel, K::Caption, 0, "Close"},
    {Ctl::ken_b1, K::Caption, 0, "SearchUp"},
    {Ctl::ken_b2, K::Caption, 0, "SearchDown"},
    {Ctl::a_panel3, K::Caption, 0, "Set Solver"},
    {Ctl::Panel60, K::Caption, 0, "Button Width"},
    {Ctl::Panel62, K::Caption, 0, "Panel Width"},
    {Ctl::Panel81, K::Caption, 0, "While Moving Mouse"},
    {Ctl::Panel82, K::Caption, 0, "While Moving Models"},
    {Ctl::Panel41, K::Caption, 0, "Width of Script Panel"},
    {Ctl::Panel27, K::Caption, 0, "NodeElem Select Panel"},
    {Ctl::teikei_setp, K::Caption, 0, "Prepost But. Width"},
    {Ctl::Panel71, K::Caption, 0, "Num. of Select panel  times"},
    {Ctl::zent_hyouji, K::Caption, 0, "Global"},
    {Ctl::Edit41, K::Hidden, 0, ""},
    {Ctl::Panel64, K::Hidden, 0, ""},
    {Ctl::Edit38, K::Hidden, 0, ""},
    {Ctl::Panel67, K::Hidden, 0, ""},
    {Ctl::panel_hikaku, K::Hidden, 0, ""},
    {Ctl::edit_hika, K::Hidden, 0, ""},
    {Ctl::AutoFucus_set, K::Hidden, 0, ""},
    {Ctl::Size_set, K::Hidden, 0, ""},
};

// Sets the extent alone; left and top stay as they are, so a control that must stay aligned to an
// edge needs its position worked out again after this call.
void size(Session& s, Ctl name, int w, int h) {
  Place& p = place(s, name);
  p.width = w;
  p.height = h;
}

// The controls the longer English texts need to be larger or elsewhere.
void english_layout(Session& s) {
  // Expects the caption rows to be applied already. Several steps read places written a few steps
  // earlier, so the order matters: inner panels before their outer frames, i_Panel_3 before the
  // boxes aligned to it, and ken_b2 before ken_b1.
  auto& f = s.win.form;
  // The version item's English caption is the start-up's own, beside the table.
  text_of(f, Ctl::Version_information_Start).caption = "Version information";
  // The auto-focus and result-read settings items read in English too.
  text_of(f, Ctl::AutoFucus_set).caption = " Auto Focus Setting&";
  // These captions are not in kRows, so a caller of english_text_table does not see them. Their
  // Japanese counterparts are in japanese_layout; a new caption of this sort needs a text in both
  // functions.
  text_of(f, Ctl::Displacement_ON).caption = "With Displacement&";
  text_of(f, Ctl::Displacement_OF).caption = "Without Displacement&";
  text_of(f, Ctl::Reading_Result_Data).caption = " Nonlinear/Transient/Vibration Read Setting&";
  // Cylindrical display and the view-step panel.
  size(s, Ctl::j_Panel_2, 108, 82);
  size(s, Ctl::KI_panel_2, 108, 67);
  // Each outer panel is its inner one plus 4 in both directions, so the inner sizes must be set
  // first: 108 by 82 makes j_panel 112 by 86, and 108 by 67 makes KI_panel_1 112 by 71.
  for (auto [outer, inner] : {std::pair{Ctl::j_panel, Ctl::j_Panel_2}, std::pair{Ctl::KI_panel_1, Ctl::KI_panel_2}})
    size(s, outer, place(s, inner).width + 4, place(s, inner).height + 4);
  // j2, zent and draw are references held across further place calls, so a lookup must not move
  // the places already stored.
  const Place& j2 = place(s, Ctl::j_Panel_2);
  Place& zent = place(s, Ctl::zent_hyouji);
  // Aligns the bottom edge with that of the inner panel, whose height is 82 by now: a zent_hyouji
  // 20 high would get top 62. ent_hyouji then shares the same top and forms one row with it.
  zent.top = j2.height - zent.height;
  place(s, Ctl::ent_hyouji).top = zent.top;
  // Stands directly on the row below: its bottom edge meets zent.top whatever its own height is,
  // so zent.top has to be final before this step.
  place(s, Ctl::zahyou_suu_panel).top = zent.top - place(s, Ctl::zahyou_suu_panel).height;
  Place& draw = place(s, Ctl::j_panel2);
  draw.width = 32;
  draw.height = 21;
  // 108 - 32 = 76, which puts the right edge flush with the inner panel. The 32 repeats the width
  // set above, so the two must change together.
  draw.left = j2.width - 32;
  // 82 - 1 - 21 = 60, so the bottom edge falls at 81 and one line stays free under the button. The
  // 21 is the height set above.
  draw.top = j2.height - 1 - 21;
  place(s, Ctl::Entou_Large).top = 2;
  place(s, Ctl::entou_small).top = 2 + place(s, Ctl::Entou_Large).height;
  size(s, Ctl::entou_small, 48, 30);
  size(s, Ctl::Entou_Large, 48, 20);
  // Tool panels of the main view.
  for (Ctl n : {Ctl::me1, Ctl::me2, Ctl::me3, Ctl::me4, Ctl::me5, Ctl::me6, Ctl::me_all, Ctl::surface_blue, Ctl::surface_red, Ctl::Out_BT_Red, Ctl::out_BT_Blue, Ctl::para_blue, Ctl::Para_red, Ctl::NE_set_byouga_but_blue, Ctl::NE_set_byouga_but_Red, Ctl::mesh_but, Ctl::i_Panel_3}) {
    // Top 2 and height 20 put every bottom edge of this group at 22, so the controls keep to one
    // line although they belong to different tools.
    place(s, n).top = 2;
    place(s, n).height = 20;
  }
  // Read from i_Panel_3 and not written as a number, so a new top in the loop above carries over
  // to both boxes. The value is 2 here.
  place(s, Ctl::e_zokusei_mat).top = place(s, Ctl::i_Panel_3).top;
  place(s, Ctl::face_label).top = place(s, Ctl::i_Panel_3).top;
  // face_label and solid_check are in this list too, so they become 26 high while the buttons of
  // the loop above stay at 20.
  for (Ctl n : {Ctl::out_panel, Ctl::i_Panel, Ctl::elf_panel, Ctl::face_p, Ctl::mesh_h, Ctl::NodeElem_setp, Ctl::Iro_panel, Ctl::kyoyou_panel, Ctl::men_setp, Ctl::face_label, Ctl::solid_check})
    place(s, n).height = 26;
  // Model-build buttons.
  s.params.row.button8.width = 55;
  // The widths of these three buttons go to params.row and not to the stored places.
  // japanese_layout writes the same three fields, so neither language depends on a width left
  // there before.
  s.params.row.button4.width = 45;
  s.params.row.button1.width = 58;
  // Batch run panel.
  for (int k = 1; k <= 8; ++k) {
    // Row numbers start at 1. The reference is read again after other controls are looked up,
    // since the rest of the row takes its top from it.
    Place& bfe = place(s, app::bfe(k));
    bfe.height = 20;
    // Rows are 20 high and 21 apart, which leaves a gap of 1: k = 1 gives top 19, k = 2 gives 40,
    // and k = 8 gives 19 + 147 = 166.
    bfe.top = 19 + 21 * (k - 1);
    place(s, you(k)).height = 20;
    place(s, you(k)).top = bfe.top;
    place(s, jika(k)).top = bfe.top;
    // Sits 2 below the top of its row, at 21 in the first and 168 in the last. Its height is not
    // set here, unlike that of its neighbours bfe and you.
    place(s, cdata(k)).top = bfe.top + 2;
  }
  for (Ctl n : {Ctl::B_Start, Ctl::button7, Ctl::B_shokyo}) place(s, n).height = 18;
  // Read without a check, so the caption row for Batch_label_Y1 must stay in the table;
  // dereferencing an empty caption would be undefined.
  const std::string& y1 = *text_of(f, Ctl::Batch_label_Y1).caption;
  // Estimates the width at 5.8 for each byte. The text is plain ASCII, so bytes equal characters:
  // 36 * 5.8 = 208.8, rounded to 209. A text with multi-byte characters would count each of them
  // several times and come out too wide.
  place(s, Ctl::Batch_label_Y1).width = static_cast<int>(std::nearbyint(static_cast<double>(y1.size()) * 5.8));
  // Fonts of the longer texts.
  for (Ctl n : {Ctl::Teisi, Ctl::Edit1, Ctl::Edit2, Ctl::Edit3, Ctl::Edit4, Ctl::Edit5, Ctl::Edit6, Ctl::Edit7, Ctl::Edit11, Ctl::para_combo, Ctl::nyuryoku_but})
    font_of(f, n) = 10;
  place(s, Ctl::nyuryoku_but).height = 20;
  for (int k = 1; k <= 30; ++k) {
    font_of(f, e_mac(k)) = 10;
    place(s, e_mac(k)).height = 19;
  }
  for (Ctl n : {Ctl::Button1, Ctl::Button4, Ctl::Button8, Ctl::i_Panel_3, Ctl::mesh_but, Ctl::me_all, Ctl::NE_set_byouga_but_blue, Ctl::NE_set_byouga_but_Red, Ctl::Out_BT_Red, Ctl::out_BT_Blue, Ctl::zent_hyouji, Ctl::zahyou_suu_panel, Ctl::edit36, Ctl::entou_small, Ctl::Entou_Large, Ctl::j_panel2, Ctl::B_shokyo, Ctl::button7})
    font_of(f, n) = 9;
  for (int k = 1; k <= 6; ++k) font_of(f, me(k)) = 9;
  for (Ctl n : {Ctl::ken_b1, Ctl::ken_b2, Ctl::data_Edit_combo, Ctl::kakudai_combo, Ctl::idou_combo, Ctl::kaiten_combo, Ctl::Kakudai_label, Ctl::Idou_label, Ctl::kaiten_label})
    font_of(f, n) = 8;
  place(s, Ctl::P_kousoku).width = 64;  // "Constraint" whole
  // "SearchDown" and "SearchUp" whole at 8 points.
  place(s, Ctl::ken_b1).width = 62;
  place(s, Ctl::ken_b2).width = 74;
  // ken_b1 stands to the right of ken_b2: 76 is the width 74 of ken_b2 plus a gap of 2. A new
  // width above needs a new offset here, or the buttons overlap or drift apart.
  place(s, Ctl::ken_b1).left = place(s, Ctl::ken_b2).left + 76;
}

// Overrides seven captions and touches no list item, selected index or hidden flag, so the other
// controls keep the texts they already have. It does not use the table, but it does read the
// widths of j_panel and j_Panel_2, which must hold their values before the call.
void japanese_layout(Session& s) {
  s.params.row.button8.width = 41;
  s.params.row.button4.width = 41;
  s.params.row.button1.width = 56;
  MainForm& f = s.win.form;
  text_of(f, Ctl::Displacement_ON).caption = "変位を考慮&";
  text_of(f, Ctl::Displacement_OF).caption = "変位を未考慮&";
  text_of(f, Ctl::AutoFucus_set).caption = " オートフォーカス設定&";
  text_of(f, Ctl::Reading_Result_Data).caption = " 非線形･非定常･振動 読込設定&";
  text_of(f, Ctl::Version_information_Start).caption = " バージョン情報&";
  // This item and web_page_item get their English captions from kRows, while the five above get
  // theirs from english_layout.
  text_of(f, Ctl::s_set).caption = " ソルバー設定&";
  text_of(f, Ctl::web_page_item).caption = "Kestrovan 説明書";
  const Place& j = place(s, Ctl::j_panel);
  Place& zent = place(s, Ctl::zent_hyouji);
  // Integer halving drops the odd unit: a j_panel of 112 gives 56, and so does one of 113.
  zent.width = j.width / 2;
  Place& ent = place(s, Ctl::ent_hyouji);
  ent.left = zent.left + zent.width;
  // Takes what is left of the inner panel, while the half above came from the outer one, so the
  // two widths can differ. With zent_hyouji at left 0 and 56 wide, an inner width of 108 leaves
  // 52. The inner panel must be wider than ent.left for the result to be positive.
  ent.width = place(s, Ctl::j_Panel_2).width - ent.left;
  // Copies the halved width, so it has to come after zent.width is set.
  place(s, Ctl::Panel70).width = zent.width;
  // The buttons sit at 3 and the boxes of the next loop at 2, while the English layout puts these
  // same buttons at 2.
  for (Ctl n : {Ctl::surface_blue, Ctl::NE_set_byouga_but_blue, Ctl::Out_BT_Red, Ctl::surface_red, Ctl::NE_set_byouga_but_Red, Ctl::out_BT_Blue, Ctl::i_Panel_3})
    place(s, n).top = 3;
  for (Ctl n : {Ctl::Combo_OUT, Ctl::Combo_NE, Ctl::Combo_men, Ctl::combo_me, Ctl::Edit_Post, Ctl::e_zokusei_mat, Ctl::ComboBox4, Ctl::face_label, Ctl::solid_check})
    place(s, n).top = 2;
}

}  // namespace

// The view points at static data and stays valid for the whole run. Rows come in the order of
// application, so a caller that wants the final text of a control must take its last matching row.
std::span<const EnglishRow> english_text_table() { return kRows; }

// Neither branch undoes the other. Hidden flags, list items and selected indexes set by the
// English rows are not cleared by the Japanese branch, so a second call after a change of mode
// would leave a mixture of both.
void Eng_set(Session& s) {
  auto& f = s.win.form;
  if (s.app.eng_mode) {
    // japanese_layout gives the same five boxes this top in its own list, so a position meant for
    // both languages has to be changed in both places.
    for (Ctl n : {Ctl::Combo_OUT, Ctl::Combo_NE, Ctl::Combo_men, Ctl::combo_me, Ctl::Edit_Post}) place(s, n).top = 2;
    // A later row replaces what an earlier one wrote to the same field: h_Graph is first " Graph"
    // and ends as " View Graph". Rows of different kinds for one control add up instead, so
    // Size_set ends with both a caption and the hidden flag.
    for (const EnglishRow& r : kRows) {
      TextOverride& t = text_of(f, r.control);
      switch (r.kind) {
        case K::MenuCaption:
        // Menu items and controls share one caption field, so the two kinds are treated alike
        // here.
        case K::Caption: t.caption = r.text; break;
        // Replaces the named entry and no other. C_Spooles has rows for entries 0 and 3, so
        // nothing is written for its entries 1 and 2.
        case K::Item: t.items[r.item] = r.text; break;
        // The row's number is the selection and its text is not read. For set_min_max_f4 the
        // number 2 selects "Left", as entries count from 0.
        case K::Index: t.index = r.item; break;
        // A row can hide a control but no kind of row shows it again.
        case K::Hidden: t.hidden = true; break;
      }
    }
    // This caption and the two handed on below are dereferenced unchecked, so the rows for File1,
    // C_NIS and Front_Adv_Keikoku must stay in the table, and these steps must stay after the
    // loop.
    s.win.file1_caption = *text_of(f, Ctl::File1).caption;
    // The NISA box shows its setting: its English text is that setting.
    s.solver.c_nis = *text_of(f, Ctl::C_NIS).caption;
    f.front_adv_text = *text_of(f, Ctl::Front_Adv_Keikoku).caption;
    // Runs after the rows, so a caption that both the table and this step wrote would keep the
    // text given here.
    english_layout(s);
  } else {
    japanese_layout(s);
  }
  // Both languages: the digit boxes take the parameter combo's font, then size 9.
  for (Ctl n : {Ctl::Combo_OUT, Ctl::Combo_NE, Ctl::combo_me, Ctl::Combo_men, Ctl::e_zokusei_mat, Ctl::ComboBox4, Ctl::face_label, Ctl::elf_real, Ctl::solid_check})
    font_of(f, n) = s.app.eng_mode ? 10 : 9;
  for (Ctl n : {Ctl::Edit2D, Ctl::Edit3D, Ctl::combo_shou}) font_of(f, n) = 9;
}

}  // namespace kv::app
