// The selected node and element lists' controls: their buttons and boxes,
// by their object names; the window's handler rows
// (selection/ui/selection_lists) name them.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/handler_table.h"

namespace kv::selection {

// The controls by their object names: the re-display button and the boxes
// that re-display, the node and element toggles, the one-column copies, the
// copy and save buttons, the order and item boxes, the stop and the two
// boxes of the min/max panel.
enum class ListsCtl : unsigned char {
  Panel10, Edit7, edit8, Combo_180360, pcopy_graphr, pnode, px, py, pz, pk, pe, pr, pm, pt, pne, Panel16, Panel17,
  Panel18, Panel19, Panel20, Panel21, Panel22, Panel23, Panel24, Panel25, pcopy_n, pcopy_ncsv, pcopy_e, Combo_nxyz,
  post_koumoku_combo, teisi, combo_kosuu, combo_location
};

inline constexpr app::Named<ListsCtl> kListsCtlNames[] = {
    {ListsCtl::Panel10, "Panel10"}, {ListsCtl::Edit7, "Edit7"}, {ListsCtl::edit8, "edit8"},
    {ListsCtl::Combo_180360, "Combo_180360"}, {ListsCtl::pcopy_graphr, "pcopy_graphr"}, {ListsCtl::pnode, "pnode"},
    {ListsCtl::px, "px"},
    {ListsCtl::py, "py"}, {ListsCtl::pz, "pz"}, {ListsCtl::pk, "pk"}, {ListsCtl::pe, "pe"}, {ListsCtl::pr, "pr"},
    {ListsCtl::pm, "pm"}, {ListsCtl::pt, "pt"},
    {ListsCtl::pne, "pne"}, {ListsCtl::Panel16, "Panel16"}, {ListsCtl::Panel17, "Panel17"},
    {ListsCtl::Panel18, "Panel18"}, {ListsCtl::Panel19, "Panel19"}, {ListsCtl::Panel20, "Panel20"},
    {ListsCtl::Panel21, "Panel21"},
    {ListsCtl::Panel22, "Panel22"}, {ListsCtl::Panel23, "Panel23"}, {ListsCtl::Panel24, "Panel24"},
    {ListsCtl::Panel25, "Panel25"}, {ListsCtl::pcopy_n, "pcopy_n"}, {ListsCtl::pcopy_ncsv, "pcopy_ncsv"},
    {ListsCtl::pcopy_e, "pcopy_e"},
    {ListsCtl::Combo_nxyz, "Combo_nxyz"}, {ListsCtl::post_koumoku_combo, "post_koumoku_combo"},
    {ListsCtl::teisi, "teisi"}, {ListsCtl::combo_kosuu, "combo_kosuu"}, {ListsCtl::combo_location, "combo_location"},
};
static_assert(std::size(kListsCtlNames) == static_cast<std::size_t>(ListsCtl::combo_location) + 1);
static_assert(app::names_in_order(kListsCtlNames));

constexpr std::string_view name_of(ListsCtl c) { return kListsCtlNames[static_cast<std::size_t>(c)].name; }

}  // namespace kv::selection
