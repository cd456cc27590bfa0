// The script window's controls that have handlers: its menu items, buttons,
// boxes and lists. Their handler rows stand beside the window
// (editor/ui/script_handlers_run.cpp).
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/handler_table.h"

namespace kv::editor {

// The controls by their object names.
enum class ScriptCtl : unsigned char {
  // The order of the enumerators is part of the contract. The handler rows find a control's place
  // in its numbered family by subtraction, so macro1 to macro6, macrok1 to macrok6, Fsize_9 to
  // Fsize_14, Edit1 to Edit12 and ec1 to ec12 must each stay unbroken and ascending. For example
  // macro1 is 6 and macro4 is 9, and 9 - 6 + 1 gives slot 4; a control put between them would send
  // clicks to the wrong slot.
  Save2, Save1, Pre_n, Post_N, S_shuryou, shuryou, macro1, macro2, macro3, macro4, macro5, macro6, macrok1, macrok2,
  macrok3, macrok4, macrok5, macrok6, m_saku, m_sakua, Copy1, paste1, a_indent, translate_eng, trans_form1, sel_all,
  // Fsize_9 opens a run whose place plus 8 is the font size, so the run can't skip a size or begin
  // with another one.
  Trace_draw, quit_up, quit_down, tandoku, renzoku, tandoku_post, Versioninfo, style_t, style_y, Fsize_9, Fsize_10,
  Fsize_11, Fsize_12, Fsize_13, Fsize_14, jiku_h, HELP1, HELP_REN_ON, HELP_REN_OF, open_btn, SaveBtn, quit_combo,
  Sakusei_Start, quit_1kt, quit_2kt, teisi, kinkyuu_panel_4, memo_macro, ListBox_Process, tan_rp, ren_RP, tan_r6,
  List_file, List_Shori_File, script_combo, Button1, cbutton, ken_b1, ken_b2, Edit_Tikan, Replace_b, ghyouji,
  hihyouji, Edit_Num, Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12, ec1, ec2,
  // ec12 has to stay last, because the count check under the name table takes the number of
  // controls from it. A control added behind it would go unnoticed by that check.
  ec3, ec4, ec5, ec6, ec7, ec8, ec9, ec10, ec11, ec12
};

// name_of reads this table by position, so a new control needs its entry here at the same place as
// in the enum.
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
// The enum starts at 0 and sets no values by hand, so ec12 is 93 and the table must hold 94 names.
// A forgotten or doubled entry stops the build here.
static_assert(std::size(kScriptCtlNames) == static_cast<std::size_t>(ScriptCtl::ec12) + 1);
// The count alone would still pass with two entries swapped, and name_of would then return the
// other control's name; this check is there for the order.
static_assert(app::names_in_order(kScriptCtlNames));

// A direct index without a search or a range check: c must be one of the enumerators. The text
// comes from the constant table, so the view stays valid for the whole run of the program.
constexpr std::string_view name_of(ScriptCtl c) { return kScriptCtlNames[static_cast<std::size_t>(c)].name; }

}  // namespace kv::editor
