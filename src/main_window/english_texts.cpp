#include "main_window/english_texts.h"

#include <cmath>
#include <string>

#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "common/params_state.h"
#include "model/formats.h"
#include "shell/session.h"
#include "solver/solver_state.h"

namespace kv::app {
namespace {

using K = TextKind;
using model::Format;

// An import menu item's English caption, from the table of formats.
constexpr EnglishRow import_caption(Format kind) {
  const model::FormatRow& r = model::format_row(kind);
  return {r.item.data(), K::MenuCaption, 0, r.menu_en.data()};
}

// In the order they are applied; a control written twice keeps the later text.
constexpr EnglishRow kRows[] = {
    {"File1", K::MenuCaption, 0, "File  "},
    {"Output", K::MenuCaption, 0, "Output     "},
    {"hyouji", K::MenuCaption, 0, "View/View_Set   "},
    {"settei", K::MenuCaption, 0, "Set_Script Etc.   "},
    {"hyouji_k", K::MenuCaption, 0, "Show_Script"},
    {"Read", K::MenuCaption, 0, "  Read_Script_File"},
    {"read_nisa_nas", K::MenuCaption, 0, "Read_Input_File"},
    {"Dread", K::MenuCaption, 0, "Read_Result_File"},
    {"y_solve", K::MenuCaption, 0, "Select Solver"},
    {"Read_Kst", K::MenuCaption, 0, "  Read Neutral File"},
    {"Exit1", K::MenuCaption, 0, "  Exit_Kestrovan"},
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
    {"Output_2", K::MenuCaption, 0, "Save(New or Rename)"},
    {"Output_1", K::MenuCaption, 0, "Save(OverWrite Replace)"},
    {"output_3", K::MenuCaption, 0, "Save(Thermal Stress Analysis)"},
    {"out_kinkyuu", K::MenuCaption, 0, "Write down Parameter File"},
    {"kidou_0", K::MenuCaption, 0, "Set_Script"},
    {"TS_jikkou", K::MenuCaption, 0, "Execute Script"},
    {"mac_num", K::MenuCaption, 0, "Delete_Script"},
    {"FIX1", K::MenuCaption, 0, "Fix_the_Script"},
    {"scrip_set", K::MenuCaption, 0, "Initial_Set&"},
    {"scrip_sets", K::MenuCaption, 0, "Initial_Set_Language&"},
    {"N38", K::MenuCaption, 0, "Save Situation&"},
    {"Size_set", K::MenuCaption, 0, "Set Maximum Model Size and Start"},
    {"Start_KST", K::MenuCaption, 0, "Start Application (Ctrl+T)"},
    {"size_set_2", K::MenuCaption, 0, "Size Set 2 (Ctrl+M)"},
    {"size_set_3", K::MenuCaption, 0, "Size Set 3 (Ctrl+L)"},
    {"kinkyuu_set", K::MenuCaption, 0, "Show Stop Process PaneL"},
    {"k_hihyouji", K::MenuCaption, 0, "not show"},
    {"k_hyouji", K::MenuCaption, 0, "show (Ctrl+Alt+Q)"},
    {"rireki_set", K::MenuCaption, 0, "Write process"},
    {"rireki_set_no", K::MenuCaption, 0, "does not Write Down process"},
    {"rireki_set_yes", K::MenuCaption, 0, "Write down process"},
    {"suichoku", K::MenuCaption, 0, "Vertical Direction&"},
    {"jik_Y", K::MenuCaption, 0, "Y"},
    {"jik_Z", K::MenuCaption, 0, "Z"},
    {"N31", K::MenuCaption, 0, "Font_Size"},
    {"s_set", K::MenuCaption, 0, "Solver_Set"},
    {"kankaku", K::MenuCaption, 0, "Interval of Model Drawings"},
    {"FsetPre", K::MenuCaption, 0, "Num of Panel  Pre."},
    {"FsetPost", K::MenuCaption, 0, "Num of Panel Post."},
    {"kidou_mac", K::MenuCaption, 0, "Design of the Form"},
    {"spanel_0", K::MenuCaption, 0, " Process Panel"},
    {"spanel_1", K::MenuCaption, 0, "Always visible"},
    {"spanel_2", K::MenuCaption, 0, "Always invisible"},
    {"spanel_3", K::MenuCaption, 0, "Visible only at processing"},
    {"macro_h", K::MenuCaption, 0, " Show_Script"},
    {"macro_h2", K::MenuCaption, 0, " Show_Script(2)"},
    {"para_h", K::MenuCaption, 0, " Parameter Window"},
    {"jyouhou_h", K::MenuCaption, 0, " Nodes-Elements Information"},
    {"para_tomo", K::MenuCaption, 0, "Show parameter Window"},
    {"para_nomi", K::MenuCaption, 0, "Show parameter Window (Only)"},
    {"para_nashi", K::MenuCaption, 0, "Delete parameter Window"},
    {"k_set", K::MenuCaption, 0, "Set Successful data saving"},
    {"p_PrePost", K::MenuCaption, 0, "Pre_Post&"},
    {"P_Prem", K::MenuCaption, 0, " Pre "},
    {"P_Pre", K::MenuCaption, 0, " Pre(Read Data) "},
    {"p_Post", K::MenuCaption, 0, " Post "},
    {"h_Graph", K::MenuCaption, 0, " Graph"},
    {"h_Graph", K::MenuCaption, 0, " View Graph"},
    {"bpanel_h", K::MenuCaption, 0, "Batch Panel"},
    {"color_p", K::MenuCaption, 0, "Color_Panel&"},
    {"jiku_h", K::MenuCaption, 0, "Local_coordinate_Style"},
    {"SVTK", K::MenuCaption, 0, "OpenFoam"},
    {"V_info", K::MenuCaption, 0, "Version Information"},
    {"HELP_EX", K::MenuCaption, 0, "HELP/Example"},
    {"SHELP", K::MenuCaption, 0, "Script HELP "},
    {"Read_Para", K::MenuCaption, 0, "Read Parameters"},
    {"Read_para_Kesto", K::MenuCaption, 0, "Read Parameters"},
    {"shoumen_v", K::MenuCaption, 0, "View_Front"},
    {"sokumen_v", K::MenuCaption, 0, "View_Right"},
    {"jyoumen_v", K::MenuCaption, 0, "View_Upper"},
    {"gcopy", K::MenuCaption, 0, "Copy_Picture"},
    {"h_zahyou_0", K::MenuCaption, 0, "Showcoordinate"},
    {"h_zahyou_1", K::MenuCaption, 0, "None"},
    {"h_zahyou_2", K::MenuCaption, 0, "Global coordinate"},
    {"h_zahyou_3", K::MenuCaption, 0, "Global and Local coordinate"},
    {"node_h", K::MenuCaption, 0, "Node &"},
    {"node_h2", K::MenuCaption, 0, "Node Number &"},
    {"elem_h", K::MenuCaption, 0, "Element &"},
    {"enum_h", K::MenuCaption, 0, "Element Number&"},
    {"Version_info", K::MenuCaption, 0, "HELP/Examples/Docs   "},
    {"web_page_item", K::MenuCaption, 0, "Kestrovan documentation (English)"},
    {"Button1", K::Caption, 0, "Make_All"},
    {"Button4", K::Caption, 0, "Make"},
    {"Button8", K::Caption, 0, "Set_Fig."},
    {"Teisi", K::Caption, 0, "Stop"},
    {"surface_blue", K::Caption, 0, "Draw"},
    {"surface_red", K::Caption, 0, "Draw"},
    {"para_blue", K::Caption, 0, "Draw"},
    {"Para_red", K::Caption, 0, "Draw"},
    {"i_Panel_3", K::Caption, 0, "Draw"},
    {"mesh_but", K::Caption, 0, "Draw"},
    {"Out_BT_Red", K::Caption, 0, "Draw"},
    {"out_BT_Blue", K::Caption, 0, "Draw"},
    {"NE_set_byouga_but_blue", K::Caption, 0, "Draw"},
    {"NE_set_byouga_but_Red", K::Caption, 0, "Draw"},
    {"P_NEi", K::Caption, 0, "Check"},
    {"P_Nis", K::Caption, 0, "Check"},
    {"p_cal", K::Caption, 0, "Check"},
    {"P_spooles", K::Caption, 0, "Check"},
    {"p_front", K::Caption, 0, "Check"},
    {"P_ABAQ", K::Caption, 0, "Check"},
    {"P_Marc", K::Caption, 0, "Check"},
    {"P_ELF", K::Caption, 0, "Check"},
    {"P_blue", K::Caption, 0, "Check"},
    {"p_Qlarin", K::Caption, 0, "Check"},
    {"c_cal", K::Item, 0, "Read ccx by double clicking the text box"},
    {"c_cal", K::Item, 1, "No use"},
    {"c_cal", K::Item, 2, "Auto"},
    {"c_cal", K::Index, 0, ""},
    {"C_Front", K::Item, 0, "Read fistr1 by double clicking the text box"},
    {"C_Front", K::Item, 1, "Write the full path of fistr1"},
    {"C_Front", K::Item, 2, "**"},
    {"C_Front", K::Index, 0, ""},
    {"E_Front", K::Caption, 0, "Double click here and read fistr1"},
    {"C_Spooles", K::Item, 0, "Read ccx by double clicking the text box"},
    {"C_Spooles", K::Item, 3, "Always Use"},
    {"C_NIS", K::Caption, 0, "V16 and later "},
    {"T_Other", K::Caption, 0, "Using Batch making Script"},
    {"panel37", K::Caption, 0, "WORK FOLDER"},
    {"panel38", K::Caption, 0, "Batch File"},
    {"panel39", K::Caption, 0, "Batch Making File"},
    {"Edit23", K::Caption, 0, "No use"},
    {"bch_wait", K::Item, 0, "Waiting_Time"},
    {"bch_wait", K::Item, 2, "No_Copy"},
    {"e_zokusei_mat", K::Item, 0, "Real"},
    {"e_zokusei_mat", K::Item, 1, "Material"},
    {"e_zokusei_mat", K::Item, 2, "Type"},
    {"e_zokusei_mat", K::Item, 3, "*"},
    {"e_zokusei_mat", K::Item, 4, "Surface"},
    {"e_zokusei_mat", K::Item, 5, "Connectivity"},
    {"e_zokusei_mat", K::Index, 0, ""},
    {"combo_me", K::Item, 0, "Face"},
    {"combo_me", K::Item, 1, "Element"},
    {"combo_me", K::Index, 0, ""},
    {"me_all", K::Caption, 0, "ALL"},
    {"solid_check", K::Item, 0, "Solid Direction"},
    {"solid_check", K::Item, 1, "Solid Bottom"},
    {"solid_check", K::Item, 2, "Solid Top"},
    {"face_label", K::Caption, 0, "CalculiX Face Num."},
    {"face_label", K::Item, 0, "NISA"},
    {"face_label", K::Item, 1, "ABAQUS"},
    {"face_label", K::Item, 2, "CalculiX"},
    {"face_label", K::Item, 3, "MARC"},
    {"face_label", K::Item, 4, "Mentat"},
    {"face_label", K::Item, 5, "FrontISTR"},
    {"ComboBox4", K::Item, 0, "Color Set"},
    {"ComboBox4", K::Item, 1, "Yellow"},
    {"ComboBox4", K::Item, 2, "Orange"},
    {"ComboBox4", K::Item, 3, "Dark Gray"},
    {"ComboBox4", K::Item, 4, "Gray"},
    {"ComboBox4", K::Item, 5, "Right Gray"},
    {"ComboBox4", K::Item, 6, "Beige"},
    {"ComboBox4", K::Item, 7, "Mocha"},
    {"ComboBox4", K::Item, 8, "Blue"},
    {"ComboBox4", K::Item, 9, "Right Blue"},
    {"ComboBox4", K::Item, 10, "Purple"},
    {"ComboBox4", K::Item, 11, "GreenP"},
    {"ComboBox4", K::Item, 12, "Moss Green"},
    {"ComboBox4", K::Item, 13, "Wine Red"},
    {"ComboBox4", K::Item, 14, "Red"},
    {"combo_shou", K::Item, 0, "Num. of Index"},
    {"combo_shou", K::Item, 1, "Num. of Decimal"},
    {"combo_shou", K::Index, 0, ""},
    {"Label6", K::Caption, 0, "Num of Digit."},
    {"zent_hyouji", K::Caption, 0, "Global"},
    {"ent_hyouji", K::Caption, 0, "Local"},
    {"zahyou_suu_panel", K::Caption, 0, "Number"},
    {"j_panel2", K::Caption, 0, "draw"},
    {"kaiten_label", K::Caption, 0, "Rotate"},
    {"Idou_label", K::Caption, 0, "Move"},
    {"Kakudai_label", K::Caption, 0, "Zoom"},
    {"taiseki_label_1", K::Caption, 0, "Scale"},
    {"omosa_panel", K::Caption, 0, "Weight"},
    {"keisan_voL", K::Caption, 0, "cal."},
    {"Batch_label_Y1", K::Caption, 0, "DoubleClick --> ReadResult  Size(KB)"},
    {"batch_label_1", K::Caption, 0, "File Name"},
    {"batch_label_A", K::Caption, 0, "Batch file"},
    {"batch_label_B", K::Caption, 0, "Batch file"},
    {"B_shokyo", K::Caption, 0, "Quit"},
    {"button7", K::Caption, 0, "All Clear"},
    {"nyuryoku_but", K::Caption, 0, "Node Inp."},
    {"Panel26", K::Caption, 0, "Parameter "},
    {"View_touroku_win", K::Caption, 0, "View Set"},
    {"View_touroku_win", K::Item, 0, "Not Visible"},
    {"View_touroku_win", K::Item, 1, "Visible"},
    {"Rireki_group", K::Caption, 0, "Process"},
    {"Rireki_group", K::Item, 0, "Write"},
    {"Rireki_group", K::Item, 1, "No Write"},
    {"Location_Teikei", K::Caption, 0, "Pre-Post-Panel"},
    {"Location_Teikei", K::Item, 0, "Right Side"},
    {"Location_Teikei", K::Item, 1, "Lower"},
    {"j_onof_p", K::Caption, 0, "Fluid Mesh"},
    {"j_onof_p", K::Item, 0, "not Output"},
    {"j_onof_p", K::Item, 1, "Output"},
    {"j_onof_p", K::Index, 0, ""},
    {"set_min_max_f4", K::Item, 0, "Right"},
    {"set_min_max_f4", K::Item, 1, "Center"},
    {"set_min_max_f4", K::Item, 2, "Left"},
    {"set_min_max_f4", K::Item, 3, "not visible"},
    {"set_min_max_f4", K::Index, 2, ""},
    {"design_color", K::Item, 0, "Lattice"},
    {"design_color", K::Item, 1, "Staggered"},
    {"design_color", K::Item, 2, "SameColor"},
    {"Design_panel", K::Caption, 0, "Design  Color"},
    {"Front_Adv_Keikoku", K::Caption, 0, "Hint Panel Width"},
    {"Panel83", K::Caption, 0, "Parameter Panel Width"},
    {"data_read_panel", K::Caption, 0, "Inp.TextBox Width"},
    {"Panel68", K::Caption, 0, "Parameter Column Width"},
    {"Panel65", K::Caption, 0, "Parameter Comments Width"},
    {"Panel87", K::Caption, 0, "Height"},
    {"Panel_koumoku", K::Caption, 0, "Item width"},
    {"Panel42", K::Caption, 0, "Unselected"},
    {"Panel31", K::Caption, 0, "Unselected"},
    {"Panel43", K::Caption, 0, "Selected"},
    {"Panel34", K::Caption, 0, "Selected"},
    {"Panel63", K::Caption, 0, "General Use"},
    {"Panel66", K::Caption, 0, "General Use"},
    {"Panel35", K::Caption, 0, "Set"},
    {"sol_Set_panel", K::Caption, 0, "Set"},
    {"Panel30", K::Caption, 0, "Exit"},
    {"Panel53", K::Caption, 0, "Exit"},
    {"zah_set_end", K::Caption, 0, "Exit"},
    {"Panel50", K::Caption, 0, "Save"},
    {"zah_set_hozon", K::Caption, 0, "Save"},
    {"Button5", K::Caption, 0, "Close"},
    {"sol_close_panel", K::Caption, 0, "Close"},
    {"ken_b1", K::Caption, 0, "SearchUp"},
    {"ken_b2", K::Caption, 0, "SearchDown"},
    {"a_panel3", K::Caption, 0, "Set Solver"},
    {"Panel60", K::Caption, 0, "Button Width"},
    {"Panel62", K::Caption, 0, "Panel Width"},
    {"Panel81", K::Caption, 0, "While Moving Mouse"},
    {"Panel82", K::Caption, 0, "While Moving Models"},
    {"Panel41", K::Caption, 0, "Width of Script Panel"},
    {"Panel27", K::Caption, 0, "NodeElem Select Panel"},
    {"teikei_setp", K::Caption, 0, "Prepost But. Width"},
    {"Panel71", K::Caption, 0, "Num. of Select panel  times"},
    {"zent_hyouji", K::Caption, 0, "Global"},
    {"Edit41", K::Hidden, 0, ""},
    {"Panel64", K::Hidden, 0, ""},
    {"Edit38", K::Hidden, 0, ""},
    {"Panel67", K::Hidden, 0, ""},
    {"panel_hikaku", K::Hidden, 0, ""},
    {"edit_hika", K::Hidden, 0, ""},
    {"AutoFucus_set", K::Hidden, 0, ""},
    {"Size_set", K::Hidden, 0, ""},
};

void size(Session& s, const char* name, int w, int h) {
  Place& p = place(s, name);
  p.width = w;
  p.height = h;
}

// The controls the longer English texts need to be larger or elsewhere.
void english_layout(Session& s) {
  auto& f = s.win.form;
  // Cylindrical display and the view-step panel.
  size(s, "j_Panel_2", 108, 82);
  size(s, "KI_panel_2", 108, 67);
  for (auto [outer, inner] : {std::pair{"j_panel", "j_Panel_2"}, std::pair{"KI_panel_1", "KI_panel_2"}})
    size(s, outer, place(s, inner).width + 4, place(s, inner).height + 4);
  const Place& j2 = place(s, "j_Panel_2");
  Place& zent = place(s, "zent_hyouji");
  zent.top = j2.height - zent.height;
  place(s, "ent_hyouji").top = zent.top;
  place(s, "zahyou_suu_panel").top = zent.top - place(s, "zahyou_suu_panel").height;
  Place& draw = place(s, "j_panel2");
  draw.width = 32;
  draw.height = 21;
  draw.left = j2.width - 32;
  draw.top = j2.height - 1 - 21;
  place(s, "Entou_Large").top = 2;
  place(s, "entou_small").top = 2 + place(s, "Entou_Large").height;
  size(s, "entou_small", 48, 30);
  size(s, "Entou_Large", 48, 20);
  // Tool panels of the main view.
  for (const char* n : {"me1", "me2", "me3", "me4", "me5", "me6", "me_all", "surface_blue", "surface_red", "Out_BT_Red",
                        "out_BT_Blue", "para_blue", "Para_red", "NE_set_byouga_but_blue", "NE_set_byouga_but_Red",
                        "mesh_but", "i_Panel_3"}) {
    place(s, n).top = 2;
    place(s, n).height = 20;
  }
  place(s, "e_zokusei_mat").top = place(s, "i_Panel_3").top;
  place(s, "face_label").top = place(s, "i_Panel_3").top;
  for (const char* n : {"out_panel", "i_Panel", "elf_panel", "face_p", "mesh_h", "NodeElem_setp", "Iro_panel",
                        "kyoyou_panel", "men_setp", "face_label", "solid_check"})
    place(s, n).height = 26;
  // Model-build buttons.
  s.params.row.button8.width = 55;
  s.params.row.button4.width = 45;
  s.params.row.button1.width = 58;
  // Batch run panel.
  for (int k = 1; k <= 8; ++k) {
    const std::string n = std::to_string(k);
    Place& bfe = place(s, "bfe" + n);
    bfe.height = 20;
    bfe.top = 19 + 21 * (k - 1);
    place(s, "you" + n).height = 20;
    place(s, "you" + n).top = bfe.top;
    place(s, "jika" + n).top = bfe.top;
    place(s, "cdata_" + n).top = bfe.top + 2;
  }
  for (const char* n : {"B_Start", "button7", "B_shokyo"}) place(s, n).height = 18;
  const std::string& y1 = *f.texts["Batch_label_Y1"].caption;
  place(s, "Batch_label_Y1").width = static_cast<int>(std::nearbyint(static_cast<double>(y1.size()) * 5.8));
  // Fonts of the longer texts.
  for (const char* n : {"Teisi", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit11", "para_combo",
                        "nyuryoku_but"})
    f.font_size[n] = 10;
  place(s, "nyuryoku_but").height = 20;
  for (int k = 1; k <= 30; ++k) {
    f.font_size["e_mac_" + std::to_string(k)] = 10;
    place(s, "e_mac_" + std::to_string(k)).height = 19;
  }
  for (const char* n : {"Button1", "Button4", "Button8", "i_Panel_3", "mesh_but", "me_all", "NE_set_byouga_but_blue",
                        "NE_set_byouga_but_Red", "Out_BT_Red", "out_BT_Blue", "zent_hyouji", "zahyou_suu_panel",
                        "edit36", "entou_small", "Entou_Large", "j_panel2", "B_shokyo", "button7"})
    f.font_size[n] = 9;
  for (int k = 1; k <= 6; ++k) f.font_size["me" + std::to_string(k)] = 9;
  for (const char* n : {"ken_b1", "ken_b2", "data_Edit_combo", "kakudai_combo", "idou_combo", "kaiten_combo",
                        "Kakudai_label", "Idou_label", "kaiten_label"})
    f.font_size[n] = 8;
  place(s, "ken_b1").width = 53;
  place(s, "ken_b2").width = 65;
  place(s, "ken_b1").left = place(s, "ken_b2").left + 65;
}

void japanese_layout(Session& s) {
  s.params.row.button8.width = 41;
  s.params.row.button4.width = 41;
  s.params.row.button1.width = 56;
  auto& t = s.win.form.texts;
  t["Displacement_ON"].caption = "変位を考慮&";
  t["Displacement_OF"].caption = "変位を未考慮&";
  t["AutoFucus_set"].caption = " オートフォーカス設定&";
  t["Reading_Result_Data"].caption = " 非線形･非定常･振動 読込設定&";
  t["Version_information_Start"].caption = " バージョン情報&";
  t["s_set"].caption = " ソルバー設定&";
  t["web_page_item"].caption = "Kestrovan 説明書";
  const Place& j = place(s, "j_panel");
  Place& zent = place(s, "zent_hyouji");
  zent.width = j.width / 2;
  Place& ent = place(s, "ent_hyouji");
  ent.left = zent.left + zent.width;
  ent.width = place(s, "j_Panel_2").width - ent.left;
  place(s, "Panel70").width = zent.width;
  for (const char* n : {"surface_blue", "NE_set_byouga_but_blue", "Out_BT_Red", "surface_red",
                        "NE_set_byouga_but_Red", "out_BT_Blue", "i_Panel_3"})
    place(s, n).top = 3;
  for (const char* n : {"Combo_OUT", "Combo_NE", "Combo_men", "combo_me", "Edit_Post", "e_zokusei_mat", "ComboBox4",
                        "face_label", "solid_check"})
    place(s, n).top = 2;
}

}  // namespace

std::span<const EnglishRow> english_text_table() { return kRows; }

void Eng_set(Session& s) {
  auto& f = s.win.form;
  if (s.app.eng_mode) {
    for (const char* n : {"Combo_OUT", "Combo_NE", "Combo_men", "combo_me", "Edit_Post"}) place(s, n).top = 2;
    for (const EnglishRow& r : kRows) {
      TextOverride& t = f.texts[r.control];
      switch (r.kind) {
        case K::MenuCaption:
        case K::Caption: t.caption = r.text; break;
        case K::Item: t.items[r.item] = r.text; break;
        case K::Index: t.index = r.item; break;
        case K::Hidden: t.hidden = true; break;
      }
    }
    s.win.file1_caption = *f.texts["File1"].caption;
    // The NISA box shows its setting: its English text is that setting.
    s.solver.c_nis = *f.texts["C_NIS"].caption;
    f.front_adv_text = *f.texts["Front_Adv_Keikoku"].caption;
    english_layout(s);
  } else {
    japanese_layout(s);
  }
  // Both languages: the digit boxes take the parameter combo's font, then size 9.
  for (const char* n : {"Combo_OUT", "Combo_NE", "combo_me", "Combo_men", "e_zokusei_mat", "ComboBox4", "face_label",
                        "elf_real", "solid_check"})
    f.font_size[n] = s.app.eng_mode ? 10 : 9;
  for (const char* n : {"Edit2D", "Edit3D", "combo_shou"}) f.font_size[n] = 9;
}

}  // namespace kv::app
