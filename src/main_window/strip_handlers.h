// The floating edit box's handler table: its min, max and middle boxes and
// its set button "設定", the user's action on each and the handler it calls;
// the strip (main_window/ui/main_panels) connects this table and nothing else
// of these handlers.
#pragma once

#include "common/handler_table.h"
#include "main_window/main_controls.h"

namespace kv::app {

enum class StripHandler : unsigned char { strip_typed, f4_edit_setClick, Count };

inline constexpr Handled<Ctl, StripHandler> kStripHandlers[] = {
    // A typed text is kept until "設定" writes it into the column.
    {Ctl::Edit_min_D, Event::Edit, StripHandler::strip_typed},
    {Ctl::edit_max_d, Event::Edit, StripHandler::strip_typed},
    {Ctl::Edit_mid_d, Event::Edit, StripHandler::strip_typed},
    {Ctl::f4_edit_set, Event::Click, StripHandler::f4_edit_setClick},
};
static_assert(every_handler_listed(kStripHandlers, static_cast<int>(StripHandler::Count)));
static_assert(no_control_twice(kStripHandlers));

}  // namespace kv::app
