// The element commands in the session's handler table.
#pragma once

#include "script/handlers.h"

namespace kv::commands {

void register_element_handlers(script::HandlerTable& t);

}  // namespace kv::commands
