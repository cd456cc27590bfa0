// The area, volume and weight panel's controls: its two input boxes, its two
// combos and its calculate button, by their object names; the panel's
// handler rows (main_window/ui/volume_panel_widget) name them.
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

}  // namespace kv::app
