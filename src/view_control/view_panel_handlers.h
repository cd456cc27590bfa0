// The view panel's buttons and boxes that have handlers; its handler rows
// stand beside the panel (view_control/ui/view_panel).
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/handler_table.h"

namespace kv::app {

// The controls by their object names: the rotation buttons, the view boxes,
// the set button, the standard views, the registration opener, the six
// registered views and their five pages.
enum class ViewCtl : unsigned char {
  BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn6, Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Panel16, Panel09,
  Panel10, Panel11, Panel12, Panel13, Panel14, Panel15, Panel1, Panel2, Panel3, Panel4, Panel5, Panel6, sp1, sp2, sp3,
  sp4, sp5
};

inline constexpr Named<ViewCtl> kViewCtlNames[] = {
    {ViewCtl::BitBtn1, "BitBtn1"}, {ViewCtl::BitBtn2, "BitBtn2"}, {ViewCtl::BitBtn3, "BitBtn3"},
    {ViewCtl::BitBtn4, "BitBtn4"}, {ViewCtl::BitBtn5, "BitBtn5"}, {ViewCtl::BitBtn6, "BitBtn6"},
    {ViewCtl::Edit1, "Edit1"}, {ViewCtl::Edit2, "Edit2"}, {ViewCtl::Edit3, "Edit3"}, {ViewCtl::Edit4, "Edit4"},
    {ViewCtl::Edit5, "Edit5"},
    {ViewCtl::Edit6, "Edit6"}, {ViewCtl::Panel16, "Panel16"}, {ViewCtl::Panel09, "Panel09"},
    {ViewCtl::Panel10, "Panel10"}, {ViewCtl::Panel11, "Panel11"}, {ViewCtl::Panel12, "Panel12"},
    {ViewCtl::Panel13, "Panel13"}, {ViewCtl::Panel14, "Panel14"}, {ViewCtl::Panel15, "Panel15"},
    {ViewCtl::Panel1, "Panel1"},
    {ViewCtl::Panel2, "Panel2"}, {ViewCtl::Panel3, "Panel3"}, {ViewCtl::Panel4, "Panel4"}, {ViewCtl::Panel5, "Panel5"},
    {ViewCtl::Panel6, "Panel6"}, {ViewCtl::sp1, "sp1"}, {ViewCtl::sp2, "sp2"}, {ViewCtl::sp3, "sp3"},
    {ViewCtl::sp4, "sp4"}, {ViewCtl::sp5, "sp5"},
};
static_assert(std::size(kViewCtlNames) == static_cast<std::size_t>(ViewCtl::sp5) + 1);
static_assert(names_in_order(kViewCtlNames));

constexpr std::string_view name_of(ViewCtl c) { return kViewCtlNames[static_cast<std::size_t>(c)].name; }

}  // namespace kv::app
