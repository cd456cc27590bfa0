// The colour settings dialog's handler table: its list, bars, boxes and
// combos, the user's action on each and the handler it calls; the dialog
// (view_control/ui/colour_dialog) connects this table and nothing else of
// these handlers. Its swatch and button panels answer their own clicks.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/handler_table.h"

namespace kv::app {

// The controls by their object names: the theme list, the three colour bars
// and their boxes, the brightness and contrast bars, the shading and shell
// choices, the shell-back brightness box, the start panel's design and the
// X-axis colour.
enum class ColourCtl : unsigned char {
  color_ListBox, RGBBar1, RGBBar2, RGBBar3, Edit1, Edit2, Edit3, akarusa_bar, con_bar, shade_xyz,
  shell_UColor_combo, Edit5, design_combo, design_color, xjiku_combo
};

inline constexpr std::string_view kColourCtlNames[] = {
    "color_ListBox", "RGBBar1",            "RGBBar2", "RGBBar3",      "Edit1",        "Edit2",      "Edit3",
    "akarusa_bar",   "con_bar",            "shade_xyz", "shell_UColor_combo", "Edit5", "design_combo", "design_color",
    "xjiku_combo"
};
static_assert(std::size(kColourCtlNames) == static_cast<std::size_t>(ColourCtl::xjiku_combo) + 1);

constexpr std::string_view name_of(ColourCtl c) { return kColourCtlNames[static_cast<std::size_t>(c)]; }

enum class ColourHandler : unsigned char {
  color_ListBoxClick, RGBBar1Scroll, RGBBar2Scroll, RGBBar3Scroll, Edit1Change, Edit2Change, Edit3Change,
  akarusa_barScroll, con_barScroll, shade_xyzClick, shell_UColor_comboClick, Edit5Change, design_comboClick,
  design_colorClick, xjiku_comboClick, Count
};

inline constexpr Handled<ColourCtl, ColourHandler> kColourHandlers[] = {
    {ColourCtl::color_ListBox, Event::Click, ColourHandler::color_ListBoxClick},
    {ColourCtl::RGBBar1, Event::Scroll, ColourHandler::RGBBar1Scroll},
    {ColourCtl::RGBBar2, Event::Scroll, ColourHandler::RGBBar2Scroll},
    {ColourCtl::RGBBar3, Event::Scroll, ColourHandler::RGBBar3Scroll},
    // The boxes answer a value set by code too: the bars' refresh writes them.
    {ColourCtl::Edit1, Event::Change, ColourHandler::Edit1Change},
    {ColourCtl::Edit2, Event::Change, ColourHandler::Edit2Change},
    {ColourCtl::Edit3, Event::Change, ColourHandler::Edit3Change},
    {ColourCtl::akarusa_bar, Event::Scroll, ColourHandler::akarusa_barScroll},
    {ColourCtl::con_bar, Event::Scroll, ColourHandler::con_barScroll},
    {ColourCtl::shade_xyz, Event::Choose, ColourHandler::shade_xyzClick},
    {ColourCtl::shell_UColor_combo, Event::Choose, ColourHandler::shell_UColor_comboClick},
    {ColourCtl::Edit5, Event::Edit, ColourHandler::Edit5Change},
    {ColourCtl::design_combo, Event::Choose, ColourHandler::design_comboClick},
    {ColourCtl::design_color, Event::Choose, ColourHandler::design_colorClick},
    {ColourCtl::xjiku_combo, Event::Choose, ColourHandler::xjiku_comboClick},
};
static_assert(every_handler_listed(kColourHandlers, static_cast<int>(ColourHandler::Count)));
static_assert(no_control_twice(kColourHandlers));

}  // namespace kv::app
