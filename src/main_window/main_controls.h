// The main window's controls, each named once. Core code names a control by
// its entry (Ctl::Teisi) and never by a text; the entry's name is the object
// name of its widget or menu item, which the windows alone look up. A few
// entries name a control of another window ("Form2.teisi") or a window
// itself ("Form11"), which the main window switches with its own. A misspelt
// entry does not compile; an entry without a widget fails the control test.
#pragma once

#include <array>
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string_view>

#include "common/handler_table.h"

namespace kv::app {

// Gives each control one compile-time value and ties it to its object name in both directions. An
// entry's position is the key: name_of uses it as an index into kCtlNames, while ctl_named
// searches the same table for a text and hands back the entry. A compile-time check holds the rows
// to the enum's order, so a control is added or moved in both lists at the same place. Numbered
// families such as bfe1 to bfe8 stand in unbroken runs, because nth and the helpers built on it
// reach a member by adding to the first one.
enum class Ctl : unsigned short {
  a_panel, a_panel3, AutoFucus_set, B_shokyo, B_Start, b_teisi_2, batch_inf, batch_label_1, batch_label_A,
  // bfe1 to bfe8 run on into the next line and are reached through bfe(k), so no other entry may
  // be put between them. Counting from a_panel as 0, bfe1 is 16 and bfe8 is 23; bfe(3) is
  // therefore 16 + 2 = 18, which is bfe3.
  batch_label_B, Batch_label_Y1, Batch_Panel, Batch_Panel2, batch_Panel_n, batch_Panel_n2, bch_wait, bfe1, bfe2,
  // BitBtn1, BitBtn2, BitBtn3 and BitBtn8 look like a family but skip numbers. Three steps from
  // BitBtn1 is BitBtn8, so these entries are to be named directly and not reached by counting.
  bfe3, bfe4, bfe5, bfe6, bfe7, bfe8, BitBtn1, BitBtn2, BitBtn3, BitBtn8, BitBtn_chuo, BitBtn_hida,
  // Letter case is part of a name. button7 is written small between Button5 and Button8, and its
  // text in the table is written the same way, so a search for "Button7" finds nothing.
  BitBtn_KHYOUJI, BitBtn_migi, BitBtn_sita, BitBtn_ueue, bpanel_h, Button1, Button4, Button5, button7, Button8,
  // The runs of cdata, bfe, you and jika belong together: their helpers take the same row number,
  // so row 5 is bfe5, you5, jika5 and cdata_5. A ninth row would need a new entry at the end of
  // each of the four runs.
  c_cal, C_Front, C_NIS, C_Spooles, Capa_set_panel, cdata_1, cdata_2, cdata_3, cdata_4, cdata_5, cdata_6,
  cdata_7, cdata_8, CheckBox1, CheckBox2, color_p, Combo_elemNode, combo_me, Combo_men, Combo_NE, Combo_OUT,
  combo_shou, Combo_static, ComboBox4, ComboBox10, ControlDict_B, data_Edit_combo, data_read_panel, DEL_VTK,
  // The run has as many members as kLaunchSlots in the launch panel. e_mac(n), reg_item(n) and
  // mp(n) share the slot number, so slot 12 is e_mac_12, Set_kidou12 and mp12. Changing the number
  // of slots means changing all three runs and their rows in the table.
  design_color, Design_panel, Displacement_OF, Displacement_ON, Dread, Dread_2, E_Front, e_mac_1, e_mac_2,
  e_mac_3, e_mac_4, e_mac_5, e_mac_6, e_mac_7, e_mac_8, e_mac_9, e_mac_10, e_mac_11, e_mac_12, e_mac_13,
  e_mac_14, e_mac_15, e_mac_16, e_mac_17, e_mac_18, e_mac_19, e_mac_20, e_mac_21, e_mac_22, e_mac_23, e_mac_24,
  // Edit1 to Edit11 are consecutive, and param_edit relies on the first ten of them. After Edit11
  // the numbers jump to Edit17, so the position and the number in the name part there: ten steps
  // from Edit1 is Edit11, but eleven steps is Edit17.
  e_mac_25, e_mac_26, e_mac_27, e_mac_28, e_mac_29, e_mac_30, e_panel, e_zokusei_mat, Edit1, Edit2, Edit3, Edit4,
  Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit17, Edit23, Edit32, edit36, Edit38, Edit41, Edit44,
  Edit45, Edit2D, Edit3D, Edit_box, edit_hika, Edit_input_file, edit_max_d, Edit_mid_d, Edit_min_D, Edit_Post,
  Editk, elem_h, elf_panel, elf_real, ent_hyouji, Entou_Large, entou_small, enum_h, Exit1, f4_edit_set,
  face_label, face_p, File1, FIX1, fname_genzai, Foa_sol_paneL, foam_mesh_app, foam_mesh_change, Foam_mesh_makeB,
  // The bare Form entries stand for whole windows, and their texts have no dot. Form2 has no such
  // entry although many of its controls are listed below, so ctl_named("Form2") gives none while
  // ctl_named("Form2.teisi") gives Form2_teisi.
  foam_mesh_panel, Foam_mesh_ReadB, foam_s, Form3, Form4, Form6, Form7, Form10, Form11, Form14, Form17, Form18,
  // An enumerator cannot contain a dot, so the underscore after the window's name stands for it
  // and the table holds the real text. Later underscores stay as they are: Form11_b_button is
  // "Form11.b_button" and Form11_h_up is "Form11.h_up".
  Form11_b_button, Form11_BitBtn1, Form11_BitBtn2, Form11_BitBtn7, Form11_BitBtn8, Form11_BitBtn9,
  Form11_BitBtn10, Form11_BitBtn11, Form11_BitBtn12, Form11_BitBtn16, Form11_Bpanel2, Form11_CheckBox1,
  Form11_CheckBox2, Form11_h_down, Form11_h_up, Form11_Panel1, Form11_Panel2, Form17_Button1, Form17_Button4,
  // Form17_StringGrid1 to Form17_StringGrid5 stand in an unbroken run, and Form17_StringGridk
  // follows without a number. The run has no helper here and is not among those the assertion at
  // the end tests, so an entry put between its members would shift any count through it without
  // stopping the build.
  Form17_Button8, Form17_cancel_1, Form17_cancel_2, Form17_koumoku, Form17_renzoku, Form17_StringGrid1,
  Form17_StringGrid2, Form17_StringGrid3, Form17_StringGrid4, Form17_StringGrid5, Form17_StringGridk,
  // Button1 occurs three times: bare, under Form17 and under Form2. The window's name in front
  // keeps both the entries and their texts apart, which the check for different names requires.
  // Without the prefix the entry means the main window's own button.
  Form17_Teisi, Form2_Button1, Form2_Draw, Form2_Edit_Num, Form2_Edit_Tikan, Form2_Font2, Form2_henshuu,
  Form2_ken_b1, Form2_ken_b2, Form2_kensaku_combo_2, Form2_List_file, Form2_List_Shori_File,
  Form2_ListBox_Process, Form2_m_saku, Form2_m_sakua, Form2_macro0, Form2_macrok0, Form2_memo_macro, Form2_N2,
  Form2_open_btn, Form2_quit_1kt, Form2_quit_combo, Form2_Sakusei_Start, Form2_SaveBtn, Form2_script_combo,
  Form2_teisi, Form2_top_Migi_panel, Form6_ListBox_Elem, Form6_ListBox_NXYZ, Form6_Memo_Elist, Form6_Memo_NList,
  // fsize counts from 9, so fsize_9 must stay first and the sizes must rise by one. fsize(12) is
  // three steps on, at fsize_12. A size 16 put straight after fsize_14 would be found under 15, so
  // a gap in the sizes cannot be left out of the run.
  Front_Adv_Keikoku, FsetPost, FsetPre, fsize_9, fsize_10, fsize_11, fsize_12, fsize_13, fsize_14, gcopy,
  // h_zahyou_0 to h_zahyou_3 begin at zero, so the number in the name is also the step from the
  // first. HELP_BP_1 to HELP_BP_6 begin at one, and HELP_BP_R after them is outside the numbering.
  gokan_c, h_Graph, h_zahyou_0, h_zahyou_1, h_zahyou_2, h_zahyou_3, HELP_BP_1, HELP_BP_2, HELP_BP_3, HELP_BP_4,
  HELP_BP_5, HELP_BP_6, HELP_BP_R, HELP_edit_max_d, HELP_Edit_mid_d, HELP_Edit_min_D, HELP_list_top,
  HELP_ListBox1, HELP_ListBox2, HELP_ListBox3, HELP_ListBox4, HELP_ListBox5, HELP_ListBox6, HELP_TabControl1,
  // HELP_EX is a control's whole name, so its text keeps the underscore. The HELP_ entries before
  // it name controls of another window, and their texts begin with "HELP." instead.
  HELP_EX, hyouji, hyouji_k, i_Panel, i_Panel_3, idou_combo, Idou_label, ik_idou, Iro_panel, j_onof_p, j_panel,
  // j_panel, j_panel2 and j_Panel_2 are three separate entries whose texts differ only in case, a
  // digit or an underscore. A slip from one to another still compiles, so check which one is
  // meant.
  j_panel2, j_Panel_2, jik_Y, jik_Z, jika1, jika2, jika3, jika4, jika5, jika6, jika7, jika8, jiku_h, jyouhou_h,
  jyoumen_v, k_hihyouji, k_hyouji, k_set, kaiten_combo, kaiten_label, kakudai_combo, Kakudai_label, kankaku,
  keisan_voL, ken_b1, ken_b2, kensaku_combo, KI_panel_1, KI_panel_2, kidou_0, kidou_mac, kinkyuu_panel_L1,
  kinkyuu_panel_R1, kinkyuu_set, kpanel, kyoyou_panel, Label6, list_renzoku, Location_Teikei, m_idou, mac_num,
  // me_all follows me6 directly and is therefore the seventh step of the run, not a face number. A
  // loop that uses me(k) has to stop at 6.
  macro_h, macro_h2, Macro_Panel, me1, me2, me3, me4, me5, me6, me_all, Memo_macro_2, men_setp, mesh_but, mesh_h,
  // mp1 to mp30 fill this line and part of the next, with N31 right behind. N31 is not a
  // thirty-first member in spite of its number.
  mp1, mp2, mp3, mp4, mp5, mp6, mp7, mp8, mp9, mp10, mp11, mp12, mp13, mp14, mp15, mp16, mp17, mp18, mp19, mp20,
  mp21, mp22, mp23, mp24, mp25, mp26, mp27, mp28, mp29, mp30, N31, N38, NE_set_byouga_but_blue,
  NE_set_byouga_but_Red, node_h, node_h2, NodeElem_setp, nryk_hyojyo, nyuryoku_but, omosa_panel, OP_result_combo,
  out_BT_Blue, Out_BT_Red, out_kinkyuu, out_panel, Output, Output_1, Output_2, output_3, P_ABAQ, P_blue, p_cal,
  P_ELF, p_front, P_kajyuu, P_kousoku, P_Marc, P_NEi, P_Nis, p_Post, P_Pre, P_Prem, p_PrePost, p_Qlarin,
  // The Panel numbers have many gaps, so these entries cannot be counted through: one step from
  // Panel27 is Panel30, and one step from Panel31 is Panel34.
  P_spooles, Panel26, Panel27, Panel30, Panel31, Panel34, Panel35, panel37, panel38, panel39, Panel41, Panel42,
  Panel43, Panel44, Panel50, Panel51, Panel53, Panel55, Panel60, Panel62, Panel63, Panel64, Panel65, Panel66,
  // panel_hikaku here and hikaku_panel at the end of the enum are two different controls with two
  // different texts. Both compile, so swapping the words addresses the other control without any
  // message.
  Panel67, Panel68, Panel70, Panel71, Panel81, Panel82, Panel83, Panel87, Panel_DN, panel_hikaku, PaneL_KetaD,
  Panel_koumoku, Panel_UP, para_blue, para_combo, para_edit, para_h, para_jyouhou, para_nashi, para_nomi,
  para_Panel, Para_red, para_tomo, ProgressBar1, Read, Read_Adv, Read_CALX, Read_Foam, Read_Kst, read_mac_2,
  Read_Marc, Read_Msh, Read_nas, read_nisa_nas, Read_Para, Read_Para_And_RV, Read_para_Kesto, read_para_RN_Nomi,
  read_rensei, Read_star, read_STL, Read_univ, Read_VTKG, Read_VTKG2, readELF_MEG, Reading_Result_Data, renzoku,
  Retry, Rireki_group, rireki_set, rireki_set_no, rireki_set_yes, RjVetch, rv_panel, Rv_panel_B, s_set,
  // Only the first of these thirty starts with a small letter. reg_item names it separately and
  // counts the others from Set_kidou2, so the 29 entries from Set_kidou2 to Set_kidou30 are the
  // ones that must stay consecutive.
  sansho_para_panel, sansho_set, scrip_set, scrip_sets, Script_Demo, set_kidou1, Set_kidou2, Set_kidou3,
  Set_kidou4, Set_kidou5, Set_kidou6, Set_kidou7, Set_kidou8, Set_kidou9, Set_kidou10, Set_kidou11, Set_kidou12,
  Set_kidou13, Set_kidou14, Set_kidou15, Set_kidou16, Set_kidou17, Set_kidou18, Set_kidou19, Set_kidou20,
  Set_kidou21, Set_kidou22, Set_kidou23, Set_kidou24, Set_kidou25, Set_kidou26, Set_kidou27, Set_kidou28,
  Set_kidou29, Set_kidou30, set_min_max_f4, Set_Whole_Style, setfields, settei, SHELP, shoumen_v, Size_set,
  // spanel_0 to spanel_3 cross into the next line, with Start_KST behind them. A fifth mode would
  // have to go in between, as spanel_4, and be given its row at the same place in the table.
  size_set_2, size_set_3, smooz, sokumen_v, sol_close_panel, sol_Set_panel, solid_check, spanel_0, spanel_1,
  spanel_2, spanel_3, Start_KST, StatusBar1, StatusBar3, StatusBar4, suichoku, surface_blue, surface_red, SVTK,
  // TS_jikkou is an entry by itself, far away from TS_jikkou_1 to TS_jikkou_30 further down. One
  // step from TS_jikkou is V_info, so a count through the numbered ones has to start at
  // TS_jikkou_1.
  SWork_panel, T_Other, t_Panel, taiseki_1, taiseki_label_1, teikei_setp, Teisi, ToolBar1, torikomi, torikomi_2,
  TS_jikkou, V_info, Version_info, Version_information_Start, View_touroku_win, vssz, vtk_combo, vtk_E1, VTK_E2,
  // The last member, you8, is on the next line; the run is unbroken across the two, and that is
  // all the helper needs. Line breaks in the enum have no effect on the values.
  VTK_PANEL, VTK_S, vtk_tcombo, vtks_panel, web_page_item, y_solve, you1, you2, you3, you4, you5, you6, you7,
  you8, yusen_panel, zah_set_end, zah_set_hozon, zahyou_suu_panel, zent_hyouji,
  // Menu items and buttons only the handler table names.
  gokan_set, Pane_1, Pane_2, Pane_3, Pane_4, Pane_5, pane_6, Read_para_4, Read_Rhvetch_GUI, RhVetch1, rv_kari,
  // touroku1 to touroku6 and tr1 to tr6 are two runs of six. For all the entries outside the
  // numbered runs the order has no meaning of its own; it only has to be the same as that of the
  // rows in kCtlNames.
  rv_zentai, Read_Fluent_mesh, touroku1, touroku2, touroku3, touroku4, touroku5, touroku6, tr1, tr2, tr3, tr4, tr5,
  // The numbered entries are unbroken up to TS_jikkou_30, so nth(Ctl::TS_jikkou_1, n - 1) is
  // member n. For n = 30 that is 29 steps; the thirtieth step would be hikaku_combo.
  tr6, AutoFocus1, AutoSize1, h_bound, TS_jikkou_1, TS_jikkou_2, TS_jikkou_3, TS_jikkou_4, TS_jikkou_5, TS_jikkou_6,
  TS_jikkou_7, TS_jikkou_8, TS_jikkou_9, TS_jikkou_10, TS_jikkou_11, TS_jikkou_12, TS_jikkou_13, TS_jikkou_14,
  TS_jikkou_15, TS_jikkou_16, TS_jikkou_17, TS_jikkou_18, TS_jikkou_19, TS_jikkou_20, TS_jikkou_21, TS_jikkou_22,
  TS_jikkou_23, TS_jikkou_24, TS_jikkou_25, TS_jikkou_26, TS_jikkou_27, TS_jikkou_28, TS_jikkou_29, TS_jikkou_30,
  // The numbers in K10 to K5000 are only part of the names. K50 is one step from K10 and K5000 is
  // six, so a value such as 500 has to be matched to its entry by name and not by arithmetic.
  hikaku_combo, hida, migi, naka, Edit43, K10, K50, K100, K500, K1000, K2000, K5000, kinkyuu_q, Pset_FM0,
  // hikaku_panel is the last entry and has the last row of kCtlNames. An entry put after it needs
  // its row at the end of the table in the same change, because name_of takes the row straight
  // from the entry's value.
  Pset_FM1, Pset_FM2, Pset_FM3, hikaku_panel
};

// One row of the name table. The row carries its entry although the position already implies it:
// ctl_named returns that entry after finding the text, and the order check compares it with the
// position.
struct CtlName {
  Ctl ctl;
  // A view of a string literal, which lasts as long as the program. Names handed out by name_of
  // can therefore be kept without copying, and nobody has to free them.
  std::string_view name;
};

// Row i must hold the entry whose value is i. The texts have to equal the object names letter for
// letter, so odd spellings such as AutoFucus_set or PaneL_KetaD are changed only together with the
// widget. The length comes from the rows themselves, and inline makes all source files share one
// table.
inline constexpr CtlName kCtlNames[] = {
    {Ctl::a_panel, "a_panel"}, {Ctl::a_panel3, "a_panel3"}, {Ctl::AutoFucus_set, "AutoFucus_set"},
    {Ctl::B_shokyo, "B_shokyo"}, {Ctl::B_Start, "B_Start"}, {Ctl::b_teisi_2, "b_teisi_2"},
    {Ctl::batch_inf, "batch_inf"}, {Ctl::batch_label_1, "batch_label_1"}, {Ctl::batch_label_A, "batch_label_A"},
    {Ctl::batch_label_B, "batch_label_B"}, {Ctl::Batch_label_Y1, "Batch_label_Y1"},
    {Ctl::Batch_Panel, "Batch_Panel"}, {Ctl::Batch_Panel2, "Batch_Panel2"}, {Ctl::batch_Panel_n, "batch_Panel_n"},
    {Ctl::batch_Panel_n2, "batch_Panel_n2"}, {Ctl::bch_wait, "bch_wait"}, {Ctl::bfe1, "bfe1"}, {Ctl::bfe2, "bfe2"},
    {Ctl::bfe3, "bfe3"}, {Ctl::bfe4, "bfe4"}, {Ctl::bfe5, "bfe5"}, {Ctl::bfe6, "bfe6"}, {Ctl::bfe7, "bfe7"},
    {Ctl::bfe8, "bfe8"}, {Ctl::BitBtn1, "BitBtn1"}, {Ctl::BitBtn2, "BitBtn2"}, {Ctl::BitBtn3, "BitBtn3"},
    {Ctl::BitBtn8, "BitBtn8"}, {Ctl::BitBtn_chuo, "BitBtn_chuo"}, {Ctl::BitBtn_hida, "BitBtn_hida"},
    {Ctl::BitBtn_KHYOUJI, "BitBtn_KHYOUJI"}, {Ctl::BitBtn_migi, "BitBtn_migi"}, {Ctl::BitBtn_sita, "BitBtn_sita"},
    {Ctl::BitBtn_ueue, "BitBtn_ueue"}, {Ctl::bpanel_h, "bpanel_h"}, {Ctl::Button1, "Button1"},
    {Ctl::Button4, "Button4"}, {Ctl::Button5, "Button5"}, {Ctl::button7, "button7"}, {Ctl::Button8, "Button8"},
    {Ctl::c_cal, "c_cal"}, {Ctl::C_Front, "C_Front"}, {Ctl::C_NIS, "C_NIS"}, {Ctl::C_Spooles, "C_Spooles"},
    {Ctl::Capa_set_panel, "Capa_set_panel"}, {Ctl::cdata_1, "cdata_1"}, {Ctl::cdata_2, "cdata_2"},
    {Ctl::cdata_3, "cdata_3"}, {Ctl::cdata_4, "cdata_4"}, {Ctl::cdata_5, "cdata_5"}, {Ctl::cdata_6, "cdata_6"},
    {Ctl::cdata_7, "cdata_7"}, {Ctl::cdata_8, "cdata_8"}, {Ctl::CheckBox1, "CheckBox1"},
    {Ctl::CheckBox2, "CheckBox2"}, {Ctl::color_p, "color_p"}, {Ctl::Combo_elemNode, "Combo_elemNode"},
    {Ctl::combo_me, "combo_me"}, {Ctl::Combo_men, "Combo_men"}, {Ctl::Combo_NE, "Combo_NE"},
    {Ctl::Combo_OUT, "Combo_OUT"}, {Ctl::combo_shou, "combo_shou"}, {Ctl::Combo_static, "Combo_static"},
    {Ctl::ComboBox4, "ComboBox4"}, {Ctl::ComboBox10, "ComboBox10"}, {Ctl::ControlDict_B, "ControlDict_B"},
    {Ctl::data_Edit_combo, "data_Edit_combo"}, {Ctl::data_read_panel, "data_read_panel"},
    {Ctl::DEL_VTK, "DEL_VTK"}, {Ctl::design_color, "design_color"}, {Ctl::Design_panel, "Design_panel"},
    {Ctl::Displacement_OF, "Displacement_OF"}, {Ctl::Displacement_ON, "Displacement_ON"}, {Ctl::Dread, "Dread"},
    {Ctl::Dread_2, "Dread_2"}, {Ctl::E_Front, "E_Front"}, {Ctl::e_mac_1, "e_mac_1"}, {Ctl::e_mac_2, "e_mac_2"},
    {Ctl::e_mac_3, "e_mac_3"}, {Ctl::e_mac_4, "e_mac_4"}, {Ctl::e_mac_5, "e_mac_5"}, {Ctl::e_mac_6, "e_mac_6"},
    {Ctl::e_mac_7, "e_mac_7"}, {Ctl::e_mac_8, "e_mac_8"}, {Ctl::e_mac_9, "e_mac_9"}, {Ctl::e_mac_10, "e_mac_10"},
    {Ctl::e_mac_11, "e_mac_11"}, {Ctl::e_mac_12, "e_mac_12"}, {Ctl::e_mac_13, "e_mac_13"},
    {Ctl::e_mac_14, "e_mac_14"}, {Ctl::e_mac_15, "e_mac_15"}, {Ctl::e_mac_16, "e_mac_16"},
    {Ctl::e_mac_17, "e_mac_17"}, {Ctl::e_mac_18, "e_mac_18"}, {Ctl::e_mac_19, "e_mac_19"},
    {Ctl::e_mac_20, "e_mac_20"}, {Ctl::e_mac_21, "e_mac_21"}, {Ctl::e_mac_22, "e_mac_22"},
    {Ctl::e_mac_23, "e_mac_23"}, {Ctl::e_mac_24, "e_mac_24"}, {Ctl::e_mac_25, "e_mac_25"},
    {Ctl::e_mac_26, "e_mac_26"}, {Ctl::e_mac_27, "e_mac_27"}, {Ctl::e_mac_28, "e_mac_28"},
    {Ctl::e_mac_29, "e_mac_29"}, {Ctl::e_mac_30, "e_mac_30"}, {Ctl::e_panel, "e_panel"},
    {Ctl::e_zokusei_mat, "e_zokusei_mat"}, {Ctl::Edit1, "Edit1"}, {Ctl::Edit2, "Edit2"}, {Ctl::Edit3, "Edit3"},
    {Ctl::Edit4, "Edit4"}, {Ctl::Edit5, "Edit5"}, {Ctl::Edit6, "Edit6"}, {Ctl::Edit7, "Edit7"},
    {Ctl::Edit8, "Edit8"}, {Ctl::Edit9, "Edit9"}, {Ctl::Edit10, "Edit10"}, {Ctl::Edit11, "Edit11"},
    {Ctl::Edit17, "Edit17"}, {Ctl::Edit23, "Edit23"}, {Ctl::Edit32, "Edit32"}, {Ctl::edit36, "edit36"},
    {Ctl::Edit38, "Edit38"}, {Ctl::Edit41, "Edit41"}, {Ctl::Edit44, "Edit44"}, {Ctl::Edit45, "Edit45"},
    {Ctl::Edit2D, "Edit2D"}, {Ctl::Edit3D, "Edit3D"}, {Ctl::Edit_box, "Edit_box"}, {Ctl::edit_hika, "edit_hika"},
    {Ctl::Edit_input_file, "Edit_input_file"}, {Ctl::edit_max_d, "edit_max_d"}, {Ctl::Edit_mid_d, "Edit_mid_d"},
    {Ctl::Edit_min_D, "Edit_min_D"}, {Ctl::Edit_Post, "Edit_Post"}, {Ctl::Editk, "Editk"}, {Ctl::elem_h, "elem_h"},
    {Ctl::elf_panel, "elf_panel"}, {Ctl::elf_real, "elf_real"}, {Ctl::ent_hyouji, "ent_hyouji"},
    {Ctl::Entou_Large, "Entou_Large"}, {Ctl::entou_small, "entou_small"}, {Ctl::enum_h, "enum_h"},
    {Ctl::Exit1, "Exit1"}, {Ctl::f4_edit_set, "f4_edit_set"}, {Ctl::face_label, "face_label"},
    {Ctl::face_p, "face_p"}, {Ctl::File1, "File1"}, {Ctl::FIX1, "FIX1"}, {Ctl::fname_genzai, "fname_genzai"},
    {Ctl::Foa_sol_paneL, "Foa_sol_paneL"}, {Ctl::foam_mesh_app, "foam_mesh_app"},
    {Ctl::foam_mesh_change, "foam_mesh_change"}, {Ctl::Foam_mesh_makeB, "Foam_mesh_makeB"},
    {Ctl::foam_mesh_panel, "foam_mesh_panel"}, {Ctl::Foam_mesh_ReadB, "Foam_mesh_ReadB"}, {Ctl::foam_s, "foam_s"},
    {Ctl::Form3, "Form3"}, {Ctl::Form4, "Form4"}, {Ctl::Form6, "Form6"}, {Ctl::Form7, "Form7"},
    {Ctl::Form10, "Form10"}, {Ctl::Form11, "Form11"}, {Ctl::Form14, "Form14"}, {Ctl::Form17, "Form17"},
    {Ctl::Form18, "Form18"}, {Ctl::Form11_b_button, "Form11.b_button"}, {Ctl::Form11_BitBtn1, "Form11.BitBtn1"},
    {Ctl::Form11_BitBtn2, "Form11.BitBtn2"}, {Ctl::Form11_BitBtn7, "Form11.BitBtn7"},
    {Ctl::Form11_BitBtn8, "Form11.BitBtn8"}, {Ctl::Form11_BitBtn9, "Form11.BitBtn9"},
    {Ctl::Form11_BitBtn10, "Form11.BitBtn10"}, {Ctl::Form11_BitBtn11, "Form11.BitBtn11"},
    {Ctl::Form11_BitBtn12, "Form11.BitBtn12"}, {Ctl::Form11_BitBtn16, "Form11.BitBtn16"},
    {Ctl::Form11_Bpanel2, "Form11.Bpanel2"}, {Ctl::Form11_CheckBox1, "Form11.CheckBox1"},
    {Ctl::Form11_CheckBox2, "Form11.CheckBox2"}, {Ctl::Form11_h_down, "Form11.h_down"},
    {Ctl::Form11_h_up, "Form11.h_up"}, {Ctl::Form11_Panel1, "Form11.Panel1"},
    {Ctl::Form11_Panel2, "Form11.Panel2"}, {Ctl::Form17_Button1, "Form17.Button1"},
    {Ctl::Form17_Button4, "Form17.Button4"}, {Ctl::Form17_Button8, "Form17.Button8"},
    {Ctl::Form17_cancel_1, "Form17.cancel_1"}, {Ctl::Form17_cancel_2, "Form17.cancel_2"},
    {Ctl::Form17_koumoku, "Form17.koumoku"}, {Ctl::Form17_renzoku, "Form17.renzoku"},
    {Ctl::Form17_StringGrid1, "Form17.StringGrid1"}, {Ctl::Form17_StringGrid2, "Form17.StringGrid2"},
    {Ctl::Form17_StringGrid3, "Form17.StringGrid3"}, {Ctl::Form17_StringGrid4, "Form17.StringGrid4"},
    {Ctl::Form17_StringGrid5, "Form17.StringGrid5"}, {Ctl::Form17_StringGridk, "Form17.StringGridk"},
    {Ctl::Form17_Teisi, "Form17.Teisi"}, {Ctl::Form2_Button1, "Form2.Button1"}, {Ctl::Form2_Draw, "Form2.Draw"},
    {Ctl::Form2_Edit_Num, "Form2.Edit_Num"}, {Ctl::Form2_Edit_Tikan, "Form2.Edit_Tikan"},
    {Ctl::Form2_Font2, "Form2.Font2"}, {Ctl::Form2_henshuu, "Form2.henshuu"}, {Ctl::Form2_ken_b1, "Form2.ken_b1"},
    {Ctl::Form2_ken_b2, "Form2.ken_b2"}, {Ctl::Form2_kensaku_combo_2, "Form2.kensaku_combo_2"},
    {Ctl::Form2_List_file, "Form2.List_file"}, {Ctl::Form2_List_Shori_File, "Form2.List_Shori_File"},
    {Ctl::Form2_ListBox_Process, "Form2.ListBox_Process"}, {Ctl::Form2_m_saku, "Form2.m_saku"},
    {Ctl::Form2_m_sakua, "Form2.m_sakua"}, {Ctl::Form2_macro0, "Form2.macro0"},
    {Ctl::Form2_macrok0, "Form2.macrok0"}, {Ctl::Form2_memo_macro, "Form2.memo_macro"},
    {Ctl::Form2_N2, "Form2.N2"}, {Ctl::Form2_open_btn, "Form2.open_btn"}, {Ctl::Form2_quit_1kt, "Form2.quit_1kt"},
    {Ctl::Form2_quit_combo, "Form2.quit_combo"}, {Ctl::Form2_Sakusei_Start, "Form2.Sakusei_Start"},
    {Ctl::Form2_SaveBtn, "Form2.SaveBtn"}, {Ctl::Form2_script_combo, "Form2.script_combo"},
    {Ctl::Form2_teisi, "Form2.teisi"}, {Ctl::Form2_top_Migi_panel, "Form2.top_Migi_panel"},
    {Ctl::Form6_ListBox_Elem, "Form6.ListBox_Elem"}, {Ctl::Form6_ListBox_NXYZ, "Form6.ListBox_NXYZ"},
    {Ctl::Form6_Memo_Elist, "Form6.Memo_Elist"}, {Ctl::Form6_Memo_NList, "Form6.Memo_NList"},
    {Ctl::Front_Adv_Keikoku, "Front_Adv_Keikoku"}, {Ctl::FsetPost, "FsetPost"}, {Ctl::FsetPre, "FsetPre"},
    {Ctl::fsize_9, "fsize_9"}, {Ctl::fsize_10, "fsize_10"}, {Ctl::fsize_11, "fsize_11"},
    {Ctl::fsize_12, "fsize_12"}, {Ctl::fsize_13, "fsize_13"}, {Ctl::fsize_14, "fsize_14"}, {Ctl::gcopy, "gcopy"},
    {Ctl::gokan_c, "gokan_c"}, {Ctl::h_Graph, "h_Graph"}, {Ctl::h_zahyou_0, "h_zahyou_0"},
    {Ctl::h_zahyou_1, "h_zahyou_1"}, {Ctl::h_zahyou_2, "h_zahyou_2"}, {Ctl::h_zahyou_3, "h_zahyou_3"},
    {Ctl::HELP_BP_1, "HELP.BP_1"}, {Ctl::HELP_BP_2, "HELP.BP_2"}, {Ctl::HELP_BP_3, "HELP.BP_3"},
    {Ctl::HELP_BP_4, "HELP.BP_4"}, {Ctl::HELP_BP_5, "HELP.BP_5"}, {Ctl::HELP_BP_6, "HELP.BP_6"},
    {Ctl::HELP_BP_R, "HELP.BP_R"}, {Ctl::HELP_edit_max_d, "HELP.edit_max_d"},
    {Ctl::HELP_Edit_mid_d, "HELP.Edit_mid_d"}, {Ctl::HELP_Edit_min_D, "HELP.Edit_min_D"},
    {Ctl::HELP_list_top, "HELP.list_top"}, {Ctl::HELP_ListBox1, "HELP.ListBox1"},
    {Ctl::HELP_ListBox2, "HELP.ListBox2"}, {Ctl::HELP_ListBox3, "HELP.ListBox3"},
    {Ctl::HELP_ListBox4, "HELP.ListBox4"}, {Ctl::HELP_ListBox5, "HELP.ListBox5"},
    {Ctl::HELP_ListBox6, "HELP.ListBox6"}, {Ctl::HELP_TabControl1, "HELP.TabControl1"}, {Ctl::HELP_EX, "HELP_EX"},
    {Ctl::hyouji, "hyouji"}, {Ctl::hyouji_k, "hyouji_k"}, {Ctl::i_Panel, "i_Panel"}, {Ctl::i_Panel_3, "i_Panel_3"},
    {Ctl::idou_combo, "idou_combo"}, {Ctl::Idou_label, "Idou_label"}, {Ctl::ik_idou, "ik_idou"},
    {Ctl::Iro_panel, "Iro_panel"}, {Ctl::j_onof_p, "j_onof_p"}, {Ctl::j_panel, "j_panel"},
    {Ctl::j_panel2, "j_panel2"}, {Ctl::j_Panel_2, "j_Panel_2"}, {Ctl::jik_Y, "jik_Y"}, {Ctl::jik_Z, "jik_Z"},
    {Ctl::jika1, "jika1"}, {Ctl::jika2, "jika2"}, {Ctl::jika3, "jika3"}, {Ctl::jika4, "jika4"},
    {Ctl::jika5, "jika5"}, {Ctl::jika6, "jika6"}, {Ctl::jika7, "jika7"}, {Ctl::jika8, "jika8"},
    {Ctl::jiku_h, "jiku_h"}, {Ctl::jyouhou_h, "jyouhou_h"}, {Ctl::jyoumen_v, "jyoumen_v"},
    {Ctl::k_hihyouji, "k_hihyouji"}, {Ctl::k_hyouji, "k_hyouji"}, {Ctl::k_set, "k_set"},
    {Ctl::kaiten_combo, "kaiten_combo"}, {Ctl::kaiten_label, "kaiten_label"},
    {Ctl::kakudai_combo, "kakudai_combo"}, {Ctl::Kakudai_label, "Kakudai_label"}, {Ctl::kankaku, "kankaku"},
    {Ctl::keisan_voL, "keisan_voL"}, {Ctl::ken_b1, "ken_b1"}, {Ctl::ken_b2, "ken_b2"},
    {Ctl::kensaku_combo, "kensaku_combo"}, {Ctl::KI_panel_1, "KI_panel_1"}, {Ctl::KI_panel_2, "KI_panel_2"},
    {Ctl::kidou_0, "kidou_0"}, {Ctl::kidou_mac, "kidou_mac"}, {Ctl::kinkyuu_panel_L1, "kinkyuu_panel_L1"},
    {Ctl::kinkyuu_panel_R1, "kinkyuu_panel_R1"}, {Ctl::kinkyuu_set, "kinkyuu_set"}, {Ctl::kpanel, "kpanel"},
    {Ctl::kyoyou_panel, "kyoyou_panel"}, {Ctl::Label6, "Label6"}, {Ctl::list_renzoku, "list_renzoku"},
    {Ctl::Location_Teikei, "Location_Teikei"}, {Ctl::m_idou, "m_idou"}, {Ctl::mac_num, "mac_num"},
    {Ctl::macro_h, "macro_h"}, {Ctl::macro_h2, "macro_h2"}, {Ctl::Macro_Panel, "Macro_Panel"}, {Ctl::me1, "me1"},
    {Ctl::me2, "me2"}, {Ctl::me3, "me3"}, {Ctl::me4, "me4"}, {Ctl::me5, "me5"}, {Ctl::me6, "me6"},
    {Ctl::me_all, "me_all"}, {Ctl::Memo_macro_2, "Memo_macro_2"}, {Ctl::men_setp, "men_setp"},
    {Ctl::mesh_but, "mesh_but"}, {Ctl::mesh_h, "mesh_h"}, {Ctl::mp1, "mp1"}, {Ctl::mp2, "mp2"}, {Ctl::mp3, "mp3"},
    {Ctl::mp4, "mp4"}, {Ctl::mp5, "mp5"}, {Ctl::mp6, "mp6"}, {Ctl::mp7, "mp7"}, {Ctl::mp8, "mp8"},
    {Ctl::mp9, "mp9"}, {Ctl::mp10, "mp10"}, {Ctl::mp11, "mp11"}, {Ctl::mp12, "mp12"}, {Ctl::mp13, "mp13"},
    {Ctl::mp14, "mp14"}, {Ctl::mp15, "mp15"}, {Ctl::mp16, "mp16"}, {Ctl::mp17, "mp17"}, {Ctl::mp18, "mp18"},
    {Ctl::mp19, "mp19"}, {Ctl::mp20, "mp20"}, {Ctl::mp21, "mp21"}, {Ctl::mp22, "mp22"}, {Ctl::mp23, "mp23"},
    {Ctl::mp24, "mp24"}, {Ctl::mp25, "mp25"}, {Ctl::mp26, "mp26"}, {Ctl::mp27, "mp27"}, {Ctl::mp28, "mp28"},
    {Ctl::mp29, "mp29"}, {Ctl::mp30, "mp30"}, {Ctl::N31, "N31"}, {Ctl::N38, "N38"},
    {Ctl::NE_set_byouga_but_blue, "NE_set_byouga_but_blue"}, {Ctl::NE_set_byouga_but_Red, "NE_set_byouga_but_Red"},
    {Ctl::node_h, "node_h"}, {Ctl::node_h2, "node_h2"}, {Ctl::NodeElem_setp, "NodeElem_setp"},
    {Ctl::nryk_hyojyo, "nryk_hyojyo"}, {Ctl::nyuryoku_but, "nyuryoku_but"}, {Ctl::omosa_panel, "omosa_panel"},
    {Ctl::OP_result_combo, "OP_result_combo"}, {Ctl::out_BT_Blue, "out_BT_Blue"}, {Ctl::Out_BT_Red, "Out_BT_Red"},
    {Ctl::out_kinkyuu, "out_kinkyuu"}, {Ctl::out_panel, "out_panel"}, {Ctl::Output, "Output"},
    {Ctl::Output_1, "Output_1"}, {Ctl::Output_2, "Output_2"}, {Ctl::output_3, "output_3"}, {Ctl::P_ABAQ, "P_ABAQ"},
    {Ctl::P_blue, "P_blue"}, {Ctl::p_cal, "p_cal"}, {Ctl::P_ELF, "P_ELF"}, {Ctl::p_front, "p_front"},
    {Ctl::P_kajyuu, "P_kajyuu"}, {Ctl::P_kousoku, "P_kousoku"}, {Ctl::P_Marc, "P_Marc"}, {Ctl::P_NEi, "P_NEi"},
    {Ctl::P_Nis, "P_Nis"}, {Ctl::p_Post, "p_Post"}, {Ctl::P_Pre, "P_Pre"}, {Ctl::P_Prem, "P_Prem"},
    {Ctl::p_PrePost, "p_PrePost"}, {Ctl::p_Qlarin, "p_Qlarin"}, {Ctl::P_spooles, "P_spooles"},
    {Ctl::Panel26, "Panel26"}, {Ctl::Panel27, "Panel27"}, {Ctl::Panel30, "Panel30"}, {Ctl::Panel31, "Panel31"},
    {Ctl::Panel34, "Panel34"}, {Ctl::Panel35, "Panel35"}, {Ctl::panel37, "panel37"}, {Ctl::panel38, "panel38"},
    {Ctl::panel39, "panel39"}, {Ctl::Panel41, "Panel41"}, {Ctl::Panel42, "Panel42"}, {Ctl::Panel43, "Panel43"},
    {Ctl::Panel44, "Panel44"}, {Ctl::Panel50, "Panel50"}, {Ctl::Panel51, "Panel51"}, {Ctl::Panel53, "Panel53"},
    {Ctl::Panel55, "Panel55"}, {Ctl::Panel60, "Panel60"}, {Ctl::Panel62, "Panel62"}, {Ctl::Panel63, "Panel63"},
    {Ctl::Panel64, "Panel64"}, {Ctl::Panel65, "Panel65"}, {Ctl::Panel66, "Panel66"}, {Ctl::Panel67, "Panel67"},
    {Ctl::Panel68, "Panel68"}, {Ctl::Panel70, "Panel70"}, {Ctl::Panel71, "Panel71"}, {Ctl::Panel81, "Panel81"},
    {Ctl::Panel82, "Panel82"}, {Ctl::Panel83, "Panel83"}, {Ctl::Panel87, "Panel87"}, {Ctl::Panel_DN, "Panel_DN"},
    {Ctl::panel_hikaku, "panel_hikaku"}, {Ctl::PaneL_KetaD, "PaneL_KetaD"}, {Ctl::Panel_koumoku, "Panel_koumoku"},
    {Ctl::Panel_UP, "Panel_UP"}, {Ctl::para_blue, "para_blue"}, {Ctl::para_combo, "para_combo"},
    {Ctl::para_edit, "para_edit"}, {Ctl::para_h, "para_h"}, {Ctl::para_jyouhou, "para_jyouhou"},
    {Ctl::para_nashi, "para_nashi"}, {Ctl::para_nomi, "para_nomi"}, {Ctl::para_Panel, "para_Panel"},
    {Ctl::Para_red, "Para_red"}, {Ctl::para_tomo, "para_tomo"}, {Ctl::ProgressBar1, "ProgressBar1"},
    {Ctl::Read, "Read"}, {Ctl::Read_Adv, "Read_Adv"}, {Ctl::Read_CALX, "Read_CALX"}, {Ctl::Read_Foam, "Read_Foam"},
    {Ctl::Read_Kst, "Read_Kst"}, {Ctl::read_mac_2, "read_mac_2"}, {Ctl::Read_Marc, "Read_Marc"},
    {Ctl::Read_Msh, "Read_Msh"}, {Ctl::Read_nas, "Read_nas"}, {Ctl::read_nisa_nas, "read_nisa_nas"},
    {Ctl::Read_Para, "Read_Para"}, {Ctl::Read_Para_And_RV, "Read_Para_And_RV"},
    {Ctl::Read_para_Kesto, "Read_para_Kesto"}, {Ctl::read_para_RN_Nomi, "read_para_RN_Nomi"},
    {Ctl::read_rensei, "read_rensei"}, {Ctl::Read_star, "Read_star"}, {Ctl::read_STL, "read_STL"},
    {Ctl::Read_univ, "Read_univ"}, {Ctl::Read_VTKG, "Read_VTKG"}, {Ctl::Read_VTKG2, "Read_VTKG2"},
    {Ctl::readELF_MEG, "readELF_MEG"}, {Ctl::Reading_Result_Data, "Reading_Result_Data"},
    {Ctl::renzoku, "renzoku"}, {Ctl::Retry, "Retry"}, {Ctl::Rireki_group, "Rireki_group"},
    {Ctl::rireki_set, "rireki_set"}, {Ctl::rireki_set_no, "rireki_set_no"},
    {Ctl::rireki_set_yes, "rireki_set_yes"}, {Ctl::RjVetch, "RjVetch"}, {Ctl::rv_panel, "rv_panel"},
    {Ctl::Rv_panel_B, "Rv_panel_B"}, {Ctl::s_set, "s_set"}, {Ctl::sansho_para_panel, "sansho_para_panel"},
    {Ctl::sansho_set, "sansho_set"}, {Ctl::scrip_set, "scrip_set"}, {Ctl::scrip_sets, "scrip_sets"},
    {Ctl::Script_Demo, "Script_Demo"}, {Ctl::set_kidou1, "set_kidou1"}, {Ctl::Set_kidou2, "Set_kidou2"},
    {Ctl::Set_kidou3, "Set_kidou3"}, {Ctl::Set_kidou4, "Set_kidou4"}, {Ctl::Set_kidou5, "Set_kidou5"},
    {Ctl::Set_kidou6, "Set_kidou6"}, {Ctl::Set_kidou7, "Set_kidou7"}, {Ctl::Set_kidou8, "Set_kidou8"},
    {Ctl::Set_kidou9, "Set_kidou9"}, {Ctl::Set_kidou10, "Set_kidou10"}, {Ctl::Set_kidou11, "Set_kidou11"},
    {Ctl::Set_kidou12, "Set_kidou12"}, {Ctl::Set_kidou13, "Set_kidou13"}, {Ctl::Set_kidou14, "Set_kidou14"},
    {Ctl::Set_kidou15, "Set_kidou15"}, {Ctl::Set_kidou16, "Set_kidou16"}, {Ctl::Set_kidou17, "Set_kidou17"},
    {Ctl::Set_kidou18, "Set_kidou18"}, {Ctl::Set_kidou19, "Set_kidou19"}, {Ctl::Set_kidou20, "Set_kidou20"},
    {Ctl::Set_kidou21, "Set_kidou21"}, {Ctl::Set_kidou22, "Set_kidou22"}, {Ctl::Set_kidou23, "Set_kidou23"},
    {Ctl::Set_kidou24, "Set_kidou24"}, {Ctl::Set_kidou25, "Set_kidou25"}, {Ctl::Set_kidou26, "Set_kidou26"},
    {Ctl::Set_kidou27, "Set_kidou27"}, {Ctl::Set_kidou28, "Set_kidou28"}, {Ctl::Set_kidou29, "Set_kidou29"},
    {Ctl::Set_kidou30, "Set_kidou30"}, {Ctl::set_min_max_f4, "set_min_max_f4"},
    {Ctl::Set_Whole_Style, "Set_Whole_Style"}, {Ctl::setfields, "setfields"}, {Ctl::settei, "settei"},
    {Ctl::SHELP, "SHELP"}, {Ctl::shoumen_v, "shoumen_v"}, {Ctl::Size_set, "Size_set"},
    {Ctl::size_set_2, "size_set_2"}, {Ctl::size_set_3, "size_set_3"}, {Ctl::smooz, "smooz"},
    {Ctl::sokumen_v, "sokumen_v"}, {Ctl::sol_close_panel, "sol_close_panel"},
    {Ctl::sol_Set_panel, "sol_Set_panel"}, {Ctl::solid_check, "solid_check"}, {Ctl::spanel_0, "spanel_0"},
    {Ctl::spanel_1, "spanel_1"}, {Ctl::spanel_2, "spanel_2"}, {Ctl::spanel_3, "spanel_3"},
    {Ctl::Start_KST, "Start_KST"}, {Ctl::StatusBar1, "StatusBar1"}, {Ctl::StatusBar3, "StatusBar3"},
    {Ctl::StatusBar4, "StatusBar4"}, {Ctl::suichoku, "suichoku"}, {Ctl::surface_blue, "surface_blue"},
    {Ctl::surface_red, "surface_red"}, {Ctl::SVTK, "SVTK"}, {Ctl::SWork_panel, "SWork_panel"},
    {Ctl::T_Other, "T_Other"}, {Ctl::t_Panel, "t_Panel"}, {Ctl::taiseki_1, "taiseki_1"},
    {Ctl::taiseki_label_1, "taiseki_label_1"}, {Ctl::teikei_setp, "teikei_setp"}, {Ctl::Teisi, "Teisi"},
    {Ctl::ToolBar1, "ToolBar1"}, {Ctl::torikomi, "torikomi"}, {Ctl::torikomi_2, "torikomi_2"},
    {Ctl::TS_jikkou, "TS_jikkou"}, {Ctl::V_info, "V_info"}, {Ctl::Version_info, "Version_info"},
    {Ctl::Version_information_Start, "Version_information_Start"}, {Ctl::View_touroku_win, "View_touroku_win"},
    {Ctl::vssz, "vssz"}, {Ctl::vtk_combo, "vtk_combo"}, {Ctl::vtk_E1, "vtk_E1"}, {Ctl::VTK_E2, "VTK_E2"},
    {Ctl::VTK_PANEL, "VTK_PANEL"}, {Ctl::VTK_S, "VTK_S"}, {Ctl::vtk_tcombo, "vtk_tcombo"},
    {Ctl::vtks_panel, "vtks_panel"}, {Ctl::web_page_item, "web_page_item"}, {Ctl::y_solve, "y_solve"},
    {Ctl::you1, "you1"}, {Ctl::you2, "you2"}, {Ctl::you3, "you3"}, {Ctl::you4, "you4"}, {Ctl::you5, "you5"},
    {Ctl::you6, "you6"}, {Ctl::you7, "you7"}, {Ctl::you8, "you8"}, {Ctl::yusen_panel, "yusen_panel"},
    {Ctl::zah_set_end, "zah_set_end"}, {Ctl::zah_set_hozon, "zah_set_hozon"},
    {Ctl::zahyou_suu_panel, "zahyou_suu_panel"}, {Ctl::zent_hyouji, "zent_hyouji"},
    {Ctl::gokan_set, "gokan_set"}, {Ctl::Pane_1, "Pane_1"}, {Ctl::Pane_2, "Pane_2"}, {Ctl::Pane_3, "Pane_3"},
    {Ctl::Pane_4, "Pane_4"}, {Ctl::Pane_5, "Pane_5"}, {Ctl::pane_6, "pane_6"}, {Ctl::Read_para_4, "Read_para_4"},
    {Ctl::Read_Rhvetch_GUI, "Read_Rhvetch_GUI"}, {Ctl::RhVetch1, "RhVetch1"}, {Ctl::rv_kari, "rv_kari"},
    {Ctl::rv_zentai, "rv_zentai"}, {Ctl::Read_Fluent_mesh, "Read_Fluent_mesh"}, {Ctl::touroku1, "touroku1"},
    {Ctl::touroku2, "touroku2"}, {Ctl::touroku3, "touroku3"}, {Ctl::touroku4, "touroku4"},
    {Ctl::touroku5, "touroku5"}, {Ctl::touroku6, "touroku6"}, {Ctl::tr1, "tr1"}, {Ctl::tr2, "tr2"},
    {Ctl::tr3, "tr3"}, {Ctl::tr4, "tr4"}, {Ctl::tr5, "tr5"}, {Ctl::tr6, "tr6"}, {Ctl::AutoFocus1, "AutoFocus1"},
    {Ctl::AutoSize1, "AutoSize1"}, {Ctl::h_bound, "h_bound"}, {Ctl::TS_jikkou_1, "TS_jikkou_1"},
    {Ctl::TS_jikkou_2, "TS_jikkou_2"}, {Ctl::TS_jikkou_3, "TS_jikkou_3"}, {Ctl::TS_jikkou_4, "TS_jikkou_4"},
    {Ctl::TS_jikkou_5, "TS_jikkou_5"}, {Ctl::TS_jikkou_6, "TS_jikkou_6"}, {Ctl::TS_jikkou_7, "TS_jikkou_7"},
    {Ctl::TS_jikkou_8, "TS_jikkou_8"}, {Ctl::TS_jikkou_9, "TS_jikkou_9"}, {Ctl::TS_jikkou_10, "TS_jikkou_10"},
    {Ctl::TS_jikkou_11, "TS_jikkou_11"}, {Ctl::TS_jikkou_12, "TS_jikkou_12"}, {Ctl::TS_jikkou_13, "TS_jikkou_13"},
    {Ctl::TS_jikkou_14, "TS_jikkou_14"}, {Ctl::TS_jikkou_15, "TS_jikkou_15"}, {Ctl::TS_jikkou_16, "TS_jikkou_16"},
    {Ctl::TS_jikkou_17, "TS_jikkou_17"}, {Ctl::TS_jikkou_18, "TS_jikkou_18"}, {Ctl::TS_jikkou_19, "TS_jikkou_19"},
    {Ctl::TS_jikkou_20, "TS_jikkou_20"}, {Ctl::TS_jikkou_21, "TS_jikkou_21"}, {Ctl::TS_jikkou_22, "TS_jikkou_22"},
    {Ctl::TS_jikkou_23, "TS_jikkou_23"}, {Ctl::TS_jikkou_24, "TS_jikkou_24"}, {Ctl::TS_jikkou_25, "TS_jikkou_25"},
    {Ctl::TS_jikkou_26, "TS_jikkou_26"}, {Ctl::TS_jikkou_27, "TS_jikkou_27"}, {Ctl::TS_jikkou_28, "TS_jikkou_28"},
    {Ctl::TS_jikkou_29, "TS_jikkou_29"}, {Ctl::TS_jikkou_30, "TS_jikkou_30"},
    {Ctl::hikaku_combo, "hikaku_combo"}, {Ctl::hida, "hida"}, {Ctl::migi, "migi"}, {Ctl::naka, "naka"},
    {Ctl::Edit43, "Edit43"}, {Ctl::K10, "K10"}, {Ctl::K50, "K50"}, {Ctl::K100, "K100"}, {Ctl::K500, "K500"},
    {Ctl::K1000, "K1000"}, {Ctl::K2000, "K2000"}, {Ctl::K5000, "K5000"}, {Ctl::kinkyuu_q, "kinkyuu_q"},
    {Ctl::Pset_FM0, "Pset_FM0"}, {Ctl::Pset_FM1, "Pset_FM1"}, {Ctl::Pset_FM2, "Pset_FM2"}, {Ctl::Pset_FM3, "Pset_FM3"},
    {Ctl::hikaku_panel, "hikaku_panel"},
};

// Every entry at its own place, every name once.
constexpr bool ctl_names_in_order() {
  // The texts are copied into an array of their own because the test at the end compares plain
  // names, not rows. Its size follows the table, so new rows need no change here.
  std::array<std::string_view, std::size(kCtlNames)> names{};
  // The loop goes over the rows and not over the enum, as the language offers no way to list the
  // enumerators.
  for (std::size_t i = 0; i < std::size(kCtlNames); ++i) {
    // Stops at the first row out of place. If the rows of B_shokyo and B_Start changed places, row
    // 3 would hold B_Start, whose value is 4, and the result would be false.
    if (static_cast<std::size_t>(kCtlNames[i].ctl) != i) return false;
    names[i] = kCtlNames[i].name;
  }
  // Reached only when each row stands at its own place. Two rows with the same text would leave
  // the second entry out of ctl_named's reach, since the search ends at the first match.
  return all_different(names);
}
// Evaluated whenever a source file that includes this header is compiled. A misplaced row or a
// repeated text stops the build, where otherwise a control would answer to another one's name at
// run time.
static_assert(ctl_names_in_order());

// Needs no search: the entry's value is the row number, which holds because of the assertion
// above. Ctl::bfe3 has the value 18, and row 18 is "bfe3". The cast is needed because a scoped
// enum does not turn into an index by itself. The value must be that of a real entry, since the
// index is not checked.
constexpr std::string_view name_of(Ctl c) { return kCtlNames[static_cast<std::size_t>(c)].name; }

// The entry of a widget's object name; none for a widget core never names.
constexpr std::optional<Ctl> ctl_named(std::string_view name) {
  // Compares whole texts from the first row on, with case and window prefix included. As the texts
  // all differ, the first match is the only one. A name without an entry costs a pass over the
  // whole table.
  for (const CtlName& e : kCtlNames)
    if (e.name == name) return e.ctl;
  // No match is an ordinary result that the caller has to test for. "teisi" alone ends here,
  // because the table has "Teisi" and "Form2.teisi" but not that spelling.
  return std::nullopt;
}

// Member k of a numbered family, counted from its first member.
constexpr Ctl nth(Ctl first, int k) { return static_cast<Ctl>(static_cast<int>(first) + k); }
// The run slots' rows 1..8: file box, size box, time box and check box.
constexpr Ctl bfe(int k) { return nth(Ctl::bfe1, k - 1); }
// k must be 1 to 8 and is not checked. The values next to the run belong to other controls: 0
// would give y_solve and 9 would give yusen_panel.
constexpr Ctl you(int k) { return nth(Ctl::you1, k - 1); }
// Row numbers begin at 1 while nth counts steps from the first member, hence the one taken off:
// jika(1) adds 0 and jika(8) adds 7.
constexpr Ctl jika(int k) { return nth(Ctl::jika1, k - 1); }
// cdata_1 has the value 45, so cdata(8) is 45 + 7 = 52, which is cdata_8.
constexpr Ctl cdata(int k) { return nth(Ctl::cdata_1, k - 1); }
// The start-up buttons 1..30, their register and unregister items.
constexpr Ctl e_mac(int n) { return nth(Ctl::e_mac_1, n - 1); }
// Slot 1 is answered by name, and slots 2 to 30 are counted from Set_kidou2, hence n - 2. Slot 2
// adds 0 and gives Set_kidou2; slot 30 adds 28 and gives Set_kidou30. n must lie between 1 and 30.
constexpr Ctl reg_item(int n) { return n == 1 ? Ctl::set_kidou1 : nth(Ctl::Set_kidou2, n - 2); }
// n is the slot number 1 to 30, the same number that indexes the launch panel's arrays. Those have
// kLaunchSlots + 1 places so that slot n is element n, without the shift made here.
constexpr Ctl mp(int n) { return nth(Ctl::mp1, n - 1); }
// The face buttons me1..me6, the font size items 9..14, the status bar
// mode items 0..3 and the parameter row's boxes Edit1..Edit10.
constexpr Ctl me(int k) { return nth(Ctl::me1, k - 1); }
// Takes the font size itself and not a position, so 9 is taken off: fsize(9) adds 0 and fsize(14)
// adds 5. Only the sizes 9 to 14 have entries.
constexpr Ctl fsize(int size) { return nth(Ctl::fsize_9, size - 9); }
// k is 0 to 3 here. As the names start at 0, nothing is taken off, unlike in the helpers whose
// families start at 1.
constexpr Ctl spanel(int k) { return nth(Ctl::spanel_0, k); }
// k is 1 to 10. param_edit(11) would still give the matching Edit11, but that box is outside the
// parameter row.
constexpr Ctl param_edit(int k) { return nth(Ctl::Edit1, k - 1); }
// Tests the last member the helpers are meant to reach in each family. An entry put inside a run
// pushes its end along: with one more between bfe3 and bfe4, bfe(8) would give bfe7 and the build
// would stop. A family that grows needs its new last number here.
static_assert(name_of(bfe(8)) == "bfe8" && name_of(you(8)) == "you8" && name_of(jika(8)) == "jika8" &&
              name_of(cdata(8)) == "cdata_8" && name_of(e_mac(30)) == "e_mac_30" && name_of(reg_item(30)) == "Set_kidou30" &&
              name_of(mp(30)) == "mp30" && name_of(me(6)) == "me6" && name_of(fsize(14)) == "fsize_14" &&
              name_of(spanel(3)) == "spanel_3" && name_of(param_edit(10)) == "Edit10");

// Only declared here, so that <iosfwd> is enough and the many users of this header do not pull in
// <ostream>. A scoped enum has no stream output of its own, so printing an entry needs this
// operator.
std::ostream& operator<<(std::ostream& out, Ctl c);

}  // namespace kv::app
