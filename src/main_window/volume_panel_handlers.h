// The area, volume and weight panel's handler table: its two input boxes,
// its two combos and its calculate button, the user's action on each and
// the handler it calls; the panel (main_window/ui/volume_panel_widget)
// connects this table and nothing else of these handlers.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/handler_table.h"

namespace kv::app {

enum class VolumeCtl : unsigned char { Edit_sunpouhi, edit_Hijyuu, taiseki_panel, men_panel, keisan_voL };

inline constexpr Named<VolumeCtl> kVolumeCtlNames[] = {
    {VolumeCtl::Edit_sunpouhi, "Edit_sunpouhi"}, {VolumeCtl::edit_Hijyuu, "edit_Hijyuu"},
    {VolumeCtl::taiseki_panel, "taiseki_panel"}, {VolumeCtl::men_panel, "men_panel"},
    {VolumeCtl::keisan_voL, "keisan_voL"},
};
static_assert(std::size(kVolumeCtlNames) == static_cast<std::size_t>(VolumeCtl::keisan_voL) + 1);
static_assert(names_in_order(kVolumeCtlNames));

constexpr std::string_view name_of(VolumeCtl c) { return kVolumeCtlNames[static_cast<std::size_t>(c)].name; }

enum class VolumeHandler : unsigned char {
  Edit_sunpouhiChange, edit_HijyuuChange, taiseki_panelClick, men_panelClick, keisan_voLClick, Edit_sunpouhiClick,
  edit_HijyuuClick, Count
};

inline constexpr Handled<VolumeCtl, VolumeHandler> kVolumeHandlers[] = {
    // The scale and the density wait in the state for the button.
    {VolumeCtl::Edit_sunpouhi, Event::Edit, VolumeHandler::Edit_sunpouhiChange},
    {VolumeCtl::edit_Hijyuu, Event::Edit, VolumeHandler::edit_HijyuuChange},
    {VolumeCtl::taiseki_panel, Event::Choose, VolumeHandler::taiseki_panelClick},
    {VolumeCtl::men_panel, Event::Choose, VolumeHandler::men_panelClick},
    {VolumeCtl::keisan_voL, Event::Click, VolumeHandler::keisan_voLClick},
    // A click into either input box takes the results away until the next calculation.
    {VolumeCtl::Edit_sunpouhi, Event::Click, VolumeHandler::Edit_sunpouhiClick},
    {VolumeCtl::edit_Hijyuu, Event::Click, VolumeHandler::edit_HijyuuClick},
};
static_assert(every_handler_listed(kVolumeHandlers, static_cast<int>(VolumeHandler::Count)));
static_assert(no_control_twice(kVolumeHandlers));

}  // namespace kv::app
