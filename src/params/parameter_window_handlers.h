// The parameter window's handler table: its tabs, grids, value boxes and
// buttons, the user's action on each and the handler it calls; the window
// (params/ui/parameter_window) connects this table and nothing else of these
// handlers. The repeat controls have a table of their own
// (params/repeat_panel_handlers.h); the fixed/variable switch and the column
// drag are read by the window from the mouse.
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

enum class Form17Handler : unsigned char {
  koumokuChange, stringgrid1Click, StringGridcClick, stringgrid2Click, StringGridkClick, StringGrid3Click,
  StringGrid4Click, StringGrid5Click, EditChange, Button1Click, Button4Click, Button8Click, TeisiClick, saveClick,
  uwagakiClick, Para_ReadClick, Panel4Click, Panel6Click, ShutClick, pStyleClick, Repeat_setClick, cancel_1Click,
  cancel_2Click, renzokuClick, kinkyuu_panel_3Click, Panel2Click, Label3Click, Label4Click, EditClick, Count
};

inline constexpr app::Handled<Form17Ctl, Form17Handler> kForm17Handlers[] = {
    {Form17Ctl::koumoku, app::Event::Choose, Form17Handler::koumokuChange},
    {Form17Ctl::StringGrid1, app::Event::Click, Form17Handler::stringgrid1Click},
    {Form17Ctl::StringGridc, app::Event::Click, Form17Handler::StringGridcClick},
    {Form17Ctl::StringGrid2, app::Event::Click, Form17Handler::stringgrid2Click},
    {Form17Ctl::StringGridk, app::Event::Click, Form17Handler::StringGridkClick},
    {Form17Ctl::StringGrid3, app::Event::Click, Form17Handler::StringGrid3Click},
    {Form17Ctl::StringGrid4, app::Event::Click, Form17Handler::StringGrid4Click},
    {Form17Ctl::StringGrid5, app::Event::Click, Form17Handler::StringGrid5Click},
    {Form17Ctl::Edit1, app::Event::Edit, Form17Handler::EditChange, 10},
    {Form17Ctl::Edit1, app::Event::Click, Form17Handler::EditClick, 10},
    {Form17Ctl::Button1, app::Event::Click, Form17Handler::Button1Click},
    {Form17Ctl::Button4, app::Event::Click, Form17Handler::Button4Click},
    {Form17Ctl::Button8, app::Event::Click, Form17Handler::Button8Click},
    {Form17Ctl::Teisi, app::Event::Click, Form17Handler::TeisiClick},
    {Form17Ctl::save, app::Event::Click, Form17Handler::saveClick},
    {Form17Ctl::uwagaki, app::Event::Click, Form17Handler::uwagakiClick},
    {Form17Ctl::Para_Read, app::Event::Click, Form17Handler::Para_ReadClick},
    {Form17Ctl::Panel4, app::Event::Click, Form17Handler::Panel4Click},
    {Form17Ctl::Panel6, app::Event::Click, Form17Handler::Panel6Click},
    {Form17Ctl::Shut, app::Event::Click, Form17Handler::ShutClick},
    {Form17Ctl::pStyle, app::Event::Click, Form17Handler::pStyleClick},
    {Form17Ctl::Repeat_set, app::Event::Click, Form17Handler::Repeat_setClick},
    {Form17Ctl::cancel_1, app::Event::Click, Form17Handler::cancel_1Click},
    {Form17Ctl::cancel_2, app::Event::Click, Form17Handler::cancel_2Click},
    {Form17Ctl::renzoku, app::Event::Click, Form17Handler::renzokuClick},
    {Form17Ctl::kinkyuu_panel_3, app::Event::Click, Form17Handler::kinkyuu_panel_3Click},
    // The fixed/variable switch and its two letters.
    {Form17Ctl::Panel2, app::Event::Click, Form17Handler::Panel2Click},
    {Form17Ctl::Label3, app::Event::Click, Form17Handler::Label3Click},
    {Form17Ctl::Label4, app::Event::Click, Form17Handler::Label4Click},
};
static_assert(app::every_handler_listed(kForm17Handlers, static_cast<int>(Form17Handler::Count)));
static_assert(app::no_control_twice(kForm17Handlers));

}  // namespace kv::params
