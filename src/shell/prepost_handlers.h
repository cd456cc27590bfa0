// The PrePost panel's handler table: the four selection buttons, the two
// item lists and three text boxes of each of the fifteen routine buttons,
// the user's action on each and the handler it calls; the panel
// (shell/ui/prepost_window) connects this table and nothing else of these
// handlers.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/handler_table.h"

namespace kv::app {

// The controls by their object names: the node and element selection
// buttons, then each family of fifteen numbered from 01, the fifteen routine
// buttons and the column's check panel and its caption.
enum class PrepostCtl : unsigned char {
  nsel_b_1, nsel_r_1, esel_r_1, esel_b_1, PA_IT01, PA_IT02, PA_IT03, PA_IT04, PA_IT05, PA_IT06, PA_IT07, PA_IT08,
  PA_IT09, PA_IT10, PA_IT11, PA_IT12, PA_IT13, PA_IT14, PA_IT15, PB_IT01, PB_IT02, PB_IT03, PB_IT04, PB_IT05,
  PB_IT06, PB_IT07, PB_IT08, PB_IT09, PB_IT10, PB_IT11, PB_IT12, PB_IT13, PB_IT14, PB_IT15, PA_TX01, PA_TX02,
  PA_TX03, PA_TX04, PA_TX05, PA_TX06, PA_TX07, PA_TX08, PA_TX09, PA_TX10, PA_TX11, PA_TX12, PA_TX13, PA_TX14,
  PA_TX15, PB_TX01, PB_TX02, PB_TX03, PB_TX04, PB_TX05, PB_TX06, PB_TX07, PB_TX08, PB_TX09, PB_TX10, PB_TX11,
  PB_TX12, PB_TX13, PB_TX14, PB_TX15, PC_TX01, PC_TX02, PC_TX03, PC_TX04, PC_TX05, PC_TX06, PC_TX07, PC_TX08,
  PC_TX09, PC_TX10, PC_TX11, PC_TX12, PC_TX13, PC_TX14, PC_TX15, Panel1, Panel2, Panel3, Panel4, Panel5, Panel6,
  Panel7, Panel8, Panel9, Panel10, Panel11, Panel12, Panel13, Panel14, Panel15, Checkbox10, label10
};

inline constexpr Named<PrepostCtl> kPrepostCtlNames[] = {
    {PrepostCtl::nsel_b_1, "nsel_b_1"}, {PrepostCtl::nsel_r_1, "nsel_r_1"}, {PrepostCtl::esel_r_1, "esel_r_1"},
    {PrepostCtl::esel_b_1, "esel_b_1"}, {PrepostCtl::PA_IT01, "PA_IT01"}, {PrepostCtl::PA_IT02, "PA_IT02"},
    {PrepostCtl::PA_IT03, "PA_IT03"}, {PrepostCtl::PA_IT04, "PA_IT04"}, {PrepostCtl::PA_IT05, "PA_IT05"},
    {PrepostCtl::PA_IT06, "PA_IT06"}, {PrepostCtl::PA_IT07, "PA_IT07"}, {PrepostCtl::PA_IT08, "PA_IT08"},
    {PrepostCtl::PA_IT09, "PA_IT09"}, {PrepostCtl::PA_IT10, "PA_IT10"}, {PrepostCtl::PA_IT11, "PA_IT11"},
    {PrepostCtl::PA_IT12, "PA_IT12"}, {PrepostCtl::PA_IT13, "PA_IT13"}, {PrepostCtl::PA_IT14, "PA_IT14"},
    {PrepostCtl::PA_IT15, "PA_IT15"},
    {PrepostCtl::PB_IT01, "PB_IT01"}, {PrepostCtl::PB_IT02, "PB_IT02"}, {PrepostCtl::PB_IT03, "PB_IT03"},
    {PrepostCtl::PB_IT04, "PB_IT04"}, {PrepostCtl::PB_IT05, "PB_IT05"}, {PrepostCtl::PB_IT06, "PB_IT06"},
    {PrepostCtl::PB_IT07, "PB_IT07"}, {PrepostCtl::PB_IT08, "PB_IT08"}, {PrepostCtl::PB_IT09, "PB_IT09"},
    {PrepostCtl::PB_IT10, "PB_IT10"},
    {PrepostCtl::PB_IT11, "PB_IT11"}, {PrepostCtl::PB_IT12, "PB_IT12"}, {PrepostCtl::PB_IT13, "PB_IT13"},
    {PrepostCtl::PB_IT14, "PB_IT14"}, {PrepostCtl::PB_IT15, "PB_IT15"}, {PrepostCtl::PA_TX01, "PA_TX01"},
    {PrepostCtl::PA_TX02, "PA_TX02"}, {PrepostCtl::PA_TX03, "PA_TX03"}, {PrepostCtl::PA_TX04, "PA_TX04"},
    {PrepostCtl::PA_TX05, "PA_TX05"},
    {PrepostCtl::PA_TX06, "PA_TX06"}, {PrepostCtl::PA_TX07, "PA_TX07"}, {PrepostCtl::PA_TX08, "PA_TX08"},
    {PrepostCtl::PA_TX09, "PA_TX09"}, {PrepostCtl::PA_TX10, "PA_TX10"}, {PrepostCtl::PA_TX11, "PA_TX11"},
    {PrepostCtl::PA_TX12, "PA_TX12"}, {PrepostCtl::PA_TX13, "PA_TX13"}, {PrepostCtl::PA_TX14, "PA_TX14"},
    {PrepostCtl::PA_TX15, "PA_TX15"},
    {PrepostCtl::PB_TX01, "PB_TX01"}, {PrepostCtl::PB_TX02, "PB_TX02"}, {PrepostCtl::PB_TX03, "PB_TX03"},
    {PrepostCtl::PB_TX04, "PB_TX04"}, {PrepostCtl::PB_TX05, "PB_TX05"}, {PrepostCtl::PB_TX06, "PB_TX06"},
    {PrepostCtl::PB_TX07, "PB_TX07"}, {PrepostCtl::PB_TX08, "PB_TX08"}, {PrepostCtl::PB_TX09, "PB_TX09"},
    {PrepostCtl::PB_TX10, "PB_TX10"},
    {PrepostCtl::PB_TX11, "PB_TX11"}, {PrepostCtl::PB_TX12, "PB_TX12"}, {PrepostCtl::PB_TX13, "PB_TX13"},
    {PrepostCtl::PB_TX14, "PB_TX14"}, {PrepostCtl::PB_TX15, "PB_TX15"}, {PrepostCtl::PC_TX01, "PC_TX01"},
    {PrepostCtl::PC_TX02, "PC_TX02"}, {PrepostCtl::PC_TX03, "PC_TX03"}, {PrepostCtl::PC_TX04, "PC_TX04"},
    {PrepostCtl::PC_TX05, "PC_TX05"},
    {PrepostCtl::PC_TX06, "PC_TX06"}, {PrepostCtl::PC_TX07, "PC_TX07"}, {PrepostCtl::PC_TX08, "PC_TX08"},
    {PrepostCtl::PC_TX09, "PC_TX09"}, {PrepostCtl::PC_TX10, "PC_TX10"}, {PrepostCtl::PC_TX11, "PC_TX11"},
    {PrepostCtl::PC_TX12, "PC_TX12"}, {PrepostCtl::PC_TX13, "PC_TX13"}, {PrepostCtl::PC_TX14, "PC_TX14"},
    {PrepostCtl::PC_TX15, "PC_TX15"},
    {PrepostCtl::Panel1, "Panel1"}, {PrepostCtl::Panel2, "Panel2"}, {PrepostCtl::Panel3, "Panel3"},
    {PrepostCtl::Panel4, "Panel4"}, {PrepostCtl::Panel5, "Panel5"}, {PrepostCtl::Panel6, "Panel6"},
    {PrepostCtl::Panel7, "Panel7"}, {PrepostCtl::Panel8, "Panel8"}, {PrepostCtl::Panel9, "Panel9"},
    {PrepostCtl::Panel10, "Panel10"},
    {PrepostCtl::Panel11, "Panel11"}, {PrepostCtl::Panel12, "Panel12"}, {PrepostCtl::Panel13, "Panel13"},
    {PrepostCtl::Panel14, "Panel14"}, {PrepostCtl::Panel15, "Panel15"}, {PrepostCtl::Checkbox10, "Checkbox10"},
    {PrepostCtl::label10, "label10"},
};
static_assert(std::size(kPrepostCtlNames) == static_cast<std::size_t>(PrepostCtl::label10) + 1);
static_assert(names_in_order(kPrepostCtlNames));

constexpr std::string_view name_of(PrepostCtl c) { return kPrepostCtlNames[static_cast<std::size_t>(c)].name; }

enum class PrepostHandler : unsigned char {
  nsel_b_1Click, nsel_r_1Click, esel_r_1Click, esel_b_1Click, PA_ITClick, PB_ITClick, text_typed, PA_TXClick,
  Panel1Click,
  Panel2Click, Panel3Click, Panel4Click, Panel5Click, Panel6Click, Panel7Click, Panel8Click, Panel9Click, Panel10Click,
  Panel11Click, Panel12Click, Panel13Click, Panel14Click, Panel15Click, Checkbox10Click, label10Click, Count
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
    // A click into any of the boxes refreshes the buttons' availability.
    {PrepostCtl::PA_TX01, Event::Click, PrepostHandler::PA_TXClick, 15},
    {PrepostCtl::PB_TX01, Event::Click, PrepostHandler::PA_TXClick, 15},
    {PrepostCtl::PC_TX01, Event::Click, PrepostHandler::PA_TXClick, 15},
    {PrepostCtl::Panel1, Event::Click, PrepostHandler::Panel1Click},
    {PrepostCtl::Panel2, Event::Click, PrepostHandler::Panel2Click},
    {PrepostCtl::Panel3, Event::Click, PrepostHandler::Panel3Click},
    {PrepostCtl::Panel4, Event::Click, PrepostHandler::Panel4Click},
    {PrepostCtl::Panel5, Event::Click, PrepostHandler::Panel5Click},
    {PrepostCtl::Panel6, Event::Click, PrepostHandler::Panel6Click},
    {PrepostCtl::Panel7, Event::Click, PrepostHandler::Panel7Click},
    {PrepostCtl::Panel8, Event::Click, PrepostHandler::Panel8Click},
    {PrepostCtl::Panel9, Event::Click, PrepostHandler::Panel9Click},
    {PrepostCtl::Panel10, Event::Click, PrepostHandler::Panel10Click},
    {PrepostCtl::Panel11, Event::Click, PrepostHandler::Panel11Click},
    {PrepostCtl::Panel12, Event::Click, PrepostHandler::Panel12Click},
    {PrepostCtl::Panel13, Event::Click, PrepostHandler::Panel13Click},
    {PrepostCtl::Panel14, Event::Click, PrepostHandler::Panel14Click},
    {PrepostCtl::Panel15, Event::Click, PrepostHandler::Panel15Click},
    {PrepostCtl::Checkbox10, Event::Click, PrepostHandler::Checkbox10Click},
    {PrepostCtl::label10, Event::Click, PrepostHandler::label10Click},
};
// The routine buttons stand in their order.
static_assert(static_cast<int>(PrepostHandler::Panel15Click) - static_cast<int>(PrepostHandler::Panel1Click) == 14);
static_assert(every_handler_listed(kPrepostHandlers, static_cast<int>(PrepostHandler::Count)));
static_assert(no_control_twice(kPrepostHandlers));

}  // namespace kv::app
