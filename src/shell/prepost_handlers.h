// The PrePost panel's handler table: the four selection buttons, the two
// item lists and three text boxes of each of the fifteen routine buttons,
// the user's action on each and the handler it calls; the panel
// (shell/ui/prepost_window) connects this table and nothing else of these
// handlers. The routine buttons and the check panel answer their own clicks,
// a click into a text box is the panel's own.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/handler_table.h"

namespace kv::app {

// The controls by their object names: the node and element selection
// buttons, then each family of fifteen numbered from 01.
enum class PrepostCtl : unsigned char {
  nsel_b_1, nsel_r_1, esel_r_1, esel_b_1, PA_IT01, PA_IT02, PA_IT03, PA_IT04, PA_IT05, PA_IT06, PA_IT07, PA_IT08,
  PA_IT09, PA_IT10, PA_IT11, PA_IT12, PA_IT13, PA_IT14, PA_IT15, PB_IT01, PB_IT02, PB_IT03, PB_IT04, PB_IT05,
  PB_IT06, PB_IT07, PB_IT08, PB_IT09, PB_IT10, PB_IT11, PB_IT12, PB_IT13, PB_IT14, PB_IT15, PA_TX01, PA_TX02,
  PA_TX03, PA_TX04, PA_TX05, PA_TX06, PA_TX07, PA_TX08, PA_TX09, PA_TX10, PA_TX11, PA_TX12, PA_TX13, PA_TX14,
  PA_TX15, PB_TX01, PB_TX02, PB_TX03, PB_TX04, PB_TX05, PB_TX06, PB_TX07, PB_TX08, PB_TX09, PB_TX10, PB_TX11,
  PB_TX12, PB_TX13, PB_TX14, PB_TX15, PC_TX01, PC_TX02, PC_TX03, PC_TX04, PC_TX05, PC_TX06, PC_TX07, PC_TX08,
  PC_TX09, PC_TX10, PC_TX11, PC_TX12, PC_TX13, PC_TX14, PC_TX15
};

inline constexpr std::string_view kPrepostCtlNames[] = {
    "nsel_b_1", "nsel_r_1", "esel_r_1", "esel_b_1", "PA_IT01", "PA_IT02", "PA_IT03", "PA_IT04", "PA_IT05",
    "PA_IT06", "PA_IT07", "PA_IT08", "PA_IT09", "PA_IT10", "PA_IT11", "PA_IT12", "PA_IT13", "PA_IT14", "PA_IT15",
    "PB_IT01", "PB_IT02", "PB_IT03", "PB_IT04", "PB_IT05", "PB_IT06", "PB_IT07", "PB_IT08", "PB_IT09", "PB_IT10",
    "PB_IT11", "PB_IT12", "PB_IT13", "PB_IT14", "PB_IT15", "PA_TX01", "PA_TX02", "PA_TX03", "PA_TX04", "PA_TX05",
    "PA_TX06", "PA_TX07", "PA_TX08", "PA_TX09", "PA_TX10", "PA_TX11", "PA_TX12", "PA_TX13", "PA_TX14", "PA_TX15",
    "PB_TX01", "PB_TX02", "PB_TX03", "PB_TX04", "PB_TX05", "PB_TX06", "PB_TX07", "PB_TX08", "PB_TX09", "PB_TX10",
    "PB_TX11", "PB_TX12", "PB_TX13", "PB_TX14", "PB_TX15", "PC_TX01", "PC_TX02", "PC_TX03", "PC_TX04", "PC_TX05",
    "PC_TX06", "PC_TX07", "PC_TX08", "PC_TX09", "PC_TX10", "PC_TX11", "PC_TX12", "PC_TX13", "PC_TX14", "PC_TX15"
};
static_assert(std::size(kPrepostCtlNames) == static_cast<std::size_t>(PrepostCtl::PC_TX15) + 1);

constexpr std::string_view name_of(PrepostCtl c) { return kPrepostCtlNames[static_cast<std::size_t>(c)]; }

enum class PrepostHandler : unsigned char {
  nsel_b_1Click, nsel_r_1Click, esel_r_1Click, esel_b_1Click, PA_ITClick, PB_ITClick, text_typed, Count
};

inline constexpr Handled<PrepostCtl, PrepostHandler> kPrepostHandlers[] = {
    {PrepostCtl::nsel_b_1, Event::Click, PrepostHandler::nsel_b_1Click},
    {PrepostCtl::nsel_r_1, Event::Click, PrepostHandler::nsel_r_1Click},
    {PrepostCtl::esel_r_1, Event::Click, PrepostHandler::esel_r_1Click},
    {PrepostCtl::esel_b_1, Event::Click, PrepostHandler::esel_b_1Click},
    {PrepostCtl::PA_IT01, Event::Choose, PrepostHandler::PA_ITClick, 15},
    {PrepostCtl::PB_IT01, Event::Choose, PrepostHandler::PB_ITClick, 15},
    // What is typed into a box waits in the state for the routine.
    {PrepostCtl::PA_TX01, Event::Edit, PrepostHandler::text_typed, 15},
    {PrepostCtl::PB_TX01, Event::Edit, PrepostHandler::text_typed, 15},
    {PrepostCtl::PC_TX01, Event::Edit, PrepostHandler::text_typed, 15},
};
static_assert(every_handler_listed(kPrepostHandlers, static_cast<int>(PrepostHandler::Count)));
static_assert(no_control_twice(kPrepostHandlers));

}  // namespace kv::app
