// The help window's controls that have handlers: the lists of its first five
// tabs (the sixth has no click of its own), the six tab buttons and the link
// button. Its handler rows stand beside the window (help/ui/thelp).
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/handler_table.h"

namespace kv::help {

enum class HelpCtl : unsigned char {
  ListBox1, ListBox2, ListBox3, ListBox4, ListBox5, BP_1, BP_2, BP_3, BP_4, BP_5, BP_6, BP_R
};

inline constexpr app::Named<HelpCtl> kHelpCtlNames[] = {
    {HelpCtl::ListBox1, "ListBox1"}, {HelpCtl::ListBox2, "ListBox2"}, {HelpCtl::ListBox3, "ListBox3"},
    {HelpCtl::ListBox4, "ListBox4"},
    {HelpCtl::ListBox5, "ListBox5"}, {HelpCtl::BP_1, "BP_1"}, {HelpCtl::BP_2, "BP_2"}, {HelpCtl::BP_3, "BP_3"},
    {HelpCtl::BP_4, "BP_4"}, {HelpCtl::BP_5, "BP_5"}, {HelpCtl::BP_6, "BP_6"}, {HelpCtl::BP_R, "BP_R"},
};
static_assert(std::size(kHelpCtlNames) == static_cast<std::size_t>(HelpCtl::BP_R) + 1);
static_assert(app::names_in_order(kHelpCtlNames));

constexpr std::string_view name_of(HelpCtl c) { return kHelpCtlNames[static_cast<std::size_t>(c)].name; }

}  // namespace kv::help
