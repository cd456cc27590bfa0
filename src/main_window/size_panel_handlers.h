// The size and style settings panel's controls: its size boxes, option
// groups, combos and buttons, by their object names; the panel's handler
// rows (main_window/ui/size_panel) name them.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/handler_table.h"

namespace kv::app {

// The controls by their object names: the size boxes (the launch buttons'
// height box last), the two items of each option group, the PrePost
// heading, the combos and buttons of the lower rows.
enum class SizeCtl : unsigned char {
  Edit24, Edit26, Edit37, Edit42, Edit_koum, Edit20, Edit21, Edit40, Edit41, Edit39, Edit38, edit_hika, Edit49,
  j_onof_p_0, j_onof_p_1, Location_Teikei_0, Location_Teikei_1, Rireki_group_0, Rireki_group_1, teikei_setp,
  combo_sentaku_num, Design_panel, design_combo, design_color, Combo_kankaku, Panel35, Panel30, set_min_max_f4,
  Edit45, Front_Adv_Keikoku, data_Edit_combo, gokan_c
};

inline constexpr Named<SizeCtl> kSizeCtlNames[] = {
    {SizeCtl::Edit24, "Edit24"}, {SizeCtl::Edit26, "Edit26"}, {SizeCtl::Edit37, "Edit37"}, {SizeCtl::Edit42, "Edit42"},
    {SizeCtl::Edit_koum, "Edit_koum"}, {SizeCtl::Edit20, "Edit20"}, {SizeCtl::Edit21, "Edit21"},
    {SizeCtl::Edit40, "Edit40"}, {SizeCtl::Edit41, "Edit41"}, {SizeCtl::Edit39, "Edit39"}, {SizeCtl::Edit38, "Edit38"},
    {SizeCtl::edit_hika, "edit_hika"}, {SizeCtl::Edit49, "Edit49"}, {SizeCtl::j_onof_p_0, "j_onof_p_0"},
    {SizeCtl::j_onof_p_1, "j_onof_p_1"}, {SizeCtl::Location_Teikei_0, "Location_Teikei_0"},
    {SizeCtl::Location_Teikei_1, "Location_Teikei_1"}, {SizeCtl::Rireki_group_0, "Rireki_group_0"},
    {SizeCtl::Rireki_group_1, "Rireki_group_1"}, {SizeCtl::teikei_setp, "teikei_setp"},
    {SizeCtl::combo_sentaku_num, "combo_sentaku_num"}, {SizeCtl::Design_panel, "Design_panel"},
    {SizeCtl::design_combo, "design_combo"}, {SizeCtl::design_color, "design_color"},
    {SizeCtl::Combo_kankaku, "Combo_kankaku"}, {SizeCtl::Panel35, "Panel35"}, {SizeCtl::Panel30, "Panel30"},
    {SizeCtl::set_min_max_f4, "set_min_max_f4"}, {SizeCtl::Edit45, "Edit45"},
    {SizeCtl::Front_Adv_Keikoku, "Front_Adv_Keikoku"}, {SizeCtl::data_Edit_combo, "data_Edit_combo"},
    {SizeCtl::gokan_c, "gokan_c"},
};
static_assert(std::size(kSizeCtlNames) == static_cast<std::size_t>(SizeCtl::gokan_c) + 1);
static_assert(names_in_order(kSizeCtlNames));

constexpr std::string_view name_of(SizeCtl c) { return kSizeCtlNames[static_cast<std::size_t>(c)].name; }

}  // namespace kv::app
