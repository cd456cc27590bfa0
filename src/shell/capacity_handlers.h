// The model-size panel's handler table: its three row choices, the face
// factor box and the start button, the user's action on each and the handler
// it calls; the panel (CapacityPanel in shell/ui/startup_windows) connects
// this table and nothing else of these handlers. Its value fields answer
// their own clicks.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/handler_table.h"

namespace kv::app {

enum class CapaCtl : unsigned char { NER1, NER2, NER3, men_set_combo, Capa_Start };

inline constexpr std::string_view kCapaCtlNames[] = {"NER1", "NER2", "NER3", "men_set_combo", "Capa_Start"};
static_assert(std::size(kCapaCtlNames) == static_cast<std::size_t>(CapaCtl::Capa_Start) + 1);

constexpr std::string_view name_of(CapaCtl c) { return kCapaCtlNames[static_cast<std::size_t>(c)]; }

enum class CapaHandler : unsigned char { NER1Click, NER2Click, NER3Click, men_set_comboChange, Capa_StartClick, Count };

inline constexpr Handled<CapaCtl, CapaHandler> kCapaHandlers[] = {
    {CapaCtl::NER1, Event::Click, CapaHandler::NER1Click},
    {CapaCtl::NER2, Event::Click, CapaHandler::NER2Click},
    {CapaCtl::NER3, Event::Click, CapaHandler::NER3Click},
    // What is typed waits in the state for the start button.
    {CapaCtl::men_set_combo, Event::Edit, CapaHandler::men_set_comboChange},
    {CapaCtl::Capa_Start, Event::Click, CapaHandler::Capa_StartClick},
};
static_assert(every_handler_listed(kCapaHandlers, static_cast<int>(CapaHandler::Count)));
static_assert(no_control_twice(kCapaHandlers));

}  // namespace kv::app
