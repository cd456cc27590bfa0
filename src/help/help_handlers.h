// The help window's handler table: the lists of its first five tabs (the
// sixth has no click of its own), the user's action on each and the handler
// it calls; the window (help/ui/thelp) connects this table and nothing else
// of these handlers; with them the six tab buttons and the link button.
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

enum class HelpHandler : unsigned char {
  ListBox1Click, ListBox2Click, ListBox3Click, ListBox4Click, ListBox5Click, BP_1Click, BP_2Click, BP_3Click,
  BP_4Click, BP_5Click, BP_6Click, BP_RClick, Count
};

inline constexpr app::Handled<HelpCtl, HelpHandler> kHelpHandlers[] = {
    {HelpCtl::ListBox1, app::Event::Click, HelpHandler::ListBox1Click},
    {HelpCtl::ListBox2, app::Event::Click, HelpHandler::ListBox2Click},
    {HelpCtl::ListBox3, app::Event::Click, HelpHandler::ListBox3Click},
    {HelpCtl::ListBox4, app::Event::Click, HelpHandler::ListBox4Click},
    {HelpCtl::ListBox5, app::Event::Click, HelpHandler::ListBox5Click},
    {HelpCtl::BP_1, app::Event::Click, HelpHandler::BP_1Click},
    {HelpCtl::BP_2, app::Event::Click, HelpHandler::BP_2Click},
    {HelpCtl::BP_3, app::Event::Click, HelpHandler::BP_3Click},
    {HelpCtl::BP_4, app::Event::Click, HelpHandler::BP_4Click},
    {HelpCtl::BP_5, app::Event::Click, HelpHandler::BP_5Click},
    {HelpCtl::BP_6, app::Event::Click, HelpHandler::BP_6Click},
    {HelpCtl::BP_R, app::Event::Click, HelpHandler::BP_RClick},
};
// The tab buttons stand in the order of their tabs.
static_assert(static_cast<int>(HelpHandler::BP_6Click) - static_cast<int>(HelpHandler::BP_1Click) == 5);
static_assert(app::every_handler_listed(kHelpHandlers, static_cast<int>(HelpHandler::Count)));
static_assert(app::no_control_twice(kHelpHandlers));

}  // namespace kv::help
