// The node commands and coordinate systems in the session's handler table,
// with the node services the variable command and the copy routing call.
#pragma once

#include "script/handlers.h"

namespace kv::commands {

void register_node_handlers(script::HandlerTable& t);

}  // namespace kv::commands
