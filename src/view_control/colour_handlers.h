// The colour settings dialog's handler table: its list, bars, boxes and
// combos, the user's action on each and the handler it calls; the dialog
// (view_control/ui/colour_dialog) connects this table and nothing else of
// these handlers.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/handler_table.h"

namespace kv::app {

// The controls by their object names: the theme list, the three colour bars
// and their boxes, the brightness and contrast bars, the shading and shell
// choices, the shell-back brightness box, the start panel's design and the
// X-axis colour; the fifteen swatch panels by swatch number and the button
// panels.
enum class ColourCtl : unsigned char {
  color_ListBox, RGBBar1, RGBBar2, RGBBar3, Edit1, Edit2, Edit3, akarusa_bar, con_bar, shade_xyz,
  shell_UColor_combo, Edit5, design_combo, design_color, xjiku_combo,
  p_omo, p_ura, p_box, p_sol, p_pa1, p_pa2, p_ve1, p_ve2, p_ve3, p_ve4, p_ve5, p_ve0, p_bat, p_ve6, P_tei,
  Panel2, Panel5, shut, Design_panel
};

inline constexpr Named<ColourCtl> kColourCtlNames[] = {
    {ColourCtl::color_ListBox, "color_ListBox"}, {ColourCtl::RGBBar1, "RGBBar1"}, {ColourCtl::RGBBar2, "RGBBar2"},
    {ColourCtl::RGBBar3, "RGBBar3"}, {ColourCtl::Edit1, "Edit1"}, {ColourCtl::Edit2, "Edit2"},
    {ColourCtl::Edit3, "Edit3"},
    {ColourCtl::akarusa_bar, "akarusa_bar"}, {ColourCtl::con_bar, "con_bar"}, {ColourCtl::shade_xyz, "shade_xyz"},
    {ColourCtl::shell_UColor_combo, "shell_UColor_combo"}, {ColourCtl::Edit5, "Edit5"},
    {ColourCtl::design_combo, "design_combo"}, {ColourCtl::design_color, "design_color"},
    {ColourCtl::xjiku_combo, "xjiku_combo"}, {ColourCtl::p_omo, "p_omo"}, {ColourCtl::p_ura, "p_ura"},
    {ColourCtl::p_box, "p_box"}, {ColourCtl::p_sol, "p_sol"}, {ColourCtl::p_pa1, "p_pa1"}, {ColourCtl::p_pa2, "p_pa2"},
    {ColourCtl::p_ve1, "p_ve1"}, {ColourCtl::p_ve2, "p_ve2"},
    {ColourCtl::p_ve3, "p_ve3"}, {ColourCtl::p_ve4, "p_ve4"}, {ColourCtl::p_ve5, "p_ve5"}, {ColourCtl::p_ve0, "p_ve0"},
    {ColourCtl::p_bat, "p_bat"}, {ColourCtl::p_ve6, "p_ve6"}, {ColourCtl::P_tei, "P_tei"},
    {ColourCtl::Panel2, "Panel2"}, {ColourCtl::Panel5, "Panel5"},
    {ColourCtl::shut, "shut"}, {ColourCtl::Design_panel, "Design_panel"},
};
static_assert(std::size(kColourCtlNames) == static_cast<std::size_t>(ColourCtl::Design_panel) + 1);
static_assert(names_in_order(kColourCtlNames));

constexpr std::string_view name_of(ColourCtl c) { return kColourCtlNames[static_cast<std::size_t>(c)].name; }

enum class ColourHandler : unsigned char {
  color_ListBoxClick, RGBBar1Scroll, RGBBar2Scroll, RGBBar3Scroll, Edit1Change, Edit2Change, Edit3Change,
  akarusa_barScroll, con_barScroll, shade_xyzClick, shell_UColor_comboClick, Edit5Change, design_comboClick,
  design_colorClick, xjiku_comboClick, p_omoClick, p_uraClick, p_boxClick, p_solClick, p_pa1Click, p_pa2Click,
  p_ve1Click, p_ve2Click, p_ve3Click, p_ve4Click, p_ve5Click, p_ve0Click, p_batClick, p_ve6Click, P_teiClick,
  Panel2Click, Panel5Click, shutClick, Design_panelClick, Count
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
    {ColourCtl::p_omo, Event::Click, ColourHandler::p_omoClick},
    {ColourCtl::p_ura, Event::Click, ColourHandler::p_uraClick},
    {ColourCtl::p_box, Event::Click, ColourHandler::p_boxClick},
    {ColourCtl::p_sol, Event::Click, ColourHandler::p_solClick},
    {ColourCtl::p_pa1, Event::Click, ColourHandler::p_pa1Click},
    {ColourCtl::p_pa2, Event::Click, ColourHandler::p_pa2Click},
    {ColourCtl::p_ve1, Event::Click, ColourHandler::p_ve1Click},
    {ColourCtl::p_ve2, Event::Click, ColourHandler::p_ve2Click},
    {ColourCtl::p_ve3, Event::Click, ColourHandler::p_ve3Click},
    {ColourCtl::p_ve4, Event::Click, ColourHandler::p_ve4Click},
    {ColourCtl::p_ve5, Event::Click, ColourHandler::p_ve5Click},
    {ColourCtl::p_ve0, Event::Click, ColourHandler::p_ve0Click},
    {ColourCtl::p_bat, Event::Click, ColourHandler::p_batClick},
    {ColourCtl::p_ve6, Event::Click, ColourHandler::p_ve6Click},
    {ColourCtl::P_tei, Event::Click, ColourHandler::P_teiClick},
    {ColourCtl::Panel2, Event::Click, ColourHandler::Panel2Click},
    {ColourCtl::Panel5, Event::Click, ColourHandler::Panel5Click},
    {ColourCtl::shut, Event::Click, ColourHandler::shutClick},
    {ColourCtl::Design_panel, Event::Click, ColourHandler::Design_panelClick},
};
// The swatch panels stand in swatch order.
static_assert(static_cast<int>(ColourCtl::P_tei) - static_cast<int>(ColourCtl::p_omo) == 14);
static_assert(static_cast<int>(ColourHandler::P_teiClick) - static_cast<int>(ColourHandler::p_omoClick) == 14);
static_assert(every_handler_listed(kColourHandlers, static_cast<int>(ColourHandler::Count)));
static_assert(no_control_twice(kColourHandlers));

}  // namespace kv::app
