// The handlers of the run's own commands (the path command, output memo
// markers, the PrePost item link) in the session's handler table.
#pragma once

#include "script/handlers.h"

namespace kv::script {

void register_run_handlers(HandlerTable& t);

}  // namespace kv::script
