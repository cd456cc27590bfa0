// The model-size panel's handler table: its three row choices, the face
// factor box and the start button, the user's action on each and the handler
// it calls; the panel (CapacityPanel in shell/ui/startup_windows) connects
// this table and nothing else of these handlers. A click on any value field
// of a row chooses that row.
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

enum class CapaHandler : unsigned char {
  NER1Click, NER2Click, NER3Click, men_set_comboChange, Capa_StartClick, ENE1Click, ENU1Click, END1Click, ENE2Click,
  ENU2Click, END2Click, ENE3Click, ENU3Click, END3Click, Count
};

inline constexpr Handled<CapaCtl, CapaHandler> kCapaHandlers[] = {
    {CapaCtl::NER1, Event::Click, CapaHandler::NER1Click},
    {CapaCtl::NER2, Event::Click, CapaHandler::NER2Click},
    {CapaCtl::NER3, Event::Click, CapaHandler::NER3Click},
    // What is typed waits in the state for the start button.
    {CapaCtl::men_set_combo, Event::Edit, CapaHandler::men_set_comboChange},
    {CapaCtl::Capa_Start, Event::Click, CapaHandler::Capa_StartClick},
    // The set and output fields share the third field's handler.
    {CapaCtl::ENE1, Event::Click, CapaHandler::ENE1Click},
    {CapaCtl::ENU1, Event::Click, CapaHandler::ENU1Click},
    {CapaCtl::END1, Event::Click, CapaHandler::END1Click, 3},
    {CapaCtl::ENE2, Event::Click, CapaHandler::ENE2Click},
    {CapaCtl::ENU2, Event::Click, CapaHandler::ENU2Click},
    {CapaCtl::END2, Event::Click, CapaHandler::END2Click, 3},
    {CapaCtl::ENE3, Event::Click, CapaHandler::ENE3Click},
    {CapaCtl::ENU3, Event::Click, CapaHandler::ENU3Click},
    {CapaCtl::END3, Event::Click, CapaHandler::END3Click, 3},
};
static_assert(every_handler_listed(kCapaHandlers, static_cast<int>(CapaHandler::Count)));
static_assert(no_control_twice(kCapaHandlers));

}  // namespace kv::app
