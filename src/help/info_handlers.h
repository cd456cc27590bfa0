// The information window's handler table: the capacity box and the close
// button, the user's action on each and the handler it calls; the window
// (help/ui/info_window) connects this table and nothing else of these
// handlers.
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

enum class InfoHandler : unsigned char {
  Edit6Change, Panel3Click, Panel17Click, Panel18Click, Script_Path_EDblClick, Count
};

inline constexpr app::Handled<InfoCtl, InfoHandler> kInfoHandlers[] = {
    {InfoCtl::Edit6, app::Event::Edit, InfoHandler::Edit6Change},
    {InfoCtl::Panel3, app::Event::Click, InfoHandler::Panel3Click},
    // A batch row's caption and box switch to the other row.
    {InfoCtl::Panel17, app::Event::Click, InfoHandler::Panel17Click, 2},
    {InfoCtl::Panel18, app::Event::Click, InfoHandler::Panel18Click, 2},
    {InfoCtl::Script_Path_E, app::Event::DoubleClick, InfoHandler::Script_Path_EDblClick},
};
static_assert(app::every_handler_listed(kInfoHandlers, static_cast<int>(InfoHandler::Count)));
static_assert(app::no_control_twice(kInfoHandlers));

}  // namespace kv::help
