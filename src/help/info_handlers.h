// The information window's controls that have handlers: the capacity box,
// the close button, the batch rows and the script path. Its handler rows
// stand beside the window (help/ui/info_window).
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/handler_table.h"

namespace kv::help {

// The capacity box, the close button, the start and end batch rows (each
// caption and box) and the script path.
enum class InfoCtl : unsigned char { Edit6, Panel3, Panel17, edit27, Panel18, edit28, Script_Path_E };

inline constexpr app::Named<InfoCtl> kInfoCtlNames[] = {
    {InfoCtl::Edit6, "Edit6"}, {InfoCtl::Panel3, "Panel3"}, {InfoCtl::Panel17, "Panel17"}, {InfoCtl::edit27, "edit27"},
    {InfoCtl::Panel18, "Panel18"}, {InfoCtl::edit28, "edit28"}, {InfoCtl::Script_Path_E, "Script_Path_E"},
};
static_assert(std::size(kInfoCtlNames) == static_cast<std::size_t>(InfoCtl::Script_Path_E) + 1);
static_assert(app::names_in_order(kInfoCtlNames));

constexpr std::string_view name_of(InfoCtl c) { return kInfoCtlNames[static_cast<std::size_t>(c)].name; }

}  // namespace kv::help
