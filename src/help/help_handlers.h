// The help window's handler table: the lists of its first five tabs (the
// sixth has no click of its own), the user's action on each and the handler
// it calls; the window (help/ui/thelp) connects this table and nothing else
// of these handlers. Its tab buttons answer their own clicks.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/handler_table.h"

namespace kv::help {

enum class HelpCtl : unsigned char { ListBox1, ListBox2, ListBox3, ListBox4, ListBox5 };

inline constexpr std::string_view kHelpCtlNames[] = {"ListBox1", "ListBox2", "ListBox3", "ListBox4", "ListBox5"};
static_assert(std::size(kHelpCtlNames) == static_cast<std::size_t>(HelpCtl::ListBox5) + 1);

constexpr std::string_view name_of(HelpCtl c) { return kHelpCtlNames[static_cast<std::size_t>(c)]; }

enum class HelpHandler : unsigned char {
  ListBox1Click, ListBox2Click, ListBox3Click, ListBox4Click, ListBox5Click, Count
};

inline constexpr app::Handled<HelpCtl, HelpHandler> kHelpHandlers[] = {
    {HelpCtl::ListBox1, app::Event::Click, HelpHandler::ListBox1Click},
    {HelpCtl::ListBox2, app::Event::Click, HelpHandler::ListBox2Click},
    {HelpCtl::ListBox3, app::Event::Click, HelpHandler::ListBox3Click},
    {HelpCtl::ListBox4, app::Event::Click, HelpHandler::ListBox4Click},
    {HelpCtl::ListBox5, app::Event::Click, HelpHandler::ListBox5Click},
};
static_assert(app::every_handler_listed(kHelpHandlers, static_cast<int>(HelpHandler::Count)));
static_assert(app::no_control_twice(kHelpHandlers));

}  // namespace kv::help
