// The size and style settings panel's handler table: its size boxes, option
// groups, combos and buttons, the user's action on each and the handler it
// calls; the panel (main_window/ui/size_panel) connects this table and
// nothing else of these handlers.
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

enum class SizeHandler : unsigned char {
  size_boxChange, Edit49Change, j_onof_pClick, Location_TeikeiClick, Rireki_groupClick, teikei_setpClick,
  combo_sentaku_numClick, Design_panelClick, design_comboClick, design_colorClick, Combo_kankakuChange, Panel35Click,
  Panel30Click, set_min_max_f4Click, Edit45Change, Front_Adv_KeikokuClick, data_Edit_comboClick, gokan_cClick, Count
};

inline constexpr Handled<SizeCtl, SizeHandler> kSizeHandlers[] = {
    // What is typed waits in the boxes' state for the apply and close
    // buttons; the launch buttons' height applies as it is typed.
    {SizeCtl::Edit24, Event::Edit, SizeHandler::size_boxChange, 12},
    {SizeCtl::Edit49, Event::Edit, SizeHandler::Edit49Change},
    // The option groups, an entry an item.
    {SizeCtl::j_onof_p_0, Event::Click, SizeHandler::j_onof_pClick, 2},
    {SizeCtl::Location_Teikei_0, Event::Click, SizeHandler::Location_TeikeiClick, 2},
    {SizeCtl::Rireki_group_0, Event::Click, SizeHandler::Rireki_groupClick, 2},
    {SizeCtl::teikei_setp, Event::Click, SizeHandler::teikei_setpClick},
    // Filter-bar columns, the start-up panel's design and scheme, the
    // drawing interval.
    {SizeCtl::combo_sentaku_num, Event::Choose, SizeHandler::combo_sentaku_numClick},
    {SizeCtl::Design_panel, Event::Click, SizeHandler::Design_panelClick},
    {SizeCtl::design_combo, Event::Choose, SizeHandler::design_comboClick},
    {SizeCtl::design_color, Event::Choose, SizeHandler::design_colorClick},
    {SizeCtl::Combo_kankaku, Event::Edit, SizeHandler::Combo_kankakuChange},
    {SizeCtl::Panel35, Event::Click, SizeHandler::Panel35Click},
    {SizeCtl::Panel30, Event::Click, SizeHandler::Panel30Click},
    // The edit strip's place and width, the hint panel's width, the
    // parameter window's input boxes, the compatibility level.
    {SizeCtl::set_min_max_f4, Event::Choose, SizeHandler::set_min_max_f4Click},
    {SizeCtl::Edit45, Event::Edit, SizeHandler::Edit45Change},
    {SizeCtl::Front_Adv_Keikoku, Event::Finish, SizeHandler::Front_Adv_KeikokuClick},
    {SizeCtl::data_Edit_combo, Event::Choose, SizeHandler::data_Edit_comboClick},
    {SizeCtl::gokan_c, Event::Choose, SizeHandler::gokan_cClick},
};
static_assert(every_handler_listed(kSizeHandlers, static_cast<int>(SizeHandler::Count)));
static_assert(no_control_twice(kSizeHandlers));

}  // namespace kv::app
