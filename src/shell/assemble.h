// Putting the program together: every subsystem registers its command
// handlers in the session's handler table. The Session's constructor calls
// this, so the batch mode, the windows and the tests run the same table.
#pragma once

#include "script/handlers.h"

namespace kv {

struct Session;

void register_handlers(script::HandlerTable& t);
// The seams of the script language that later subsystems fill.
void install_hooks(Session& s);

}  // namespace kv
