// The side panels' handler table: the parameter comparison panel and the
// can-body import panel of the model-generator edition, the user's action on
// each control and the handler it calls; the panels
// (main_window/ui/side_panels) connect this table and nothing else of these
// handlers.
#pragma once

#include "common/handler_table.h"
#include "main_window/main_controls.h"

namespace kv::app {

enum class SideHandler : unsigned char {
  hikaku_comboClick, sansho_setClick, CheckBox1Click, hidaClick, migiClick, nakaClick, ComboBox10Click, Edit43Change,
  hikaku_comboDblClick, hikaku_panelDblClick, Count
};

inline constexpr Handled<Ctl, SideHandler> kSideHandlers[] = {
    // The comparison panel.
    {Ctl::hikaku_combo, Event::Choose, SideHandler::hikaku_comboClick},
    {Ctl::sansho_set, Event::Click, SideHandler::sansho_setClick},
    // A double click on the comparison box or its data name starts a comparison.
    {Ctl::hikaku_combo, Event::DoubleClick, SideHandler::hikaku_comboDblClick},
    {Ctl::hikaku_panel, Event::DoubleClick, SideHandler::hikaku_panelDblClick},
    // The import panel: reverse combustion, placement, arrangement, the pipe
    // distance typed.
    {Ctl::CheckBox1, Event::Click, SideHandler::CheckBox1Click},
    {Ctl::hida, Event::Click, SideHandler::hidaClick},
    {Ctl::migi, Event::Click, SideHandler::migiClick},
    {Ctl::naka, Event::Click, SideHandler::nakaClick},
    {Ctl::ComboBox10, Event::Choose, SideHandler::ComboBox10Click},
    {Ctl::Edit43, Event::Edit, SideHandler::Edit43Change},
};
static_assert(every_handler_listed(kSideHandlers, static_cast<int>(SideHandler::Count)));
static_assert(no_control_twice(kSideHandlers));

}  // namespace kv::app
