// The step box's controls: the step-down and step-up buttons and the step
// combos of its three rows, by their object names; the box's handler rows
// (main_window/ui/step_box) name them.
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

}  // namespace kv::app
