// The parameter window's repeat controls' handler table: the setting panel,
// the pattern chooser and the file row, the user's action on each control
// and the handler it calls; the panel (params/ui/repeat_panel) connects this
// table and nothing else of these handlers.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/handler_table.h"

namespace kv::params {

enum class RepeatCtl : unsigned char {
  Edit8Z, ComboBox1, Edit9Z, Edit10Z, Panel10, ComboBox2, Edit12, Edit13, Edit17, ComboBox3, ComboBox4, BitBtn2,
  BitBtn3
};

inline constexpr app::Named<RepeatCtl> kRepeatCtlNames[] = {
    {RepeatCtl::Edit8Z, "Edit8Z"}, {RepeatCtl::ComboBox1, "ComboBox1"}, {RepeatCtl::Edit9Z, "Edit9Z"},
    {RepeatCtl::Edit10Z, "Edit10Z"}, {RepeatCtl::Panel10, "Panel10"}, {RepeatCtl::ComboBox2, "ComboBox2"},
    {RepeatCtl::Edit12, "Edit12"}, {RepeatCtl::Edit13, "Edit13"}, {RepeatCtl::Edit17, "Edit17"},
    {RepeatCtl::ComboBox3, "ComboBox3"},
    {RepeatCtl::ComboBox4, "ComboBox4"}, {RepeatCtl::BitBtn2, "BitBtn2"}, {RepeatCtl::BitBtn3, "BitBtn3"},
};
static_assert(std::size(kRepeatCtlNames) == static_cast<std::size_t>(RepeatCtl::BitBtn3) + 1);
static_assert(app::names_in_order(kRepeatCtlNames));

constexpr std::string_view name_of(RepeatCtl c) { return kRepeatCtlNames[static_cast<std::size_t>(c)].name; }

enum class RepeatHandler : unsigned char {
  Edit8ZChange, ComboBox1Click, Edit9ZChange, Edit10ZChange, Panel10Click, ComboBox2Click, Edit12Change,
  Edit13Change, Edit17Click, ComboBox3Click, ComboBox4Click, BitBtn2Click, BitBtn3Click, Count
};

inline constexpr app::Handled<RepeatCtl, RepeatHandler> kRepeatHandlers[] = {
    {RepeatCtl::Edit8Z, app::Event::Edit, RepeatHandler::Edit8ZChange},
    {RepeatCtl::ComboBox1, app::Event::Choose, RepeatHandler::ComboBox1Click},
    {RepeatCtl::Edit9Z, app::Event::Edit, RepeatHandler::Edit9ZChange},
    {RepeatCtl::Edit10Z, app::Event::Edit, RepeatHandler::Edit10ZChange},
    {RepeatCtl::Panel10, app::Event::Click, RepeatHandler::Panel10Click},
    {RepeatCtl::ComboBox2, app::Event::Choose, RepeatHandler::ComboBox2Click},
    {RepeatCtl::Edit12, app::Event::Edit, RepeatHandler::Edit12Change},
    {RepeatCtl::Edit13, app::Event::Edit, RepeatHandler::Edit13Change},
    {RepeatCtl::Edit17, app::Event::Choose, RepeatHandler::Edit17Click},
    {RepeatCtl::ComboBox3, app::Event::Choose, RepeatHandler::ComboBox3Click},
    {RepeatCtl::ComboBox4, app::Event::Choose, RepeatHandler::ComboBox4Click},
    {RepeatCtl::BitBtn2, app::Event::Click, RepeatHandler::BitBtn2Click},
    {RepeatCtl::BitBtn3, app::Event::Click, RepeatHandler::BitBtn3Click},
};
static_assert(app::every_handler_listed(kRepeatHandlers, static_cast<int>(RepeatHandler::Count)));
static_assert(app::no_control_twice(kRepeatHandlers));

}  // namespace kv::params
