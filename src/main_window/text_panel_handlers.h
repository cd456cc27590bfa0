// The main window's text panel's handler table: its buttons, search box,
// line box, memo and continuous-run list, the user's action on each and the
// handler it calls; the panel (main_window/ui/text_panel) connects this
// table and nothing else of these handlers.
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

enum class TextHandler : unsigned char {
  Button5Click, BitBtn3Click, BitBtn8Click, read_mac_2Click, kensaku_comboChange, ken_b2Click, ken_b1Click,
  Edit17Change, Memo_macro_2Change, list_renzokuClick, list_renzokuDblClick, Memo_macro_2MouseDown,
  Memo_macro_2KeyPress, Count
};

inline constexpr Handled<TextCtl, TextHandler> kTextHandlers[] = {
    // Close, save, save as, read.
    {TextCtl::Button5, Event::Click, TextHandler::Button5Click},
    {TextCtl::BitBtn3, Event::Click, TextHandler::BitBtn3Click},
    {TextCtl::BitBtn8, Event::Click, TextHandler::BitBtn8Click},
    {TextCtl::read_mac_2, Event::Click, TextHandler::read_mac_2Click},
    // The search text, down and up from the caret's line.
    {TextCtl::kensaku_combo, Event::Edit, TextHandler::kensaku_comboChange},
    {TextCtl::ken_b2, Event::Click, TextHandler::ken_b2Click},
    {TextCtl::ken_b1, Event::Click, TextHandler::ken_b1Click},
    // The line number typed, the memo's lines.
    {TextCtl::Edit17, Event::Edit, TextHandler::Edit17Change},
    {TextCtl::Memo_macro_2, Event::Edit, TextHandler::Memo_macro_2Change},
    // A press in the memo: the caret's line into the line box; a key: the save button enabled.
    {TextCtl::Memo_macro_2, Event::Press, TextHandler::Memo_macro_2MouseDown},
    {TextCtl::Memo_macro_2, Event::Key, TextHandler::Memo_macro_2KeyPress},
    // The continuous run's list: a row chosen by click or keys, a row read.
    {TextCtl::list_renzoku, Event::Choose, TextHandler::list_renzokuClick},
    {TextCtl::list_renzoku, Event::DoubleClick, TextHandler::list_renzokuDblClick},
};
static_assert(every_handler_listed(kTextHandlers, static_cast<int>(TextHandler::Count)));
static_assert(no_control_twice(kTextHandlers));

}  // namespace kv::app
