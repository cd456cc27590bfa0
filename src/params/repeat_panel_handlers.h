// The parameter window's repeat controls that have handlers: the setting
// panel, the pattern chooser and the file row; their handler rows stand
// beside the panel (params/ui/repeat_panel).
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

}  // namespace kv::params
