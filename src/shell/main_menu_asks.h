// The main window's asks of the flows and the shell (main_window/main_menu_asks.h),
// set for every session.
#pragma once

namespace kv {

struct Session;

void install_main_menu_asks(Session& s);

}  // namespace kv
