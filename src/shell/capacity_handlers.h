// The model-size panel's controls: its three row choices, the face factor
// box, the start button and the value fields, by their object names; the
// panel's handler rows (CapacityPanel in shell/ui/startup_windows) name them.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/handler_table.h"

namespace kv::app {

// The row choices, the face factor box, the start button, then the value
// fields row by row.
enum class CapaCtl : unsigned char {
  NER1, NER2, NER3, men_set_combo, Capa_Start, ENE1, ENU1, END1, SET_E1, Out_E1, ENE2, ENU2, END2, set_e2, Out_E2,
  ENE3, ENU3, END3, set_e3, Out_E3
};

inline constexpr Named<CapaCtl> kCapaCtlNames[] = {
    {CapaCtl::NER1, "NER1"}, {CapaCtl::NER2, "NER2"}, {CapaCtl::NER3, "NER3"},
    {CapaCtl::men_set_combo, "men_set_combo"}, {CapaCtl::Capa_Start, "Capa_Start"}, {CapaCtl::ENE1, "ENE1"},
    {CapaCtl::ENU1, "ENU1"}, {CapaCtl::END1, "END1"}, {CapaCtl::SET_E1, "SET_E1"}, {CapaCtl::Out_E1, "Out_E1"},
    {CapaCtl::ENE2, "ENE2"}, {CapaCtl::ENU2, "ENU2"}, {CapaCtl::END2, "END2"}, {CapaCtl::set_e2, "set_e2"},
    {CapaCtl::Out_E2, "Out_E2"}, {CapaCtl::ENE3, "ENE3"}, {CapaCtl::ENU3, "ENU3"}, {CapaCtl::END3, "END3"},
    {CapaCtl::set_e3, "set_e3"}, {CapaCtl::Out_E3, "Out_E3"},
};
static_assert(std::size(kCapaCtlNames) == static_cast<std::size_t>(CapaCtl::Out_E3) + 1);
static_assert(names_in_order(kCapaCtlNames));

constexpr std::string_view name_of(CapaCtl c) { return kCapaCtlNames[static_cast<std::size_t>(c)].name; }

}  // namespace kv::app
