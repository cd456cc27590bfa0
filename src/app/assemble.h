// Putting the program together: every subsystem registers its command
// handlers in the session's handler table. The Session's constructor calls
// this, so the batch mode, the windows and the tests run the same table.
#pragma once

#include "script/handlers.h"

namespace kv {

void register_handlers(script::HandlerTable& t);

}  // namespace kv
