// The axis and mark design dialog's handler table: its boxes, the arrow-head
// choice and its two combos, the user's action on each and the handler it
// calls; the dialog (view_control/ui/mark_design_dialog) connects this table
// and nothing else of these handlers. Its set and close panels answer their
// own clicks.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/handler_table.h"

namespace kv::app {

// The controls by their object names: the arrow length and angle, the mark
// width and angle, the filled and outline arrow heads, the X-axis colour and
// the hidden scope selector, the set and close button panels.
enum class AxisCtl : unsigned char {
  Edit1, Edit5, Edit6, Edit7, radio_yaji_ume, Radio_yaji_sen, xjiku_combo, Zen_PrePo_combo, Panel5, Panel4
};

inline constexpr Named<AxisCtl> kAxisCtlNames[] = {
    {AxisCtl::Edit1, "Edit1"}, {AxisCtl::Edit5, "Edit5"}, {AxisCtl::Edit6, "Edit6"}, {AxisCtl::Edit7, "Edit7"},
    {AxisCtl::radio_yaji_ume, "radio_yaji_ume"}, {AxisCtl::Radio_yaji_sen, "Radio_yaji_sen"},
    {AxisCtl::xjiku_combo, "xjiku_combo"}, {AxisCtl::Zen_PrePo_combo, "Zen_PrePo_combo"},
    {AxisCtl::Panel5, "Panel5"}, {AxisCtl::Panel4, "Panel4"},
};
static_assert(std::size(kAxisCtlNames) == static_cast<std::size_t>(AxisCtl::Panel4) + 1);
static_assert(names_in_order(kAxisCtlNames));

constexpr std::string_view name_of(AxisCtl c) { return kAxisCtlNames[static_cast<std::size_t>(c)].name; }

enum class AxisHandler : unsigned char {
  Edit1Change, Edit5Change, Edit6Change, Edit7Change, radio_yaji_umeClick, Radio_yaji_senClick, xjiku_comboClick,
  Zen_PrePo_comboClick, Panel3Click, Panel4Click, Count
};

inline constexpr Handled<AxisCtl, AxisHandler> kAxisHandlers[] = {
    // The boxes answer a value set by code too, as the settings reader's.
    {AxisCtl::Edit1, Event::Change, AxisHandler::Edit1Change},
    {AxisCtl::Edit5, Event::Change, AxisHandler::Edit5Change},
    {AxisCtl::Edit6, Event::Change, AxisHandler::Edit6Change},
    {AxisCtl::Edit7, Event::Change, AxisHandler::Edit7Change},
    {AxisCtl::radio_yaji_ume, Event::Click, AxisHandler::radio_yaji_umeClick},
    {AxisCtl::Radio_yaji_sen, Event::Click, AxisHandler::Radio_yaji_senClick},
    {AxisCtl::xjiku_combo, Event::Choose, AxisHandler::xjiku_comboClick},
    {AxisCtl::Zen_PrePo_combo, Event::Choose, AxisHandler::Zen_PrePo_comboClick},
    // "設定" keeps the handler of the panel it replaced.
    {AxisCtl::Panel5, Event::Click, AxisHandler::Panel3Click},
    {AxisCtl::Panel4, Event::Click, AxisHandler::Panel4Click},
};
static_assert(every_handler_listed(kAxisHandlers, static_cast<int>(AxisHandler::Count)));
static_assert(no_control_twice(kAxisHandlers));

}  // namespace kv::app
