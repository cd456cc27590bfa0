// Fills in the output statements' handlers and the output seams of the script
// language (the template expansion, the plan code of a memo output).
#pragma once

#include "script/handlers.h"

namespace kv {
struct Session;
}

namespace kv::output {

void register_output_handlers(script::HandlerTable& t);
void install_output_hooks(Session& s);

}  // namespace kv::output
