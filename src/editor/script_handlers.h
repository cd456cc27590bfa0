// The script window's handler table: its menu items, buttons, boxes and
// lists, the user's action on each and the handler it calls. The window
// connects this table and nothing else of these handlers
// (editor/ui/script_window).
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/handler_table.h"

namespace kv::editor {

// The controls by their object names.
enum class ScriptCtl : unsigned char {
  Save2, Save1, Pre_n, Post_N, S_shuryou, shuryou, macro1, macro2, macro3, macro4, macro5, macro6, macrok1, macrok2,
  macrok3, macrok4, macrok5, macrok6, m_saku, m_sakua, Copy1, paste1, a_indent, translate_eng, trans_form1, sel_all,
  Trace_draw, quit_up, quit_down, tandoku, renzoku, tandoku_post, Versioninfo, style_t, style_y, Fsize_9, Fsize_10,
  Fsize_11, Fsize_12, Fsize_13, Fsize_14, jiku_h, HELP1, HELP_REN_ON, HELP_REN_OF, open_btn, SaveBtn, quit_combo,
  Sakusei_Start, quit_1kt, quit_2kt, teisi, kinkyuu_panel_4, memo_macro, ListBox_Process, tan_rp, ren_RP, tan_r6,
  List_file, List_Shori_File, script_combo, Button1, cbutton, ken_b1, ken_b2, Edit_Tikan, Replace_b, ghyouji,
  hihyouji, Edit_Num, Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12, ec1, ec2,
  ec3, ec4, ec5, ec6, ec7, ec8, ec9, ec10, ec11, ec12
};

inline constexpr app::Named<ScriptCtl> kScriptCtlNames[] = {
    {ScriptCtl::Save2, "Save2"}, {ScriptCtl::Save1, "Save1"}, {ScriptCtl::Pre_n, "Pre_n"},
    {ScriptCtl::Post_N, "Post_N"}, {ScriptCtl::S_shuryou, "S_shuryou"}, {ScriptCtl::shuryou, "shuryou"},
    {ScriptCtl::macro1, "macro1"},
    {ScriptCtl::macro2, "macro2"}, {ScriptCtl::macro3, "macro3"}, {ScriptCtl::macro4, "macro4"},
    {ScriptCtl::macro5, "macro5"}, {ScriptCtl::macro6, "macro6"}, {ScriptCtl::macrok1, "macrok1"},
    {ScriptCtl::macrok2, "macrok2"},
    {ScriptCtl::macrok3, "macrok3"}, {ScriptCtl::macrok4, "macrok4"}, {ScriptCtl::macrok5, "macrok5"},
    {ScriptCtl::macrok6, "macrok6"}, {ScriptCtl::m_saku, "m_saku"}, {ScriptCtl::m_sakua, "m_sakua"},
    {ScriptCtl::Copy1, "Copy1"},
    {ScriptCtl::paste1, "paste1"}, {ScriptCtl::a_indent, "a_indent"}, {ScriptCtl::translate_eng, "translate_eng"},
    {ScriptCtl::trans_form1, "trans_form1"}, {ScriptCtl::sel_all, "sel_all"}, {ScriptCtl::Trace_draw, "Trace_draw"},
    {ScriptCtl::quit_up, "quit_up"},
    {ScriptCtl::quit_down, "quit_down"}, {ScriptCtl::tandoku, "tandoku"}, {ScriptCtl::renzoku, "renzoku"},
    {ScriptCtl::tandoku_post, "tandoku_post"}, {ScriptCtl::Versioninfo, "Versioninfo"}, {ScriptCtl::style_t, "style_t"},
    {ScriptCtl::style_y, "style_y"},
    {ScriptCtl::Fsize_9, "Fsize_9"}, {ScriptCtl::Fsize_10, "Fsize_10"}, {ScriptCtl::Fsize_11, "Fsize_11"},
    {ScriptCtl::Fsize_12, "Fsize_12"}, {ScriptCtl::Fsize_13, "Fsize_13"}, {ScriptCtl::Fsize_14, "Fsize_14"},
    {ScriptCtl::jiku_h, "jiku_h"},
    {ScriptCtl::HELP1, "HELP1"}, {ScriptCtl::HELP_REN_ON, "HELP_REN_ON"}, {ScriptCtl::HELP_REN_OF, "HELP_REN_OF"},
    {ScriptCtl::open_btn, "open_btn"}, {ScriptCtl::SaveBtn, "SaveBtn"}, {ScriptCtl::quit_combo, "quit_combo"},
    {ScriptCtl::Sakusei_Start, "Sakusei_Start"},
    {ScriptCtl::quit_1kt, "quit_1kt"}, {ScriptCtl::quit_2kt, "quit_2kt"}, {ScriptCtl::teisi, "teisi"},
    {ScriptCtl::kinkyuu_panel_4, "kinkyuu_panel_4"}, {ScriptCtl::memo_macro, "memo_macro"},
    {ScriptCtl::ListBox_Process, "ListBox_Process"}, {ScriptCtl::tan_rp, "tan_rp"},
    {ScriptCtl::ren_RP, "ren_RP"}, {ScriptCtl::tan_r6, "tan_r6"}, {ScriptCtl::List_file, "List_file"},
    {ScriptCtl::List_Shori_File, "List_Shori_File"}, {ScriptCtl::script_combo, "script_combo"},
    {ScriptCtl::Button1, "Button1"}, {ScriptCtl::cbutton, "cbutton"},
    {ScriptCtl::ken_b1, "ken_b1"}, {ScriptCtl::ken_b2, "ken_b2"}, {ScriptCtl::Edit_Tikan, "Edit_Tikan"},
    {ScriptCtl::Replace_b, "Replace_b"}, {ScriptCtl::ghyouji, "ghyouji"}, {ScriptCtl::hihyouji, "hihyouji"},
    {ScriptCtl::Edit_Num, "Edit_Num"},
    {ScriptCtl::Edit1, "Edit1"}, {ScriptCtl::Edit2, "Edit2"}, {ScriptCtl::Edit3, "Edit3"}, {ScriptCtl::Edit4, "Edit4"},
    {ScriptCtl::Edit5, "Edit5"}, {ScriptCtl::Edit6, "Edit6"}, {ScriptCtl::Edit7, "Edit7"},
    {ScriptCtl::Edit8, "Edit8"}, {ScriptCtl::Edit9, "Edit9"}, {ScriptCtl::Edit10, "Edit10"},
    {ScriptCtl::Edit11, "Edit11"}, {ScriptCtl::Edit12, "Edit12"}, {ScriptCtl::ec1, "ec1"}, {ScriptCtl::ec2, "ec2"},
    {ScriptCtl::ec3, "ec3"}, {ScriptCtl::ec4, "ec4"}, {ScriptCtl::ec5, "ec5"}, {ScriptCtl::ec6, "ec6"},
    {ScriptCtl::ec7, "ec7"}, {ScriptCtl::ec8, "ec8"}, {ScriptCtl::ec9, "ec9"},
    {ScriptCtl::ec10, "ec10"}, {ScriptCtl::ec11, "ec11"}, {ScriptCtl::ec12, "ec12"},
};
static_assert(std::size(kScriptCtlNames) == static_cast<std::size_t>(ScriptCtl::ec12) + 1);
static_assert(app::names_in_order(kScriptCtlNames));

constexpr std::string_view name_of(ScriptCtl c) { return kScriptCtlNames[static_cast<std::size_t>(c)].name; }

enum class ScriptHandler : unsigned char {
  Save_overwrite, save_as, Make_new_script, S_shuryouClick, shuryouClick, touroku, Kirikae_macro_f2, Sakujyo_macro,
  Sakujyo_macro_all, Copy1Click, paste1Click, a_indentClick, translate_eng_click, trans_form1Click, sel_allClick, run,
  quit_up, quit_down, Renzoku_c, VersioninfoClick, style_set, font_size_set, jiku_hClick, HELP1Click, RENDOU,
  open_btnClick, Macro_Save_Keikoku, quit_combo_change, quit_kt, teisi_click, kinkyuu_click, memo_edited,
  ListBox_ProcessClick, pick_list_file, pick_shori_file, script_combo_changed, script_combo_chosen, write_line,
  cbuttonClick, search, tikan_visible, Replace_bClick, switch_line_numbers, Edit_NumClick, Edit_TikanClick, EditClick,
  Edit1DblClick, ecClick, Memo_macroMouseDown, memo_macroDblClick, Count
};

inline constexpr app::Handled<ScriptCtl, ScriptHandler> kScriptHandlers[] = {
    // File: save, save as, new scripts, close, exit the program.
    {ScriptCtl::Save2, app::Event::Click, ScriptHandler::Save_overwrite},
    {ScriptCtl::Save1, app::Event::Click, ScriptHandler::save_as},
    {ScriptCtl::Pre_n, app::Event::Click, ScriptHandler::Make_new_script},
    {ScriptCtl::Post_N, app::Event::Click, ScriptHandler::Make_new_script},
    {ScriptCtl::S_shuryou, app::Event::Click, ScriptHandler::S_shuryouClick},
    {ScriptCtl::shuryou, app::Event::Click, ScriptHandler::shuryouClick},
    // Slots: register a script, switch to a slot, clear one or all.
    {ScriptCtl::macro1, app::Event::Click, ScriptHandler::touroku, 6},
    {ScriptCtl::macrok1, app::Event::Click, ScriptHandler::Kirikae_macro_f2, 6},
    {ScriptCtl::m_saku, app::Event::Click, ScriptHandler::Sakujyo_macro},
    {ScriptCtl::m_sakua, app::Event::Click, ScriptHandler::Sakujyo_macro_all},
    // Edit.
    {ScriptCtl::Copy1, app::Event::Click, ScriptHandler::Copy1Click},
    {ScriptCtl::paste1, app::Event::Click, ScriptHandler::paste1Click},
    {ScriptCtl::a_indent, app::Event::Click, ScriptHandler::a_indentClick},
    {ScriptCtl::translate_eng, app::Event::Click, ScriptHandler::translate_eng_click},
    {ScriptCtl::trans_form1, app::Event::Click, ScriptHandler::trans_form1Click},
    {ScriptCtl::sel_all, app::Event::Click, ScriptHandler::sel_allClick},
    // Run: the run, the quit number, the run modes.
    {ScriptCtl::Trace_draw, app::Event::Click, ScriptHandler::run},
    {ScriptCtl::quit_up, app::Event::Click, ScriptHandler::quit_up},
    {ScriptCtl::quit_down, app::Event::Click, ScriptHandler::quit_down},
    {ScriptCtl::tandoku, app::Event::Click, ScriptHandler::Renzoku_c},
    {ScriptCtl::renzoku, app::Event::Click, ScriptHandler::Renzoku_c},
    {ScriptCtl::tandoku_post, app::Event::Click, ScriptHandler::Renzoku_c},
    // Settings: version, style, font size, the axis dialog, help.
    {ScriptCtl::Versioninfo, app::Event::Click, ScriptHandler::VersioninfoClick},
    {ScriptCtl::style_t, app::Event::Click, ScriptHandler::style_set},
    {ScriptCtl::style_y, app::Event::Click, ScriptHandler::style_set},
    {ScriptCtl::Fsize_9, app::Event::Click, ScriptHandler::font_size_set, 6},
    {ScriptCtl::jiku_h, app::Event::Click, ScriptHandler::jiku_hClick},
    {ScriptCtl::HELP1, app::Event::Click, ScriptHandler::HELP1Click},
    {ScriptCtl::HELP_REN_ON, app::Event::Click, ScriptHandler::RENDOU},
    {ScriptCtl::HELP_REN_OF, app::Event::Click, ScriptHandler::RENDOU},
    // The top row.
    {ScriptCtl::open_btn, app::Event::Click, ScriptHandler::open_btnClick},
    {ScriptCtl::SaveBtn, app::Event::Click, ScriptHandler::Macro_Save_Keikoku},
    {ScriptCtl::quit_combo, app::Event::Choose, ScriptHandler::quit_combo_change},
    {ScriptCtl::Sakusei_Start, app::Event::Click, ScriptHandler::run},
    {ScriptCtl::quit_1kt, app::Event::Choose, ScriptHandler::quit_kt},
    {ScriptCtl::quit_2kt, app::Event::Choose, ScriptHandler::quit_kt},
    {ScriptCtl::teisi, app::Event::Click, ScriptHandler::teisi_click},
    {ScriptCtl::kinkyuu_panel_4, app::Event::Click, ScriptHandler::kinkyuu_click},
    // The memo, the message list, the run-mode buttons, the file lists.
    {ScriptCtl::memo_macro, app::Event::Edit, ScriptHandler::memo_edited},
    // A press or a double click on a memo line, the line under the mouse.
    {ScriptCtl::memo_macro, app::Event::Press, ScriptHandler::Memo_macroMouseDown},
    {ScriptCtl::memo_macro, app::Event::DoubleClick, ScriptHandler::memo_macroDblClick},
    {ScriptCtl::ListBox_Process, app::Event::Click, ScriptHandler::ListBox_ProcessClick},
    {ScriptCtl::tan_rp, app::Event::Click, ScriptHandler::Renzoku_c},
    {ScriptCtl::ren_RP, app::Event::Click, ScriptHandler::Renzoku_c},
    {ScriptCtl::tan_r6, app::Event::Click, ScriptHandler::Renzoku_c},
    {ScriptCtl::List_file, app::Event::Click, ScriptHandler::pick_list_file},
    {ScriptCtl::List_Shori_File, app::Event::Click, ScriptHandler::pick_shori_file},
    // The command row: the command box, write, clear.
    {ScriptCtl::script_combo, app::Event::Edit, ScriptHandler::script_combo_changed},
    {ScriptCtl::script_combo, app::Event::Choose, ScriptHandler::script_combo_chosen},
    {ScriptCtl::Button1, app::Event::Click, ScriptHandler::write_line},
    {ScriptCtl::cbutton, app::Event::Click, ScriptHandler::cbuttonClick},
    // The search row and the line-number switch.
    {ScriptCtl::ken_b1, app::Event::Click, ScriptHandler::search},
    {ScriptCtl::ken_b2, app::Event::Click, ScriptHandler::search},
    {ScriptCtl::Edit_Tikan, app::Event::Change, ScriptHandler::tikan_visible},
    {ScriptCtl::Replace_b, app::Event::Click, ScriptHandler::Replace_bClick},
    {ScriptCtl::ghyouji, app::Event::Click, ScriptHandler::switch_line_numbers},
    {ScriptCtl::hihyouji, app::Event::Click, ScriptHandler::switch_line_numbers},
    // Clicks into boxes: the line-number box, the replace box, the argument
    // boxes (the first also double-clicked) and their guide boxes.
    {ScriptCtl::Edit_Num, app::Event::Click, ScriptHandler::Edit_NumClick},
    {ScriptCtl::Edit_Tikan, app::Event::Click, ScriptHandler::Edit_TikanClick},
    {ScriptCtl::Edit1, app::Event::Click, ScriptHandler::EditClick, 12},
    {ScriptCtl::Edit1, app::Event::DoubleClick, ScriptHandler::Edit1DblClick},
    {ScriptCtl::ec1, app::Event::Click, ScriptHandler::ecClick, 12},
};
static_assert(app::every_handler_listed(kScriptHandlers, static_cast<int>(ScriptHandler::Count)));
static_assert(app::no_control_twice(kScriptHandlers));

}  // namespace kv::editor
