// The run controls' handler table: the trace-interval items K10 .. K5000, the
// menu command kinkyuu_q (Ctrl+Q), the items FIX1, scrip_sets and macro_h2,
// the two emergency buttons and the continuous-run switch, the user's action
// on each and the handler it calls; the run menus (main_window/ui/run_menus)
// connect this table and nothing else of these handlers; and the click on
// the notice box Edit11.
#pragma once

#include "common/handler_table.h"
#include "main_window/main_controls.h"

namespace kv::app {

enum class RunMenuHandler : unsigned char {
  kankaku_set, kinkyuu_qClick, FIX1Click, scrip_setsClick, macro_h2Click, kinkyuu_panel_R1Click, renzokuClick, Edit11Click,
  Count
};

inline constexpr Handled<Ctl, RunMenuHandler> kRunMenuHandlers[] = {
    // One item per interval, 10 .. 5000.
    {Ctl::K10, Event::Click, RunMenuHandler::kankaku_set, 7},
    {Ctl::kinkyuu_q, Event::Click, RunMenuHandler::kinkyuu_qClick},
    {Ctl::FIX1, Event::Click, RunMenuHandler::FIX1Click},
    {Ctl::scrip_sets, Event::Click, RunMenuHandler::scrip_setsClick},
    {Ctl::macro_h2, Event::Click, RunMenuHandler::macro_h2Click},
    // Both emergency buttons share the handler.
    {Ctl::kinkyuu_panel_L1, Event::Click, RunMenuHandler::kinkyuu_panel_R1Click},
    {Ctl::kinkyuu_panel_R1, Event::Click, RunMenuHandler::kinkyuu_panel_R1Click},
    {Ctl::renzoku, Event::Click, RunMenuHandler::renzokuClick},
    // The notice box: to the script line of the reported error.
    {Ctl::Edit11, Event::Click, RunMenuHandler::Edit11Click},
};
static_assert(every_handler_listed(kRunMenuHandlers, static_cast<int>(RunMenuHandler::Count)));
static_assert(no_control_twice(kRunMenuHandlers));
static_assert(name_of(nth(Ctl::K10, 6)) == "K5000");

}  // namespace kv::app
