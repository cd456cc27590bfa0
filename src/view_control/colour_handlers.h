// The colour settings dialog's controls that have handlers: its list, bars,
// boxes, combos and panels; their handler rows stand beside the dialog
// (view_control/ui/colour_dialog).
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

// The swatch panels stand in swatch order.
static_assert(static_cast<int>(ColourCtl::P_tei) - static_cast<int>(ColourCtl::p_omo) == 14);

}  // namespace kv::app
