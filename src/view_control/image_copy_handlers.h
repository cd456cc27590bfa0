// The image copy window's controls that have handlers: its menu items and the
// arrow buttons that move the copy frame's corners; its handler rows stand
// beside the window (view_control/ui/image_copy_window).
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

}  // namespace kv::app
