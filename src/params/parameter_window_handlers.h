// The parameter window's controls that have handlers: its tabs, grids, value
// boxes and buttons; their handler rows stand beside the window
// (params/ui/parameter_window). The repeat controls have rows of their own
// (params/ui/repeat_panel); the column drag is read by the window from the
// mouse.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/handler_table.h"

namespace kv::params {

enum class Form17Ctl : unsigned char {
  koumoku, StringGrid1, StringGridc, StringGrid2, StringGridk, StringGrid3, StringGrid4, StringGrid5, Edit1, Edit2,
  Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Button1, Button4, Button8, Teisi, save, uwagaki,
  Para_Read, Panel4, Panel6, Shut, pStyle, Repeat_set, cancel_1, cancel_2, renzoku, kinkyuu_panel_3, Panel2, Label3,
  Label4
};

inline constexpr app::Named<Form17Ctl> kForm17CtlNames[] = {
    {Form17Ctl::koumoku, "koumoku"}, {Form17Ctl::StringGrid1, "StringGrid1"}, {Form17Ctl::StringGridc, "StringGridc"},
    {Form17Ctl::StringGrid2, "StringGrid2"}, {Form17Ctl::StringGridk, "StringGridk"},
    {Form17Ctl::StringGrid3, "StringGrid3"}, {Form17Ctl::StringGrid4, "StringGrid4"},
    {Form17Ctl::StringGrid5, "StringGrid5"}, {Form17Ctl::Edit1, "Edit1"}, {Form17Ctl::Edit2, "Edit2"},
    {Form17Ctl::Edit3, "Edit3"}, {Form17Ctl::Edit4, "Edit4"}, {Form17Ctl::Edit5, "Edit5"}, {Form17Ctl::Edit6, "Edit6"},
    {Form17Ctl::Edit7, "Edit7"}, {Form17Ctl::Edit8, "Edit8"}, {Form17Ctl::Edit9, "Edit9"},
    {Form17Ctl::Edit10, "Edit10"},
    {Form17Ctl::Button1, "Button1"}, {Form17Ctl::Button4, "Button4"}, {Form17Ctl::Button8, "Button8"},
    {Form17Ctl::Teisi, "Teisi"}, {Form17Ctl::save, "save"}, {Form17Ctl::uwagaki, "uwagaki"},
    {Form17Ctl::Para_Read, "Para_Read"}, {Form17Ctl::Panel4, "Panel4"}, {Form17Ctl::Panel6, "Panel6"},
    {Form17Ctl::Shut, "Shut"}, {Form17Ctl::pStyle, "pStyle"},
    {Form17Ctl::Repeat_set, "Repeat_set"}, {Form17Ctl::cancel_1, "cancel_1"}, {Form17Ctl::cancel_2, "cancel_2"},
    {Form17Ctl::renzoku, "renzoku"}, {Form17Ctl::kinkyuu_panel_3, "kinkyuu_panel_3"}, {Form17Ctl::Panel2, "Panel2"},
    {Form17Ctl::Label3, "Label3"}, {Form17Ctl::Label4, "Label4"},
};
static_assert(std::size(kForm17CtlNames) == static_cast<std::size_t>(Form17Ctl::Label4) + 1);
static_assert(app::names_in_order(kForm17CtlNames));

constexpr std::string_view name_of(Form17Ctl c) { return kForm17CtlNames[static_cast<std::size_t>(c)].name; }

}  // namespace kv::params
