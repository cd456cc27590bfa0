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

enum class InfoCtl : unsigned char { Edit6, Panel3 };

inline constexpr std::string_view kInfoCtlNames[] = {"Edit6", "Panel3"};
static_assert(std::size(kInfoCtlNames) == static_cast<std::size_t>(InfoCtl::Panel3) + 1);

constexpr std::string_view name_of(InfoCtl c) { return kInfoCtlNames[static_cast<std::size_t>(c)]; }

enum class InfoHandler : unsigned char { Edit6Change, Panel3Click, Count };

inline constexpr app::Handled<InfoCtl, InfoHandler> kInfoHandlers[] = {
    {InfoCtl::Edit6, app::Event::Edit, InfoHandler::Edit6Change},
    {InfoCtl::Panel3, app::Event::Click, InfoHandler::Panel3Click},
};
static_assert(app::every_handler_listed(kInfoHandlers, static_cast<int>(InfoHandler::Count)));
static_assert(app::no_control_twice(kInfoHandlers));

}  // namespace kv::help
