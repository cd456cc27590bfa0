// The axis and mark design dialog's controls that have handlers: its boxes,
// the arrow-head choice, its two combos and its set and close panels; its
// handler rows stand beside the dialog (view_control/ui/mark_design_dialog).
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

}  // namespace kv::app
