// The run-slot panel's controls that have handlers: the slot check boxes,
// the panel's buttons and the analysis-kind radios; their handler rows stand
// beside the panel (solver/ui/slot_panel_widget).
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/handler_table.h"

namespace kv::solver {

// The value of an enumerator is its index in kSlotCtlNames, so a new control goes into both lists
// at the same place. The first 17 are single controls; after them come five families of eight,
// each in slot order 1 to 8, which gives 57 values, 0 to 56. stime8 has to stay last because the
// size check below counts up to it.
enum class SlotCtl : unsigned char {
  cdata_1, cdata_2, cdata_3, cdata_4, cdata_5, cdata_6, cdata_7, cdata_8, B_shokyo, button7, batch_inf, B_Start,
  CheckBox2, radio_Stress, Radio_netu_nomi, save_ondo_radio, Delete_ondo_radio,
  // The slots' file, result-size and result-time boxes, each family by slot.
  bfe1, bfe2, bfe3, bfe4, bfe5, bfe6, bfe7, bfe8, jika1, jika2, jika3, jika4, jika5, jika6, jika7, jika8, you1,
  you2, you3, you4, you5, you6, you7, you8, syou1, syou2, syou3, syou4, syou5, syou6, syou7, syou8, stime1, stime2,
  stime3, stime4, stime5, stime6, stime7, stime8
};

// One entry per enumerator in enum order, since name_of indexes the table instead of searching it.
inline constexpr app::Named<SlotCtl> kSlotCtlNames[] = {
    {SlotCtl::cdata_1, "cdata_1"}, {SlotCtl::cdata_2, "cdata_2"}, {SlotCtl::cdata_3, "cdata_3"},
    {SlotCtl::cdata_4, "cdata_4"}, {SlotCtl::cdata_5, "cdata_5"}, {SlotCtl::cdata_6, "cdata_6"},
    {SlotCtl::cdata_7, "cdata_7"}, {SlotCtl::cdata_8, "cdata_8"}, {SlotCtl::B_shokyo, "B_shokyo"},
    {SlotCtl::button7, "button7"},
    {SlotCtl::batch_inf, "batch_inf"}, {SlotCtl::B_Start, "B_Start"}, {SlotCtl::CheckBox2, "CheckBox2"},
    {SlotCtl::radio_Stress, "radio_Stress"}, {SlotCtl::Radio_netu_nomi, "Radio_netu_nomi"},
    {SlotCtl::save_ondo_radio, "save_ondo_radio"}, {SlotCtl::Delete_ondo_radio, "Delete_ondo_radio"},
    {SlotCtl::bfe1, "bfe1"}, {SlotCtl::bfe2, "bfe2"}, {SlotCtl::bfe3, "bfe3"}, {SlotCtl::bfe4, "bfe4"},
    {SlotCtl::bfe5, "bfe5"}, {SlotCtl::bfe6, "bfe6"}, {SlotCtl::bfe7, "bfe7"}, {SlotCtl::bfe8, "bfe8"},
    {SlotCtl::jika1, "jika1"}, {SlotCtl::jika2, "jika2"},
    {SlotCtl::jika3, "jika3"}, {SlotCtl::jika4, "jika4"}, {SlotCtl::jika5, "jika5"}, {SlotCtl::jika6, "jika6"},
    {SlotCtl::jika7, "jika7"}, {SlotCtl::jika8, "jika8"}, {SlotCtl::you1, "you1"}, {SlotCtl::you2, "you2"},
    {SlotCtl::you3, "you3"}, {SlotCtl::you4, "you4"},
    {SlotCtl::you5, "you5"}, {SlotCtl::you6, "you6"}, {SlotCtl::you7, "you7"}, {SlotCtl::you8, "you8"},
    {SlotCtl::syou1, "syou1"}, {SlotCtl::syou2, "syou2"}, {SlotCtl::syou3, "syou3"}, {SlotCtl::syou4, "syou4"},
    {SlotCtl::syou5, "syou5"}, {SlotCtl::syou6, "syou6"},
    {SlotCtl::syou7, "syou7"}, {SlotCtl::syou8, "syou8"}, {SlotCtl::stime1, "stime1"}, {SlotCtl::stime2, "stime2"},
    {SlotCtl::stime3, "stime3"}, {SlotCtl::stime4, "stime4"}, {SlotCtl::stime5, "stime5"}, {SlotCtl::stime6, "stime6"},
    {SlotCtl::stime7, "stime7"}, {SlotCtl::stime8, "stime8"},
};
// Catches a control added to only one of the two lists: the last enumerator is 56, so the table
// must hold 57 entries.
static_assert(std::size(kSlotCtlNames) == static_cast<std::size_t>(SlotCtl::stime8) + 1);
// Equal sizes alone would let two swapped entries through, and name_of would then return the
// neighbour's name.
static_assert(app::names_in_order(kSlotCtlNames));

// Plain array access without a range check, so c must be a declared enumerator; a number cast from
// elsewhere has to be checked first.
constexpr std::string_view name_of(SlotCtl c) { return kSlotCtlNames[static_cast<std::size_t>(c)].name; }

}  // namespace kv::solver
