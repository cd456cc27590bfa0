// The filter bar's controls: its toggles, tolerance box and the controls of
// the six columns, by their object names; the bar's handler rows
// (selection/ui/filter_bar) name them. Mouse moves over the bar's own
// surface are the bar's own (its docking).
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/handler_table.h"

namespace kv::selection {

// The controls by their object names, irregular in case as they are: the
// node-number and coordinate toggles, the image copy button, the tolerance;
// then per column the kind, mode and set boxes, the min, max and middle
// boxes, the two count boxes, the four filter buttons, the check mark, the
// order label and the panel under the buttons.
enum class FilterCtl : unsigned char {
  // The order is binding: the values run from 0 without gaps and serve as row numbers of
  // `kFilterCtlNames`. A control added or moved here needs the same change in the table. The first
  // four belong to the whole bar; after them come groups of six, one entry for each column.
  v_bangou, v_zahyou, BitBtn1, Edit1,
  // Within a group the columns follow one another, so column k stands k - 1 after the first entry.
  // `ComboBox_1` is 4, which makes `ComboBox_3` 6, and the next group starts at 10 with `smode_1`.
  ComboBox_1, ComboBox_2, ComboBox_3, ComboBox_4, ComboBox_5, ComboBox_6,
  smode_1, smode_2, smode_3, smode_4, smode_5, smode_6,
  Combo_NE_1, combo_NE_2, Combo_NE_3, Combo_NE_4, Combo_NE_5, Combo_NE_6,
  // The spelling changes between columns, here with `edit_min_3` and `edit_min_6` in lower case,
  // so a name can't be built from a group's prefix and a column number. Take it from the table.
  Edit_min_1, Edit_min_2, edit_min_3, Edit_min_4, Edit_min_5, edit_min_6,
  Edit_max_1, Edit_max_2, edit_max_3, Edit_max_4, Edit_max_5, Edit_max_6,
  Edit_mid_1, Edit_mid_2, Edit_mid_3, Edit_mid_4, edit_mid_5, edit_mid_6,
  ELF_min_1, ELF_min_2, ELF_min_3, ELF_min_4, ELF_min_5, ELF_min_6,
  ELF_max_1, ELF_max_2, ELF_max_3, ELF_max_4, ELF_max_5, ELF_max_6,
  nsel_b_1, nsel_b_2, nsel_b_3, nsel_b_4, nsel_b_5, nsel_b_6,
  nsel_r_1, nsel_r_2, nsel_r_3, nsel_r_4, nsel_r_5, nsel_r_6,
  // The element buttons run r before b while the node buttons run b before r. This is the order of
  // `button_left` in `ColumnGeometry`: node b, node r, element r, element b.
  esel_r_1, esel_r_2, esel_r_3, esel_r_4, esel_r_5, esel_r_6,
  esel_b_1, esel_b_2, esel_b_3, esel_b_4, esel_b_5, esel_b_6,
  Checkbox1, Checkbox2, Checkbox3, Checkbox4, Checkbox5, checkbox6,
  label1, label2, label3, label4, label5, label6,
  Panel1, Panel2, Panel3, Panel4, Panel5, Panel6
};

// Row i must hold the enumerator with value i, because `name_of` indexes the table instead of
// searching it. The text repeats the enumerator letter for letter, including its case.
inline constexpr app::Named<FilterCtl> kFilterCtlNames[] = {
    {FilterCtl::v_bangou, "v_bangou"}, {FilterCtl::v_zahyou, "v_zahyou"}, {FilterCtl::BitBtn1, "BitBtn1"},
    {FilterCtl::Edit1, "Edit1"},
    {FilterCtl::ComboBox_1, "ComboBox_1"}, {FilterCtl::ComboBox_2, "ComboBox_2"}, {FilterCtl::ComboBox_3, "ComboBox_3"},
    {FilterCtl::ComboBox_4, "ComboBox_4"}, {FilterCtl::ComboBox_5, "ComboBox_5"}, {FilterCtl::ComboBox_6, "ComboBox_6"},
    {FilterCtl::smode_1, "smode_1"}, {FilterCtl::smode_2, "smode_2"}, {FilterCtl::smode_3, "smode_3"},
    {FilterCtl::smode_4, "smode_4"}, {FilterCtl::smode_5, "smode_5"}, {FilterCtl::smode_6, "smode_6"},
    {FilterCtl::Combo_NE_1, "Combo_NE_1"}, {FilterCtl::combo_NE_2, "combo_NE_2"}, {FilterCtl::Combo_NE_3, "Combo_NE_3"},
    {FilterCtl::Combo_NE_4, "Combo_NE_4"}, {FilterCtl::Combo_NE_5, "Combo_NE_5"}, {FilterCtl::Combo_NE_6, "Combo_NE_6"},
    {FilterCtl::Edit_min_1, "Edit_min_1"}, {FilterCtl::Edit_min_2, "Edit_min_2"}, {FilterCtl::edit_min_3, "edit_min_3"},
    {FilterCtl::Edit_min_4, "Edit_min_4"}, {FilterCtl::Edit_min_5, "Edit_min_5"}, {FilterCtl::edit_min_6, "edit_min_6"},
    {FilterCtl::Edit_max_1, "Edit_max_1"}, {FilterCtl::Edit_max_2, "Edit_max_2"}, {FilterCtl::edit_max_3, "edit_max_3"},
    {FilterCtl::Edit_max_4, "Edit_max_4"}, {FilterCtl::Edit_max_5, "Edit_max_5"}, {FilterCtl::Edit_max_6, "Edit_max_6"},
    {FilterCtl::Edit_mid_1, "Edit_mid_1"}, {FilterCtl::Edit_mid_2, "Edit_mid_2"}, {FilterCtl::Edit_mid_3, "Edit_mid_3"},
    {FilterCtl::Edit_mid_4, "Edit_mid_4"}, {FilterCtl::edit_mid_5, "edit_mid_5"}, {FilterCtl::edit_mid_6, "edit_mid_6"},
    {FilterCtl::ELF_min_1, "ELF_min_1"}, {FilterCtl::ELF_min_2, "ELF_min_2"}, {FilterCtl::ELF_min_3, "ELF_min_3"},
    {FilterCtl::ELF_min_4, "ELF_min_4"}, {FilterCtl::ELF_min_5, "ELF_min_5"}, {FilterCtl::ELF_min_6, "ELF_min_6"},
    {FilterCtl::ELF_max_1, "ELF_max_1"}, {FilterCtl::ELF_max_2, "ELF_max_2"}, {FilterCtl::ELF_max_3, "ELF_max_3"},
    {FilterCtl::ELF_max_4, "ELF_max_4"}, {FilterCtl::ELF_max_5, "ELF_max_5"}, {FilterCtl::ELF_max_6, "ELF_max_6"},
    {FilterCtl::nsel_b_1, "nsel_b_1"}, {FilterCtl::nsel_b_2, "nsel_b_2"}, {FilterCtl::nsel_b_3, "nsel_b_3"},
    {FilterCtl::nsel_b_4, "nsel_b_4"}, {FilterCtl::nsel_b_5, "nsel_b_5"}, {FilterCtl::nsel_b_6, "nsel_b_6"},
    {FilterCtl::nsel_r_1, "nsel_r_1"}, {FilterCtl::nsel_r_2, "nsel_r_2"}, {FilterCtl::nsel_r_3, "nsel_r_3"},
    {FilterCtl::nsel_r_4, "nsel_r_4"}, {FilterCtl::nsel_r_5, "nsel_r_5"}, {FilterCtl::nsel_r_6, "nsel_r_6"},
    {FilterCtl::esel_r_1, "esel_r_1"}, {FilterCtl::esel_r_2, "esel_r_2"}, {FilterCtl::esel_r_3, "esel_r_3"},
    {FilterCtl::esel_r_4, "esel_r_4"}, {FilterCtl::esel_r_5, "esel_r_5"}, {FilterCtl::esel_r_6, "esel_r_6"},
    {FilterCtl::esel_b_1, "esel_b_1"}, {FilterCtl::esel_b_2, "esel_b_2"}, {FilterCtl::esel_b_3, "esel_b_3"},
    {FilterCtl::esel_b_4, "esel_b_4"}, {FilterCtl::esel_b_5, "esel_b_5"}, {FilterCtl::esel_b_6, "esel_b_6"},
    {FilterCtl::Checkbox1, "Checkbox1"}, {FilterCtl::Checkbox2, "Checkbox2"}, {FilterCtl::Checkbox3, "Checkbox3"},
    {FilterCtl::Checkbox4, "Checkbox4"}, {FilterCtl::Checkbox5, "Checkbox5"}, {FilterCtl::checkbox6, "checkbox6"},
    {FilterCtl::label1, "label1"}, {FilterCtl::label2, "label2"}, {FilterCtl::label3, "label3"},
    {FilterCtl::label4, "label4"}, {FilterCtl::label5, "label5"}, {FilterCtl::label6, "label6"},
    {FilterCtl::Panel1, "Panel1"}, {FilterCtl::Panel2, "Panel2"}, {FilterCtl::Panel3, "Panel3"},
    {FilterCtl::Panel4, "Panel4"}, {FilterCtl::Panel5, "Panel5"}, {FilterCtl::Panel6, "Panel6"},
};
// Catches a row left out or added twice. It measures against `Panel6`, so that has to stay the
// last enumerator, or this line must name the new last one; today its value is 93 and the table
// has 94 rows.
static_assert(std::size(kFilterCtlNames) == static_cast<std::size_t>(FilterCtl::Panel6) + 1);
// The size alone would not notice two rows that changed places, and `name_of` would then return
// the name of the wrong control.
static_assert(app::names_in_order(kFilterCtlNames));

// Direct lookup: `smode_1` has the value 10 and row 10 holds "smode_1". There is no range check,
// so a number cast to `FilterCtl` must be below the table's size. The text is a literal and stays
// valid for the whole run.
constexpr std::string_view name_of(FilterCtl c) { return kFilterCtlNames[static_cast<std::size_t>(c)].name; }

}  // namespace kv::selection
