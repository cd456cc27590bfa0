// The image copy window's handler table: its menu items and the arrow
// buttons that move the copy frame's corners; the window
// (view_control/ui/image_copy_window) connects this table and nothing else
// of these handlers.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/handler_table.h"

namespace kv::app {

// The controls by their object names: close, the two saves and the copy of
// the menu bar; the top-left corner's arrows, then the bottom-right's.
enum class CopyCtl : unsigned char {
  Close1, BMP1, Jpeg2, N2, y_Plus, y_minus, x_minus, x_plus, Ttaka_plus, Ttaka_minus, THaba_Minus, Thaba_plus
};

inline constexpr Named<CopyCtl> kCopyCtlNames[] = {
    {CopyCtl::Close1, "Close1"}, {CopyCtl::BMP1, "BMP1"}, {CopyCtl::Jpeg2, "Jpeg2"}, {CopyCtl::N2, "N2"},
    {CopyCtl::y_Plus, "y_Plus"}, {CopyCtl::y_minus, "y_minus"},
    {CopyCtl::x_minus, "x_minus"}, {CopyCtl::x_plus, "x_plus"}, {CopyCtl::Ttaka_plus, "Ttaka_plus"},
    {CopyCtl::Ttaka_minus, "Ttaka_minus"}, {CopyCtl::THaba_Minus, "THaba_Minus"}, {CopyCtl::Thaba_plus, "Thaba_plus"},
};
static_assert(std::size(kCopyCtlNames) == static_cast<std::size_t>(CopyCtl::Thaba_plus) + 1);
static_assert(names_in_order(kCopyCtlNames));

constexpr std::string_view name_of(CopyCtl c) { return kCopyCtlNames[static_cast<std::size_t>(c)].name; }

enum class CopyHandler : unsigned char {
  Close1Click, BMP1Click, Jpeg2Click, N2Click, y_PlusClick, y_minusClick, x_minusClick, x_plusClick,
  Ttaka_plusClick, Ttaka_minusClick, THaba_MinusClick, Thaba_plusClick, Count
};

inline constexpr Handled<CopyCtl, CopyHandler> kCopyHandlers[] = {
    {CopyCtl::Close1, Event::Click, CopyHandler::Close1Click},
    {CopyCtl::BMP1, Event::Click, CopyHandler::BMP1Click},
    {CopyCtl::Jpeg2, Event::Click, CopyHandler::Jpeg2Click},
    {CopyCtl::N2, Event::Click, CopyHandler::N2Click},
    {CopyCtl::y_Plus, Event::Click, CopyHandler::y_PlusClick},
    {CopyCtl::y_minus, Event::Click, CopyHandler::y_minusClick},
    {CopyCtl::x_minus, Event::Click, CopyHandler::x_minusClick},
    {CopyCtl::x_plus, Event::Click, CopyHandler::x_plusClick},
    {CopyCtl::Ttaka_plus, Event::Click, CopyHandler::Ttaka_plusClick},
    {CopyCtl::Ttaka_minus, Event::Click, CopyHandler::Ttaka_minusClick},
    {CopyCtl::THaba_Minus, Event::Click, CopyHandler::THaba_MinusClick},
    {CopyCtl::Thaba_plus, Event::Click, CopyHandler::Thaba_plusClick},
};
static_assert(every_handler_listed(kCopyHandlers, static_cast<int>(CopyHandler::Count)));
static_assert(no_control_twice(kCopyHandlers));

}  // namespace kv::app
