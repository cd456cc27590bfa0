// The PrePost panel's controls: the four selection buttons, the two item
// lists and three text boxes of each of the fifteen routine buttons, the
// buttons and the column's check panel, by their object names; the panel's
// handler rows (shell/ui/prepost_window) name them.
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
  // The values count up from 0 and serve as indexes into kPrepostCtlNames, so the order here is
  // binding: a control added in the middle needs its row at the same place in the table. The four
  // selection buttons take 0 to 3, with the red one before the blue-suffixed one for elements,
  // unlike the nodes' pair. PA_IT01 follows at 4.
  nsel_b_1, nsel_r_1, esel_r_1, esel_b_1, PA_IT01, PA_IT02, PA_IT03, PA_IT04, PA_IT05, PA_IT06, PA_IT07, PA_IT08,
  // Each family of fifteen is unbroken, so a member's value follows from its number: PB_IT01 is 4
  // + 15 = 19, and PB_IT03 is 18 + 3 = 21.
  PA_IT09, PA_IT10, PA_IT11, PA_IT12, PA_IT13, PA_IT14, PA_IT15, PB_IT01, PB_IT02, PB_IT03, PB_IT04, PB_IT05,
  PB_IT06, PB_IT07, PB_IT08, PB_IT09, PB_IT10, PB_IT11, PB_IT12, PB_IT13, PB_IT14, PB_IT15, PA_TX01, PA_TX02,
  // The first text boxes began at 34, so PA_TX03 is 33 + 3 = 36.
  PA_TX03, PA_TX04, PA_TX05, PA_TX06, PA_TX07, PA_TX08, PA_TX09, PA_TX10, PA_TX11, PA_TX12, PA_TX13, PA_TX14,
  PA_TX15, PB_TX01, PB_TX02, PB_TX03, PB_TX04, PB_TX05, PB_TX06, PB_TX07, PB_TX08, PB_TX09, PB_TX10, PB_TX11,
  // PC_TX01 is 64, after two item families and two text families: 4 + 4 * 15.
  PB_TX12, PB_TX13, PB_TX14, PB_TX15, PC_TX01, PC_TX02, PC_TX03, PC_TX04, PC_TX05, PC_TX06, PC_TX07, PC_TX08,
  // Panel1 is 79 and its numbers carry no leading zero, unlike the families before it, so a name
  // built from a number must follow the right form.
  PC_TX09, PC_TX10, PC_TX11, PC_TX12, PC_TX13, PC_TX14, PC_TX15, Panel1, Panel2, Panel3, Panel4, Panel5, Panel6,
  // Checkbox10 is 94 and label10 is 95. label10 has to stay the last enumerator, because the size
  // check below takes the count from it.
  Panel7, Panel8, Panel9, Panel10, Panel11, Panel12, Panel13, Panel14, Panel15, Checkbox10, label10
};

// A row's position must equal its enumerator's value, since name_of indexes the table and does not
// search it.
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
// Stops the build when a row is missing or surplus: label10 is 95, so 96 rows are required. An
// enumerator placed after label10 would escape this count.
static_assert(std::size(kPrepostCtlNames) == static_cast<std::size_t>(PrepostCtl::label10) + 1);
// The count would still agree if two rows changed places, so the order gets a compile-time check
// of its own.
static_assert(names_in_order(kPrepostCtlNames));

// The value is used as an index without a range check, so c must be one of the enumerators.
// PB_IT03, for example, reads row 21. The view refers to static text and stays valid for the whole
// run.
constexpr std::string_view name_of(PrepostCtl c) { return kPrepostCtlNames[static_cast<std::size_t>(c)].name; }

}  // namespace kv::app
