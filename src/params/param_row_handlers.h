// The main window's parameter row's controls that have handlers: the line
// chooser, the ten value boxes and the three build buttons; its handler rows
// stand beside the row (params/ui/param_row).
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/handler_table.h"

namespace kv::params {

enum class RowCtl : unsigned char {
  para_combo, Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Button8, Button4, Button1
};

inline constexpr app::Named<RowCtl> kRowCtlNames[] = {
    {RowCtl::para_combo, "para_combo"}, {RowCtl::Edit1, "Edit1"}, {RowCtl::Edit2, "Edit2"}, {RowCtl::Edit3, "Edit3"},
    {RowCtl::Edit4, "Edit4"}, {RowCtl::Edit5, "Edit5"}, {RowCtl::Edit6, "Edit6"}, {RowCtl::Edit7, "Edit7"},
    {RowCtl::Edit8, "Edit8"}, {RowCtl::Edit9, "Edit9"}, {RowCtl::Edit10, "Edit10"},
    {RowCtl::Button8, "Button8"}, {RowCtl::Button4, "Button4"}, {RowCtl::Button1, "Button1"},
};
static_assert(std::size(kRowCtlNames) == static_cast<std::size_t>(RowCtl::Button1) + 1);
static_assert(app::names_in_order(kRowCtlNames));

constexpr std::string_view name_of(RowCtl c) { return kRowCtlNames[static_cast<std::size_t>(c)].name; }

}  // namespace kv::params
