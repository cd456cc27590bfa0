// The step box's handler table: the step-down and step-up buttons and the
// step combos of its three rows, the user's action on each and the handler
// it calls; the box (main_window/ui/step_box) connects this table and
// nothing else of these handlers.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/handler_table.h"

namespace kv::app {

// Rows top to bottom: zoom, move, rotation; each its step-down button, its
// step-up button.
enum class StepCtl : unsigned char {
  BitBtn14, BitBtn13, BitBtn16, BitBtn15, BitBtn21, BitBtn22, kakudai_combo, idou_combo, kaiten_combo
};

inline constexpr Named<StepCtl> kStepCtlNames[] = {
    {StepCtl::BitBtn14, "BitBtn14"}, {StepCtl::BitBtn13, "BitBtn13"}, {StepCtl::BitBtn16, "BitBtn16"},
    {StepCtl::BitBtn15, "BitBtn15"}, {StepCtl::BitBtn21, "BitBtn21"},
    {StepCtl::BitBtn22, "BitBtn22"}, {StepCtl::kakudai_combo, "kakudai_combo"}, {StepCtl::idou_combo, "idou_combo"},
    {StepCtl::kaiten_combo, "kaiten_combo"},
};
static_assert(std::size(kStepCtlNames) == static_cast<std::size_t>(StepCtl::kaiten_combo) + 1);
static_assert(names_in_order(kStepCtlNames));

constexpr std::string_view name_of(StepCtl c) { return kStepCtlNames[static_cast<std::size_t>(c)].name; }

enum class StepHandler : unsigned char {
  BitBtn14Click, BitBtn13Click, BitBtn16Click, BitBtn15Click, BitBtn21Click, BitBtn22Click, kakudai_comboClick,
  idou_comboClick, kaiten_comboClick, kakudai_comboKeyUp, Count
};

inline constexpr Handled<StepCtl, StepHandler> kStepHandlers[] = {
    {StepCtl::BitBtn14, Event::Click, StepHandler::BitBtn14Click},
    {StepCtl::BitBtn13, Event::Click, StepHandler::BitBtn13Click},
    {StepCtl::BitBtn16, Event::Click, StepHandler::BitBtn16Click},
    {StepCtl::BitBtn15, Event::Click, StepHandler::BitBtn15Click},
    {StepCtl::BitBtn21, Event::Click, StepHandler::BitBtn21Click},
    {StepCtl::BitBtn22, Event::Click, StepHandler::BitBtn22Click},
    {StepCtl::kakudai_combo, Event::Choose, StepHandler::kakudai_comboClick},
    {StepCtl::idou_combo, Event::Choose, StepHandler::idou_comboClick},
    {StepCtl::kaiten_combo, Event::Choose, StepHandler::kaiten_comboClick},
    // What is typed into the zoom combo goes back to the zoom factor.
    {StepCtl::kakudai_combo, Event::Finish, StepHandler::kakudai_comboKeyUp},
};
static_assert(every_handler_listed(kStepHandlers, static_cast<int>(StepHandler::Count)));
static_assert(no_control_twice(kStepHandlers));

}  // namespace kv::app
