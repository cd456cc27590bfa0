// The main window's text panel's controls: its buttons, search box, line
// box, memo and continuous-run list, by their object names; the panel's
// handler rows (main_window/ui/text_panel) name them.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/handler_table.h"

namespace kv::app {

enum class TextCtl : unsigned char {
  Button5, BitBtn3, BitBtn8, read_mac_2, kensaku_combo, ken_b2, ken_b1, Edit17, Memo_macro_2, list_renzoku
};

inline constexpr Named<TextCtl> kTextCtlNames[] = {
    {TextCtl::Button5, "Button5"}, {TextCtl::BitBtn3, "BitBtn3"}, {TextCtl::BitBtn8, "BitBtn8"},
    {TextCtl::read_mac_2, "read_mac_2"}, {TextCtl::kensaku_combo, "kensaku_combo"},
    {TextCtl::ken_b2, "ken_b2"}, {TextCtl::ken_b1, "ken_b1"}, {TextCtl::Edit17, "Edit17"},
    {TextCtl::Memo_macro_2, "Memo_macro_2"}, {TextCtl::list_renzoku, "list_renzoku"},
};
static_assert(std::size(kTextCtlNames) == static_cast<std::size_t>(TextCtl::list_renzoku) + 1);
static_assert(names_in_order(kTextCtlNames));

constexpr std::string_view name_of(TextCtl c) { return kTextCtlNames[static_cast<std::size_t>(c)].name; }

}  // namespace kv::app
