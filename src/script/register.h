// The handlers of the script language's own commands (variables, parameters,
// arrays, version, draw) in the session's handler table.
#pragma once

#include "script/handlers.h"

namespace kv::script {

void register_script_handlers(HandlerTable& t);

}  // namespace kv::script
